// The dividend dialog's fields as the user leaves them: kind, security, date and reference, the
// amounts of both parts and the scrip figures, the equalisation with its purchase, and the bank
// file to credit.

#include "DividendDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "BankAccount.h"
#include "Calendar.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "DividendEntry.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "LinkedFileName.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "Win1252.h"

// ---- Kind, security, date and reference ----

void TDividendDlg::DiviTypeChange() {
    // The item number is the index into DividendKinds. With no item chosen (-1) the old kind
    // stays.
    const int item = diviType_->currentIndex();
    if (item >= 0 && item < 3) Dividend.Kind = DividendKinds[item].Letter;
    ApplyKindLayout();
}

void TDividendDlg::DiviTypeExit() {
    EntryOK = diviType_->currentIndex() >= 0;
}

// Turns the picked name into the security's number and takes over its divisor, holding and price
// symbol. For a name that is not found those stay as they were, and DiviSecurityNameExit then
// clears EntryOK. The purchases are listed again in either case, since the old ones belong to
// another security.
void TDividendDlg::DiviSecurityNameChange() {
    const TSecurities& s = *CurrentPortfolio.Securities;
    Dividend.SecurityNo = s.IndexOfName(FromQString(diviSecurityName_->currentText()));
    EnableHolding();
    if (s.Valid(Dividend.SecurityNo)) {
        const TSecurityRec& security = s.Records[static_cast<size_t>(Dividend.SecurityNo)];
        PriceDivisor = security.PriceDivisor;
        numHeldEdit_->SetShowZeroValue(true);
        numHeldEdit_->SetAmount(security.NumberHeld);
        Dividend.NumberHeld = security.NumberHeld;
        lPriceEachCur_->setText(PriceSymbol(PriceDivisor));
    }
    FillPurchaseDates();
}

void TDividendDlg::DiviSecurityNameExit() {
    EntryOK = CurrentPortfolio.Securities->Valid(Dividend.SecurityNo);
    SetTaxRate();
}

// Must follow a change of security or date, as the rate depends on both. Amounts already entered
// are not reworked; the new rate counts from the next amount that changes.
void TDividendDlg::SetTaxRate() {
    TaxRate = DividendTaxRate(Dividend.SecurityNo, Dividend.DateValue);
    const QString rate = ToQString(DividendRateText(Dividend.SecurityNo));
    const QString part = MiscPres.ShowFID ? " for UK part of dividend" : " for dividend";
    const QString tax = DividendTaxCredited(Dividend.DateValue)
                            ? "Tax credit [Rate " + rate + "%]" + part
                            : "No tax credit on dividends paid from 06Apr16";
    diviTaxEdit_->setToolTip(tax);
    lDiviTax_->setToolTip(tax);
    const QString foreign =
        "Notional tax [normal rate " + rate + "%] for foreign income part of dividend";
    foreignTaxEdit_->setToolTip(foreign);
    lForeignTax_->setToolTip(foreign);
}

void TDividendDlg::DateEditExit() {
    Dividend.DateText = dateEdit_->DateNow();
    // The day number is derived from the text each time, so the two stay in step; the tax rate and
    // the purchase list go by the number.
    Dividend.DateValue = TextToDay(Dividend.DateText.View());
    EntryOK = !Dividend.DateText.empty();
    SetTaxRate();
}

void TDividendDlg::DateUpDownClick(bool up) {
    StepDate(dateEdit_, dateUpDown_, up);
    // Stepping the date does not leave the field, so the exit handler is called here to store it.
    DateEditExit();
}

void TDividendDlg::CalendarItemClick() {
    if (Calendar == nullptr) return;
    // Set before the calendar opens, so that FormActivate knows on return to take its date.
    calendarOpen_ = true;
    Calendar->PopUpBeside(*calendarItem_, *dateEdit_);
}

void TDividendDlg::RefEditExit() {
    // The text is converted first, so the 16 counts characters of the stored string and not those
    // of the QString.
    Dividend.Reference = FromQString(refEdit_->text()).substr(0, 16);
    EntryOK = true;
}

void TDividendDlg::NumHeldEditExit() {
    Dividend.NumberHeld = numHeldEdit_->Amount();
    EntryOK = true;
}

// ---- Amounts ----

void TDividendDlg::RefuseRate(bool fromNet) {
    // There are two messages because the limits differ. Gross is net divided by one less the rate,
    // so a net of 80 at 20% gives 100, but at 100% the divisor is zero. From gross or tax, only a
    // rate above 100% fails.
    const std::string rate = StripTrailingZeros(FloatToFixed(TaxRate, 1, 3));
    if (fromNet)
        ShowTaskMessage("Cannot Work Out Gross Dividend",
                        "The dividend tax rate of this type of security is " + rate + "%." +
                            "\r\r" +
                            "No gross dividend can be worked out from the net dividend at a rate "
                            "of 100% or more. Enter the gross dividend or the tax instead.",
                        true, mbOK, mtWarning);
    else
        ShowTaskMessage("Cannot Work Out Dividend",
                        "The dividend tax rate of this type of security is " + rate + "%." +
                            "\r\r" +
                            "At a rate above 100% the tax would be more than the gross dividend. "
                            "Set the rate in Options | Tax Rates.",
                        true, mbOK, mtWarning);
}

