// The transaction dialog's security, amounts, dealing costs, dates, equalisation and name
// change: what runs as each field is left.

#include "TransactionDialog.h"

#include <cmath>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "BankAccount.h"
#include "BrokerRates.h"
#include "Calendar.h"
#include "CompareCostsDialog.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SecurityDialog.h"
#include "TakeoverDialog.h"
#include "TransactionEntry.h"

// ---- The security ----

void TTransactionDlg::PriceUnitChanged(int divisor) {
    // When the divisor is unchanged nothing is recalculated or redrawn, so a caller that has
    // altered the type, number or price must call Recalculate and ShowAmounts itself.
    if (divisor == PriceDivisor) return;
    PriceDivisor = divisor;
    lPriceCur_->setText(PriceSymbol(PriceDivisor));
    lCurPriceCur_->setText(lPriceCur_->text());
    Recalculate();
    ShowAmounts();
}

// A negative holding or average cost counts as 0, and without a valid security the transaction
// stays as it is.
void TTransactionDlg::ApplyDefaults(bool always) {
    const TSecurities& s = *CurrentPortfolio.Securities;
    if (!s.Valid(Transaction.SecurityNo)) return;
    const TSecurityRec& security = s.Records[static_cast<size_t>(Transaction.SecurityNo)];
    const char type = TypeLetter();
    if ((type == 'S' || type == 'T' || type == 'P' || type == 'A') &&
        (always || Transaction.Shares == 0))
        Transaction.Shares = std::max(security.NumberHeld, 0.0);
    if (type == 'T' && (always || Transaction.Price == 0))
        Transaction.Price = std::max(security.AverageCost, 0.0);
}

void TTransactionDlg::TransSecurityBoxChange() {
    const std::string name = FromQString(transSecurityBox_->currentText());
    editSecurityBtn_->setEnabled(!TrimBlanks(name).empty());
    // A name the file cannot hold is no security of it, whatever it reads as converted.
    if (!DocumentHolds(transSecurityBox_->currentText())) return;
    // IndexOfName gives 0 for a name it does not find. SecurityNo then keeps its old value while
    // the name is being typed; TransSecurityBoxExit clears it once the name turns out to be new.
    const int found = CurrentPortfolio.Securities->IndexOfName(name);
    if (found == 0) return;
    Transaction.SecurityNo = found;
    SecurityDialog->Security = CurrentPortfolio.Securities->Records[static_cast<size_t>(found)];
    // A name change starts from a copy of the chosen security; NewNameEditExit then replaces just
    // the name and code.
    NewSecurityRec = SecurityDialog->Security;
    ApplyTypeLayout();
    // The number and price so far belonged to the security chosen before, so they are replaced
    // even when not 0.
    ApplyDefaults(true);
    PriceUnitChanged(SecurityDialog->Security.PriceDivisor);
    // Needed as well as PriceUnitChanged, which does nothing when both securities are priced in
    // the same unit.
    Recalculate();
    ShowAmounts();
}

void TTransactionDlg::TransSecurityBoxClick() {
    NameTyped = false;
    TransSecurityBoxChange();
}

void TTransactionDlg::TransSecurityBoxExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(transSecurityBox_->currentText())) return;
    const std::string name = TrimLeadingBlanks(FromQString(transSecurityBox_->currentText()));
    if (name != FromQString(transSecurityBox_->currentText()))
        transSecurityBox_->setEditText(ToQString(name));
    NewSecurity = !name.empty() && !CurrentPortfolio.Securities->NameInUse(name, "");
    EntryOK = !name.empty();
    if (!NewSecurity) return;
    // A new name is bought first.
    transType_->setCurrentIndex(0);
    Transaction.TypeLetter = 'B';
    Transaction.SecurityNo = 0;
    // Clearing comes first, as it would wipe the name and code set below. The blank record's price
    // divisor is then the one the form takes on.
    TSecurities::ClearEntry(SecurityDialog->Security);
    SecurityDialog->Security.Name = name;
    SecurityDialog->Security.Code = ChosenCode;
    ApplyTypeLayout();
    PriceUnitChanged(SecurityDialog->Security.PriceDivisor);
}

