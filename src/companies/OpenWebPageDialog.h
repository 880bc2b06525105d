#pragma once

// "Open Web Page": picks one link of the web-page list for a security and opens it in the
// desktop's browser, with the security's code put into the link where it says "<code>" and
// its first character where it says "<i>". The dialog stays open after a page is opened, so
// that several pages can be opened one after another; "Close" ends it.

#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDataGrid;

class TOpenWebPageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOpenWebPageDlg(QWidget* parent = nullptr);

    // The page opened last and the security it was opened for, kept for the run.
    static inline std::string LastPageName;
    static inline std::string LastSecurityName;
    static inline std::string LastSecurityCode;

    // Shows the code and puts it into the list and the address.
    void SetCode(const std::string& code);
    void SetName(const std::string& name);
    const std::string& Code() const { return code_; }
    const std::string& Name() const { return name_; }
    // The address of the selected link for the code; "-" before the dialog shows.
    const std::string& Address() const { return address_; }

    void EditBtnClick();
    void SelectBtnClick();
    void OpenBtnClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void DecorateItems();
    void ResolveAddress();
    void PageChosen();
    void CodeEdited(const QString& text);
    int SelectedEntry() const;

    TDataGrid* titleGrid_;
    QListWidget* pageBox_;
    QLabel* nameEdit_;
    QLineEdit* codeEdit_;
    QLabel* urlName_;
    QPushButton* openBtn_;
    std::string code_;
    std::string name_;
    std::string address_ = "-";
    bool usesCode_ = false;
    // The entry (from 1) to select when the list is filled again; 0 for none.
    int requestedEntry_ = 0;
    bool pageSelected_ = false;
};
