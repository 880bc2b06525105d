// The transaction dialog's OK: the checks, then the record made ready for storing and the
// securities table brought up to date (a new security, a name change, the default stop loss,
// the first price), the equalisations linked to a purchase and the associated files.

#include "TransactionDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BankAccount.h"
#include "Companies.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "Folders.h"
#include "Globals.h"
#include "LinkedFileName.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SecurityDialog.h"
#include "SelectPricesFileDialog.h"
#include "SwitchServices.h"
#include "DataSources.h"
#include "TransactionEntry.h"
#include "TransactionPostings.h"
#include "TransactionStore.h"
#include "Win1252.h"

// Mode 2 is the deletion of an entry: it skips the checks, since nothing typed is to be kept, and
// goes straight to StoreTransaction. In the other modes a refused check returns early and leaves
// the dialog open for correction.
void TTransactionDlg::OKBtnClick() {
    if (Mode != 2) {
        const char type = TypeLetter();
        const bool noTarget = Transaction.BankFile.empty() || Transaction.BankFile == "-";
        // Each pair names a control and whether it stops the entry. The price limit lies just
        // above 0.000001, the figure StoreTransaction puts in when no price is known, so that
        // figure also counts as missing here. The price is demanded for types L and A only while
        // CGTTreatment is 0.
        if (RefuseIncomplete(
                {{transType_, transType_->currentText().isEmpty()},
                 {transSecurityBox_,
                  TrimBlanks(FromQString(transSecurityBox_->currentText())).empty()},
                 {dateEdit_, dateEdit_->DateNow().empty()},
                 {curPriceEdit_, (type == 'L' || type == 'A') && Transaction.CGTTreatment == 0 &&
                                     CurrentPrice < 0.000002},
                 {transPort_, type == 'T' && noTarget}}))
            return;
        // Asked only once a target is known to be there, as an empty name or "-" has been refused
        // above.
        if (type == 'T' && RefuseTransferToOpenPortfolio(Transaction.BankFile.Str())) {
            SetFocusSafe(transPort_);
            return;
        }
        if (!LinkedFilesFit()) return;
    }
    if (StoreTransaction()) accept();
}

// The files the entry links to are named whole in it, or the entry is not made.
bool TTransactionDlg::LinkedFilesFit() {
    // isVisibleTo asks whether the box would show within the dialog, so the answer follows the
    // layout of the type even when the dialog itself is not on screen.
    const bool bank = bankBox_->isVisibleTo(this);
    if (bank && !AcceptChosenFile(transBank_, Transaction.BankFile.Str(), KindBank)) {
        SetFocusSafe(transBank_);
        return false;
    }
    // The own name is looked at only after the chosen portfolio has been accepted. Either refusal
    // puts the focus on the same list.
    if (TypeLetter() == 'T' &&
        (!AcceptChosenFile(transPort_, Transaction.BankFile.Str(), KindPortfolio) ||
         !AcceptOwnNameForTransfer())) {
        SetFocusSafe(transPort_);
        return false;
    }
    return true;
}

