// The takeover and demerger dialog's fields, figures and OK.

#include "TakeoverDialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "BankAccount.h"
#include "Calendar.h"
#include "DataSources.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "LinkedFileName.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SecurityDialog.h"
#include "ShareTotals.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "TransactionEntry.h"
#include "TransactionStore.h"
#include "Win1252.h"

namespace {

QString Number(double value, int decimals) {
    return ToQString(FloatToFixed(value, 1, decimals));
}

// ClearEntry runs before the name and code are set, so nothing but those two differs from a
// cleared entry.
TSecurityRec EmptySecurity(const std::string& name, const std::string& code) {
    TSecurityRec rec;
    TSecurities::ClearEntry(rec);
    rec.Name = name;
    rec.Code = code;
    return rec;
}

// A box that holds only blanks reads as empty here, and that is the test for an unnamed row
// throughout the dialog. Blanks after the name are kept.
std::string BoxText(const QComboBox* box) {
    return TrimLeadingBlanks(FromQString(box->currentText()));
}

// What OK may change in the portfolio besides the records the transactions window stores.
struct TEventSide {
    // Index 0 is the original security, 1..3 the successors, numbered as in PickedCode.
    std::array<TSecurityRec, 4> Securities;
    int SecurityCount = 0;
    std::string PriceDate;
    std::string LastBankFile;
    int BankFiles = 0;
    bool operator==(const TEventSide&) const = default;
};

// Copies the values rather than pointing at them, because OK takes one snapshot before
// StoreSecurities and compares it with another taken afterwards. Appending one security to twelve
// already shows as a SecurityCount of 13 against 12.
TEventSide EventSide(const TTransactionRec& w) {
    const TPortfolio& p = CurrentPortfolio;
    const TSecurities& s = *p.Securities;
    TEventSide side{{}, s.Count, p.PriceDate.Str(), p.LastBankFile.Str(), p.BankFiles->Count};
    for (size_t i = 0; i <= 3; ++i) {
        const int n = i == 0 ? w.SecurityNo : w.Successors[i];
        // A number that is not valid leaves its slot an empty record, so a slot unused in both
        // snapshots compares equal.
        if (s.Valid(n)) side.Securities[i] = s.Records[static_cast<size_t>(n)];
    }
    return side;
}

// The event and its successor records, as the window would store them, are those stored.
bool StoredAsShown(const TMergeTakeRecords& r) {
    const TTransactions& t = *CurrentPortfolio.Transactions;
    // With no stored transaction at EditPosition there is nothing the event could match, so it
    // counts as different.
    if (!t.Valid(r.EditPosition) || !(t.At(r.EditPosition) == r.WorkRec)) return false;
    const TTransactionRec& stored = t.At(r.EditPosition);
    for (int j = 1; j <= 3; ++j) {
        // A demerger has one successor record, so for j = 2 and 3 found is 0 and the test below
        // expects those rows to be empty.
        const int found = stored.TypeLetter == 'E'
                              ? (j == 1 ? TTransactionStore::FindDemergerEntry(stored) : 0)
                              : TTransactionStore::FindTakeoverEntry(j, stored);
        const TTransactionRec& rec = r.NewRecs[static_cast<size_t>(j)];
        // A filled row must have a stored record equal to it, and an empty row must have none. If
        // row 2 was stored at position 57 and is now empty, SecurityNo is 0 while found is 57, and
        // the event counts as changed.
        if (rec.SecurityNo > 0 ? found == 0 || !(t.At(found) == rec) : found != 0) return false;
    }
    return true;
}

} // namespace

// ---- Names ----

void TMergeTakeDlg::NameBoxChange(int i) {
    // Follows the text of the box and links it to a security of that name if there is one. Whether
    // an unknown name is a new security is settled later, in NameBoxExit.
    QComboBox* box = NameBox(i);
    const std::string name = BoxText(box);
    // A name the file cannot hold is no security of it, whatever it reads as converted.
    const int found =
        DocumentHolds(box->currentText()) ? CurrentPortfolio.Securities->IndexOfName(name) : 0;
    // No match stores 0, so a half-typed name does not stay linked to the security matched before
    // it.
    NumberOf(i) = found;
    if (i == 0) {
        editSecurityBtn_->setEnabled(!name.empty());
        if (found > 0) {
            // This is a working copy. Edits to it reach the portfolio only when OK runs
            // StoreSecurities.
            Records.OldSecurity = CurrentPortfolio.Securities->Records[static_cast<size_t>(found)];
            // A negative holding is worked as none: -50 becomes 0 in the copy, so the event is
            // figured on no shares.
            if (Records.OldSecurity.NumberHeld < 0) Records.OldSecurity.NumberHeld = 0;
            ApplyPriceDivisor(Records.OldSecurity.PriceDivisor);
        }
    } else {
        // Present also decides, together with the row's quantity, whether RoomForEvent counts the
        // row and StoreSecurities keeps it.
        Records.Present[static_cast<size_t>(i)] = !TrimBlanks(name).empty();
        if (found > 0) {
            Records.NewSecurities[static_cast<size_t>(i)] =
                CurrentPortfolio.Securities->Records[static_cast<size_t>(found)];
            Records.Unpriced[static_cast<size_t>(i)] = false;
        }
        // Naming or clearing this row can open or close the rows after it.
        EnableRows();
    }
    ShowHolding();
    ShowNames();
    RefreshFigures();
}