void TTransactionDlg::SelectNameBtnClick() {
    std::string name = FromQString(transSecurityBox_->currentText());
    std::string code = ChosenCode;
    if (!PickSecurityName(name, code)) return;
    // The code must be stored before TransSecurityBoxExit runs, because that copies ChosenCode
    // into the record of a new security. A cancelled pick changes neither name nor code.
    ChosenCode = code;
    transSecurityBox_->setEditText(ToQString(name));
    TransSecurityBoxChange();
    TransSecurityBoxExit();
}

void TTransactionDlg::EditSecurityBtnClick() {
    SecurityDialog->Mode = NewSecurity ? 0 : 1;
    SecurityDialog->SetupDialog();
    if (SecurityDialog->exec() != QDialog::Accepted) return;
    ApplyTypeLayout();
    // With signals on, a handler such as TransSecurityBoxChange could reload the security from the
    // portfolio and lose the edits just accepted. The index is cleared before the text is set,
    // since clearing it also empties the edit field.
    transSecurityBox_->blockSignals(true);
    transSecurityBox_->setCurrentIndex(-1);
    transSecurityBox_->setEditText(ToQString(SecurityDialog->Security.Name.Str()));
    transSecurityBox_->blockSignals(false);
    ChosenCode = SecurityDialog->Security.Code.Str();
    PriceUnitChanged(SecurityDialog->Security.PriceDivisor);
}

// ---- Amounts ----

void TTransactionDlg::Recalculate() {
    // Works forward from price and number to net amount, costs and total. With TransactionSign 1,
    // a net of 1000 and costs of 15 give 1015; with -1 they give 985. Broker index 0 gives no
    // costs, so dealing costs typed by hand last only until the next call.
    NetAmount = NetAmountOf(Transaction.Price, Transaction.Shares, PriceDivisor);
    DealingCosts = BrokerIndex != 0 ? ShowDealCostsDlg().CalculateCosts(NetAmount) : 0;
    Transaction.Cost = TransactionSign * DealingCosts + NetAmount;
    const TSecurities& s = *CurrentPortfolio.Securities;
    if (TypeLetter() == 'T' && s.Valid(Transaction.SecurityNo)) {
        const TSecurityRec& security = s.Records[static_cast<size_t>(Transaction.SecurityNo)];
        // A 'T' takes its share of the book cost: 400 of 1200 shares with a book cost of 3000 cost
        // 1000. With nothing held there is nothing to divide by, and the total worked out above
        // stands.
        if (security.NumberHeld > 0)
            Transaction.Cost = security.BookCost * Transaction.Shares / security.NumberHeld;
    }
    // The total of an 'M' is typed, not worked out, so it is put back from SavedAmount after the
    // sums above have overwritten it.
    if (TypeLetter() == 'M') Transaction.Cost = SavedAmount;
    itemisedCostsBtn_->setEnabled(costBasisBox_->currentIndex() >= 0 && Transaction.Cost != 0);
}

void TTransactionDlg::ShowAmounts() {
    if (TypeLetter() == 'N') {
        // A consolidation shows the number held before it in place of a price.
        double held = 0;
        const TSecurities& s = *CurrentPortfolio.Securities;
        // Without a date there is no point in time to count back from, so the present holding is
        // shown. An unknown security shows 0.
        if (s.Valid(Transaction.SecurityNo))
            held = Transaction.DateText.empty()
                       ? s.Records[static_cast<size_t>(Transaction.SecurityNo)].NumberHeld
                       : CurrentPortfolio.Transactions->HoldingBefore(Transaction);
        priceEachEdit_->SetAmount(held);
    } else {
        // PriceEachEditExit stores a price of 0 as 0.000001; here it is turned back into 0 for
        // display.
        priceEachEdit_->SetAmount(Transaction.Price < 0.000002 ? 0 : Transaction.Price);
    }
    numSharesEdit_->SetAmount(Transaction.Shares);
    netCostEdit_->SetAmount(NetAmount);
    dealCostEdit_->SetAmount(DealingCosts);
    totalCostEdit_->SetAmount(Transaction.Cost);
    ShowDealCostsDlg().SetCostsToUse(DealingCosts);
    cgtIndicator_->hide();
}

