/*
 * Runs the dialog on a working copy, Entry, which the caller fills before PrepareForEntry and
 * reads back after exec returns Accepted. Handlers store a field in Entry when the user leaves it
 * or picks from a list, while ShowAmount and ShowTransferRow go the other way and redraw fields
 * from Entry. Amounts are held as one signed number, negative for a debit, but shown in two fields
 * without a sign. Category, amount sign and chosen file together decide the transfer row and its
 * description. The flag preparing_ keeps amounts set by code from being taken for typing.
 */
#include "BankTransactionDialog.h"

#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "BankFigures.h"
#include "BankTransfer.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "TextCompare.h"

// The main form is the dialog's parent and deletes it when it goes itself. The QPointer then turns
// null, so a later call makes a new dialog instead of using a dead one.
TBankTransactionDlg& BankTransactionDlg() {
    static QPointer<TBankTransactionDlg> dialog;
    if (dialog.isNull()) dialog = new TBankTransactionDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

constexpr int MinusKey = 189;
const QString DateHint =
    QStringLiteral("Click to enter today's date (if blank) or change date day by day");

// The transfer category is known by its exact description, not by a fixed number. Valid is asked
// first, so At is reached only with a number that passed.
bool IsTransferCategory(int n) {
    const TBankCategories& c = *BankAccount.Categories;
    return c.Valid(n) && c.At(n).Description == "Transfer";
}

} // namespace

// The layout comes first because ConnectFields uses the widget pointers, which hold nothing until
// BuildLayout has set them.
TBankTransactionDlg::TBankTransactionDlg(QWidget* parent) : TDatedEntryDialog(parent) {
    setObjectName(QStringLiteral("TBankTransactionDlg"));
    setWindowTitle(QStringLiteral("Bank Transaction"));
    BuildLayout();
    ConnectFields();
    HoldsDocumentText(descriptionEdit_);
    HoldsDocumentText(referenceEdit_);
}

// The child fields are deleted later, by the base class, when this class's members are already
// gone. Cutting the connections here keeps a late signal from reaching a handler of a
// half-destroyed dialog.
TBankTransactionDlg::~TBankTransactionDlg() {
    DisconnectFields(this);
}