// Settles whether the name belongs to a new security, and if so puts a blank record in place of
// whatever an earlier name left there. OK calls it for all four boxes before it checks anything,
// so the new-security flags are set by the time room is counted.
void TMergeTakeDlg::NameBoxExit(int i) {
    QComboBox* box = NameBox(i);
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(box->currentText())) return;
    const std::string name = BoxText(box);
    // Written back only if there were leading blanks to drop, so "  Abc" becomes "Abc" and other
    // text is left untouched.
    if (name != FromQString(box->currentText())) box->setEditText(ToQString(name));
    const bool isNew = !name.empty() && !CurrentPortfolio.Securities->NameInUse(name, "");
    if (i == 0)
        OldIsNew = isNew;
    else
        NewIsNew[static_cast<size_t>(i)] = isNew;
    if (!isNew) return;
    // The security has no number until StoreSecurities appends it and fills this in.
    NumberOf(i) = 0;
    if (i > 0) Records.Unpriced[static_cast<size_t>(i)] = false;
    // The name is cut to 24 characters and the code to 16. The code is the one left by the last
    // pick or edit for this box.
    SecurityOf(i) =
        EmptySecurity(name.substr(0, 24), PickedCode[static_cast<size_t>(i)].substr(0, 16));
    if (i == 0) ApplyPriceDivisor(Records.OldSecurity.PriceDivisor);
}

// The code is a reference into PickedCode, so the picked code is already in place when NameBoxExit
// builds a blank record from it. Cancelling the pick leaves the box as it was.
void TMergeTakeDlg::SelectNameClick(int i) {
    QComboBox* box = NameBox(i);
    std::string name = FromQString(box->currentText());
    std::string& code = PickedCode[static_cast<size_t>(i)];
    if (!PickSecurityName(name, code)) return;
    box->setEditText(ToQString(name));
    NameBoxChange(i);
    NameBoxExit(i);
}

void TMergeTakeDlg::EditNameClick(int i) {
    SecurityDialog->Mode = OldIsNew ? 0 : 1;
    // The security dialog edits a copy, so cancelling it leaves this dialog's record as it was.
    SecurityDialog->Security = SecurityOf(i);
    SecurityDialog->SetupDialog();
    if (SecurityDialog->exec() == QDialog::Accepted) {
        SecurityOf(i) = SecurityDialog->Security;
        if (i > 0) Records.Unpriced[static_cast<size_t>(i)] = false;
        // Signals are held back so that the new text does not set off a name lookup: NameBoxChange
        // would copy the stored record of a known name over the one just edited.
        NameBox(i)->blockSignals(true);
        NameBox(i)->setEditText(ToQString(SecurityOf(i).Name.Str()));
        NameBox(i)->blockSignals(false);
        PickedCode[static_cast<size_t>(i)] = SecurityOf(i).Code.Str();
        if (i == 0) ApplyPriceDivisor(Records.OldSecurity.PriceDivisor);
        ShowNames();
        RefreshFigures();
    }
    // The shared dialog is left holding the original security, whichever row was edited and
    // whether or not the edit was accepted.
    SecurityDialog->Security = Records.OldSecurity;
}

// Rows open one after another. With only row 1 named, rows 1 and 2 can be filled and row 3 stays
// closed; row 3 needs both names before it, so clearing the first name closes rows 2 and 3
// together.
void TMergeTakeDlg::EnableRows() {
    const bool first = !BoxText(rows_[1].NameBox).empty();
    const bool second = first && !BoxText(rows_[2].NameBox).empty();
    // Index 0 only pads the array, so that i can be used as it is.
    const bool enabled[] = {true, true, first, second};
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        for (QWidget* w : std::initializer_list<QWidget*>{row.Plus, row.Quantity, row.SharesIn,
                                                          row.NameBox, row.Select})
            w->setEnabled(enabled[i]);
        // The edit button depends on the row's own name, not on the rows before it.
        row.Edit->setEnabled(!BoxText(row.NameBox).empty());
    }
}