void TTransactionDlg::PriceEachEditExit() {
    // For an 'N' this field shows the number held, which must not be stored as a price.
    if (TypeLetter() == 'N') return;
    double price = priceEachEdit_->Amount();
    // The tiny price counts as missing for EntryOK and for the sums that divide by the price, but
    // it is no longer exactly 0, which is what ApplyDefaults tests for.
    if (price == 0) price = 0.000001;
    EntryOK = price > 0.000002;
    // Merely passing through the field must not recalculate, as that would replace dealing costs
    // typed by hand.
    if (price == Transaction.Price) return;
    Transaction.Price = price;
    Recalculate();
    ShowAmounts();
}

void TTransactionDlg::NumSharesEditExit() {
    const double number = numSharesEdit_->Amount();
    EntryOK = number != 0;
    if (number == Transaction.Shares) return;
    Transaction.Shares = number;
    Recalculate();
    ShowAmounts();
}

void TTransactionDlg::NetCostEditExit() {
    const double before = NetAmount;
    NetAmount = netCostEdit_->Amount();
    EntryOK = NetAmount != 0;
    // The number is worked out only while there is none. A net of 1000 at a price of 300 with
    // divisor 100 gives 333.33, cut to 333 when the type shows a number. Recalculate then sets the
    // net again from price and number, so the typed net may shift.
    if (Transaction.Shares == 0 && Transaction.Price > 0.000002) {
        double number = std::abs(NetAmount / Transaction.Price * PriceDivisor);
        if (TypeShowsNumber) number = std::trunc(number);
        Transaction.Shares = number;
    }
    if (NetAmount == before) return;
    Recalculate();
    ShowAmounts();
}

void TTransactionDlg::DealCostEditExit() {
    DealingCosts = dealCostEdit_->Amount();
    // The total is worked out here rather than by Recalculate, which would overwrite the typed
    // costs with those of the chosen broker.
    Transaction.Cost = TransactionSign * DealingCosts + NetAmount;
    totalCostEdit_->SetAmount(Transaction.Cost);
    ShowDealCostsDlg().SetCostsToUse(DealingCosts);
}

void TTransactionDlg::TotalCostEditExit() {
    const double total = totalCostEdit_->Amount();
    EntryOK = total != 0;
    if (total == Transaction.Cost) return;
    Transaction.Cost = total;
    const char type = TypeLetter();
    if (type == 'M') {
        SavedAmount = total;
        return;
    }
    if (type == 'Q') return;
    // With the price field hidden by the layout but a price known, the total fixes the number:
    // 1000 at 250 with divisor 100 gives 400. isVisibleTo asks about the layout, whether or not
    // the dialog itself is on screen.
    if (!priceEachEdit_->isVisibleTo(this) && Transaction.Price > 0.000002) {
        Transaction.Shares = RoundTwoPlaces(total / Transaction.Price * PriceDivisor);
        ShowAmounts();
    } else if (Transaction.Shares != 0) {
        // Price and number are known, so the difference must be dealing costs. This reverses the
        // sum in Recalculate: a total of 985 on a net of 1000 with sign -1 gives 15.
        DealingCosts = (total - NetAmount) * TransactionSign;
        ShowAmounts();
    } else {
        SolveNumber();
        // The search leaves net, costs and total at its last trial, so they are worked out again
        // for the number found.
        Recalculate();
        ShowAmounts();
        SetFocusSafe(numSharesEdit_);
    }
}

