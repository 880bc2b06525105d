#pragma once

// "Web Site": adds (mode 0), edits (mode 1) or confirms the deletion (mode 2) of one link of
// the web-page list: its name and its address. The list window sets Mode and Entry and shows
// it; on OK Entry holds the link. One instance lives for the run.

#include "EntryDialog.h"
#include "WebPageList.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class TWebPageDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TWebPageDlg(QWidget* parent = nullptr);
    ~TWebPageDlg() override;

    TWebPageRec Entry;
    // Set when a box is left with text in it.
    bool FieldFilled = false;

    void FormShow() override;
    void NameEditExit();
    void URLEditExit();
    void OKBtnClick();

private:
    QGroupBox* siteBox_;
    QLineEdit* nameEdit_;
    QLineEdit* urlEdit_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 8421;
};

// The run-long instance, made on first use.
TWebPageDlg& WebPageDlg();