void TMergeTakeDlg::ShowNames() {
    const auto nameOf = [this](int i) {
        const std::string name = BoxText(NameBox(i));
        return name.empty() ? QStringLiteral("-") : ToQString(name);
    };
    lOldName_->setText(nameOf(0));
    holdingName_->setText(nameOf(0));
    lOriginal_->setText(nameOf(0));
    lDemerged_->setText(nameOf(1));
    for (int i = 1; i <= 3; ++i) {
        QLabel* label = rows_[static_cast<size_t>(i)].Label;
        const std::string name = BoxText(NameBox(i));
        // Only row 1 carries the ampersand, which gives its label the keyboard shortcut.
        label->setText(name.empty()
                           ? QString(i == 1 ? "&New security %1" : "New security %1").arg(i)
                           : ToQString(name));
    }
}

// The divisor and the currency symbol beside the price are set together, so the symbol shown
// belongs to the divisor in use.
void TMergeTakeDlg::ApplyPriceDivisor(int divisor) {
    PriceDivisor = divisor;
    lPriceCur_->setText(PriceSymbol(PriceDivisor));
}

// ---- Figures ----

void TMergeTakeDlg::QuantityExit(int slot, TNumberEdit* edit) {
    // The slot is an index into Ratios: 0 the old shares, 1..3 the new shares, 5..7 the prices of
    // the new securities, and RatioCashPerShare the cash. The figures are rebuilt from these
    // slots, not from the fields.
    Records.WorkRec.Ratios[static_cast<size_t>(slot)] = edit->Amount();
    RefreshFigures();
}

void TMergeTakeDlg::OldFactorEditExit() {
    // The share kept is limited to 0..1 and the other is derived from it, so the two add up to 1.
    // Typing 0.7 gives 0.3 passed on; typing 1.2 counts as 1 and passes on 0. RefreshFigures then
    // writes the limited value back into this field.
    const double kept = std::clamp(oldFactorEdit_->Amount(), 0.0, 1.0);
    // In a demerger slots 9 and 10 hold the proportions kept and passed on. In a takeover slots
    // 10..12 hold the proportions of new securities 1..3, so slot 10 has to be read by the type of
    // event.
    Records.WorkRec.Ratios[9] = kept;
    Records.WorkRec.Ratios[10] = 1 - kept;
    newFactorEdit_->SetAmount(1 - kept);
    RefreshFigures();
}

void TMergeTakeDlg::NewFactorEditExit() {
    // The mirror of OldFactorEditExit: here the proportion passed on is the one typed and the one
    // kept is derived.
    const double passed = std::clamp(newFactorEdit_->Amount(), 0.0, 1.0);
    Records.WorkRec.Ratios[10] = passed;
    Records.WorkRec.Ratios[9] = 1 - passed;
    oldFactorEdit_->SetAmount(1 - passed);
    RefreshFigures();
}

void TMergeTakeDlg::TreatBoxChange() {
    // A box with nothing selected has index -1, which is stored as 0.
    Records.WorkRec.CGTTreatment = std::max(treatBox_->currentIndex(), 0);
}

void TMergeTakeDlg::RefEditExit() {
    // The reference is cut to its first 16 characters.
    Records.WorkRec.Reference = FromQString(refEdit_->text()).substr(0, 16);
}

void TMergeTakeDlg::RefreshFigures() {
    // The order matters: quantities without a name are cleared first, then the records are built
    // from the slots, and only then are the columns filled from the results.
    if (IsTakeover()) {
        ClearUnnamedQuantities();
        BuildTakeoverRecords();
        ShowTakeoverColumns();
    } else {
        BuildDemergerRecords();
        ShowDemergerColumns();
    }
    ApplyPriceDivisor(PriceDivisor);
}

// A quantity typed before its security's name is cleared, and its slot with it: the figures
// are built from the slots, so a number the field no longer shows must not count once the name
// is given.
void TMergeTakeDlg::ClearUnnamedQuantities() {
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        if (!BoxText(row.NameBox).empty()) continue;
        row.Quantity->SetAmount(0);
        // Only the quantity slot is cleared here. The row's price and proportion slots are cleared
        // by TakeRowOut when OK drops the row.
        Records.WorkRec.Ratios[static_cast<size_t>(i)] = 0;
    }
}

