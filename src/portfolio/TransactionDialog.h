#pragma once

// "Transaction": enters, edits or confirms the deletion of one share transaction of the open
// portfolio. It lays its fields out for the type, works out net amount, dealing costs and total
// as each field is left, finds the number of shares from a total, offers new names to a
// companies file, links equalisations to their purchases, applies name changes, sets default
// stop losses, and collects the bank file to post to or the portfolio to transfer to. The
// transactions window fills Transaction, runs Prepare and shows it; on OK it stores the record.
// Takeovers and demergers are handed on to the takeover dialog. One instance lives for the run.

#include <array>
#include <string>

#include <QPointer>

#include "ControlDeclarations.h"
#include "DealCostsDialog.h"
#include "DialogFields.h"
#include "EntryDialog.h"
#include "Securities.h"
#include "Transactions.h"

class QHBoxLayout;
class TSecurityDlg;

class TTransactionDlg : public TEntryDialog, public TDealCostsOwner {
    Q_OBJECT
public:
    explicit TTransactionDlg(QWidget* parent = nullptr);
    ~TTransactionDlg() override;

    // ---- The caller's side ----
    TTransactionRec Transaction;
    // Position in the table of the transaction being edited; 0 when adding.
    int EditPosition = 0;
    // Loads the form from Transaction and the portfolio.
    void Prepare();
    // After OK: whether the record or the portfolio changed. An edit closed on what it showed
    // changes neither, and the portfolio is not marked modified.
    bool Changed = false;

    // ---- Working state ----
    TSecurityDlg* SecurityDialog = nullptr;
    int BrokerIndex = 0;
    bool EntryOK = false;
    bool Prepared = false;
    bool TypeHasCosts = true;
    bool TypeShowsNumber = true;
    bool NewSecurity = false;
    bool NameTyped = false;
    int PriceDivisor = 100;
    int EntryDelay = 0;
    bool CountWeekends = false;
    std::string ChosenCode;
    std::string NewCode;
    TSecurityRec NewSecurityRec;
    bool AssocBanksOnly = true;
    bool AssocPortsOnly = true;
    double SmallDisposalDate = 0;
    double StartDay = 0;
    int StartTime = 0;
    std::string CalendarTarget;
    double SavedAmount = 0;
    // Rights sold and capital repayments: the share price of the day, ex rights.
    double CurrentPrice = 0;
    double NetAmount = 0;
    double DealingCosts = 0;
    TTransactionRec StartTransaction;

    // ---- The itemised costs' owner ----
    double OwnerNetAmount() const override { return NetAmount; }
    double OwnerDealingCosts() const override { return DealingCosts; }
    std::string OwnerBrokerName() const override;
    void TakeDealingCosts(double costs) override;

    // ---- Handlers ----
    void FormShow() override;
    void FormActivate() override;
    void OKBtnClick();
    void HelpBtnClick();
    void TransTypeChange();
    void TransSecurityBoxChange();
    void TransSecurityBoxClick();
    void TransSecurityBoxExit();
    void SelectNameBtnClick();
    void EditSecurityBtnClick();
    void DateEditExit();
    void DateUpDownClick(bool up);
    void CalendarItemClick();
    void TimeEditExit();
    void RefEditExit();
    void CostBasisBoxChange();
    void ItemisedCostsBtnClick();
    void CompareCostsBtnClick();
    void PriceEachEditExit();
    void NumSharesEditExit();
    void NetCostEditExit();
    void DealCostEditExit();
    void TotalCostEditExit();
    void TransBankChange();
    void SelectBankItemClick();
    void BankDateEditExit();
    void BankDateUpDownClick(bool up);
    void BankCalendarItemClick();
    void TransPortChange();
    void SelectPortsItemClick();
    void CurPriceEditExit();
    void TreatBoxChange();
    void DemergerBtnClick();
    void TakeoverBtnClick();
    void NewNameEditChange();
    void NewNameEditExit();
    void SelectNewNameBtnClick();
    void EditNewSecurityBtnClick();
    void EqualBuyDateBoxChange();
    void EqualBuyTimeBoxChange();
    void EqualEditExit();