void TBankTransactionDlg::BuildLayout() {
    entryBox_ = new QGroupBox(this);
    entryBox_->setObjectName(QStringLiteral("EntryBox"));
    QWidget* box = entryBox_;
    categoryBox_ = MakeList(box, "CategoryBox");
    categoryBox_->setToolTip(
        QStringLiteral("Select transaction category (eg. deposit, withdrawal, etc)"));
    descriptionEdit_ =
        MakeTextEdit(box, "DescriptionEdit", 24, QStringLiteral("Description of the transaction"));
    const TDateRow date = MakeEntryDateRow(box, QStringLiteral("Date of transaction"));
    transferBox_ = MakeList(box, "TransferBox");
    transferBox_->setToolTip(QStringLiteral("Select Bank file to transfer to/from"));
    // This label is kept in a member, unlike the others, because ShowTransferRow hides it and
    // changes its wording.
    lTransfer_ = MakeLabel(box, "LTransfer", QStringLiteral("Trans&fer to"), transferBox_);
    referenceEdit_ = MakeTextEdit(box, "ReferenceEdit", 16,
                                  QStringLiteral("Reference number (if any) for this transaction"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LCategory", QStringLiteral("C&ategory"), categoryBox_), 0, 0);
    grid->addWidget(categoryBox_, 0, 1);
    grid->addWidget(
        MakeLabel(box, "LDescription", QStringLiteral("D&escription"), descriptionEdit_), 1, 0);
    grid->addWidget(descriptionEdit_, 1, 1);
    grid->addWidget(MakeLabel(box, "LDate", QStringLiteral("Da&te made"), dateEdit_), 2, 0);
    grid->addLayout(date.Layout, 2, 1);
    grid->addWidget(lTransfer_, 3, 0);
    grid->addWidget(transferBox_, 3, 1);
    grid->addWidget(MakeLabel(box, "LReference", QStringLiteral("&Reference"), referenceEdit_), 4,
                    0);
    grid->addWidget(referenceEdit_, 4, 1);

    amountBox_ = new QGroupBox(QStringLiteral(" Amount "), this);
    amountBox_->setObjectName(QStringLiteral("AmountBox"));
    debitEdit_ = MakeNumberEdit(amountBox_, "DebitEdit", 10, 2);
    debitEdit_->setToolTip(QStringLiteral("Enter amount to be debited"));
    creditEdit_ = MakeNumberEdit(amountBox_, "CreditEdit", 10, 2);
    creditEdit_->setToolTip(QStringLiteral("Enter amount to be credited"));
    auto* amounts = new QHBoxLayout(amountBox_);
    amounts->addWidget(MakeLabel(amountBox_, "LDebit", QStringLiteral("&Debit"), debitEdit_));
    amounts->addWidget(debitEdit_);
    amounts->addSpacing(12);
    amounts->addWidget(MakeLabel(amountBox_, "LCredit", QStringLiteral("&Credit"), creditEdit_));
    amounts->addWidget(creditEdit_);
    amounts->addStretch();

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TBankTransactionDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, &TBankTransactionDlg::HelpBtnClick);
    StackOverButtons(this, {entryBox_, amountBox_}, buttons);
}

// The lists use activated, which Qt sends only for a user's choice. Filling them or setting their
// index in PrepareForEntry therefore does not run the change handlers and cannot overwrite Entry.
void TBankTransactionDlg::ConnectFields() {
    connect(categoryBox_, &QComboBox::activated, this, &TBankTransactionDlg::CategoryBoxChange);
    connect(transferBox_, &QComboBox::activated, this, &TBankTransactionDlg::TransferBoxChange);
    connect(descriptionEdit_, &QLineEdit::editingFinished, this,
            &TBankTransactionDlg::DescriptionExit);
    connect(referenceEdit_, &QLineEdit::editingFinished, this, &TBankTransactionDlg::ReferenceExit);
    connect(debitEdit_, &TNumberEdit::OnExit, this, &TBankTransactionDlg::DebitExit);
    connect(creditEdit_, &TNumberEdit::OnExit, this, &TBankTransactionDlg::CreditExit);
    // Each amount field is wired with the other as its counterpart. The lambdas copy both
    // pointers, since the loop variables end with each pass.
    for (auto [field, other] : {std::pair(debitEdit_, creditEdit_), {creditEdit_, debitEdit_}}) {
        connect(field, &TNumberEdit::OnChange, this, [=, this] { AmountTyped(field, other); });
        connect(field, &TNumberEdit::OnKeyPress, this,
                [=, this](QObject*, int key) { MinusTyped(field, key); });
        field->SetFocusNext(okBtn_);
    }
    dateEdit_->SetFocusNext(referenceEdit_);
    // Enter moves on only from a field that is filled. From the category it goes to the transfer
    // list if that is shown, else to the description, which is disabled while the list is shown.
    OnEnter(categoryBox_, [this] {
        if (categoryBox_->currentIndex() < 0) return;
        SetFocusSafe(transferBox_->isVisible() ? static_cast<QWidget*>(transferBox_)
                                               : descriptionEdit_);
    });
    OnEnter(transferBox_, [this] {
        if (transferBox_->currentIndex() >= 0) SetFocusSafe(dateEdit_);
    });
    OnEnter(descriptionEdit_, [this] {
        DescriptionExit();
        if (!descriptionEdit_->text().isEmpty()) SetFocusSafe(dateEdit_);
    });
    OnEnter(referenceEdit_, [this] {
        ReferenceExit();
        if (!referenceEdit_->text().isEmpty()) SetFocusSafe(AmountField()->InnerEdit());
    });
}

// ---- Preparing and showing ----

void TBankTransactionDlg::PrepareForEntry() {
    preparing_ = true;
    // List row 0 stands for display position 1, and the search below relies on ChoiceList having
    // that order. If display position 3 holds category 5, an entry of category 5 selects row 2,
    // and CategoryBoxChange turns row 2 back into position 3 and category 5.
    BankAccount.BuildChoiceList(1);
    categoryBox_->clear();
    for (const std::string& description : BankAccount.ChoiceList)
        categoryBox_->addItem(ToQString(description));
    const TBankCategories& c = *BankAccount.Categories;
    int index = -1;
    for (int pos = 1; pos <= c.Count; ++pos)
        if (CategoryAt(c, pos) == Entry.Category) index = pos - 1;
    // An unclassified entry shows no selection, which OKBtnClick counts as incomplete.
    categoryBox_->setCurrentIndex(Entry.Category == UnclassifiedCategory ? -1 : index);
    FillTransferList();
    // The dialog is reused, so a file chosen in an earlier showing must not carry over into this
    // one.
    TransferFile.clear();
    transferBox_->setCurrentIndex(-1);
    descriptionEdit_->setText(ToQString(Entry.Description.Str()));
    dateEdit_->SetDateNow(Entry.DateText.Str());
    dateUpDown_->setToolTip(DateHint);
    referenceEdit_->setText(ToQString(Entry.Reference.Str()));
    ShowAmount();
    ShowTransferRow();
    preparing_ = false;
}

// The open file is left out so that it cannot be chosen as the other side of its own transfer. The
// list shows names without folder or extension, and that short form is what TransferFile holds.
void TBankTransactionDlg::FillTransferList() {
    transferBox_->clear();
    const std::string folder = AddBackslash(DataPaths[KindBank]);
    for (const std::string& file : FilesWithExtension(folder, KindsTable.Extension[KindBank])) {
        if (FileOpen[KindBank] && IsSameFile(folder + file, FilePath[KindBank])) continue;
        transferBox_->addItem(PathToQString(FileNameNoExt(file)));
    }
}

void TBankTransactionDlg::FormActivate() {
    CentreDialog(*this);
    const int mode = ShowModeTitle(QStringLiteral(" bank transaction"));
    setProperty("HelpContext", 3311 + mode);
    // Mode 2 only shows the entry for confirmation: both groups are disabled, and the button
    // renamed to Delete still runs OKBtnClick.
    const bool deleting = Mode == 2;
    entryBox_->setEnabled(!deleting);
    amountBox_->setEnabled(!deleting);
    okBtn_->setText(deleting ? QStringLiteral("&Delete") : QStringLiteral("&OK"));
    ShowTransferRow();
    // The button Enter presses is the one drawn as the default: Cancel when deleting.
    auto* cancel = findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    (deleting ? cancel : okBtn_)->setDefault(true);
    if (Mode == 0)
        categoryBox_->setFocus();
    else if (deleting)
        cancel->setFocus();
    else
        okBtn_->setFocus();
}

// The category list is empty once the dialog hides, so PrepareForEntry has to run before each
// showing. Entry.Category stays as it was, because clearing a list does not send activated.
void TBankTransactionDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    categoryBox_->clear();
}

