/*
 * Builds the transaction entry dialog, loads a transaction into it and sets it up for entering,
 * changing or deleting. The constructor makes the widgets box by box, lays them out and then
 * connects them to their handlers. For each use the caller fills Transaction and calls Prepare,
 * which turns the stored record into display values; FormShow then applies the state that depends
 * on Mode, and does nothing unless Prepare has run. The dialog object is kept between uses, so
 * both steps also undo what the previous use left behind. The security being worked on lives in
 * SecurityDialog, and the dealing costs dialog is closed together with this one.
 */
#include "TransactionDialog.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "BrokerRates.h"
#include "Calendar.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ReferenceAmount.h"
#include "SecurityDialog.h"
#include "TransactionEntry.h"
#include "WindowPlace.h"

// Returns the one shared dialog, made at the first call as a child of the main form. The main form
// deletes it; QPointer then turns null by itself, so a later call makes a new dialog instead of
// returning a dangling reference.
TTransactionDlg& TransactionDlg() {
    static QPointer<TTransactionDlg> dialog;
    if (dialog.isNull()) dialog = new TTransactionDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

} // namespace

// The Build methods must all run before the layouts, which use the widgets they make: cgtBox_,
// demergerBtn_ and takeoverBtn_, for example, come from BuildCostsBox. The boxes for the different
// types are stacked in one column, and hidden ones take no room there.
TTransactionDlg::TTransactionDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TTransactionDlg"));
    setWindowTitle(QStringLiteral("Transaction"));
    BuildTransactionBox();
    BuildDetailsBox();
    BuildCostsBox();
    BuildBankBox();
    BuildTransferBox();
    BuildNameChangeBox();
    BuildEqualBox();
    QHBoxLayout* buttons = BuildButtons();

    auto* middle = new QHBoxLayout;
    auto* eventButtons = new QVBoxLayout;
    eventButtons->addWidget(demergerBtn_);
    eventButtons->addWidget(takeoverBtn_);
    eventButtons->addStretch();
    auto* lower = new QVBoxLayout;
    lower->addWidget(costsBox_);
    lower->addWidget(cgtBox_);
    middle->addLayout(lower, 1);
    middle->addLayout(eventButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transactionBox_);
    layout->addWidget(detailsBox_);
    layout->addWidget(nameChangeBox_);
    layout->addWidget(equalBox_);
    layout->addLayout(middle);
    layout->addWidget(bankBox_);
    layout->addWidget(transferBox_);
    layout->addLayout(buttons);
    // Ties the window size to the layout's size hint, so the dialog grows or shrinks when boxes
    // are shown or hidden and the user cannot resize it. Those changes arrive in resizeEvent.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Needs the finished widgets, since it connects through their member pointers.
    ConnectHandlers();
    SetEnterOrder();
    HoldsDocumentText(transSecurityBox_);
    HoldsDocumentText(refEdit_);
    HoldsDocumentText(newNameEdit_);
}

TTransactionDlg::~TTransactionDlg() = default;