void TTransactionDlg::SolveNumber() {
    // The target is copied first because each trial runs Recalculate, which overwrites
    // Transaction.Cost. The leading :: calls the free function, not this method again.
    const double target = Transaction.Cost;
    Transaction.Shares = ::SolveNumber(Transaction.Price, PriceDivisor, target, [&](double n) {
        Transaction.Shares = n;
        Recalculate();
        return Transaction.Cost;
    });
}

// ---- Dealing costs ----

std::string TTransactionDlg::OwnerBrokerName() const {
    return BrokerIndex > 0 ? DealCosts.Brokers[static_cast<size_t>(BrokerIndex)].Name : "";
}

void TTransactionDlg::TakeDealingCosts(double costs) {
    DealingCosts = costs;
    // Like DealCostEditExit this avoids Recalculate, which would discard the costs handed over.
    Transaction.Cost = TransactionSign * DealingCosts + NetAmount;
    dealCostEdit_->SetAmount(DealingCosts);
    totalCostEdit_->SetAmount(Transaction.Cost);
}

void TTransactionDlg::CostBasisBoxChange() {
    BrokerIndex = std::max(costBasisBox_->currentIndex(), 0);
    // The rates go in before Recalculate asks the same dialog for the costs. No selection counts
    // as index 0.
    ShowDealCostsDlg().Rates = DealCosts.Brokers[static_cast<size_t>(BrokerIndex)];
    Recalculate();
    ShowAmounts();
    itemisedCostsBtn_->setEnabled(Transaction.Cost != 0);
}

void TTransactionDlg::ItemisedCostsBtnClick() {
    ShowDealCostsDlg().ShowBeside(this);
}

void TTransactionDlg::CompareCostsBtnClick() {
    TCompareCostsDlg compare(this);
    compare.ChosenBroker = BrokerIndex;
    compare.NetCost = NetAmount;
    const bool chosen = compare.exec() == QDialog::Accepted;
    const int broker = compare.ChosenBroker;
    // Done before the result is tested, so a cancelled comparison also leaves this dialog as the
    // owner.
    ShowDealCostsDlg().OwnerForm = this;
    if (!chosen) return;
    costBasisBox_->setCurrentIndex(broker);
    // Called directly so that the rates are loaded even if the chosen broker was already selected
    // and the box reports no change.
    CostBasisBoxChange();
}

// ---- Dates, time and reference ----

void TTransactionDlg::DateEditExit() {
    Transaction.DateText = dateEdit_->DateNow();
    // Text and day number must stay in step: the purchase lists filled below compare the day
    // number.
    Transaction.DateValue = TextToDay(Transaction.DateText.View());
    EntryOK = !Transaction.DateText.empty();
    SetBankEntryDate();
    if (TypeLetter() == 'Q') FillPurchaseDates();
    if (TypeLetter() == 'N') ShowAmounts();
    SetTypeHints();
}

void TTransactionDlg::DateUpDownClick(bool up) {
    StepDate(dateEdit_, dateUpDown_, up);
    // Stepping goes through the exit handler so that the record and whatever depends on the date
    // follow the field.
    DateEditExit();
}

void TTransactionDlg::BankDateUpDownClick(bool up) {
    StepDate(bankDate_.Field, bankDate_.UpDown, up);
    BankDateEditExit();
}

void TTransactionDlg::CalendarItemClick() {
    if (Calendar == nullptr) return;
    // Both date fields share one calendar; this records which of them opened it.
    CalendarTarget = "Trans";
    Calendar->PopUpBeside(*calendarItem_, *dateEdit_);
}

void TTransactionDlg::BankCalendarItemClick() {
    if (Calendar == nullptr) return;
    CalendarTarget = "Bank";
    Calendar->PopUpBeside(*bankDate_.Calendar, *bankDate_.Field);
}

void TTransactionDlg::BankDateEditExit() {
    Transaction.BankDateText = bankDate_.Field->DateNow();
    Transaction.BankDateValue = TextToDay(Transaction.BankDateText.View());
}

