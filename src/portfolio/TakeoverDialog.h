#pragma once

// The takeover and demerger dialog: records that a holding was taken over (every N old shares
// replaced by up to three new securities and cash) or demerged (M shares of a new security for
// every N old, the base cost split by a proportion). It shows the holding as it stood before
// the event, the numbers, values and base costs the event gives, and fills the main record and
// the successor records that the transactions window stores. One instance lives for the run;
// the transaction dialog hands transactions on to it.

#include <array>
#include <string>

#include "ControlDeclarations.h"
#include "DialogFields.h"
#include "EntryDialog.h"
#include "TakeoverRecords.h"

class TSecurityDlg;

class TMergeTakeDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TMergeTakeDlg(QWidget* parent = nullptr);
    ~TMergeTakeDlg() override;

    // WorkRec, EditPosition, the securities, NewRecs and the figures.
    TMergeTakeRecords Records;
    bool OldIsNew = false;
    std::array<bool, 4> NewIsNew{};
    // Index 0 the original security, 1..3 the new ones.
    std::array<std::string, 4> PickedCode;
    int PriceDivisor = 100;
    bool JustAssociated = true;
    int BankDelay = 0;
    bool CountWeekends = false;
    std::string CalendarTarget;
    bool Prepared = false;
    TSecurityDlg* SecurityDialog = nullptr;
    // After OK: whether the records or the portfolio changed. An edit closed on what it showed
    // changes neither, and the portfolio is not marked modified.
    bool Changed = false;

    // Makes the dialog ready for Records.WorkRec; does not show it.
    void PrepareDialog();
    void BuildDemergerRecords() { Records.BuildDemergerRecords(); }
    void BuildTakeoverRecords() { Records.BuildTakeoverRecords(); }

    void FormShow() override;
    void FormActivate() override;
    void OKBtnClick();
    void HelpBtnClick();
    // i = 0 the original security's name box, 1..3 a new security's.
    void NameBoxChange(int i);
    void NameBoxExit(int i);
    void SelectNameClick(int i);
    void EditNameClick(int i);
    void QuantityExit(int slot, TNumberEdit* edit);
    void OldFactorEditExit();
    void NewFactorEditExit();
    void TreatBoxChange();
    void RefEditExit();
    void DateEditExit();
    void DateUpDownClick(bool up);
    void CalendarItemClick();
    void BankDateEditExit();
    void BankDateUpDownClick(bool up);
    void BankCalendarItemClick();
    void TransBankChange();
    void SelectBankItemClick();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TNewRow {
        QLabel* Plus = nullptr;
        TNumberEdit* Quantity = nullptr;
        QLabel* SharesIn = nullptr;
        QComboBox* NameBox = nullptr;
        QPushButton* Select = nullptr;
        QPushButton* Edit = nullptr;
        // Takeover base-cost row.
        QLabel* Label = nullptr;
        TNumberEdit* Price = nullptr;
        QLabel* Held = nullptr;
        QLabel* Value = nullptr;
        QLabel* Percent = nullptr;
    };

    void BuildTransactionBox();
    void BuildHoldingBox();
    void BuildDetailsBox();
    void BuildTakeoverBox();
    void BuildDemergeBox();
    void BuildBankBox();
    void ConnectHandlers();
    void SetEnterOrder();
    QComboBox* NameBox(int i) const;
    TSecurityRec& SecurityOf(int i);
    int& NumberOf(int i);
    bool IsTakeover() const { return Records.WorkRec.TypeLetter == 'K'; }
    void Arrange();
    void EnableRows();
    void ShowNames();
    void RefreshFigures();
    void ClearUnnamedQuantities();
    void ShowTakeoverColumns();
    void ShowDemergerColumns();
    void ShowHolding();
    void ApplyPriceDivisor(int divisor);
    void FillBankList();
    void ListBankFiles(const std::string& name);
    void SetBankEntryDate();
    // Room for the securities and records the event adds; false after the "file full" message.
    // A demerger that passes none of the cost to the new security goes on only when the user
    // says so.
    bool AcceptNoCostDemerger();
    bool RoomForEvent() const;
    void StoreSecurities();
    void TakeRowOut(int i);

    QGroupBox* transactionBox_;
    QComboBox* transSecurityBox_;
    QPushButton* selectNameBtn_;
    QPushButton* editSecurityBtn_;
    TDateEdit* dateEdit_;
    TUpDownEdit2* dateUpDown_;
    QToolButton* calendarItem_;
    QLineEdit* refEdit_;
    QGroupBox* holdingBox_;
    QLabel* holdingName_;
    QLabel* heldLabel_;
    QLabel* holdPriceLabel_;
    QLabel* holdCostLabel_;
    QGroupBox* detailsBox_;
    TNumberEdit* oldShareEdit_;
    QLabel* lOldName_;
    std::array<TNewRow, 4> rows_;
    QLabel* cashPlus_;
    QLabel* lPriceCur_;
    TNumberEdit* newCashEdit_;
    QLabel* cashLabel_;
    QLabel* lTreat_;
    QComboBox* treatBox_;
    QGroupBox* takeOverBox_;
    QLabel* cashRowLabel_;
    QLabel* cashPrice_;
    QLabel* cashHeld_;
    QLabel* cashValue_;
    QLabel* cashPercent_;
    QLabel* totalHeld_;
    QLabel* totalValue_;
    QLabel* totalPercent_;
    QLabel* totalPricePerShare_;
    QGroupBox* demergeBox_;
    QLabel* lOriginal_;
    QLabel* lDemerged_;
    TNumberEdit* oldFactorEdit_;
    TNumberEdit* newFactorEdit_;
    std::array<QLabel*, 2> demergeHeld_{};
    std::array<QLabel*, 2> demergePrice_{};
    std::array<QLabel*, 2> demergeCost_{};
    QLabel* demergeTotal_;
    QGroupBox* bankBox_;
    QComboBox* transBank_;
    QToolButton* selectBankItem_;
    QLabel* lBankPath_;
    QLabel* lBankDate_;
    TDateRow bankDate_{};
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 3521;
};

// The run-long instance, made on first use.
TMergeTakeDlg& MergeTakeDlg();
