#pragma once

// "Dividend": adds, edits or confirms the deletion of one dividend of the open portfolio. The
// user enters any one of gross, tax and net (of the UK part and of the foreign income part) and
// the other two follow at the dividend tax rate of the security's type. It also takes the new
// shares of a scrip dividend, the equalisation paid with a dividend and the purchase it belongs
// to, and the bank file to credit. The dividends window sets Mode, Dividend and Links, calls
// SetupDialog and shows it; on OK it stores them. One instance lives for the run.

#include "ControlDeclarations.h"
#include "DividendEntry.h"
#include "DividendStore.h"
#include "Dividends.h"
#include "EntryDialog.h"

class TDividendDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TDividendDlg(QWidget* parent = nullptr);
    ~TDividendDlg() override;

    // ---- The caller's side ----
    TDividendRec Dividend;
    // The linked transactions found before an edit or delete, with a scrip dividend's new
    // shares and the price of each (which the dialog edits).
    TDividendLinks Links;
    // Fills the form from Dividend and the portfolio.
    void SetupDialog();

    // ---- Working state ----
    double Gross = 0;
    double ForeignGross = 0;
    double TaxRate = 0;
    int PriceDivisor = 100;
    bool AssocBanksOnly = true;
    bool EntryOK = false;

    // ---- Handlers ----
    void FormShow() override;
    void FormActivate() override;
    void OKBtnClick();
    void HelpBtnClick();
    void DiviTypeChange();
    void DiviTypeExit();
    void DiviSecurityNameChange();
    void DiviSecurityNameExit();
    void DateEditExit();
    void DateUpDownClick(bool up);
    void CalendarItemClick();
    void RefEditExit();
    void NumHeldEditExit();
    void DiviGrossEditExit();
    void DiviTaxEditExit();
    void DiviNetEditExit();
    void ForeignGrossEditExit();
    void ForeignTaxEditExit();
    void ForeignNetEditExit();
    void NoRecdEditExit();
    void PriceEachEditExit();
    void EqualBuyDateBoxChange();
    void EqualBuyTimeBoxChange();
    void EqualisationEditExit();
    void ShowEqualBoxClick();
    void DiviBankExit();
    void SelectBankItemClick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildDividendBox();
    void BuildAmountBoxes();
    void BuildBankAndEqualBoxes();
    void ConnectHandlers();
    void SetEnterOrder();
    // The rate of the security's type and the hints that name it.
    void SetTaxRate();
    void ApplyKindLayout();
    void ApplyEqualLayout();
    void EnableHolding();
    void ShowAmounts();
    void FillBankList();
    void ListBankFiles(const std::string& name);
    void FillPurchaseDates();
    void FillPurchaseTimes();
    // The scrip dividend's cash equivalent from its new shares; false when refused.
    bool ApplyScripFigures();
    TDividendParts Parts(bool foreign) const;
    void SetParts(bool foreign, const TDividendParts& parts);
    // Field 0 gross, 1 tax, 2 net of the UK or the foreign part.
    void AmountEntered(bool foreign, int field, double value);
    // Tells that the parts cannot be worked out at the rate: from the net, or at all.
    void RefuseRate(bool fromNet);
    char Kind() const { return Dividend.Kind; }
    bool ForeignShown() const;
    void OfferAssociation();

    QGroupBox* dividendBox_;
    QComboBox* diviType_;
    QComboBox* diviSecurityName_;
    TDateEdit* dateEdit_;
    TUpDownEdit2* dateUpDown_;
    QToolButton* calendarItem_;
    QLineEdit* refEdit_;
    QGroupBox* holdingBox_;
    QLabel* lNumHeld_;
    TNumberEdit* numHeldEdit_;
    QGroupBox* newSharesBox_;
    TNumberEdit* noRecdEdit_;
    TNumberEdit* priceEachEdit_;
    QLabel* lPriceEachCur_;
    QGroupBox* detailsBox_;
    TNumberEdit* diviGrossEdit_;
    TNumberEdit* diviTaxEdit_;
    TNumberEdit* diviNetEdit_;
    QLabel* lDiviTax_;
    QLabel* lDiviNet_;
    QGroupBox* foreignBox_;
    TNumberEdit* foreignGrossEdit_;
    TNumberEdit* foreignTaxEdit_;
    TNumberEdit* foreignNetEdit_;
    QLabel* lForeignTax_;
    QGroupBox* bankBox_;
    QLabel* lBankPath_;
    QComboBox* diviBank_;
    QToolButton* selectBankItem_;
    QCheckBox* showEqualBox_;
    QWidget* equalLine_;
    QGroupBox* equalBox_;
    QComboBox* equalBuyDateBox_;
    QLabel* lEqualBuyTime_;
    QComboBox* equalBuyTimeBox_;
    TNumberEdit* equalisationEdit_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    bool calendarOpen_ = false;
    int helpContext_ = 3131;
};

// The run-long instance, made on first use.
TDividendDlg& DividendDlg();