// Fields are made before their labels because MakeLabel takes the field as an argument. In the
// grid, labels stand in column 0, the wide fields span columns 1 to 3, and the two security
// buttons use columns 4 and 5.
void TTransactionDlg::BuildTransactionBox() {
    transactionBox_ = new QGroupBox(QStringLiteral(" Transaction "), this);
    transactionBox_->setObjectName(QStringLiteral("TransactionBox"));
    QWidget* box = transactionBox_;
    transType_ = MakeList(box, "TransType");
    transType_->setMaxVisibleItems(21);
    transSecurityBox_ = new QComboBox(box);
    transSecurityBox_->setObjectName(QStringLiteral("TransSecurityBox"));
    // Being editable is also what gives the box a line edit; ConnectHandlers and Prepare use
    // lineEdit() without a null check.
    transSecurityBox_->setEditable(true);
    // Without this, pressing Enter on a typed name would add it to the list, which should hold
    // just the names Prepare takes from the portfolio.
    transSecurityBox_->setInsertPolicy(QComboBox::NoInsert);
    transSecurityBox_->setMinimumContentsLength(24);
    selectNameBtn_ = MakeButton(box, "SelectNameBtn", QStringLiteral("&Select..."));
    editSecurityBtn_ = MakeButton(box, "EditSecurityBtn", QStringLiteral("&Edit..."));
    const TDateRow date = MakeDateRow(box, "DateEdit", "DateUpDown", "CalendarItem", 1950);
    dateEdit_ = date.Field;
    dateUpDown_ = date.UpDown;
    calendarItem_ = date.Calendar;
    timeEdit_ = new TTimeEdit(box);
    timeEdit_->setObjectName(QStringLiteral("TimeEdit"));
    refEdit_ = new QLineEdit(box);
    refEdit_->setObjectName(QStringLiteral("RefEdit"));
    // The limit also applies to text set by code, so a stored reference longer than 16 characters
    // is shown cut to its first 16.
    refEdit_->setMaxLength(16);
    lTransfer_ = new QLabel(box);
    lTransfer_->setObjectName(QStringLiteral("LTransfer"));
    lTime_ = MakeLabel(box, "LTime", QStringLiteral("T&ime"), timeEdit_);
    lSecurity_ = MakeLabel(box, "LSecurity", QStringLiteral("Security &name"), transSecurityBox_);

    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LType", QStringLiteral("T&ype"), transType_), 0, 0);
    grid->addWidget(transType_, 0, 1, 1, 3);
    grid->addWidget(lSecurity_, 1, 0);
    grid->addWidget(transSecurityBox_, 1, 1, 1, 3);
    grid->addWidget(selectNameBtn_, 1, 4);
    grid->addWidget(editSecurityBtn_, 1, 5);
    grid->addWidget(MakeLabel(box, "LDate", QStringLiteral("&Date made"), dateEdit_), 2, 0);
    grid->addLayout(date.Layout, 2, 1, 1, 3);
    grid->addWidget(lTransfer_, 2, 4, 1, 2);
    grid->addWidget(lTime_, 3, 0);
    grid->addWidget(timeEdit_, 3, 1);
    grid->addWidget(MakeLabel(box, "LRef", QStringLiteral("R&eference"), refEdit_), 4, 0);
    grid->addWidget(refEdit_, 4, 1, 1, 3);
}

void TTransactionDlg::BuildDetailsBox() {
    detailsBox_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    QWidget* box = detailsBox_;
    // The price label, currency and field share one panel so that Prepare can disable them
    // together for type 'N'. Its layout has no margins, which keeps the row in line with the grid
    // around it.
    pricePanel_ = new QWidget(box);
    pricePanel_->setObjectName(QStringLiteral("PricePanel"));
    priceEachEdit_ = MakeNumberEdit(pricePanel_, "PriceEachEdit", 8, 3);
    priceEachEdit_->SetFractOK(true);
    lPrice_ = MakeLabel(pricePanel_, "LPrice", QString(), priceEachEdit_);
    lPriceCur_ = MakeLabel(pricePanel_, "LPriceCur", QString());
    auto* priceRow = new QHBoxLayout(pricePanel_);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(lPrice_, 1);
    priceRow->addWidget(lPriceCur_);
    priceRow->addWidget(priceEachEdit_);

    numSharesEdit_ = MakeNumberEdit(box, "NumSharesEdit", 10, 3);
    lNumber_ = MakeLabel(box, "LNumber", QString(), numSharesEdit_);
    netCostEdit_ = MakeNumberEdit(box, "NetCostEdit", 10, 2);
    lNet_ = MakeLabel(box, "LNet", QString(), netCostEdit_);
    lNetCur_ = MakeLabel(box, "LNetCur", QString());
    totalCostEdit_ = MakeNumberEdit(box, "TotalCostEdit", 10, 2);
    lTotal_ = MakeLabel(box, "LTotal", QString(), totalCostEdit_);
    lTotalCur_ = MakeLabel(box, "LTotalCur", QString());

    auto* grid = new QGridLayout(box);
    grid->addWidget(pricePanel_, 0, 0, 1, 3);
    grid->addWidget(lNumber_, 1, 0);
    grid->addWidget(numSharesEdit_, 1, 2);
    grid->addWidget(lNet_, 2, 0);
    grid->addWidget(lNetCur_, 2, 1);
    grid->addWidget(netCostEdit_, 2, 2);
    grid->addWidget(lTotal_, 3, 0);
    grid->addWidget(lTotalCur_, 3, 1);
    grid->addWidget(totalCostEdit_, 3, 2);
    grid->setColumnStretch(0, 1);
}