void TMergeTakeDlg::ShowTakeoverColumns() {
    const TMergeTakeRecords& r = Records;
    const auto& ratios = r.WorkRec.Ratios;
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        const bool named = !BoxText(row.NameBox).empty();
        for (QWidget* w : std::initializer_list<QWidget*>{row.Label, row.Price, row.Held, row.Value,
                                                          row.Percent})
            w->setVisible(named);
        // The price of row i is in slot 4 + i, so row 2 reads slot 6.
        row.Price->SetAmount(ratios[static_cast<size_t>(4 + i)]);
        row.Held->setText(Number(r.Numbers[static_cast<size_t>(i)], 3));
        row.Value->setText(Number(r.Values[static_cast<size_t>(i)], 2));
        // The proportion is in slot 9 + i and is shown as a positive percentage: 0.125 becomes
        // 12.5000. Rounding to six places first removes the small remainders of binary arithmetic
        // before the figure is cut to four.
        row.Percent->setText(
            Number(RoundDecimals(6, std::abs(ratios[static_cast<size_t>(9 + i)] * 100)), 4));
    }
    // The tax treatment choice is shown with the cash row, since it is offered only when the event
    // pays cash.
    const bool cash = ratios[RatioCashPerShare] > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cashRowLabel_, cashPrice_, cashHeld_,
                                                      cashValue_, cashPercent_, lTreat_, treatBox_})
        w->setVisible(cash);
    cashPrice_->setText(Number(ratios[RatioCashPerShare], 3));
    // Cash is paid on each old share, so this row shows the old holding and not a number of new
    // shares.
    cashHeld_->setText(Number(r.OldSecurity.NumberHeld, 3));
    cashValue_->setText(Number(r.CashValue, 2));
    cashPercent_->setText(Number(RoundDecimals(6, std::abs(ratios[RatioCashProportion] * 100)), 4));
    // Adds up the new securities only. With 50 and 25 new shares for 100 old ones it shows 75, and
    // the cash row's 100 is left out.
    totalHeld_->setText(Number(r.Numbers[1] + r.Numbers[2] + r.Numbers[3], 3));
    totalValue_->setText(Number(r.TotalValue, 2));
    totalPercent_->setText(Number(RoundDecimals(6, r.TotalProportion * 100), 4));
    totalPricePerShare_->setText(Number(r.PricePerShareTotal, 3));
}

void TMergeTakeDlg::ShowDemergerColumns() {
    const TMergeTakeRecords& r = Records;
    // Both fields are filled from the slots, so a typed value outside 0..1 is replaced by the
    // limited one.
    oldFactorEdit_->SetAmount(r.WorkRec.Ratios[9]);
    newFactorEdit_->SetAmount(r.WorkRec.Ratios[10]);
    const double held = r.OldSecurity.NumberHeld;
    const double cost = r.OldSecurity.BookCost;
    demergeHeld_[0]->setText(Number(held, 3));
    demergePrice_[0]->setText(Number(r.WorkRec.Price, 3));
    // The event's Cost is added with its sign, so cost taken away from the original is negative: a
    // book cost of 1000 and a Cost of -300 show 700.
    demergeCost_[0]->setText(Number(cost + r.WorkRec.Cost, 2));
    demergeHeld_[1]->setText(Number(r.NewRecs[1].Shares, 3));
    demergePrice_[1]->setText(Number(r.NewRecs[1].Price, 3));
    demergeCost_[1]->setText(Number(r.NewRecs[1].Cost, 2));
    demergeTotal_->setText(Number(cost, 2));
    const bool original = !BoxText(transSecurityBox_).empty();
    const bool demerged = !BoxText(rows_[1].NameBox).empty();
    for (QWidget* w : std::initializer_list<QWidget*>{lOriginal_, oldFactorEdit_, demergeHeld_[0],
                                                      demergePrice_[0], demergeCost_[0]})
        w->setVisible(original);
    for (QWidget* w : std::initializer_list<QWidget*>{lDemerged_, newFactorEdit_, demergeHeld_[1],
                                                      demergePrice_[1], demergeCost_[1]})
        w->setVisible(demerged);
    // A total makes sense only with both lines on show, so it needs both names.
    demergeTotal_->setVisible(original && demerged);
}