// Gathers one part in the order gross, tax, net. The gross comes from the dialog and the other two
// from the record; SetParts writes to the same places.
TDividendParts TDividendDlg::Parts(bool foreign) const {
    return foreign ? TDividendParts{ForeignGross, Dividend.FidTax, Dividend.FidNet}
                   : TDividendParts{Gross, Dividend.TaxCredit, Dividend.Net};
}

void TDividendDlg::SetParts(bool foreign, const TDividendParts& parts) {
    (foreign ? ForeignGross : Gross) = parts.Gross;
    (foreign ? Dividend.FidTax : Dividend.TaxCredit) = parts.Tax;
    (foreign ? Dividend.FidNet : Dividend.Net) = parts.Net;
}

// A changed amount works out the other two of its part; a rule that cannot work at the rate
// leaves the part as it was.
void TDividendDlg::AmountEntered(bool foreign, int field, double value) {
    EntryOK = true;
    TDividendParts parts = Parts(foreign);
    // Refers into the local copy, so the rule sees the new value while the stored figures stay
    // untouched until SetParts.
    double& entered = field == 0 ? parts.Gross : field == 1 ? parts.Tax : parts.Net;
    // Merely passing through a field must not recalculate the other two, for instance after the
    // rate has changed.
    if (value == entered) return;
    entered = value;
    using TRule = bool (*)(TDividendParts&, double);
    // The order must match the field numbers: 0 gross, 1 tax, 2 net.
    static constexpr TRule rules[] = {GrossEntered, TaxEntered, NetEntered};
    const bool worked = rules[field](parts, TaxRate);
    if (worked) SetParts(foreign, parts);
    // Also needed after a failure, when it replaces the refused entry with the old figure.
    ShowAmounts();
    if (worked) return;
    EntryOK = false;
    RefuseRate(field == 2);
}

void TDividendDlg::DiviGrossEditExit() {
    AmountEntered(false, 0, diviGrossEdit_->Amount());
}

void TDividendDlg::DiviTaxEditExit() {
    AmountEntered(false, 1, diviTaxEdit_->Amount());
}

void TDividendDlg::DiviNetEditExit() {
    AmountEntered(false, 2, diviNetEdit_->Amount());
}

void TDividendDlg::ForeignGrossEditExit() {
    AmountEntered(true, 0, foreignGrossEdit_->Amount());
}

void TDividendDlg::ForeignTaxEditExit() {
    AmountEntered(true, 1, foreignTaxEdit_->Amount());
}

void TDividendDlg::ForeignNetEditExit() {
    AmountEntered(true, 2, foreignNetEdit_->Amount());
}

// Works out the net from price, shares and divisor, then derives tax and gross from it as for a
// typed net. On failure nothing is stored, and the caller has to restore its own field.
bool TDividendDlg::ApplyScripFigures() {
    TDividendParts parts{0, 0, ScripNet(Links.PriceEach, Links.NewShares, PriceDivisor)};
    if (!NetEntered(parts, TaxRate)) {
        RefuseRate(true);
        return false;
    }
    SetParts(false, parts);
    ShowAmounts();
    return true;
}

void TDividendDlg::NoRecdEditExit() {
    EntryOK = true;
    // ApplyScripFigures reads the count from Links, so the new one must be stored before the call.
    // The old one is kept to be put back in both Links and the field if the rate is refused.
    const double before = Links.NewShares;
    if (noRecdEdit_->Amount() == before) return;
    Links.NewShares = noRecdEdit_->Amount();
    if (ApplyScripFigures()) return;
    Links.NewShares = before;
    noRecdEdit_->SetAmount(before);
    EntryOK = false;
}

void TDividendDlg::PriceEachEditExit() {
    EntryOK = true;
    // Kept for the same reason as the old share count in NoRecdEditExit.
    const double before = Links.PriceEach;
    if (priceEachEdit_->Amount() == before) return;
    Links.PriceEach = priceEachEdit_->Amount();
    if (ApplyScripFigures()) return;
    Links.PriceEach = before;
    priceEachEdit_->SetAmount(before);
    EntryOK = false;
}

// ---- Equalisation ----

void TDividendDlg::ShowEqualBoxClick() {
    ApplyEqualLayout();
}

void TDividendDlg::EqualisationEditExit() {
    Dividend.Equalisation = equalisationEdit_->Amount();
    EntryOK = true;
}