// Makes the CGT box and the two event buttons as well as the costs box. These are children of the
// dialog, not of costsBox_, so hiding the costs box for a deletion does not hide them with it.
void TTransactionDlg::BuildCostsBox() {
    costsBox_ = new QGroupBox(QStringLiteral(" Dealing costs "), this);
    costsBox_->setObjectName(QStringLiteral("DealCostsBox"));
    QWidget* box = costsBox_;
    costBasisBox_ = MakeList(box, "CostBasisBox");
    itemisedCostsBtn_ = MakeButton(box, "ItemisedCostsBtn", QStringLiteral("&Itemised..."));
    compareCostsBtn_ = MakeButton(box, "CompareCostsBtn", QStringLiteral("&Compare..."));
    dealCostEdit_ = MakeNumberEdit(box, "DealCostEdit", 10, 2);
    lDealCost_ = MakeLabel(box, "LDealCost", QStringLiteral("Dealin&g costs"), dealCostEdit_);
    lDealCur_ = MakeLabel(box, "LDealCur", QString());
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LBasis", QStringLiteral("&Basis"), costBasisBox_), 0, 0);
    grid->addWidget(costBasisBox_, 0, 1, 1, 2);
    grid->addWidget(itemisedCostsBtn_, 1, 1);
    grid->addWidget(compareCostsBtn_, 1, 2);
    grid->addWidget(lDealCost_, 2, 0);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(lDealCur_);
    costRow->addWidget(dealCostEdit_);
    grid->addLayout(costRow, 2, 1, 1, 2, Qt::AlignRight);

    cgtBox_ = new QGroupBox(QStringLiteral(" CGT treatment "), this);
    cgtBox_->setObjectName(QStringLiteral("CGTBox"));
    treatBox_ = MakeList(cgtBox_, "TreatBox");
    // The order of these items is the stored coding: Prepare uses CGTTreatment directly as the
    // row, with 0 for Auto, 1 for Yes and 2 for No. Reordering them would change the meaning of
    // existing transactions.
    treatBox_->addItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
    curPriceEdit_ = MakeNumberEdit(cgtBox_, "CurPriceEdit", 8, 3);
    lCurPriceCur_ = MakeLabel(cgtBox_, "LCurPriceCur", QString());
    cgtIndicator_ = new QLabel(QStringLiteral("[No]"), cgtBox_);
    cgtIndicator_->setObjectName(QStringLiteral("CGTIndicator"));
    // An explicit hide keeps the indicator out of sight when the parent box is shown; it needs its
    // own show to appear.
    cgtIndicator_->hide();
    auto* cgt = new QGridLayout(cgtBox_);
    cgt->addWidget(MakeLabel(cgtBox_, "LTreat", QStringLiteral("Treat as sa&le"), treatBox_), 0, 0);
    cgt->addWidget(treatBox_, 0, 1);
    cgt->addWidget(cgtIndicator_, 0, 2);
    cgt->addWidget(
        MakeLabel(cgtBox_, "LCurPrice", QStringLiteral("C&urrent price (ex)"), curPriceEdit_), 1,
        0);
    cgt->addWidget(lCurPriceCur_, 1, 1, Qt::AlignRight);
    cgt->addWidget(curPriceEdit_, 1, 2);

    demergerBtn_ = MakeButton(this, "DemergerBtn", QStringLiteral("Demer&ger"));
    takeoverBtn_ = MakeButton(this, "TakeoverBtn", QStringLiteral("Ta&keover"));
}

void TTransactionDlg::BuildBankBox() {
    bankBox_ = new QGroupBox(QStringLiteral(" Bank account "), this);
    bankBox_->setObjectName(QStringLiteral("BankBox"));
    QWidget* box = bankBox_;
    transBank_ = MakeList(box, "TransBank");
    transBank_->setMinimumContentsLength(20);
    lBank_ = MakeLabel(box, "LBank", QString(), transBank_);
    selectBankItem_ = ToolButton(box, "SelectBankItem", QStringLiteral("Bank"));
    lBankPath_ = new QLabel(box);
    lBankPath_->setObjectName(QStringLiteral("LBankPath"));
    lBankPath_->setToolTip(QStringLiteral("Normal Bank files path"));
    // Kept whole as one member, unlike the transaction date row, whose field, stepper and calendar
    // button are stored separately. ConnectHandlers reaches the bank date parts through it.
    bankDate_ = MakeDateRow(box, "BankDateEdit", "BankDateUpDown", "BankCalendarItem", 1920);
    lBankDate_ = MakeLabel(box, "LBankDate", QStringLiteral("E&ntry date"), bankDate_.Field);
    auto* grid = new QGridLayout(box);
    grid->addWidget(lBank_, 0, 0);
    grid->addWidget(transBank_, 0, 1);
    grid->addWidget(selectBankItem_, 0, 2);
    grid->addWidget(lBankPath_, 1, 1, 1, 2);
    grid->addWidget(lBankDate_, 2, 0);
    grid->addLayout(bankDate_.Layout, 2, 1, 1, 2);
}