void TMergeTakeDlg::ShowHolding() {
    holdingName_->setText(
        ToQString(std::string(CurrentPortfolio.SecurityName(Records.WorkRec.SecurityNo))));
    double held = 0, price = 0, cost = 0;
    // Just before the event's day: a DateValue of 40000 gives 39999.99, so that transactions on
    // the day itself stay out of the holding shown.
    const double moment = Records.WorkRec.DateValue - 0.01;
    TSecurities& s = *CurrentPortfolio.Securities;
    // Without a date the moment falls below 1 and nothing is recalculated; the figures stay 0.
    if (moment > 1 && s.Valid(Records.WorkRec.SecurityNo)) {
        // The recalculation leaves its result in the portfolio's own record, so the figures are
        // read from there afterwards and not from Records.OldSecurity.
        ShareTotals().RecalcSecurityToDate(Records.WorkRec.SecurityNo, Records.EditPosition,
                                           moment);
        const TSecurityRec& rec = s.Records[static_cast<size_t>(Records.WorkRec.SecurityNo)];
        // A negative holding is shown as 0, as NameBoxChange treats it.
        held = std::max(rec.NumberHeld, 0.0);
        price = rec.AverageCost;
        cost = rec.BookCost;
    }
    // Before a date is given there is no holding to state, so the figures are hidden and not shown
    // as zeros.
    const bool dated = !Records.WorkRec.DateText.empty();
    for (QLabel* label : {heldLabel_, holdPriceLabel_, holdCostLabel_})
        label->setVisible(dated);
    heldLabel_->setText(Number(held, 3));
    holdPriceLabel_->setText(Number(price, 3));
    holdCostLabel_->setText(Number(cost, 2));
}

// ---- Dates ----

void TMergeTakeDlg::DateEditExit() {
    // The text and the day number are set together because both are used: the text for the bank
    // date, the number for the holding before the event.
    Records.WorkRec.DateText = dateEdit_->DateNow();
    Records.WorkRec.DateValue = TextToDay(Records.WorkRec.DateText.View());
    // The bank date is worked out afresh from the new date, which replaces one entered by hand.
    SetBankEntryDate();
    RefreshFigures();
    ShowHolding();
}

void TMergeTakeDlg::DateUpDownClick(bool up) {
    // Stepping only changes the field; DateEditExit then carries the new date on just as leaving
    // the field does.
    StepDate(dateEdit_, dateUpDown_, up);
    DateEditExit();
}

void TMergeTakeDlg::BankDateUpDownClick(bool up) {
    StepDate(bankDate_.Field, bankDate_.UpDown, up);
    BankDateEditExit();
}

void TMergeTakeDlg::CalendarItemClick() {
    if (Calendar == nullptr) return;
    // Set before the calendar opens, because both date fields share the one calendar and this
    // tells them apart.
    CalendarTarget = "Trans";
    Calendar->PopUpBeside(*calendarItem_, *dateEdit_);
}

void TMergeTakeDlg::BankCalendarItemClick() {
    if (Calendar == nullptr) return;
    CalendarTarget = "Bank";
    Calendar->PopUpBeside(*bankDate_.Calendar, *bankDate_.Field);
}

void TMergeTakeDlg::BankDateEditExit() {
    Records.WorkRec.BankDateText = bankDate_.Field->DateNow();
    Records.WorkRec.BankDateValue = TextToDay(Records.WorkRec.BankDateText.View());
}

void TMergeTakeDlg::SetBankEntryDate() {
    const std::string date = Records.WorkRec.DateText.Str();
    // Without an event date there is nothing to count from, and the bank date stays as it is.
    if (date.empty()) return;
    // The delay and the weekend rule are those of the chosen bank file, which TransBankChange
    // reads.
    const std::string bankDate = BankEntryDate(date, BankDelay, CountWeekends);
    Records.WorkRec.BankDateText = bankDate;
    Records.WorkRec.BankDateValue = TextToDay(bankDate);
    bankDate_.Field->SetDateNow(bankDate);
}

// ---- Bank list ----

void TMergeTakeDlg::FillBankList() {
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    // A new event proposes the first bank file linked to the portfolio, and Entries is read from
    // 1. An existing event shows its own file. A dash stands for no bank.
    std::string name = Mode == 0 ? (banks.Count > 0 ? banks.Entries[1].FileName : "")
                                 : Records.WorkRec.BankFile.Str();
    if (name.empty()) name = "-";
    // A default too long to link stays on show; OK says why it cannot be used.
    Records.WorkRec.BankFile = FitsLinkedFileName(name) ? name : "-";
    ListBankFiles(name);
}

