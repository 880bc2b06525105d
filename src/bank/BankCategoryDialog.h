#pragma once

// "Category": one category of the open bank file, added, edited or shown before it is deleted.
// It edits a copy (Category) that the caller copies back on OK; a short name or description
// that another category has is refused. One instance lives for the whole run (BankCategoryDlg).

#include <string>

#include "BankAccount.h"
#include "EntryDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class TBankCategoryDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TBankCategoryDlg(QWidget* parent = nullptr);
    ~TBankCategoryDlg() override;

    TBankCategoryRec Category;

    void NameEditExit();
    void DescriptionEditExit();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* box_;
    QLineEdit* nameEdit_;
    QLineEdit* descriptionEdit_;
    QPushButton* okBtn_;
    // The category's texts when the dialog opened: the category never collides with itself.
    std::string ownName_;
    std::string ownDescription_;
};

TBankCategoryDlg& BankCategoryDlg();