// The list made here is filled for type 'T', where Prepare calls FillPortfolioList in place of
// FillBankList.
void TTransactionDlg::BuildTransferBox() {
    transferBox_ = new QGroupBox(QStringLiteral("Transfer to"), this);
    transferBox_->setObjectName(QStringLiteral("TransferBox"));
    QWidget* box = transferBox_;
    transPort_ = MakeList(box, "TransPort");
    transPort_->setMinimumContentsLength(20);
    selectPortsItem_ = ToolButton(box, "SelectPortsItem", QStringLiteral("Portfolio"));
    lPortPath_ = new QLabel(box);
    lPortPath_->setObjectName(QStringLiteral("LPortPath"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LPort", QStringLiteral("P&ortfolio"), transPort_), 0, 0);
    grid->addWidget(transPort_, 0, 1);
    grid->addWidget(selectPortsItem_, 0, 2);
    grid->addWidget(lPortPath_, 1, 1, 1, 2);
}

void TTransactionDlg::BuildNameChangeBox() {
    nameChangeBox_ = new QGroupBox(QStringLiteral(" Name change "), this);
    nameChangeBox_->setObjectName(QStringLiteral("NameChangeBox"));
    QWidget* box = nameChangeBox_;
    // One field serves two purposes: Prepare loads it from OldName, and for a deletion FormShow
    // changes its label from new to old security name.
    newNameEdit_ = new QLineEdit(box);
    newNameEdit_->setObjectName(QStringLiteral("NewNameEdit"));
    lNewName_ = MakeLabel(box, "LNewName", QStringLiteral("New security n&ame"), newNameEdit_);
    selectNewNameBtn_ = MakeButton(box, "SelectNewNameBtn", QStringLiteral("Se&lect..."));
    editNewSecurityBtn_ = MakeButton(box, "EditNewSecurityBtn", QStringLiteral("Edi&t..."));
    auto* grid = new QGridLayout(box);
    grid->addWidget(lNewName_, 0, 0);
    grid->addWidget(newNameEdit_, 0, 1, 1, 2);
    grid->addWidget(selectNewNameBtn_, 1, 1);
    grid->addWidget(editNewSecurityBtn_, 1, 2);
}

void TTransactionDlg::BuildEqualBox() {
    equalBox_ = new QGroupBox(QStringLiteral(" Equalisation "), this);
    equalBox_->setObjectName(QStringLiteral("EqualBox"));
    QWidget* box = equalBox_;
    equalBuyDateBox_ = MakeList(box, "EqualBuyDateBox");
    equalBuyTimeBox_ = MakeList(box, "EqualBuyTimeBox");
    lEqualBuyTime_ =
        MakeLabel(box, "LEqualBuyTime", QStringLiteral("Purchase &time"), equalBuyTimeBox_);
    equalEdit_ = MakeNumberEdit(box, "EqualEdit", 10, 2);
    // Just the field is kept as a member, for setting the amount. The panel around it is needed
    // once, for the grid below.
    const TReferenceAmount cost =
        MakeReferenceAmount(box, "PurchaseCostPanel", "PurchaseCostEdit", "LPurchaseCost",
                            QStringLiteral("Purchase cost"));
    purchaseCostEdit_ = cost.Field;
    auto* grid = new QGridLayout(box);
    grid->addWidget(
        MakeLabel(box, "LEqualBuyDate", QStringLiteral("&Purchase date"), equalBuyDateBox_), 0, 0);
    grid->addWidget(equalBuyDateBox_, 0, 1);
    grid->addWidget(lEqualBuyTime_, 1, 0);
    grid->addWidget(equalBuyTimeBox_, 1, 1);
    grid->addWidget(cost.Panel, 2, 0, 1, 2);
    grid->addWidget(MakeLabel(box, "LEqual", QStringLiteral("E&qualisation"), equalEdit_), 3, 0);
    grid->addWidget(equalEdit_, 3, 1, Qt::AlignRight);
}

// Help is connected here because its pointer is not kept; OK and Cancel are stored since FormShow
// changes their focus, default state or text. The returned row must still be added to a layout by
// the constructor.
QHBoxLayout* TTransactionDlg::BuildButtons() {
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TTransactionDlg::HelpBtnClick);
    return buttons.Layout;
}

// The choice of signal decides whether code can trigger a handler. A combo box sends activated for
// the user's choices alone, so Prepare can set rows without running those handlers, whereas
// editTextChanged and textChanged also answer to changes made by code.
void TTransactionDlg::ConnectHandlers() {
    connect(okBtn_, &QPushButton::clicked, this, &TTransactionDlg::OKBtnClick);
    connect(transType_, &QComboBox::activated, this, &TTransactionDlg::TransTypeChange);
    connect(transSecurityBox_, &QComboBox::editTextChanged, this,
            &TTransactionDlg::TransSecurityBoxChange);
    connect(transSecurityBox_, &QComboBox::activated, this,
            &TTransactionDlg::TransSecurityBoxClick);
    connect(transSecurityBox_->lineEdit(), &QLineEdit::editingFinished, this,
            &TTransactionDlg::TransSecurityBoxExit);
    // Typing by hand cancels an earlier pick, so a chosen code cannot stay attached to a name that
    // has since been altered. textEdited is not sent for text set by code, so filling the box in
    // Prepare leaves both values alone.
    connect(transSecurityBox_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        NameTyped = true;
        ChosenCode.clear();
    });
    connect(selectNameBtn_, &QPushButton::clicked, this, &TTransactionDlg::SelectNameBtnClick);
    connect(editSecurityBtn_, &QPushButton::clicked, this, &TTransactionDlg::EditSecurityBtnClick);
    connect(dateEdit_, &TDateEdit::OnExit, this, &TTransactionDlg::DateEditExit);
    connect(dateUpDown_, &TUpDownEdit2::Stepped, this, &TTransactionDlg::DateUpDownClick);
    connect(calendarItem_, &QToolButton::clicked, this, &TTransactionDlg::CalendarItemClick);
    connect(timeEdit_, &TTimeEdit::OnExit, this, &TTransactionDlg::TimeEditExit);
    connect(refEdit_, &QLineEdit::editingFinished, this, &TTransactionDlg::RefEditExit);
    connect(costBasisBox_, &QComboBox::activated, this, &TTransactionDlg::CostBasisBoxChange);
    connect(itemisedCostsBtn_, &QPushButton::clicked, this,
            &TTransactionDlg::ItemisedCostsBtnClick);
    connect(compareCostsBtn_, &QPushButton::clicked, this, &TTransactionDlg::CompareCostsBtnClick);
    connect(priceEachEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::PriceEachEditExit);
    connect(numSharesEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::NumSharesEditExit);
    connect(netCostEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::NetCostEditExit);
    connect(dealCostEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::DealCostEditExit);
    connect(totalCostEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::TotalCostEditExit);
    connect(transBank_, &QComboBox::activated, this, &TTransactionDlg::TransBankChange);
    connect(selectBankItem_, &QToolButton::clicked, this, &TTransactionDlg::SelectBankItemClick);
    connect(bankDate_.Field, &TDateEdit::OnExit, this, &TTransactionDlg::BankDateEditExit);
    connect(bankDate_.UpDown, &TUpDownEdit2::Stepped, this, &TTransactionDlg::BankDateUpDownClick);
    connect(bankDate_.Calendar, &QToolButton::clicked, this,
            &TTransactionDlg::BankCalendarItemClick);
    connect(transPort_, &QComboBox::activated, this, &TTransactionDlg::TransPortChange);
    connect(selectPortsItem_, &QToolButton::clicked, this, &TTransactionDlg::SelectPortsItemClick);
    connect(curPriceEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::CurPriceEditExit);
    connect(treatBox_, &QComboBox::activated, this, &TTransactionDlg::TreatBoxChange);
    connect(demergerBtn_, &QPushButton::clicked, this, &TTransactionDlg::DemergerBtnClick);
    connect(takeoverBtn_, &QPushButton::clicked, this, &TTransactionDlg::TakeoverBtnClick);
    // textChanged also fires for the setText call in Prepare when the text differs from what the
    // field held, so this handler can run before the dialog is shown.
    connect(newNameEdit_, &QLineEdit::textChanged, this, &TTransactionDlg::NewNameEditChange);
    connect(newNameEdit_, &QLineEdit::editingFinished, this, &TTransactionDlg::NewNameEditExit);
    connect(selectNewNameBtn_, &QPushButton::clicked, this,
            &TTransactionDlg::SelectNewNameBtnClick);
    connect(editNewSecurityBtn_, &QPushButton::clicked, this,
            &TTransactionDlg::EditNewSecurityBtnClick);
    connect(equalBuyDateBox_, &QComboBox::activated, this, &TTransactionDlg::EqualBuyDateBoxChange);
    connect(equalBuyTimeBox_, &QComboBox::activated, this, &TTransactionDlg::EqualBuyTimeBoxChange);
    connect(equalEdit_, &TNumberEdit::OnExit, this, &TTransactionDlg::EqualEditExit);
}