// Turns the fields into the record to be stored, then carries its effects into the portfolio. It
// returns false only when a new security cannot be added, which keeps the dialog open. The order
// matters: hidden fields are cleared first, the types with derived figures fill theirs next, and
// the working copy of the security goes back to the table only when all changes to it are made.
bool TTransactionDlg::StoreTransaction() {
    TTransactionRec& t = Transaction;
    const char type = TypeLetter();
    t.Shares *= TransactionSign;
    t.Cost *= TransactionSign;
    // A figure left in a field that the present type hides must not be stored with the entry. Type
    // T keeps its price although its price field is hidden.
    if (!priceEachEdit_->isVisibleTo(this) && type != 'T') t.Price = 0;
    if (!numSharesEdit_->isVisibleTo(this)) t.Shares = 0;
    if (!totalCostEdit_->isVisibleTo(this) && type != 'Q') t.Cost = 0;
    // "-" stands for no linked file. The same field holds a bank file or the portfolio of a
    // transfer, so it is cleared only when neither box is in use.
    if (!bankBox_->isVisibleTo(this) && !transferBox_->isVisibleTo(this)) t.BankFile = "-";
    if (!MiscOper.ShowBankDate) {
        t.BankDateText = t.DateText;
        t.BankDateValue = t.DateValue;
    }
    // Comes after the clearing above, which has just set both figures to 0 because type M shows
    // neither field. One share is given a price that yields the amount: with a divisor of 100 and
    // a cost of 250 the price becomes 25000.
    if (type == 'M') {
        t.Shares = 1;
        t.Price = PriceDivisor * t.Cost;
    }
    // The typed payment has to move to Ratios before Price is overwritten with the current price.
    // An unknown price is stored as 0.000001, so Price is never zero for these types.
    if (KeepsCurrentPrice(type)) {
        t.Ratios[RatioCashPerShare] = t.Price;
        t.Price = CurrentPrice < 0.000002 ? 0.000001 : CurrentPrice;
    }
    const bool newSecurity = t.SecurityNo == 0 || NewSecurity;
    if (newSecurity && Mode != 2 && !AddNewSecurity()) return false;
    // Taken after AddNewSecurity, which may change SecurityNo, so that this picture and the later
    // one are of the same security, and before any step below alters the portfolio.
    const TPortfolioSide before = PortfolioSide();

    TSecurityRec& security = SecurityDialog->Security;
    // An entry closed on what it showed stores nothing, nor what storing it would bring along:
    // the last bank file used, a first price or price date, the question of an association.
    if (Mode == 1 && !newSecurity && t == StartTransaction && security == before.Security) {
        Changed = false;
        return true;
    }
    if (type == 'X') ApplyNameChange();
    if (type == 'B' && Mode != 2) UpdateLinkedEqualisations();
    // A security without a price takes the one of this entry: at 250, both Price and PrevPrice
    // become 250. A name change is left out, as it is no dealing at a price.
    if (security.Price < 0.000002 && type != 'X') security.Price = security.PrevPrice = t.Price;
    if (CurrentPortfolio.PriceDate.empty()) CurrentPortfolio.PriceDate = t.DateText;
    if (type == 'B' && Mode == 0) ApplyDefaultStop(security);
    TSecurities& s = *CurrentPortfolio.Securities;
    // From here the table holds the new state. ApplyNameChange and ApplyDefaultStop work on the
    // dialog's copy, so a change made to that copy after this line would not reach the table.
    if (s.Valid(t.SecurityNo)) s.Records[static_cast<size_t>(t.SecurityNo)] = security;
    if (t.BankFile.empty()) t.BankFile = "-";
    // Transfers are left out, since their BankFile names a portfolio and must not be offered as
    // the last bank.
    if (bankBox_->isVisibleTo(this)) CurrentPortfolio.LastBankFile = t.BankFile;
    if (Mode != 2 && (bankBox_->isVisibleTo(this) || transferBox_->isVisibleTo(this)))
        OfferAssociation();
    // The three orders are renewed only now because the record with the new name went into the
    // table just above. The position handed back is not needed.
    if (newSecurity)
        for (int list = 1; list <= 3; ++list) {
            int position = 0;
            s.SortOrder(list, position);
        }
    // Adding and deleting always count as a change. For an edit the portfolio is compared again,
    // because the steps above may have set a price date or lengthened a file list while the entry
    // itself stayed the same.
    Changed = Mode != 1 || newSecurity || !(t == StartTransaction) || !(PortfolioSide() == before);
    if (Changed) GenSwitch().FileChanged(KindPortfolio);
    return true;
}

// Returns copies, so a picture taken earlier is not touched by later changes to the table. For the
// file lists the count is enough, as StoreTransaction only ever adds to them. A number outside the
// table gives an empty record.
TTransactionDlg::TPortfolioSide TTransactionDlg::PortfolioSide() const {
    const TPortfolio& p = CurrentPortfolio;
    const TSecurities& s = *p.Securities;
    const int n = Transaction.SecurityNo;
    return {s.Valid(n) ? s.Records[static_cast<size_t>(n)] : TSecurityRec{}, p.PriceDate.Str(),
            p.LastBankFile.Str(), p.BankFiles->Count, p.PortFiles->Count};
}

// Makes room at the end of the table and points the transaction to it: with 12 securities the new
// one becomes number 13. StoreTransaction writes the record itself into that place later. A full
// table is reported before anything is altered.
bool TTransactionDlg::AddNewSecurity() {
    TSecurities& s = *CurrentPortfolio.Securities;
    if (s.Count >= MaxSecurities) {
        ReportSecuritiesFull();
        return false;
    }
    TSecurityRec& security = SecurityDialog->Security;
    if (security.Name.empty())
        security.Name = TrimLeadingBlanks(FromQString(transSecurityBox_->currentText()));
    s.InsertEntry(s.Count + 1);
    // Relies on InsertEntry having raised Count, so Count is now the number of the new place.
    Transaction.SecurityNo = s.Count;
    const std::string name = security.Name.Str();
    if (MiscOper.MatchingFiles && MasterFiles.StartSource == 0) {
        // The companies file named as the portfolio takes the name.
        if (MatchingCompaniesFileOpen(true)) Companies.AddName(name, ChosenCode, Transaction.Price);
    } else if (NameTyped) {
        OfferNameToCompaniesFile(name);
    }
    return true;
}

// Declining the question or cancelling the file choice only leaves the Companies file as it is;
// the security is still added to the portfolio.
void TTransactionDlg::OfferNameToCompaniesFile(const std::string& name) {
    const int answer =
        ShowTaskMessage("New Security Name",
                        "Name: " + name + "\r\r" + "This is a new security name." + "\r\r" +
                            "Do you want to add this name " + "to a Companies file?",
                        true, mbYesNo, mtConfirmation);
    if (answer != mrYes) return;
    TSelectPricesFileDialog files(this);
    if (files.exec() == QDialog::Accepted) Companies.AddName(name, ChosenCode, Transaction.Price);
}