namespace {

// Code 0, no time, is shown as a dash; EqualBuyTimeBoxChange trims the blanks and turns it back
// into 0.
QString TimeItem(int code) {
    return code == 0 ? QStringLiteral("     -") : " " + ToQString(TimeCodeToText(code));
}

} // namespace

// Of three purchases, two on the same day, the list shows two dates when times are shown and three
// when they are not. The times are filled last, for the date in the record.
void TDividendDlg::FillPurchaseDates() {
    equalBuyDateBox_->clear();
    const bool times = MiscOper.ShowTransactionTime;
    for (const TTransactionRec* buy : PurchasesOf(Dividend.SecurityNo, Dividend.DateValue)) {
        const QString date = ToQString(buy->DateText.Str());
        // With times shown a day's purchases share one date and differ by their times.
        if (!times || equalBuyDateBox_->findText(date, Qt::MatchExactly) < 0)
            equalBuyDateBox_->addItem(date);
    }
    // A stored date that is not in the list gives -1, so nothing is selected; the record keeps its
    // date.
    equalBuyDateBox_->setCurrentIndex(
        equalBuyDateBox_->findText(ToQString(Dividend.PurchaseDateText.Str()), Qt::MatchExactly));
    FillPurchaseTimes();
}

void TDividendDlg::FillPurchaseTimes() {
    equalBuyTimeBox_->clear();
    for (const TTransactionRec* buy : PurchasesOf(Dividend.SecurityNo, Dividend.DateValue))
        if (buy->DateText == Dividend.PurchaseDateText)
            equalBuyTimeBox_->addItem(TimeItem(buy->TimeCode));
    equalBuyTimeBox_->setCurrentIndex(
        equalBuyTimeBox_->findText(TimeItem(Dividend.PurchaseTime), Qt::MatchExactly));
}

void TDividendDlg::EqualBuyDateBoxChange() {
    Dividend.PurchaseDateText = FromQString(equalBuyDateBox_->currentText());
    // The new date has to be in the record before FillPurchaseTimes, which picks the purchases by
    // it.
    Dividend.PurchaseDateValue = TextToDay(Dividend.PurchaseDateText.View());
    FillPurchaseTimes();
}

void TDividendDlg::EqualBuyTimeBoxChange() {
    const std::string text = TrimBlanks(FromQString(equalBuyTimeBox_->currentText()));
    Dividend.PurchaseTime = text.empty() || text == "-" ? 0 : TimeTextToCode(text);
}

// ---- Bank file ----

void TDividendDlg::FillBankList() {
    std::string name = Dividend.BankFile.Str();
    // Mode 0, a new dividend, starts from the default file in place of the one in the record.
    if (Mode == 0) name = DefaultBankFile();
    if (name.empty()) name = "-";
    // A default too long to link stays on show; OK says why it cannot be used.
    Dividend.BankFile = FitsLinkedFileName(name) ? name : "-";
    ListBankFiles(name);
}

void TDividendDlg::ListBankFiles(const std::string& name) {
    ShowDataFolder(lBankPath_, KindBank, diviBank_->sizeHint().width());
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    FillFileList(diviBank_, "- None -", banks, AssocBanksOnly, KindBank);
    diviBank_->setCurrentIndex(ItemOfFile(diviBank_, name, KindBank));
    // Falls back to the unrestricted list when no files are associated, or when the wanted file is
    // not among them and item 0, "- None -", was selected instead. A dash as the name is a real
    // choice of none and does not cause this.
    if (AssocBanksOnly && (banks.Count == 0 || (name != "-" && diviBank_->currentIndex() == 0))) {
        AssocBanksOnly = false;
        FillFileList(diviBank_, "- None -", banks, false, KindBank);
        diviBank_->setCurrentIndex(ItemOfFile(diviBank_, name, KindBank));
    }
    // Comes last, so that the button shows the state after any fallback.
    ShowAssocFilesButton(selectBankItem_, AssocBanksOnly, "Bank");
}

void TDividendDlg::SelectBankItemClick() {
    // With no associated files the switch below has no lasting effect, because ListBankFiles turns
    // the restriction off again.
    if (CurrentPortfolio.BankFiles->Count == 0) ReportNoAssocFiles("Bank", mtWarning);
    AssocBanksOnly = !AssocBanksOnly;
    // The current choice is read before the list is refilled, so it can be selected again.
    ListBankFiles(ChosenFile(diviBank_));
}

void TDividendDlg::DiviBankExit() {
    // A refused file leaves the record as it was. EntryOK is set all the same, so Enter moves on
    // to OK, where the choice is checked again.
    if (AcceptChosenFile(diviBank_, Dividend.BankFile.Str(), KindBank))
        Dividend.BankFile = ChosenFile(diviBank_);
    EntryOK = true;
}