// ---- Preparing and showing ----

const TSecurityRec& TTransactionDlg::ChosenSecurity() const {
    // Returns a reference to the working record inside SecurityDialog, not a snapshot, so later
    // changes to that record show through it. Prepare must have run first, since it makes
    // SecurityDialog.
    return SecurityDialog->Security;
}

// Turns the stored Transaction into what the fields show. The order matters: the security gives
// the price divisor, the price is put in place before defaults and costs are worked out, and signs
// are dropped after the costs are known. Transaction itself is changed on the way.
void TTransactionDlg::Prepare() {
    if (SecurityDialog == nullptr) SecurityDialog = new TSecurityDlg(this);
    AssocBanksOnly = AssocPortsOnly = true;
    SmallDisposalDate = TextToDay("24Feb97");
    purchaseCostEdit_->SetAmount(0);
    // Copied before anything below alters Transaction, so it keeps the original price and signs
    // for comparison with the displayed values.
    StartTransaction = Transaction;
    NameTyped = false;
    ChosenCode.clear();
    NewCode.clear();

    TPortfolio& p = CurrentPortfolio;
    // clear, addItem and setCurrentIndex can each change the edit text, which would run
    // TransSecurityBoxChange on a half-filled list.
    transSecurityBox_->blockSignals(true);
    transSecurityBox_->clear();
    p.BuildChoiceList(5);
    for (const std::string& name : p.Choices)
        transSecurityBox_->addItem(ToQString(name));
    // Adding to an empty combo box selects its first row, so an invalid number must be set back to
    // -1 and empty text; otherwise the first security would look chosen.
    const bool known = p.Securities->Valid(Transaction.SecurityNo);
    transSecurityBox_->setCurrentIndex(
        known ? transSecurityBox_->findText(
                    ToQString(p.SecurityName(Transaction.SecurityNo).data()), Qt::MatchExactly)
              : -1);
    if (!known) transSecurityBox_->setEditText(QString());
    transSecurityBox_->blockSignals(false);
    // Clearing first means that a transaction without a valid security starts from a blank record
    // and not from the one used last time. A valid number then overwrites the blank with that
    // security's record.
    TSecurities::ClearEntry(SecurityDialog->Security);
    if (known)
        SecurityDialog->Security =
            p.Securities->Records[static_cast<size_t>(Transaction.SecurityNo)];
    // Must follow the record loaded above and come before NetAmountOf below, which uses it.
    PriceDivisor = SecurityDialog->Security.PriceDivisor;
    NewSecurityRec = SecurityDialog->Security;

    CurrentPrice = 0;
    // For these types the record's Price holds the current share price and the cash per share sits
    // in Ratios. With Price 2.50 and a ratio of 0.10, CurrentPrice becomes 2.50 and Price becomes
    // 0.10, so the price field and the net amount work on the cash. CurrentPrice must be saved
    // before Price is overwritten.
    if (KeepsCurrentPrice(TypeLetter())) {
        CurrentPrice = Transaction.Price;
        Transaction.Price = Transaction.Ratios[RatioCashPerShare];
    }
    curPriceEdit_->SetAmount(CurrentPrice);
    // A stored value outside the list is pulled to the nearest row: -1 shows as Auto and 7 as No.
    treatBox_->setCurrentIndex(std::clamp(Transaction.CGTTreatment, 0, 2));
    transType_->clear();
    for (char letter : EnterableTypeLetters())
        transType_->addItem(ToQString(TypeNameOfLetter(letter)));
    // A letter that is not enterable is not found, which leaves no row selected. FormShow fills in
    // the name of such a type when deleting.
    transType_->setCurrentIndex(
        transType_->findText(ToQString(TypeNameOfLetter(TypeLetter())), Qt::MatchExactly));
    lTransfer_->setVisible(!Transaction.TransferMark.empty());
    lTransfer_->setText("[Transferred: " + ToQString(Transaction.TransferMark.Str()) + "]");
    // A full portfolio takes no new name: the box only chooses.
    transSecurityBox_->lineEdit()->setReadOnly(p.Securities->Count >= MaxSecurities);

    costBasisBox_->clear();
    costBasisBox_->addItem(QStringLiteral("- None -"));
    // Brokers are counted from 1 and row 0 is "- None -", so a row number equals its broker index.
    // Brokers[0] is not listed; it supplies the starting rates below.
    for (int i = 1; i <= DealCosts.Count; ++i)
        costBasisBox_->addItem(ToQString(DealCosts.Brokers[static_cast<size_t>(i)].Name));
    // Undoes the automatic selection of the first added row, so the box starts with no basis
    // chosen, which is different from choosing "- None -".
    costBasisBox_->setCurrentIndex(-1);
    BrokerIndex = 0;
    ShowDealCostsDlg().Rates = DealCosts.Brokers[0];

    // Tests the price after the swap above, so for types that keep a current price it is a zero
    // cash per share that counts. It runs before the fields are filled, so defaults put into
    // Transaction are also displayed.
    if (Transaction.Price == 0) ApplyDefaults(false);
    if (TypeLetter() == 'T')
        FillPortfolioList();
    else
        FillBankList();
    BankAccount.ReadEntryDateRule(Transaction.BankFile.Str(), EntryDelay, CountWeekends);
    ApplyOptionLayout();
    ApplyTypeLayout();

    // Taken after ApplyDefaults, so these are the date and time the dialog opens with, which can
    // differ from those in StartTransaction.
    StartDay = Transaction.DateValue;
    StartTime = Transaction.TimeCode;
    dateEdit_->SetDateNow(Transaction.DateText.Str());
    bankDate_.Field->SetDateNow(Transaction.BankDateText.Str());
    timeEdit_->SetTimeNow(TimeCodeToText(Transaction.TimeCode));
    refEdit_->setText(ToQString(Transaction.Reference.Str()));
    newNameEdit_->setText(ToQString(Transaction.OldName.Str()));

    // Costs are the signed difference between Cost and net amount, so both must keep their signs
    // until it is taken. If the net is -5 and Cost is 3, the costs are 3 - (-5) = 8; dropping the
    // signs first would give 3 - 5, shown as 2. Shares also stays signed until NetAmountOf has
    // used it.
    NetAmount = NetAmountOf(Transaction.Price, Transaction.Shares, PriceDivisor);
    DealingCosts = Transaction.Cost - NetAmount;
    Transaction.Shares = std::abs(Transaction.Shares);
    NetAmount = std::abs(NetAmount);
    Transaction.Cost = std::abs(Transaction.Cost);
    // Holds the cost without its sign, as displayed, because the line above has already made it
    // positive.
    SavedAmount = Transaction.Cost;
    DealingCosts = std::abs(DealingCosts);

    ShowAmounts();
    pricePanel_->setEnabled(TypeLetter() != 'N');
    if (TypeLetter() == 'Q') FillPurchaseDates();
    // Set for all types, not just 'Q', so the field never keeps an amount from the previous
    // transaction.
    equalEdit_->SetAmount(Transaction.Cost);
    ShowPurchaseCost();
    // Set last: it tells FormShow that there is a fully loaded transaction to present.
    Prepared = true;
}