void TTransactionDlg::TimeEditExit() {
    Transaction.TimeCode = TimeTextToCode(timeEdit_->TimeNow());
}

void TTransactionDlg::RefEditExit() {
    // Cut to the first 16 characters of the converted text. An empty reference is accepted.
    Transaction.Reference = FromQString(refEdit_->text()).substr(0, 16);
    EntryOK = true;
}

// ---- Capital gains treatment ----

void TTransactionDlg::CurPriceEditExit() {
    CurrentPrice = curPriceEdit_->Amount();
    if (CurrentPrice == 0) CurrentPrice = 0.000001;
}

void TTransactionDlg::TreatBoxChange() {
    // With nothing selected the record gets treatment 0, but EntryOK turns false.
    Transaction.CGTTreatment = std::max(treatBox_->currentIndex(), 0);
    EntryOK = treatBox_->currentIndex() >= 0;
}

// ---- Equalisation ----

namespace {

// The purchases of the security, on or before the day (all of them for no day).
template <typename Visit> void ForPurchases(int security, double day, Visit visit) {
    const TTransactions& t = *CurrentPortfolio.Transactions;
    // Positions run from 1 to Count, and the visits follow CalcOrder rather than the order of the
    // table.
    for (int p = 1; p <= t.Count; ++p) {
        const TTransactionRec& r = t.At(t.CalcOrder[static_cast<size_t>(p)]);
        if (r.SecurityNo == security && r.TypeLetter == 'B' && (day <= 0 || r.DateValue <= day))
            visit(r);
    }
}

QString TimeItem(int code) {
    // Code 0 means no time and shows as a dash. FillPurchaseTimes finds its selection by this
    // exact text, and EqualBuyTimeBoxChange turns it back into a code, so the three must agree.
    return code == 0 ? QStringLiteral("     -") : " " + ToQString(TimeCodeToText(code));
}

} // namespace

void TTransactionDlg::FillPurchaseDates() {
    equalBuyDateBox_->clear();
    ForPurchases(Transaction.SecurityNo, Transaction.DateValue, [&](const TTransactionRec& r) {
        const QString date = ToQString(r.DateText.Str());
        // With times shown a day's purchases share one date and differ by their times.
        if (!timeEdit_->isVisibleTo(this) || equalBuyDateBox_->findText(date, Qt::MatchExactly) < 0)
            equalBuyDateBox_->addItem(date);
    });
    // If the linked purchase is not listed, findText gives -1 and the box shows no selection.
    equalBuyDateBox_->setCurrentIndex(equalBuyDateBox_->findText(
        ToQString(Transaction.PurchaseDateText.Str()), Qt::MatchExactly));
    FillPurchaseTimes();
}

void TTransactionDlg::FillPurchaseTimes() {
    equalBuyTimeBox_->clear();
    ForPurchases(Transaction.SecurityNo, Transaction.DateValue, [&](const TTransactionRec& r) {
        if (r.DateValue == Transaction.PurchaseDateValue)
            equalBuyTimeBox_->addItem(TimeItem(r.TimeCode));
    });
    equalBuyTimeBox_->setCurrentIndex(
        equalBuyTimeBox_->findText(TimeItem(Transaction.PurchaseTime), Qt::MatchExactly));
}

void TTransactionDlg::ShowPurchaseCost() {
    double cost = 0;
    // Day 0 searches all purchases, whatever the transaction's own date. If several share the date
    // and time, the last one visited counts; if none matches, the cost is 0.
    ForPurchases(Transaction.SecurityNo, 0, [&](const TTransactionRec& r) {
        if (r.DateValue == Transaction.PurchaseDateValue && r.TimeCode == Transaction.PurchaseTime)
            cost = r.Cost;
    });
    purchaseCostEdit_->SetAmount(cost);
}

