#pragma once

// "Create Separate Bank File": an accounts file of an older edition keeps its bank accounts in
// the portfolio; reading it moves each account into a bank file of its own, and this dialog
// asks for each new file's name and description. The reader proposes both, shows the dialog
// and on OK takes them back.

#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TBW2AssocFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBW2AssocFileDlg(QWidget* parent = nullptr);
    ~TBW2AssocFileDlg() override;

    // Proposed by the reader; the user's choice after OK.
    std::string ProposedName;       // at most 16 characters, no folder or extension
    std::string AccountDescription; // at most 24 characters
    std::string BankFolder;
    std::string BankExtension;
    // The name field holds a name that is not already a bank file.
    bool NameAccepted = false;

    void FormShow();
    void NameEditExit();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Drops the characters a file name may not hold and makes capitals small.
    void TidyName();

    QLineEdit* nameEdit_;
    QLabel* lExtension_;
    QLineEdit* descEdit_;
    QLabel* lFilePath_;
    QListWidget* fileList_;
    QPushButton* okBtn_;
};
