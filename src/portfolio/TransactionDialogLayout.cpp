// The transaction dialog's layout by type and options, its hints, its Enter order, and the
// lists of bank files and portfolio files.

#include "TransactionDialog.h"

#include <algorithm>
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
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "LinkedFileName.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "QtText.h"
#include "TextCompare.h"
#include "TransactionEntry.h"

namespace {

// One row of wording for the types whose letters stand in Types. An empty caption also hides the
// field that goes with it, so the table decides what can be entered. An ampersand marks the
// shortcut letter of a label.
struct TTypeCaptions {
    const char* Types;
    const char* Price;
    const char* Number;
    const char* Net;
    const char* Total;
    const char* Bank;
};

// The letters are case-sensitive: D and e share a row, T and t are two different types. A letter
// should stand in one row only, because CaptionsOf stops at the first match.
const TTypeCaptions Captions[] = {
    {"B", "&Price each", "Nu&mber bought", "Net c&ost", "Tot&al cost", "Debi&t"},
    {"S", "&Price each", "Nu&mber sold", "Net pr&oceeds", "Tot&al proceeds", "Credi&t"},
    {"CF", "", "Nu&mber received", "", "", ""},
    {"R", "Rights &price", "Nu&mber received", "", "Tot&al cost", "Debi&t"},
    {"L", "&Price each", "Nu&mber sold", "", "Tot&al proceeds", "Credi&t"},
    {"P", "&Part payment", "Nu&mber held", "", "Tot&al cost", "Debi&t"},
    {"De", "Nominal &price", "Nu&mber received", "", "Nomin&al cost", ""},
    {"N", "Old number held", "New nu&mber held", "", "", ""},
    {"A", "&Payment each", "Nu&mber held", "", "Tot&al received", "Credi&t"},
    {"K", "&Repayment", "", "", "Tot&al received", "Credi&t"},
    {"M", "", "", "", "&Amount", ""},
    {"Q", "", "", "", "&Amount", "Credi&t"},
    {"Tt", "", "Nu&mber transferred", "", "", ""},
};

// A type without a row, such as X, gets empty captions and so no amount fields. The empty row is
// static because a reference to it is returned.
const TTypeCaptions& CaptionsOf(char type) {
    static const TTypeCaptions none{"", "", "", "", "", ""};
    for (const TTypeCaptions& c : Captions)
        if (std::string_view(c.Types).find(type) != std::string_view::npos) return c;
    return none;
}

// Compares with regard to case. The character 0, which SetTypeHints uses for no chosen type, is
// found in none of the lists.
bool Is(char type, std::string_view types) {
    return types.find(type) != std::string_view::npos;
}

// Shows the label and its field when the caption is not empty.
void Caption(QLabel* label, QWidget* field, const char* caption) {
    label->setText(QString::fromLatin1(caption));
    label->setVisible(*caption != 0);
    field->setVisible(*caption != 0);
}

// The first row containing the letter wins. No match gives an empty text, which takes away a hint
// left from the previous type.
std::string Hint(char type,
                 const std::initializer_list<std::pair<const char*, const char*>>& table) {
    for (const auto& [types, hint] : table)
        if (Is(type, types)) return hint;
    return "";
}

} // namespace

// The items of the type list must stand in the order of EnterableTypeLetters, since the index
// picks the letter. The layout comes before the defaults and the calculation, because it sets the
// sign and whether the type has costs and a number. An index outside the letters leaves the entry
// as it was.
void TTransactionDlg::TransTypeChange() {
    const int item = transType_->currentIndex();
    if (item < 0 || item >= static_cast<int>(EnterableTypeLetters().size())) return;
    // Kept because the next line overwrites it, and the refill below depends on the type that is
    // being left as well as the new one.
    const char before = TypeLetter();
    Transaction.TypeLetter = EnterableTypeLetters()[static_cast<size_t>(item)];
    ApplyTypeLayout();
    // BankFile holds a portfolio for type T and a bank file otherwise, so its list is filled anew
    // only on crossing that border. From B to T the portfolios are filled, from T to B the banks,
    // and from B to S neither.
    if (TypeLetter() == 'T' || before == 'T') {
        if (TypeLetter() == 'T')
            FillPortfolioList();
        else
            FillBankList();
    }
    ApplyDefaults(false);
    Recalculate();
    ShowAmounts();
    EntryOK = true;
}