void TTransactionDlg::EqualBuyDateBoxChange() {
    Transaction.PurchaseDateText = FromQString(equalBuyDateBox_->currentText());
    // The day number is set before the calls below, as both match purchases by it. PurchaseTime is
    // kept, so the cost shows 0 if the new date has no purchase at that time.
    Transaction.PurchaseDateValue = TextToDay(Transaction.PurchaseDateText.View());
    FillPurchaseTimes();
    ShowPurchaseCost();
}

void TTransactionDlg::EqualBuyTimeBoxChange() {
    const std::string text = TrimBlanks(FromQString(equalBuyTimeBox_->currentText()));
    Transaction.PurchaseTime = text.empty() || text == "-" ? 0 : TimeTextToCode(text);
    ShowPurchaseCost();
}

void TTransactionDlg::EqualEditExit() {
    Transaction.Cost = equalEdit_->Amount();
    EntryOK = Transaction.Cost != 0;
}

// ---- Name change ----

void TTransactionDlg::NewNameEditChange() {
    editNewSecurityBtn_->setEnabled(!newNameEdit_->text().isEmpty());
    // Emptying the name drops its code too, so that it is not attached to the next name typed.
    if (newNameEdit_->text().isEmpty()) NewCode.clear();
}

void TTransactionDlg::NewNameEditExit() {
    if (!DocumentHolds(newNameEdit_->text())) return;
    const std::string name = FromQString(newNameEdit_->text());
    // For a name change the record's OldName takes the new name entered here.
    Transaction.OldName = name;
    NewSecurityRec.Name = name;
    NewSecurityRec.Code = NewCode;
    EntryOK = !name.empty();
}

void TTransactionDlg::SelectNewNameBtnClick() {
    std::string name = FromQString(newNameEdit_->text());
    std::string code = NewCode;
    if (!PickSecurityName(name, code)) return;
    // Stored before NewNameEditExit, which copies NewCode into the new security's record.
    NewCode = code;
    newNameEdit_->setText(ToQString(name));
    NewNameEditChange();
    NewNameEditExit();
}

void TTransactionDlg::EditNewSecurityBtnClick() {
    // The one security dialog also holds the security chosen for the transaction, so that is set
    // aside here and put back at the end, whether the edit was accepted or cancelled.
    const TSecurityRec previous = SecurityDialog->Security;
    SecurityDialog->Mode = 0;
    SecurityDialog->Security = NewSecurityRec;
    SecurityDialog->Security.Name = FromQString(newNameEdit_->text());
    SecurityDialog->SetupDialog();
    if (SecurityDialog->exec() == QDialog::Accepted) {
        NewSecurityRec = SecurityDialog->Security;
        NewCode = NewSecurityRec.Code.Str();
        newNameEdit_->setText(ToQString(NewSecurityRec.Name.Str()));
        NewNameEditExit();
    }
    SecurityDialog->Security = previous;
}

// ---- Takeovers and demergers ----

void TTransactionDlg::HandOnToTakeoverDialog(char type) {
    // The takeover dialog works on a copy of the transaction under the new type letter, with the
    // same mode and table position, while this dialog is hidden.
    TMergeTakeDlg& events = MergeTakeDlg();
    events.Mode = Mode;
    events.Records.WorkRec = Transaction;
    events.Records.WorkRec.TypeLetter = type;
    events.Records.EditPosition = EditPosition;
    events.PrepareDialog();
    hide();
    // Cleared before the dialog runs, so that a change from an earlier use is not reported again.
    events.Changed = false;
    const int result = events.exec();
    // The record is copied back whatever the result. This dialog then ends with the takeover
    // dialog's result, so its caller sees one OK or Cancel.
    Transaction = events.Records.WorkRec;
    Changed = events.Changed;
    done(result);
}

void TTransactionDlg::DemergerBtnClick() {
    HandOnToTakeoverDialog('E');
}

void TTransactionDlg::TakeoverBtnClick() {
    HandOnToTakeoverDialog('K');
}