void TTransactionDlg::ApplyNameChange() {
    TSecurityRec& security = SecurityDialog->Security;
    if (Mode == 0) {
        // The old name and code are saved in the transaction before they are overwritten, because
        // deleting the entry needs them to undo the change. Only the descriptive fields are taken
        // over below, so price, holding and stop loss stay with the security.
        Transaction.OldName = security.Name;
        Transaction.OldCode = security.Code;
        const TSecurityRec renamed = NewSecurityRec;
        security.Name = renamed.Name;
        security.Code = renamed.Code;
        security.SecurityType = renamed.SecurityType;
        security.BusSector = renamed.BusSector;
        security.GeoSector = renamed.GeoSector;
        security.PriceDivisor = renamed.PriceDivisor;
        return;
    }
    if (Mode != 2) return;
    // A deleted name change hands the old name on to the next one, or back to the security.
    if (!CurrentPortfolio.Transactions->SetNextNameChange(
            Transaction.SecurityNo, Transaction.DateValue, Transaction.OldName.View(),
            Transaction.OldCode.View())) {
        security.Name = Transaction.OldName;
        security.Code = Transaction.OldCode;
    }
}

// An equalisation finds its purchase by security, date and time, not by a position. When a
// purchase moves from 3 March to 5 March, the entries still holding the starting day and time must
// follow, or the link is lost.
void TTransactionDlg::UpdateLinkedEqualisations() {
    TTransactions& t = *CurrentPortfolio.Transactions;
    for (int i = 1; i <= t.Count; ++i) {
        TTransactionRec& q = t.At(i);
        if (q.TypeLetter != 'Q' || q.SecurityNo != Transaction.SecurityNo) continue;
        if (q.PurchaseDateValue != StartDay || q.PurchaseTime != StartTime) continue;
        q.PurchaseDateText = Transaction.DateText;
        q.PurchaseDateValue = Transaction.DateValue;
        q.PurchaseTime = Transaction.TimeCode;
    }
}

// Gives a security its first stop loss and leaves one with shares already held alone. The general
// setting goes before the portfolio's own and is copied into the portfolio as well. Method 1 sets
// a fixed price and method 2 a percentage below a maximum: at 10 percent and a price of 250,
// StopPercent is 10, StopMaximum 250 and FixedStop 0.
void TTransactionDlg::ApplyDefaultStop(TSecurityRec& security) const {
    if (security.NumberHeld > 0) return;
    TSecurities& s = *CurrentPortfolio.Securities;
    const int method = PortStop.SameForAllFiles ? PortStop.Method : s.StopKind;
    if (method <= 0) return;
    if (PortStop.SameForAllFiles) {
        s.StopKind = PortStop.Method;
        s.StopPercent = PortStop.Amount;
    }
    const double amount = s.StopPercent;
    security.StopKind = method;
    security.FixedStop =
        method == 1 ? DefaultFixedStop(Transaction.Price, amount, security.PriceDivisor) : 0;
    security.StopPercent = method == 2 ? amount : 0;
    // A maximum already set is kept; only a missing one starts at the purchase price.
    if (method != 2)
        security.StopMaximum = 0;
    else if (security.StopMaximum == 0)
        security.StopMaximum = Transaction.Price;
}

void TTransactionDlg::OfferAssociation() {
    const bool bank = bankBox_->isVisibleTo(this);
    const std::string file = Transaction.BankFile.Str();
    TAssocFiles& list = bank ? *CurrentPortfolio.BankFiles : *CurrentPortfolio.PortFiles;
    // There is no question when no file is linked, when it is already listed, or when the list is
    // full and a Yes could not be carried out. StoreTransaction has turned an empty name into "-"
    // by now.
    if (file == "-" || list.FileInUse(file, "") || list.Count >= MaxAssocFiles) return;
    const std::string kind = bank ? "Bank" : "Portfolio";
    const std::string ext = KindsTable.Extension[bank ? KindBank : KindPortfolio];
    const int answer =
        ShowTaskMessage("Associated " + kind + " Files",
                        "This " + kind + " file [" + FileNameText(file + "." + ext) +
                            "] is not on" + " the list of associated files for this Portfolio." +
                            "\r\r" + "Do you want to add this name to the list?",
                        true, mbYesNo, mtConfirmation);
    if (answer != mrYes) return;
    // Entries count from 1, so after the insertion Count is the index of the new place. The name
    // is kept without the extension, which was added only for the message.
    list.InsertEntry(list.Count + 1);
    list.Entries[static_cast<size_t>(list.Count)].FileName = file;
}