    // ---- Internal operations ----
    void ApplyTypeLayout();
    void SetTypeHints();
    void Recalculate();
    void ShowAmounts();
    void SolveNumber();
    void FillBankList();
    void FillPortfolioList();
    void ApplyOptionLayout();
    void SetBankEntryDate();
    void ApplyNameChange();
    void UpdateLinkedEqualisations();
    void FillPurchaseDates();
    void FillPurchaseTimes();
    void ShowPurchaseCost();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void BuildTransactionBox();
    void BuildDetailsBox();
    void BuildCostsBox();
    void BuildBankBox();
    void BuildTransferBox();
    void BuildNameChangeBox();
    void BuildEqualBox();
    QHBoxLayout* BuildButtons();
    void ConnectHandlers();
    void SetEnterOrder();
    char TypeLetter() const { return Transaction.TypeLetter; }
    const TSecurityRec& ChosenSecurity() const;
    // The default number and price of the type for a known security; with always false only
    // while they are 0.
    void ApplyDefaults(bool always);
    void PriceUnitChanged(int divisor);
    // Enter moved the focus on: to the first control of the list that can take it.
    static void FocusFirst(std::initializer_list<QWidget*> controls);
    void HandOnToTakeoverDialog(char type);
    // What OK may change in the portfolio besides the record, to tell whether it changed.
    struct TPortfolioSide {
        TSecurityRec Security;
        std::string PriceDate;
        std::string LastBankFile;
        int BankFiles = 0;
        int PortFiles = 0;
        bool operator==(const TPortfolioSide&) const = default;
    };
    TPortfolioSide PortfolioSide() const;
    // The steps of OK once every item is there.
    bool StoreTransaction();
    bool LinkedFilesFit();
    bool AddNewSecurity();
    void OfferNameToCompaniesFile(const std::string& name);
    void ApplyDefaultStop(TSecurityRec& security) const;
    void OfferAssociation();
    // Closing empties the lists and closes the itemised costs.
    void FormClose();

    // Transaction box
    QGroupBox* transactionBox_;
    QComboBox* transType_;
    QComboBox* transSecurityBox_;
    QLabel* lSecurity_;
    QPushButton* selectNameBtn_;
    QPushButton* editSecurityBtn_;
    TDateEdit* dateEdit_;
    TUpDownEdit2* dateUpDown_;
    QToolButton* calendarItem_;
    QLabel* lTime_;
    TTimeEdit* timeEdit_;
    QLineEdit* refEdit_;
    QLabel* lTransfer_;
    // Details box
    QGroupBox* detailsBox_;
    QWidget* pricePanel_;
    QLabel* lPrice_;
    QLabel* lPriceCur_;
    TNumberEdit* priceEachEdit_;
    QLabel* lNumber_;
    TNumberEdit* numSharesEdit_;
    QLabel* lNet_;
    QLabel* lNetCur_;
    TNumberEdit* netCostEdit_;
    QLabel* lTotal_;
    QLabel* lTotalCur_;
    TNumberEdit* totalCostEdit_;
    // Dealing costs and CGT treatment
    QGroupBox* costsBox_;
    QComboBox* costBasisBox_;
    QPushButton* itemisedCostsBtn_;
    QPushButton* compareCostsBtn_;
    QLabel* lDealCost_;
    QLabel* lDealCur_;
    TNumberEdit* dealCostEdit_;
    QGroupBox* cgtBox_;
    QComboBox* treatBox_;
    QLabel* lCurPriceCur_;
    TNumberEdit* curPriceEdit_;
    QLabel* cgtIndicator_;
    QPushButton* demergerBtn_;
    QPushButton* takeoverBtn_;
    // Bank and transfer
    QGroupBox* bankBox_;
    QLabel* lBank_;
    QComboBox* transBank_;
    QToolButton* selectBankItem_;
    QLabel* lBankPath_;
    QLabel* lBankDate_;
    TDateRow bankDate_{};
    QGroupBox* transferBox_;
    QComboBox* transPort_;
    QToolButton* selectPortsItem_;
    QLabel* lPortPath_;
    // Name change and equalisation
    QGroupBox* nameChangeBox_;
    QLabel* lNewName_;
    QLineEdit* newNameEdit_;
    QPushButton* selectNewNameBtn_;
    QPushButton* editNewSecurityBtn_;
    QGroupBox* equalBox_;
    QComboBox* equalBuyDateBox_;
    QLabel* lEqualBuyTime_;
    QComboBox* equalBuyTimeBox_;
    TNumberEdit* equalEdit_;
    TNumberEdit* purchaseCostEdit_;
    // Buttons
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 3121;
};

// The run-long instance, made on first use.
TTransactionDlg& TransactionDlg();