// Each type lays out its own details, so the dialog grows and shrinks while it is open; grown,
// it must still fit the work area, or its buttons could fall below the screen.
void TTransactionDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Before the dialog is visible its position is not final, and FormShow centres it anyway.
    if (isVisible()) KeepOnWorkArea(*this);
}

// Acts once for each Prepare: the flag is cleared below, so a further show without a new Prepare
// returns here and keeps what the user has entered.
void TTransactionDlg::FormShow() {
    if (!Prepared) return;
    CentreDialog(*this);
    ShowDealCostsDlg().OwnerForm = this;
    editSecurityBtn_->setToolTip(
        QStringLiteral("Edit security name details (ie. type, sectors, price in \u00a3/p)"));
    editNewSecurityBtn_->setToolTip(
        QStringLiteral("Edit new security name details (ie. type, sectors, price in \u00a3/p)"));
    // The same test as Count >= MaxSecurities in Prepare: with a limit of 10, 9 names leave room
    // and 10 are full. The hint and the select button must agree with the read-only state set
    // there.
    const bool full = CurrentPortfolio.Securities->Count > MaxSecurities - 1;
    const QString hint =
        full ? QStringLiteral("Security name; select from list (NB: file full; "
                              "cannot add a name)")
             : QStringLiteral("Security name; select from list or type in new name");
    transSecurityBox_->setToolTip(hint);
    lSecurity_->setToolTip(hint);
    lNewName_->setText(QStringLiteral("New security n&ame"));
    Prepared = false;
    NewSecurity = false;
    selectNameBtn_->setEnabled(!full);
    editSecurityBtn_->setEnabled(false);
    itemisedCostsBtn_->setEnabled(false);
    editNewSecurityBtn_->setEnabled(false);
    // A previous deletion disabled these boxes and may have made the type list editable. As the
    // dialog is reused, both are put back before the mode is applied.
    for (QWidget* box : std::initializer_list<QWidget*>{transactionBox_, detailsBox_, bankBox_,
                                                        transferBox_, nameChangeBox_, equalBox_})
        box->setEnabled(true);
    transType_->setEditable(false);
    demergerBtn_->setVisible(Mode == 0);
    takeoverBtn_->setVisible(Mode == 0);
    okBtn_->setText(QStringLiteral("OK"));
    // The button Enter presses is the one drawn as the default: Cancel when deleting.
    (Mode == 2 ? cancelBtn_ : okBtn_)->setDefault(true);
    const int mode = ShowModeTitle(QStringLiteral(" transaction"));
    // Gives topics 3121, 3122 and 3123 for modes 0, 1 and 2.
    helpContext_ = 3121 + mode;
    if (mode == 0) transType_->setFocus();
    if (mode == 1) {
        okBtn_->setFocus();
        editSecurityBtn_->setEnabled(true);
    }
    // A deletion shows the transaction for confirmation: the data boxes are disabled, and focus
    // starts on Cancel so that a stray Enter does not delete.
    if (mode == 2) {
        cancelBtn_->setFocus();
        okBtn_->setText(QStringLiteral("Delete"));
        for (QWidget* box : std::initializer_list<QWidget*>{
                 transactionBox_, detailsBox_, bankBox_, transferBox_, nameChangeBox_, equalBox_})
            box->setEnabled(false);
        costsBox_->hide();
        lNewName_->setText(QStringLiteral("Old security n&ame"));
        // The counterpart entries are not in the type list; their names show all the same.
        if (std::string_view("ekt").find(TypeLetter()) != std::string_view::npos) {
            // A plain combo box can show just the rows in its list, so it is made editable to
            // display a name that is missing from it. The box is already disabled, so nothing can
            // be typed.
            transType_->setEditable(true);
            transType_->setEditText(ToQString(TypeNameOfLetter(TypeLetter())));
            ApplyTypeLayout();
            // Repeated because ApplyTypeLayout arranges the boxes for the type again and may bring
            // the costs box back.
            costsBox_->hide();
        }
    }
}

// Collects the date when focus returns from the calendar. An empty CalendarTarget means that no
// date was asked for, "Bank" selects the bank entry date, and other values select the transaction
// date. The target is cleared once the field is known, so later activations do not take a date
// again.
void TTransactionDlg::FormActivate() {
    if (Calendar == nullptr || CalendarTarget.empty()) return;
    TDateEdit* field = CalendarTarget == "Bank" ? bankDate_.Field : dateEdit_;
    CalendarTarget.clear();
    Calendar->TakeDateInto(*field);
}

// Covers closing by the window frame. The base class then rejects a visible dialog, which leads to
// done, so FormClose can run twice for one closing and must tolerate that.
void TTransactionDlg::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

// accept and reject end here without a close event, so the costs dialog has to be closed from this
// path too.
void TTransactionDlg::done(int result) {
    FormClose();
    QDialog::done(result);
}

// The costs dialog works for this one through OwnerForm, so it must not stay open after its owner
// has gone.
void TTransactionDlg::FormClose() {
    ShowDealCostsDlg().close();
}

void TTransactionDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