// Visibility set here is more than appearance: StoreTransaction clears the price, number, cost and
// file of an entry when their fields or boxes are hidden. A change to the captions or conditions
// therefore changes what is stored.
void TTransactionDlg::ApplyTypeLayout() {
    const char type = TypeLetter();
    const TSecurityRec& security = ChosenSecurity();
    const bool hasType = CurrentPortfolio.Instruments->Valid(security.SecurityType);
    const TInstrumentRec* instrument =
        hasType ? &CurrentPortfolio.Instruments->Records[static_cast<size_t>(security.SecurityType)]
                : nullptr;
    // A security without a valid instrument type is treated as one with dealing costs and a number
    // of shares, so nothing is withheld from the user.
    TypeHasCosts = instrument == nullptr || instrument->DealingCosts != 0;
    TypeShowsNumber = instrument == nullptr || instrument->ShowNumber != 0;
    // TypeShowsNumber must be set before SetTypeHints runs, as it replaces the hint of the number
    // field.
    if (type == 'Q') FillPurchaseDates();
    SetTypeHints();
    // StoreTransaction multiplies the shares and the cost by this sign when the entry is stored.
    TransactionSign = SignOfType(type);

    // Both conditions must hold: the type is a purchase or a sale, and the instrument carries
    // dealing costs.
    const bool withCosts = Is(type, "BS") && TypeHasCosts;
    costsBox_->setVisible(withCosts);
    nameChangeBox_->setVisible(type == 'X');
    equalBox_->setVisible(type == 'Q');
    detailsBox_->setVisible(!Is(type, "XYZQ"));
    cgtBox_->setVisible(Is(type, "LA"));

    const TTypeCaptions& c = CaptionsOf(type);
    Caption(lPrice_, priceEachEdit_, c.Price);
    // For type N the price field holds the old number of shares, so a currency sign beside it
    // would be wrong.
    lPriceCur_->setVisible(*c.Price != 0 && type != 'N');
    Caption(lNumber_, numSharesEdit_, c.Number);
    // Has to follow the call of Caption above, which would otherwise put back the wording of the
    // type and hide the field when that wording is empty.
    if (!TypeShowsNumber) {
        lNumber_->setText(QStringLiteral("(Nominal amount)"));
        lNumber_->show();
        numSharesEdit_->show();
    }
    Caption(lNet_, netCostEdit_, c.Net);
    lNetCur_->setVisible(*c.Net != 0);
    Caption(lTotal_, totalCostEdit_, c.Total);
    lTotalCur_->setVisible(*c.Total != 0);
    // An entry that came by transfer has no bank side. Its label is emptied, and the next line but
    // one takes the visibility of the bank box from that label, so LinkedFilesFit and
    // StoreTransaction then treat it as an entry without a bank.
    const bool transferred = type == 't' || !Transaction.TransferMark.empty();
    lBank_->setText(transferred ? QString() : QString::fromLatin1(c.Bank));
    bankBox_->setVisible(!lBank_->text().isEmpty());
    transferBox_->setVisible(Is(type, "Tt") || !Transaction.TransferMark.empty());
    transferBox_->setTitle(type == 'T' ? QStringLiteral("Transfer to")
                                       : QStringLiteral("Transfer from"));

    lPriceCur_->setText(PriceSymbol(PriceDivisor));
    lCurPriceCur_->setText(lPriceCur_->text());
    for (QLabel* label : {lNetCur_, lTotalCur_, lDealCur_})
        label->setText(MainSymbol());
    pricePanel_->setEnabled(type != 'N');
}