void TMergeTakeDlg::ListBankFiles(const std::string& name) {
    ShowDataFolder(lBankPath_, KindBank, transBank_->sizeHint().width());
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    FillFileList(transBank_, "- None -", banks, JustAssociated, KindBank);
    transBank_->setCurrentIndex(ItemOfFile(transBank_, name, KindBank));
    // Falls back to the full list when the portfolio has no linked bank files or the wanted one is
    // not among them. Item 0 is "- None -", so index 0 means not found unless the name is the dash
    // itself. JustAssociated is turned off as well, so the button drawn below matches the list.
    if (JustAssociated && (banks.Count == 0 || (name != "-" && transBank_->currentIndex() == 0))) {
        JustAssociated = false;
        FillFileList(transBank_, "- None -", banks, false, KindBank);
        transBank_->setCurrentIndex(ItemOfFile(transBank_, name, KindBank));
    }
    ShowAssocFilesButton(selectBankItem_, JustAssociated, "Bank");
}

void TMergeTakeDlg::SelectBankItemClick() {
    if (CurrentPortfolio.BankFiles->Count == 0) ReportNoAssocFiles("Bank", mtWarning);
    // With no linked files, switching to the linked list does not last: ListBankFiles turns the
    // flag off again and shows all files.
    JustAssociated = !JustAssociated;
    ListBankFiles(ChosenFile(transBank_));
}

void TMergeTakeDlg::TransBankChange() {
    // A refused file leaves the record's bank, delay and date as they were.
    if (!AcceptChosenFile(transBank_, Records.WorkRec.BankFile.Str(), KindBank)) return;
    Records.WorkRec.BankFile = ChosenFile(transBank_);
    // The rule must be read before SetBankEntryDate, which computes the date from the two values
    // filled in here.
    BankAccount.ReadEntryDateRule(Records.WorkRec.BankFile.Str(), BankDelay, CountWeekends);
    SetBankEntryDate();
}

// ---- The Enter order ----

void TMergeTakeDlg::SetEnterOrder() {
    // Focus goes to the first control in the list that takes it, so the order of a list is the
    // order of preference and closed controls are passed over.
    const auto next = [](std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            if (SetFocusSafe(control)) return;
    };
    OnEnter(transSecurityBox_, [this, next] {
        NameBoxExit(0);
        next({dateEdit_});
        if (OldIsNew) EditNameClick(0);
    });
    OnEnter(dateEdit_, [this, next] {
        DateEditExit();
        // A demerger whose proportion field can be reached goes on to the old shares; otherwise
        // the reference comes next.
        next({!IsTakeover() && CanTakeFocus(oldFactorEdit_) ? static_cast<QWidget*>(oldShareEdit_)
                                                            : refEdit_});
    });
    // Stores the reference but leaves the focus where it is.
    OnEnter(refEdit_, [this] { RefEditExit(); });
    OnEnter(oldShareEdit_, [this, next] {
        QuantityExit(0, oldShareEdit_);
        next({rows_[1].Quantity});
    });
    OnEnter(rows_[1].Quantity, [this, next] {
        QuantityExit(1, rows_[1].Quantity);
        next({rows_[2].Quantity});
    });
    // The row number is captured by value, because the handlers run long after the loop has ended.
    for (int i = 2; i <= 3; ++i)
        OnEnter(rows_[static_cast<size_t>(i)].Quantity, [this, next, i] {
            TNewRow& row = rows_[static_cast<size_t>(i)];
            QuantityExit(i, row.Quantity);
            // An empty quantity means no further security, so its name is skipped and the cash
            // comes next.
            next({row.Quantity->Amount() > 0 ? static_cast<QWidget*>(row.NameBox) : newCashEdit_});
        });
    for (int i = 1; i <= 3; ++i)
        OnEnter(rows_[static_cast<size_t>(i)].NameBox, [this, next, i] {
            NameBoxExit(i);
            // A new name opens the security dialog for its details, and focus is not sent on from
            // here.
            if (NewIsNew[static_cast<size_t>(i)]) {
                EditNameClick(i);
                return;
            }
            if (i < 3)
                next({rows_[static_cast<size_t>(i + 1)].Quantity, newCashEdit_, oldFactorEdit_});
            else
                next({newCashEdit_});
        });
    OnEnter(newCashEdit_, [this, next] {
        QuantityExit(RatioCashPerShare, newCashEdit_);
        next({okBtn_});
    });
    OnEnter(treatBox_, [this, next] {
        TreatBoxChange();
        next({okBtn_});
    });
    for (int i = 1; i <= 3; ++i)
        OnEnter(rows_[static_cast<size_t>(i)].Price, [this, next, i] {
            // The price belongs in slot 4 + i, the one ShowTakeoverColumns reads back.
            QuantityExit(4 + i, rows_[static_cast<size_t>(i)].Price);
            if (i < 3)
                next({rows_[static_cast<size_t>(i + 1)].Price, transBank_, okBtn_});
            else
                next({transBank_, okBtn_});
        });
    OnEnter(transBank_, [this, next] {
        TransBankChange();
        next({bankDate_.Field, okBtn_});
    });
    OnEnter(bankDate_.Field, [this, next] {
        BankDateEditExit();
        next({okBtn_});
    });
    OnEnter(oldFactorEdit_, [this, next] {
        OldFactorEditExit();
        next({newFactorEdit_});
    });
    OnEnter(newFactorEdit_, [this, next] {
        NewFactorEditExit();
        next({okBtn_});
    });
}

