#pragma once

// "Bank Transaction": one transaction of the open bank file, added, edited or shown before it
// is deleted. It edits a copy (Entry) that the caller copies back on OK. In add mode the
// category "Transfer" asks for the other bank file, and the description then names it. One
// instance lives for the whole run (BankTransactionDlg).

#include <string>

#include "BankAccount.h"
#include "ControlDeclarations.h"
#include "DatedEntryDialog.h"

class TBankTransactionDlg : public TDatedEntryDialog {
    Q_OBJECT
public:
    explicit TBankTransactionDlg(QWidget* parent = nullptr);
    ~TBankTransactionDlg() override;

    TBankEntry Entry;
    // The bank file chosen to transfer to or from (its short name); empty when none.
    std::string TransferFile;

    // Fills the lists and the fields from Entry; run before each showing.
    void PrepareForEntry();
    // The entry is a transfer with the file chosen.
    bool IsTransfer() const;

    void CategoryBoxChange();
    void TransferBoxChange();
    void DescriptionExit();
    void DateExit() override;
    void ReferenceExit();
    void DebitExit();
    void CreditExit();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    void ConnectFields();
    void FormActivate() override;
    // The other bank files of the Bank data folder, the open one left out.
    void FillTransferList();
    // The transfer row and the description it sets, as the category and amount ask.
    void ShowTransferRow();
    void ShowAmount();
    // Typing in one amount field empties the other; "-" in an empty one fills it with the
    // amount and moves to OK.
    void AmountTyped(TNumberEdit* field, TNumberEdit* other);
    void MinusTyped(TNumberEdit* field, int key);
    void AmountFieldExit(TNumberEdit* field, double sign);
    TNumberEdit* AmountField() const;

    QGroupBox* entryBox_;
    QGroupBox* amountBox_;
    QComboBox* categoryBox_;
    QLineEdit* descriptionEdit_;
    QLabel* lTransfer_;
    QComboBox* transferBox_;
    QLineEdit* referenceEdit_;
    TNumberEdit* debitEdit_;
    TNumberEdit* creditEdit_;
    QPushButton* okBtn_;
    bool preparing_ = false;
};

TBankTransactionDlg& BankTransactionDlg();