// Works from the item chosen in the list and not from the transaction. With nothing chosen the
// type is 0 and the hints that depend on the type come out empty.
void TTransactionDlg::SetTypeHints() {
    const int item = transType_->currentIndex();
    const char type = item >= 0 && item < static_cast<int>(EnterableTypeLetters().size())
                          ? EnterableTypeLetters()[static_cast<size_t>(item)]
                          : 0;
    priceEachEdit_->setToolTip(ToQString(Hint(type, {{"A", "Capital repayment for each share"},
                                                     {"BS", "Price for each share"},
                                                     {"D", "Nominal price for each share"},
                                                     {"L", "Price for each right sold"},
                                                     {"N", "Old number of shares held"},
                                                     {"P", "Part payment for each share"},
                                                     {"R", "Rights price for each share"}})));
    std::string number = Hint(type, {{"AP", "Number of shares held"},
                                     {"B", "Number of shares bought"},
                                     {"CDFR", "Number of shares received"},
                                     {"L", "Number of rights sold"},
                                     {"N", "New number of shares held"},
                                     {"S", "Number of shares sold"},
                                     {"Tt", "Number of shares transferred"}});
    // Replaces the wording of the type, since for these instruments the field holds a nominal
    // amount and not a count.
    if (!TypeShowsNumber) number = "Nominal amount held";
    numSharesEdit_->setToolTip(ToQString(number));
    netCostEdit_->setToolTip(
        ToQString(Hint(type, {{"B", "Net cost [ price each x number bought ]"},
                              {"S", "Net proceeds [ price each x number sold ]"}})));
    totalCostEdit_->setToolTip(ToQString(Hint(type, {{"AFK", "Total received"},
                                                     {"BPR", "Overall cost of transaction"},
                                                     {"D", "Nominal cost of transaction"},
                                                     {"LS", "Overall proceeds of transaction"},
                                                     {"M", "Net amount retained"}})));
    transBank_->setToolTip(ToQString(Hint(type, {{"ALS", "Credit bank account with total proceeds"},
                                                 {"BPR", "Debit bank account with total cost"}})));
    // The literal is split after the pound sign because a hex escape takes in all hex digits that
    // follow; written in one piece, the 3000 would become part of the character code. The limit in
    // money is mentioned only for transactions from SmallDisposalDate on.
    const std::string limit = Transaction.DateValue >= SmallDisposalDate ? " and under \xA3"
                                                                           "3000"
                                                                         : "";
    treatBox_->setToolTip(ToQString("Select Auto and small amounts (under 5% of total value" +
                                    limit + ") are not treated as sales for CGT"));
}

// These fields depend on the options and not on the type. While the bank date is hidden,
// StoreTransaction sets it to the transaction date.
void TTransactionDlg::ApplyOptionLayout() {
    lTime_->setVisible(MiscOper.ShowTransactionTime);
    timeEdit_->setVisible(MiscOper.ShowTransactionTime);
    lEqualBuyTime_->setVisible(MiscOper.ShowTransactionTime);
    equalBuyTimeBox_->setVisible(MiscOper.ShowTransactionTime);
    // The element type is spelled out because the controls are of different classes, from which
    // the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{lBankDate_, bankDate_.Field, bankDate_.UpDown,
                                                      bankDate_.Calendar})
        w->setVisible(MiscOper.ShowBankDate);
}

// ---- Bank and portfolio files ----

void TTransactionDlg::FillBankList() {
    // Fills the list and selects the file of the entry, or the default bank for a new one. The
    // name sought is kept in a variable of its own, since the record may get "-" while the list
    // still shows the longer name.
    ShowDataFolder(lBankPath_, KindBank, transBank_->sizeHint().width());
    std::string file = Transaction.BankFile.Str();
    if (Mode == 0) file = DefaultBankFile();
    if (file.empty()) file = "-";
    // A default too long to link stays on show; OK says why it cannot be used.
    Transaction.BankFile = FitsLinkedFileName(file) ? file : "-";
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    FillFileList(transBank_, "- None -", banks, AssocBanksOnly, KindBank);
    transBank_->setCurrentIndex(ItemOfFile(transBank_, file, KindBank));
    // Item 0 is "- None -", so landing there with a real name means that the associated files do
    // not include it. The list is then filled with all files and searched again, so that a linked
    // bank does not look like none. An empty list of associated files has the same effect.
    if (AssocBanksOnly && (banks.Count == 0 || (transBank_->currentIndex() == 0 && file != "-"))) {
        AssocBanksOnly = false;
        FillFileList(transBank_, "- None -", banks, false, KindBank);
        transBank_->setCurrentIndex(ItemOfFile(transBank_, file, KindBank));
    }
    // Comes last because the fallback above may have switched AssocBanksOnly off.
    ShowAssocFilesButton(selectBankItem_, AssocBanksOnly, "Bank");
}