// ---- OK ----

void TMergeTakeDlg::TakeRowOut(int i) {
    // Empties the slots of one row: for row 2 these are 2, 6 and 11. A demerger that drops rows 2
    // and 3 loses only slots 11 and 12 of the proportions, so its split in 9 and 10 stays.
    auto& w = Records.WorkRec;
    w.Successors[static_cast<size_t>(i)] = 0;
    w.Ratios[static_cast<size_t>(i)] = 0;
    w.Ratios[static_cast<size_t>(4 + i)] = 0;
    w.Ratios[static_cast<size_t>(9 + i)] = 0;
    // Without this StoreSecurities would still append a security for the dropped row.
    NewIsNew[static_cast<size_t>(i)] = false;
    Records.NewSecurities[static_cast<size_t>(i)] = EmptySecurity("", "");
    Records.Present[static_cast<size_t>(i)] = false;
}

bool TMergeTakeDlg::RoomForEvent() const {
    const auto& w = Records.WorkRec;
    // Counts what OK would add before anything is stored. A new takeover with two successors, one
    // of them a new security, needs one security and three records: the event and its two
    // successors.
    int securities = OldIsNew ? 1 : 0;
    int records = Mode == 0 ? 1 : 0;
    const TTransactions& t = *CurrentPortfolio.Transactions;
    for (int i = 1; i <= 3; ++i) {
        // The same test by which StoreSecurities keeps a row; the two must agree or the count
        // would be wrong.
        const bool stays =
            Records.Present[static_cast<size_t>(i)] && w.Ratios[static_cast<size_t>(i)] != 0;
        if (!stays) continue;
        if (NewIsNew[static_cast<size_t>(i)]) ++securities;
        // When a stored event is edited, a successor that already has its record needs no further
        // room.
        const bool stored =
            Mode != 0 && t.Valid(Records.EditPosition) &&
            (IsTakeover() ? TTransactionStore::FindTakeoverEntry(i, t.At(Records.EditPosition))
             : i == 1     ? TTransactionStore::FindDemergerEntry(t.At(Records.EditPosition))
                          : 0) > 0;
        if (!stored) ++records;
    }
    // Filling the list exactly to MaxSecurities is allowed.
    if (CurrentPortfolio.Securities->Count + securities > MaxSecurities) {
        ReportSecuritiesFull();
        return false;
    }
    return TTransactionStore::RoomFor(records);
}

bool TMergeTakeDlg::AcceptNoCostDemerger() {
    const auto& r = Records;
    // Only a proportion of exactly 0 is questioned; a takeover is let through.
    if (IsTakeover() || r.WorkRec.Ratios[10] != 0) return true;
    // A price below 0.000002 counts as no price, the same limit StoreSecurities uses for the
    // original security.
    const bool unpriced = r.Unpriced[1] || r.NewSecurities[1].Price < 0.000002;
    const std::string text = "None of the cost of " + BoxText(NameBox(0)) + " passes to " +
                             BoxText(NameBox(1)) + ": the demerged shares would cost nothing" +
                             (unpriced ? " and be valued at nothing" : "") + "." + "\r\r" +
                             "Do you want to record the demerger so?";
    // Enter keeps the dialog open: shares without cost are seldom meant.
    if (ShowTaskMessage("Demerged Shares Without Cost", text, true, mbYesNo, mtConfirmation,
                        mrNo) == mrYes)
        return true;
    // The user is taken to the field that holds the proportion passed on, to correct it.
    SetFocusSafe(newFactorEdit_);
    return false;
}

