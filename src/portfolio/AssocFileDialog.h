#pragma once

// "Associated File Name": picks the file of one entry of the open portfolio's associated
// portfolio files (kind 1) or bank files (kind 3), or shows it for deletion. The associated
// files window sets Kind, Mode and Entry, calls PrepareDialog and shows it; on OK Entry holds
// the chosen file. One instance lives for the run.

#include <string>

#include <QDialog>

#include "ControlDeclarations.h"
#include "PortfolioLists.h"

class TAssocFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAssocFileDlg(QWidget* parent = nullptr);
    ~TAssocFileDlg() override;

    int Kind = 1; // the file kind: portfolio or bank
    int Mode = 0; // 0 add, 2 delete
    TAssocFile Entry;
    bool NameChosen = false;

    // Lists the files of the kind's data folder and shows the entry.
    void PrepareDialog();
    void FormShow();
    void OKBtnClick();
    void HelpBtnClick();
    void NameBoxChange();

    // The description read from a file of the kind in its data folder: its third line without
    // leading blanks, "[File not found]" when it cannot be read.
    static std::string FileDescription(int kind, const std::string& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TAssocFiles& List() const;

    QGroupBox* fileBox_;
    QLabel* lFilePath_;
    QComboBox* nameBox_;
    QLineEdit* description_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 3181;
};

// The run-long instance, made on first use.
TAssocFileDlg& AssocFileDlg();