void TTransactionDlg::FillPortfolioList() {
    ShowDataFolder(lPortPath_, KindPortfolio, transPort_->sizeHint().width());
    // A new transfer starts without a target. The record gets "-" below, which OKBtnClick refuses
    // for type T until a portfolio has been chosen.
    const std::string file = Mode == 0 ? "" : Transaction.BankFile.Str();
    FillFileList(transPort_, "- Select -", *CurrentPortfolio.PortFiles, AssocPortsOnly,
                 KindPortfolio);
    transPort_->setCurrentIndex(ItemOfFile(transPort_, file, KindPortfolio));
    if (Mode == 0) Transaction.BankFile = "-";
    ShowAssocFilesButton(selectPortsItem_, AssocPortsOnly, "Portfolio");
}

// Switches between the associated files and all files. With no associated files the user is told
// so, but the switch still takes place.
void TTransactionDlg::SelectBankItemClick() {
    if (CurrentPortfolio.BankFiles->Count == 0) ReportNoAssocFiles("Bank", mtInformation);
    AssocBanksOnly = !AssocBanksOnly;
    // Read before the list is refilled, since the same file may stand at another index, or be
    // absent, in the new list.
    const std::string chosen = ChosenFile(transBank_);
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    FillFileList(transBank_, "- None -", banks, AssocBanksOnly, KindBank);
    transBank_->setCurrentIndex(ItemOfFile(transBank_, chosen, KindBank));
    ShowAssocFilesButton(selectBankItem_, AssocBanksOnly, "Bank");
}

// Works like SelectBankItemClick, but the first item reads "- Select -", because a transfer cannot
// do without a target as an entry can without a bank.
void TTransactionDlg::SelectPortsItemClick() {
    if (CurrentPortfolio.PortFiles->Count == 0) ReportNoAssocFiles("Portfolio", mtInformation);
    AssocPortsOnly = !AssocPortsOnly;
    const std::string chosen = ChosenFile(transPort_);
    FillFileList(transPort_, "- Select -", *CurrentPortfolio.PortFiles, AssocPortsOnly,
                 KindPortfolio);
    transPort_->setCurrentIndex(ItemOfFile(transPort_, chosen, KindPortfolio));
    ShowAssocFilesButton(selectPortsItem_, AssocPortsOnly, "Portfolio");
}

// A refused file leaves both the record and the bank date untouched. After an accepted one the
// date rule of that account must be read before SetBankEntryDate, which works from EntryDelay and
// CountWeekends.
void TTransactionDlg::TransBankChange() {
    if (!AcceptChosenFile(transBank_, Transaction.BankFile.Str(), KindBank)) return;
    Transaction.BankFile = ChosenFile(transBank_);
    BankAccount.ReadEntryDateRule(Transaction.BankFile.Str(), EntryDelay, CountWeekends);
    SetBankEntryDate();
}

// The portfolio of a transfer goes into the same field as a bank file; the type tells which of the
// two it is.
void TTransactionDlg::TransPortChange() {
    if (!AcceptChosenFile(transPort_, Transaction.BankFile.Str(), KindPortfolio)) return;
    Transaction.BankFile = ChosenFile(transPort_);
}