void TMergeTakeDlg::OKBtnClick() {
    auto& w = Records.WorkRec;
    // Mode 2 skips the checks and goes straight on to storing.
    if (Mode != 2) {
        NameBoxExit(0);
        for (int i = 1; i <= 3; ++i)
            NameBoxExit(i);
        const auto named = [this](int i) { return !BoxText(NameBox(i)).empty(); };
        // A reference to the slots, so the checks below see what the fields have stored and not
        // the text in them.
        const auto& r = w.Ratios;
        // Row 1 needs both a quantity and a name, while rows 2 and 3 need a quantity only if they
        // are named.
        if (RefuseIncomplete({{transSecurityBox_, !named(0)},
                              {dateEdit_, dateEdit_->DateNow().empty()},
                              {oldShareEdit_, r[0] == 0},
                              {rows_[1].Quantity, r[1] == 0},
                              {rows_[1].NameBox, !named(1)},
                              {rows_[2].Quantity, r[2] == 0 && named(2)},
                              {rows_[3].Quantity, r[3] == 0 && named(3)},
                              {rows_[1].Price, r[5] == 0},
                              {rows_[2].Price, r[6] == 0},
                              {rows_[3].Price, r[7] == 0}}))
            return;
        // Room is checked first, so the user is not asked about the cost of an event that cannot
        // be stored.
        if (!RoomForEvent() || !AcceptNoCostDemerger()) return;
        // isVisibleTo asks whether the bank box would show within the dialog, whatever the state
        // of the dialog itself. A hidden box has no choice to check.
        if (bankBox_->isVisibleTo(this) &&
            !AcceptChosenFile(transBank_, w.BankFile.Str(), KindBank)) {
            SetFocusSafe(transBank_);
            return;
        }
    }
    if (!bankBox_->isVisibleTo(this)) w.BankFile = "-";
    // Where bank dates are not shown, the bank entry takes the event's own date.
    if (!MiscOper.ShowBankDate) {
        w.BankDateText = w.DateText;
        w.BankDateValue = w.DateValue;
    }
    // Must come before StoreSecurities, which writes to the portfolio; taken later, it would match
    // the second snapshot whatever had changed.
    const TEventSide before = EventSide(w);
    StoreSecurities();
    if (w.BankFile.empty()) w.BankFile = "-";
    if (Mode != 2) OfferBankAssociation(Records.WorkRec.BankFile.Str());
    if (OldIsNew)
        for (int list = 1; list <= 3; ++list) {
            int position = 0;
            CurrentPortfolio.Securities->SortOrder(list, position);
        }
    // Only an edit in mode 1 can end unchanged. It must leave the securities, their count, the
    // price date and the linked bank files as they were, and the stored records must equal those
    // now built.
    Changed = Mode != 1 || OldIsNew || !(EventSide(w) == before) || !StoredAsShown(Records);
    // Closed on what it showed, the event is not the last use of its bank file.
    if (Changed) {
        CurrentPortfolio.LastBankFile = w.BankFile;
        GenSwitch().FileChanged(KindPortfolio);
    }
    accept();
}

void TMergeTakeDlg::StoreSecurities() {
    auto& w = Records.WorkRec;
    TSecurities& s = *CurrentPortfolio.Securities;
    if (OldIsNew) {
        // The entry goes in at the end, so the new count is also its number: with 12 securities it
        // becomes number 13.
        s.InsertEntry(s.Count + 1);
        w.SecurityNo = s.Count;
    }
    // An original security without a price takes the one from the event, as its previous price
    // too.
    if (Records.OldSecurity.Price < 0.000002)
        Records.OldSecurity.Price = Records.OldSecurity.PrevPrice = w.Price;
    if (CurrentPortfolio.PriceDate.empty()) CurrentPortfolio.PriceDate = w.DateText;
    if (s.Valid(w.SecurityNo)) s.Records[static_cast<size_t>(w.SecurityNo)] = Records.OldSecurity;
    // Rows without a name or a quantity go first, so that no security is appended for them below.
    for (int i = 1; i <= 3; ++i)
        if (!Records.Present[static_cast<size_t>(i)] || w.Ratios[static_cast<size_t>(i)] == 0)
            TakeRowOut(i);
    for (int i = 1; i <= 3; ++i) {
        if (!NewIsNew[static_cast<size_t>(i)]) continue;
        s.InsertEntry(s.Count + 1);
        w.Successors[static_cast<size_t>(i)] = s.Count;
    }
    // In mode 2 the successor records and securities are left as they are.
    if (Mode == 2) return;
    // Built once more because the securities appended above have only now received their numbers,
    // and the dropped rows have been emptied.
    if (IsTakeover())
        BuildTakeoverRecords();
    else
        BuildDemergerRecords();
    // The new securities are copied after the build, so the portfolio gets them as the build left
    // them.
    for (int i = 1; i <= 3; ++i) {
        const int n = w.Successors[static_cast<size_t>(i)];
        if (n > 0 && s.Valid(n))
            s.Records[static_cast<size_t>(n)] = Records.NewSecurities[static_cast<size_t>(i)];
    }
}