// ---- Fields ----

bool TBankTransactionDlg::IsTransfer() const {
    // Only a new entry can be a transfer. Editing an existing one of that category changes this
    // file alone.
    return Mode == 0 && IsTransferCategory(Entry.Category) && !TransferFile.empty();
}

void TBankTransactionDlg::CategoryBoxChange() {
    Entry.Category =
        static_cast<uint8_t>(CategoryAt(*BankAccount.Categories, categoryBox_->currentIndex() + 1));
    // A credit entered before Transfer was chosen is dropped, while a debit stays: 50.00 credit
    // becomes 0, but -50 is kept. A credit entered afterwards is accepted.
    if (Mode == 0 && IsTransferCategory(Entry.Category) && Entry.Amount > 0) {
        Entry.Amount = 0;
        ShowAmount();
    }
    ShowTransferRow();
}

void TBankTransactionDlg::TransferBoxChange() {
    TransferFile = PathFromQString(transferBox_->currentText());
    ShowTransferRow();
}

// For a transfer the description is made from the file and the direction, so its field is disabled
// and refilled whenever one of them changes. An amount of -100 reads as a transfer to the file;
// 100, and also 0, as one from it. Until a file is chosen the description is empty.
void TBankTransactionDlg::ShowTransferRow() {
    const bool visible = Mode == 0 && IsTransferCategory(Entry.Category);
    lTransfer_->setVisible(visible);
    transferBox_->setVisible(visible);
    descriptionEdit_->setEnabled(!visible);
    if (!visible) return;
    const bool debit = Entry.Amount < 0;
    lTransfer_->setText(debit ? QStringLiteral("Trans&fer to") : QStringLiteral("Trans&fer from"));
    Entry.Description = TransferFile.empty() ? "" : TransferDescription(TransferFile, debit);
    descriptionEdit_->setText(ToQString(Entry.Description.Str()));
}