// Derives the bank date from the transaction date by the rule of the account. Text, day value and
// field are set together so that they cannot disagree. Without a transaction date there is nothing
// to count from and the old bank date stays.
void TTransactionDlg::SetBankEntryDate() {
    const std::string date = Transaction.DateText.Str();
    if (date.empty()) return;
    const std::string bankDate = BankEntryDate(date, EntryDelay, CountWeekends);
    Transaction.BankDateText = bankDate;
    Transaction.BankDateValue = TextToDay(bankDate);
    bankDate_.Field->SetDateNow(bankDate);
}

// ---- The Enter order ----

void TTransactionDlg::FocusFirst(std::initializer_list<QWidget*> controls) {
    // Tries the controls in the given order and stops at the first that takes the focus, so a
    // caller can list all possible fields and leave it to the layout which one is reached. If none
    // takes it, nothing happens.
    for (QWidget* control : controls)
        if (SetFocusSafe(control)) return;
}

// Each handler first finishes the work of the field being left and then looks for the next one.
// The order must stay so, because that work can change the layout, the amounts or the flags by
// which the next field is chosen.
void TTransactionDlg::SetEnterOrder() {
    OnEnter(transType_, [this] {
        TransTypeChange();
        FocusFirst({transSecurityBox_});
    });
    OnEnter(transSecurityBox_, [this] {
        TransSecurityBoxExit();
        FocusFirst({dateEdit_});
        // NewSecurity is tested after TransSecurityBoxExit, which deals with the name just
        // entered.
        if (NewSecurity) EditSecurityBtnClick();
    });
    OnEnter(dateEdit_, [this] {
        // Qt sends the focus-out event at once on clearFocus, so what is tied to leaving the date
        // is done before the next field is looked for.
        dateEdit_->clearFocus();
        FocusFirst({timeEdit_, refEdit_, curPriceEdit_, costBasisBox_, priceEachEdit_,
                    numSharesEdit_, netCostEdit_, totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(timeEdit_, [this] {
        timeEdit_->clearFocus();
        FocusFirst({refEdit_, curPriceEdit_, costBasisBox_, priceEachEdit_, numSharesEdit_,
                    netCostEdit_, totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(refEdit_, [this] {
        RefEditExit();
        FocusFirst({curPriceEdit_, newNameEdit_, equalBuyDateBox_, priceEachEdit_, numSharesEdit_,
                    netCostEdit_, totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(costBasisBox_, [this] {
        FocusFirst(
            {priceEachEdit_, numSharesEdit_, netCostEdit_, totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(priceEachEdit_, [this] {
        PriceEachEditExit();
        // For nominal amounts the number field is visible but left out of the Enter order.
        FocusFirst({TypeShowsNumber ? static_cast<QWidget*>(numSharesEdit_) : nullptr, netCostEdit_,
                    totalCostEdit_, okBtn_});
    });
    OnEnter(numSharesEdit_, [this] {
        NumSharesEditExit();
        // With a number entered, the net cost follows from price times number, so Enter goes on to
        // the total: 100 shares at 2.50 need no typed 250. Only without a number is the net cost
        // asked for. The test must come after NumSharesEditExit.
        FocusFirst({Transaction.Shares == 0 ? static_cast<QWidget*>(netCostEdit_) : nullptr,
                    totalCostEdit_, transBank_, transPort_, okBtn_});
    });
    OnEnter(netCostEdit_, [this] {
        NetCostEditExit();
        FocusFirst({totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(dealCostEdit_, [this] {
        DealCostEditExit();
        FocusFirst({totalCostEdit_, transBank_, okBtn_});
    });
    OnEnter(totalCostEdit_, [this] {
        TotalCostEditExit();
        FocusFirst({transBank_, okBtn_});
    });
    OnEnter(transBank_, [this] {
        TransBankChange();
        FocusFirst({bankDate_.Field, okBtn_});
    });
    OnEnter(transPort_, [this] {
        TransPortChange();
        FocusFirst({okBtn_});
    });
    OnEnter(newNameEdit_, [this] {
        NewNameEditExit();
        FocusFirst({okBtn_});
    });
    OnEnter(treatBox_, [this] {
        TreatBoxChange();
        FocusFirst({priceEachEdit_});
    });
}