void TBankTransactionDlg::DescriptionExit() {
    // A disabled field is not read back; for a transfer, ShowTransferRow has already put the
    // description in Entry.
    if (descriptionEdit_->isEnabled()) Entry.Description = FromQString(descriptionEdit_->text());
}

void TBankTransactionDlg::ReferenceExit() {
    Entry.Reference = FromQString(referenceEdit_->text());
}

// The text and the day number must change together, because the check on a full file compares day
// numbers only.
void TBankTransactionDlg::DateExit() {
    Entry.DateText = dateEdit_->DateNow();
    Entry.DayNumber = TextToDay(Entry.DateText);
}

// ---- The amount ----

TNumberEdit* TBankTransactionDlg::AmountField() const {
    // No amount counts as a debit, matching the 0.00 that ShowAmount puts in the debit field.
    return Entry.Amount > 0 ? creditEdit_ : debitEdit_;
}

void TBankTransactionDlg::ShowAmount() {
    // The earlier value is restored rather than false, since PrepareForEntry calls this with the
    // flag already set and still needs it afterwards.
    const bool wasPreparing = std::exchange(preparing_, true);
    const double amount = Entry.Amount;
    // A field shows nothing when the amount is of the other sign; the debit field shows 0.00
    // for no amount.
    debitEdit_->SetShowZeroValue(amount <= 0);
    debitEdit_->SetAmount(amount < 0 ? -amount : 0);
    creditEdit_->SetShowZeroValue(false);
    creditEdit_->SetAmount(amount > 0 ? amount : 0);
    preparing_ = wasPreparing;
}

// Only typing counts, hence the focus test. Entry.Amount is left alone until the field is left,
// which is what lets MinusTyped still find the earlier amount.
void TBankTransactionDlg::AmountTyped(TNumberEdit* field, TNumberEdit* other) {
    if (preparing_ || !field->InnerEdit()->hasFocus() || other->IsBlank()) return;
    const bool wasPreparing = std::exchange(preparing_, true);
    other->SetShowZeroValue(false);
    other->SetAmount(0);
    preparing_ = wasPreparing;
}

// With Entry.Amount at -40 and the credit field blank, the key puts 40.00 in the credit field.
// Moving to OK leaves that field, and CreditExit then stores +40, so the debit has become a
// credit.
void TBankTransactionDlg::MinusTyped(TNumberEdit* field, int key) {
    if (key != MinusKey || !field->IsBlank()) return;
    field->SetAmount(std::fabs(Entry.Amount));
    okBtn_->setFocus();
}

// A filled field sets the amount with its own sign, whatever sign was typed: 15 or -15 in the
// debit field both store -15. When both are blank the amount is 0. When only this one is blank the
// other holds the amount, so tabbing through an empty field changes nothing.
void TBankTransactionDlg::AmountFieldExit(TNumberEdit* field, double sign) {
    if (!field->IsBlank())
        Entry.Amount = sign * std::fabs(field->Amount());
    else if (debitEdit_->IsBlank() && creditEdit_->IsBlank())
        Entry.Amount = 0;
    else
        return;
    ShowAmount();
    // The sign may have changed, and the transfer's wording and description depend on it.
    ShowTransferRow();
}

void TBankTransactionDlg::DebitExit() {
    AmountFieldExit(debitEdit_, -1);
}

void TBankTransactionDlg::CreditExit() {
    AmountFieldExit(creditEdit_, 1);
}

// ---- Closing ----

void TBankTransactionDlg::OKBtnClick() {
    // The file is asked for only while its list is visible. The amount is not among the checks, so
    // zero does not stop OK.
    if (RefuseIncomplete({{categoryBox_, categoryBox_->currentIndex() < 0},
                          {transferBox_, transferBox_->isVisible() && TransferFile.empty()},
                          {dateEdit_, dateEdit_->DateNow().empty()}}))
        return;
    // OK can be pressed from the keyboard without the current field losing focus, so the fields
    // are read once more. The dialog closes last, as hiding it empties the category list.
    DescriptionExit();
    ReferenceExit();
    DateExit();
    accept();
}

void TBankTransactionDlg::HelpBtnClick() {
    ShowHelpTopic(property("HelpContext").toInt());
}
