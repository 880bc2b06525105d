/*
 * Builds and fills the dialog that records a takeover or a demerger: one held security gives way
 * to, or is joined by, new ones. The constructor makes the controls for both kinds once;
 * PrepareDialog loads them from Records and has Arrange show those of the kind in hand. FormShow
 * then sets what depends on Mode, and acts only if PrepareDialog has run since the last show. Name
 * boxes, security records and security numbers share one index, 0 for the existing security and 1
 * to 3 for the new ones, so the same handlers serve all four.
 */
#include "TakeoverDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "Calendar.h"
#include "DateTimeEdits.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SecurityDialog.h"
#include "WindowPlace.h"

TMergeTakeDlg& MergeTakeDlg() {
    // The main form owns the dialog. If the form deletes it, the QPointer becomes null and the
    // next call builds another.
    static QPointer<TMergeTakeDlg> dialog;
    if (dialog.isNull()) dialog = new TMergeTakeDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

// Kept apart because FormShow uses it again: a full portfolio swaps in a different hint, and this
// one has to come back once there is room.
const QString NameHint = QStringLiteral("Security name; select from list or type in new name");

QComboBox* NameCombo(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // By default an editable combo box adds typed text to its list on Enter. A new name must not
    // join the choices that way, as the list stands for securities the portfolio holds.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(24);
    box->setToolTip(NameHint);
    return box;
}

QLabel* Figure(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves the width of a seven-digit amount with three decimals, so the columns do not shift
    // as smaller figures come and go.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("8,888,888.888")));
    return label;
}

QLabel* Text(QWidget* parent, const QString& text, const char* name = "") {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The boxes must all be built before ConnectHandlers and SetEnterOrder run, since the connections
// use the control pointers without testing them. BuildDetailsBox and BuildTakeoverBox each fill a
// different part of the same rows_ entries.
TMergeTakeDlg::TMergeTakeDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TMergeTakeDlg"));
    setWindowTitle(QStringLiteral("Takeover"));
    BuildTransactionBox();
    BuildHoldingBox();
    BuildDetailsBox();
    BuildTakeoverBox();
    BuildDemergeBox();
    BuildBankBox();
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TMergeTakeDlg::HelpBtnClick);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addWidget(transactionBox_);
    // The holding and the bank account side by side keep the dialog, grown by three new
    // securities and cash, within a laptop's 768 lines.
    auto* holdingAndBank = new QHBoxLayout;
    holdingAndBank->addWidget(holdingBox_, 1);
    holdingAndBank->addWidget(bankBox_, 1);
    layout->addLayout(holdingAndBank);
    // Both cost boxes go into the layout, though Arrange shows one or the other; a hidden widget
    // takes up no room.
    for (QWidget* box : std::initializer_list<QWidget*>{detailsBox_, takeOverBox_, demergeBox_})
        layout->addWidget(box);
    layout->addLayout(buttons.Layout);
    // Ties the dialog to its layout's size hint, so it grows and shrinks by itself when rows or
    // boxes are shown or hidden. That change of size is what resizeEvent answers.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHandlers();
    SetEnterOrder();
    for (int i = 0; i <= 3; ++i)
        HoldsDocumentText(NameBox(i));
    HoldsDocumentText(refEdit_);
}

TMergeTakeDlg::~TMergeTakeDlg() = default;

void TMergeTakeDlg::BuildTransactionBox() {
    transactionBox_ = new QGroupBox(QStringLiteral(" Transaction "), this);
    transactionBox_->setObjectName(QStringLiteral("TransactionBox"));
    QWidget* box = transactionBox_;
    transSecurityBox_ = NameCombo(box, "TransSecurityBox");
    selectNameBtn_ = MakeButton(box, "SelectNameBtn", QStringLiteral("&Select..."));
    selectNameBtn_->setToolTip(QStringLiteral("Select new name from download / Companies list"));
    editSecurityBtn_ = MakeButton(box, "EditSecurityBtn", QStringLiteral("&Edit..."));
    const TDateRow date = MakeDateRow(box, "DateEdit", "DateUpDown", "CalendarItem", 1950);
    dateEdit_ = date.Field;
    dateEdit_->setToolTip(QStringLiteral("Date of transaction"));
    dateUpDown_ = date.UpDown;
    dateUpDown_->setToolTip(
        QStringLiteral("Click to enter today's date (if blank) or change date day by day"));
    calendarItem_ = date.Calendar;
    calendarItem_->setToolTip(QStringLiteral("Click to display calendar and select date"));
    refEdit_ = new QLineEdit(box);
    refEdit_->setObjectName(QStringLiteral("RefEdit"));
    refEdit_->setMaxLength(16);
    refEdit_->setToolTip(QStringLiteral("Reference number (if any) for this transaction"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(
        MakeLabel(box, "LSecurity", QStringLiteral("Security &name"), transSecurityBox_), 0, 0);
    grid->addWidget(transSecurityBox_, 0, 1, 1, 2);
    grid->addWidget(selectNameBtn_, 0, 3);
    grid->addWidget(editSecurityBtn_, 0, 4);
    grid->addWidget(MakeLabel(box, "LDate", QStringLiteral("&Date made"), dateEdit_), 1, 0);
    grid->addLayout(date.Layout, 1, 1);
    grid->addWidget(MakeLabel(box, "LRef", QStringLiteral("R&eference"), refEdit_), 1, 2);
    grid->addWidget(refEdit_, 1, 3, 1, 2);
}

void TMergeTakeDlg::BuildHoldingBox() {
    holdingBox_ = new QGroupBox(QStringLiteral(" Current holding "), this);
    holdingBox_->setObjectName(QStringLiteral("HoldingBox"));
    // The holding is shown for information and not entered, so the box starts disabled, and
    // FormShow leaves it out of the boxes it enables.
    holdingBox_->setEnabled(false);
    QWidget* box = holdingBox_;
    holdingName_ = Text(box, QString(), "LHoldingName");
    heldLabel_ = Figure(box, QStringLiteral("HeldEdit"));
    holdPriceLabel_ = Figure(box, QStringLiteral("HoldPriceEdit"));
    holdCostLabel_ = Figure(box, QStringLiteral("HoldCostEdit"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(holdingName_, 0, 0, 2, 1);
    grid->addWidget(Text(box, QStringLiteral("Num held")), 0, 1, Qt::AlignRight);
    grid->addWidget(Text(box, QStringLiteral("Price")), 0, 2, Qt::AlignRight);
    grid->addWidget(Text(box, QStringLiteral("Cost")), 0, 3, Qt::AlignRight);
    grid->addWidget(heldLabel_, 1, 1);
    grid->addWidget(holdPriceLabel_, 1, 2);
    grid->addWidget(holdCostLabel_, 1, 3);
    grid->setColumnStretch(0, 1);
}

void TMergeTakeDlg::BuildDetailsBox() {
    detailsBox_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    QWidget* box = detailsBox_;
    auto* grid = new QGridLayout(box);
    oldShareEdit_ = MakeNumberEdit(box, "OldShareEdit", 10, 3);
    oldShareEdit_->setToolTip(QStringLiteral(
        "If you will be given, say, 2 new shares for every existing share, enter 1"));
    lOldName_ = Text(box, QStringLiteral("-"), "LOldName");
    grid->addWidget(MakeLabel(box, "LForEvery", QStringLiteral("&For every"), oldShareEdit_), 0, 0);
    grid->addWidget(oldShareEdit_, 0, 1);
    grid->addWidget(Text(box, QStringLiteral("shares in")), 0, 2);
    grid->addWidget(lOldName_, 0, 3, 1, 3);
    // Starts at 1 so that i is at once the index into rows_, the grid row below the "For every"
    // line, and the slot of this quantity in Ratios.
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        // Pads the number to two digits for the object names: row 1 gives NewShare01Edit,
        // DemerSecurity01Box and so on.
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        row.Quantity = MakeNumberEdit(box, ("NewShare" + n + "Edit").constData(), 10, 3);
        row.Quantity->setToolTip(QStringLiteral(
            "If you will be given, say, 3 new shares for every existing 2 shares, enter 3 here"));
        row.NameBox = NameCombo(box, ("DemerSecurity" + n + "Box").constData());
        row.Select =
            MakeButton(box, ("SelectNew" + n + "Btn").constData(), QStringLiteral("&Select..."));
        row.Edit = MakeButton(box, ("EditNew" + n + "Btn").constData(), QStringLiteral("&Edit..."));
        // The first row carries a label with a shortcut key leading to its quantity; the later
        // rows read on from it with a plain "plus".
        row.Plus = i == 1 ? MakeLabel(box, "LReceive", QStringLiteral("&Receive"), row.Quantity)
                          : Text(box, QStringLiteral("plus"));
        row.SharesIn = Text(box, QStringLiteral("shares in"));
        grid->addWidget(row.Plus, i, 0);
        grid->addWidget(row.Quantity, i, 1);
        grid->addWidget(row.SharesIn, i, 2);
        grid->addWidget(row.NameBox, i, 3);
        grid->addWidget(row.Select, i, 4);
        grid->addWidget(row.Edit, i, 5);
    }
    cashPlus_ = Text(box, QStringLiteral("plus"));
    lPriceCur_ = Text(box, QString(), "LPriceCur");
    newCashEdit_ = MakeNumberEdit(box, "NewCashEdit", 10, 3);
    newCashEdit_->setToolTip(
        QStringLiteral("If you will be given, say, 20p cash for every existing share, enter 20"));
    cashLabel_ = Text(box, QStringLiteral("cash"));
    treatBox_ = MakeList(box, "TreatBox");
    // The order matters: PrepareDialog uses CGTTreatment directly as the index, so 0 is Auto, 1 is
    // Yes and 2 is No.
    treatBox_->addItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
    treatBox_->setToolTip(QStringLiteral("Select Auto and small amounts (under 5% of total value "
                                         "and under \u00a33000) are not treated as sales for CGT"));
    lTreat_ = MakeLabel(box, "LTreat", QStringLiteral("Treat cash as sa&le for CGT"), treatBox_);
    auto* cashRow = new QHBoxLayout;
    cashRow->addWidget(lPriceCur_);
    cashRow->addWidget(newCashEdit_);
    grid->addWidget(cashPlus_, 4, 0);
    grid->addLayout(cashRow, 4, 1);
    grid->addWidget(cashLabel_, 4, 2);
    auto* treatRow = new QHBoxLayout;
    treatRow->addWidget(lTreat_);
    treatRow->addWidget(treatBox_);
    treatRow->addStretch();
    grid->addLayout(treatRow, 4, 3, 1, 3);
}

// Adds the price, the number held, the value and the percentage to the rows begun in
// BuildDetailsBox. Only the price can be typed in; the other columns, the cash line and the totals
// are labels.
void TMergeTakeDlg::BuildTakeoverBox() {
    takeOverBox_ = new QGroupBox(QStringLiteral(" CGT Base Costs "), this);
    takeOverBox_->setObjectName(QStringLiteral("TakeOverBox"));
    QWidget* box = takeOverBox_;
    auto* grid = new QGridLayout(box);
    const char* const headings[] = {"Price at takeover", "Num held", "Value", "Value (%)"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(Text(box, QString::fromLatin1(headings[c])), 0, c + 1, Qt::AlignRight);
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        const QString n = QString::number(i).rightJustified(2, '0');
        // The joined name is a temporary that lives to the end of this statement, long enough for
        // the pointer handed to MakeNumberEdit.
        row.Price = MakeNumberEdit(box, ("TakePrice" + n.toLatin1() + "Edit").constData(), 8, 3);
        row.Price->setToolTip(QStringLiteral("Share price at time of takeover"));
        row.Label = i == 1 ? MakeLabel(box, "LNew01", QStringLiteral("&New security 1"), row.Price)
                           : Text(box, QStringLiteral("New security %1").arg(i));
        row.Label->setObjectName("LNew" + n);
        row.Held = Figure(box, "NumHeld" + n);
        row.Value = Figure(box, "Value" + n);
        row.Percent = Figure(box, "Percent" + n);
        grid->addWidget(row.Label, i, 0);
        grid->addWidget(row.Price, i, 1);
        grid->addWidget(row.Held, i, 2);
        grid->addWidget(row.Value, i, 3);
        grid->addWidget(row.Percent, i, 4);
    }
    cashRowLabel_ = Text(box, QStringLiteral("Cash"), "LCash");
    cashPrice_ = Figure(box, QStringLiteral("CashPrice"));
    cashHeld_ = Figure(box, QStringLiteral("CashNumHeld"));
    cashValue_ = Figure(box, QStringLiteral("CashValue"));
    cashPercent_ = Figure(box, QStringLiteral("CashPercent"));
    grid->addWidget(cashRowLabel_, 4, 0);
    grid->addWidget(cashPrice_, 4, 1);
    grid->addWidget(cashHeld_, 4, 2);
    grid->addWidget(cashValue_, 4, 3);
    grid->addWidget(cashPercent_, 4, 4);
    totalHeld_ = Figure(box, QStringLiteral("TotalNumHeld"));
    totalValue_ = Figure(box, QStringLiteral("TotalValue"));
    totalPercent_ = Figure(box, QStringLiteral("TotalPercent"));
    grid->addWidget(totalHeld_, 5, 2);
    grid->addWidget(totalValue_, 5, 3);
    grid->addWidget(totalPercent_, 5, 4);
    auto* panel = new QWidget(box);
    panel->setObjectName(QStringLiteral("PricePerSharePanel"));
    // A plain QWidget does not paint its palette's window colour unless it is told to fill its
    // background; without this the cream would not appear.
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    panel->setPalette(cream);
    totalPricePerShare_ = Figure(panel, QStringLiteral("TotalPricePerShare"));
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->addWidget(Text(panel, QStringLiteral("Total price per share")));
    panelRow->addWidget(totalPricePerShare_);
    grid->addWidget(panel, 6, 0, 1, 3);
}

// Two rows share the layout: r = 0 is the original security and r = 1 the demerged one, and the
// demergeHeld_, demergePrice_ and demergeCost_ arrays use the same index. The total beneath has a
// figure in the cost column only.
void TMergeTakeDlg::BuildDemergeBox() {
    demergeBox_ = new QGroupBox(QStringLiteral(" CGT Base Costs "), this);
    demergeBox_->setObjectName(QStringLiteral("DemergeBox"));
    QWidget* box = demergeBox_;
    auto* grid = new QGridLayout(box);
    const char* const headings[] = {"Proportion", "Num held", "New cost price", "New cost"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(Text(box, QString::fromLatin1(headings[c])), 0, c + 1, Qt::AlignRight);
    oldFactorEdit_ = MakeNumberEdit(box, "OldFactorEdit", 1, 9);
    // The factors are fractions of the original cost and not percentages, hence the limit of 1.
    // Factors of 0.8 and 0.2, for example, leave four fifths of the cost with the original
    // security and move one fifth to the demerged one.
    oldFactorEdit_->SetMaxValue(1);
    oldFactorEdit_->setToolTip(QStringLiteral(
        "Proportion of cost of original shareholding remaining invested in the original company"));
    newFactorEdit_ = MakeNumberEdit(box, "NewFactorEdit", 1, 9);
    newFactorEdit_->SetMaxValue(1);
    newFactorEdit_->setToolTip(QStringLiteral(
        "Proportion of cost of original shareholding transferred to the demerged company"));
    lOriginal_ = Text(box, QStringLiteral("Original security"), "LOriginal");
    lDemerged_ = Text(box, QStringLiteral("Demerged security"), "LDemerged");
    const QString rowNames[] = {QStringLiteral("Old"), QStringLiteral("New")};
    for (int r = 0; r < 2; ++r) {
        demergeHeld_[static_cast<size_t>(r)] = Figure(box, rowNames[r] + "NumHeld");
        demergePrice_[static_cast<size_t>(r)] = Figure(box, rowNames[r] + "CostPrice");
        demergeCost_[static_cast<size_t>(r)] = Figure(box, rowNames[r] + "Cost");
        grid->addWidget(r == 0 ? lOriginal_ : lDemerged_, r + 1, 0);
        grid->addWidget(r == 0 ? oldFactorEdit_ : newFactorEdit_, r + 1, 1);
        grid->addWidget(demergeHeld_[static_cast<size_t>(r)], r + 1, 2);
        grid->addWidget(demergePrice_[static_cast<size_t>(r)], r + 1, 3);
        grid->addWidget(demergeCost_[static_cast<size_t>(r)], r + 1, 4);
    }
    demergeTotal_ = Figure(box, QStringLiteral("TotalCost"));
    grid->addWidget(demergeTotal_, 3, 4);
}

void TMergeTakeDlg::BuildBankBox() {
    bankBox_ = new QGroupBox(QStringLiteral(" Bank account "), this);
    bankBox_->setObjectName(QStringLiteral("BankAccountBox"));
    QWidget* box = bankBox_;
    transBank_ = MakeList(box, "TransBank");
    transBank_->setMinimumContentsLength(20);
    // The account chosen here receives the cash part of a takeover; Arrange hides the whole box
    // for a demerger.
    transBank_->setToolTip(QStringLiteral("Credit bank account with cash proceeds"));
    selectBankItem_ = new QToolButton(box);
    selectBankItem_->setObjectName(QStringLiteral("SelectBankItem"));
    selectBankItem_->setText(QStringLiteral("Bank"));
    lBankPath_ = Text(box, QString(), "LBankPath");
    lBankPath_->setToolTip(QStringLiteral("Normal Bank files path"));
    bankDate_ = MakeDateRow(box, "BankDateEdit", "BankDateUpDown", "BankCalendarItem", 1920);
    bankDate_.Field->setToolTip(QStringLiteral("Date transaction is recorded in bank account"));
    lBankDate_ = MakeLabel(box, "LBankDate", QStringLiteral("E&ntry date"), bankDate_.Field);
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LBank", QStringLiteral("Credi&t"), transBank_), 0, 0);
    grid->addWidget(transBank_, 0, 1);
    grid->addWidget(selectBankItem_, 0, 2);
    grid->addWidget(lBankPath_, 1, 1, 1, 2);
    grid->addWidget(lBankDate_, 2, 0);
    grid->addLayout(bankDate_.Layout, 2, 1, 1, 2);
}

// The lambdas capture i by value, so the copy made in one pass keeps its own index after the loop
// has ended.
void TMergeTakeDlg::ConnectHandlers() {
    connect(okBtn_, &QPushButton::clicked, this, &TMergeTakeDlg::OKBtnClick);
    for (int i = 0; i <= 3; ++i) {
        QComboBox* box = NameBox(i);
        // editTextChanged is also sent when code changes the text, which is why PrepareDialog
        // blocks the box's signals while it fills it.
        connect(box, &QComboBox::editTextChanged, this, [this, i] { NameBoxChange(i); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, i] { NameBoxExit(i); });
        // A choice from the list does not finish the editing until the focus leaves the box, so
        // the exit step is run here as well and the chosen name is dealt with at once.
        connect(box, &QComboBox::activated, this, [this, i] {
            NameBoxChange(i);
            NameBoxExit(i);
        });
        // textEdited comes from typing alone. Once the user types, a code picked together with an
        // earlier name no longer belongs to the text, so it is dropped; a name set by code leaves
        // it in place.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, i] { PickedCode[static_cast<size_t>(i)].clear(); });
        QPushButton* select = i == 0 ? selectNameBtn_ : rows_[static_cast<size_t>(i)].Select;
        QPushButton* edit = i == 0 ? editSecurityBtn_ : rows_[static_cast<size_t>(i)].Edit;
        connect(select, &QPushButton::clicked, this, [this, i] { SelectNameClick(i); });
        connect(edit, &QPushButton::clicked, this, [this, i] { EditNameClick(i); });
    }
    // The first argument follows the Ratios slots that PrepareDialog loads the fields from: 0 for
    // the old shares, 1 to 3 for the new shares, 5 to 7 for the takeover prices, and
    // RatioCashPerShare for the cash.
    connect(oldShareEdit_, &TNumberEdit::OnExit, this, [this] { QuantityExit(0, oldShareEdit_); });
    for (int i = 1; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        // The reference capture is bound to an element of rows_, a member of the dialog, and not
        // to something local to the loop, so it stays valid as long as the connection does.
        connect(row.Quantity, &TNumberEdit::OnExit, this,
                [this, i, &row] { QuantityExit(i, row.Quantity); });
        connect(row.Price, &TNumberEdit::OnExit, this,
                [this, i, &row] { QuantityExit(4 + i, row.Price); });
    }
    connect(newCashEdit_, &TNumberEdit::OnExit, this,
            [this] { QuantityExit(RatioCashPerShare, newCashEdit_); });
    connect(oldFactorEdit_, &TNumberEdit::OnExit, this, &TMergeTakeDlg::OldFactorEditExit);
    connect(newFactorEdit_, &TNumberEdit::OnExit, this, &TMergeTakeDlg::NewFactorEditExit);
    connect(treatBox_, &QComboBox::activated, this, &TMergeTakeDlg::TreatBoxChange);
    connect(refEdit_, &QLineEdit::editingFinished, this, &TMergeTakeDlg::RefEditExit);
    connect(dateEdit_, &TDateEdit::OnExit, this, &TMergeTakeDlg::DateEditExit);
    connect(dateUpDown_, &TUpDownEdit2::Stepped, this, &TMergeTakeDlg::DateUpDownClick);
    connect(calendarItem_, &QToolButton::clicked, this, &TMergeTakeDlg::CalendarItemClick);
    connect(bankDate_.Field, &TDateEdit::OnExit, this, &TMergeTakeDlg::BankDateEditExit);
    connect(bankDate_.UpDown, &TUpDownEdit2::Stepped, this, &TMergeTakeDlg::BankDateUpDownClick);
    connect(bankDate_.Calendar, &QToolButton::clicked, this, &TMergeTakeDlg::BankCalendarItemClick);
    connect(transBank_, &QComboBox::activated, this, &TMergeTakeDlg::TransBankChange);
    connect(selectBankItem_, &QToolButton::clicked, this, &TMergeTakeDlg::SelectBankItemClick);
}

// Takes 0 to 3 without checking. Index 0 has to be singled out because the existing security's box
// is a member of its own and not part of rows_.
QComboBox* TMergeTakeDlg::NameBox(int i) const {
    return i == 0 ? transSecurityBox_ : rows_[static_cast<size_t>(i)].NameBox;
}

// Index 0 has a record of its own; 1 to 3 use the same position in NewSecurities. The reference
// gives access to the record held in Records and not to a copy.
TSecurityRec& TMergeTakeDlg::SecurityOf(int i) {
    return i == 0 ? Records.OldSecurity : Records.NewSecurities[static_cast<size_t>(i)];
}

// Returns the portfolio number by reference, so that assigning to the result changes the
// transaction record itself. PrepareDialog treats a number of 0 or less as no security and leaves
// the name blank.
int& TMergeTakeDlg::NumberOf(int i) {
    return i == 0 ? Records.WorkRec.SecurityNo : Records.WorkRec.Successors[static_cast<size_t>(i)];
}

// ---- Preparing and showing ----

void TMergeTakeDlg::PrepareDialog() {
    // Made at the first preparation and kept as a child of this dialog, which deletes it with its
    // other children.
    if (SecurityDialog == nullptr) SecurityDialog = new TSecurityDlg(this);
    JustAssociated = true;
    PickedCode = {};
    TPortfolio& p = CurrentPortfolio;
    // The choices are rebuilt ahead of the loop, since all four boxes take their lists from them.
    p.BuildChoiceList(5);
    const bool full = p.Securities->Count >= MaxSecurities;
    for (int i = 0; i <= 3; ++i) {
        QComboBox* box = NameBox(i);
        // Clearing the box and setting its text would otherwise send editTextChanged and run
        // NameBoxChange while the lists are half filled and Records has not been prepared.
        box->blockSignals(true);
        box->clear();
        for (const std::string& name : p.Choices)
            box->addItem(ToQString(name));
        const int n = NumberOf(i);
        // Qt selects the first item added to an empty combo box. Dropping that selection before
        // the text is set keeps the first security in the list from appearing as the choice.
        box->setCurrentIndex(-1);
        box->setEditText(n > 0 ? ToQString(std::string(p.SecurityName(n))) : QString());
        // A full portfolio takes no new name: the boxes only choose.
        box->lineEdit()->setReadOnly(full);
        box->blockSignals(false);
    }
    // Must stay ahead of the steps below, which take the price divisor, the treatment, the bank
    // file, the dates and the ratios from Records.
    Records.Prepare();
    PriceDivisor = Records.OldSecurity.PriceDivisor;
    // A stored value outside the list goes to the nearest entry: 5 shows as No and -1 as Auto.
    treatBox_->setCurrentIndex(std::clamp(Records.WorkRec.CGTTreatment, 0, 2));
    FillBankList();
    BankAccount.ReadEntryDateRule(Records.WorkRec.BankFile.Str(), BankDelay, CountWeekends);
    // Settles which controls are visible for this kind of transaction before the rows are enabled
    // and the values loaded.
    Arrange();
    EnableRows();
    ApplyPriceDivisor(PriceDivisor);
    dateEdit_->SetDateNow(Records.WorkRec.DateText.Str());
    refEdit_->setText(ToQString(Records.WorkRec.Reference.Str()));
    bankDate_.Field->SetDateNow(Records.WorkRec.BankDateText.Str());
    // Slots 0 to 3 hold the share quantities, 4 + i the price of new security i, and 9 and 10 the
    // two demerger factors. The price of the second new security is therefore in slot 6.
    const auto& r = Records.WorkRec.Ratios;
    oldShareEdit_->SetAmount(r[0]);
    for (int i = 1; i <= 3; ++i) {
        rows_[static_cast<size_t>(i)].Quantity->SetAmount(r[static_cast<size_t>(i)]);
        rows_[static_cast<size_t>(i)].Price->SetAmount(r[static_cast<size_t>(4 + i)]);
    }
    newCashEdit_->SetAmount(r[RatioCashPerShare]);
    oldFactorEdit_->SetAmount(r[9]);
    newFactorEdit_->SetAmount(r[10]);
    // Comes after the last field is loaded, so that the figures are worked out with the complete
    // set of amounts in place.
    RefreshFigures();
    ShowHolding();
    ShowNames();
    // Set last, as the sign to FormShow that the fields hold this transaction.
    Prepared = true;
}

// Shows the controls of one kind and hides those of the other. A takeover offers three new
// securities, cash and a bank account; a demerger has one new security, which is why the loop
// begins at row 2 and row 1 is left visible for both.
void TMergeTakeDlg::Arrange() {
    const bool takeover = IsTakeover();
    for (int i = 2; i <= 3; ++i) {
        TNewRow& row = rows_[static_cast<size_t>(i)];
        for (QWidget* w : std::initializer_list<QWidget*>{row.Plus, row.Quantity, row.SharesIn,
                                                          row.NameBox, row.Select, row.Edit})
            w->setVisible(takeover);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cashPlus_, lPriceCur_, newCashEdit_,
                                                      cashLabel_, lTreat_, treatBox_})
        w->setVisible(takeover);
    takeOverBox_->setVisible(takeover);
    bankBox_->setVisible(takeover);
    demergeBox_->setVisible(!takeover);
    // The entry date follows a program setting and not the kind of transaction. These controls sit
    // inside the bank box, so in a demerger they stay hidden with it whatever the setting.
    for (QWidget* w : std::initializer_list<QWidget*>{lBankDate_, bankDate_.Field, bankDate_.UpDown,
                                                      bankDate_.Calendar})
        w->setVisible(MiscOper.ShowBankDate);
}

void TMergeTakeDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
}

// New securities and cash add rows while the dialog is open; grown, it must still fit the work
// area, or its buttons could fall below the screen.
void TMergeTakeDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes that come before the dialog is on screen are passed over; FormShow centres it when
    // it appears.
    if (isVisible()) KeepOnWorkArea(*this);
}

// Finishes what PrepareDialog began, for the current Mode. Without a preparation since the last
// show, it centres the dialog and leaves the rest untouched.
void TMergeTakeDlg::FormShow() {
    CentreDialog(*this);
    if (!Prepared) return;
    // At the limit, the hint explains why the Select buttons are disabled; PrepareDialog has
    // already made the name boxes read-only for the same reason.
    const bool full = CurrentPortfolio.Securities->Count >= MaxSecurities;
    const QString hint = full ? QStringLiteral("Security name; select from list (NB: file full; "
                                               "cannot add a name)")
                              : NameHint;
    transSecurityBox_->setToolTip(hint);
    editSecurityBtn_->setToolTip(
        QStringLiteral("Edit security name details (ie. type, sectors, price in \u00a3/p)"));
    // These flags belong to one showing, so they are cleared here and nothing carries over from
    // the previous transaction.
    OldIsNew = false;
    NewIsNew = {};
    selectNameBtn_->setEnabled(!full);
    for (int i = 1; i <= 3; ++i)
        rows_[static_cast<size_t>(i)].Select->setEnabled(!full);
    editSecurityBtn_->setEnabled(Mode == 1);
    // In Mode 2 the transaction is shown for deletion: the entry boxes are locked, while the
    // buttons outside them still work and OK reads Delete.
    for (QWidget* box : std::initializer_list<QWidget*>{transactionBox_, detailsBox_, takeOverBox_,
                                                        demergeBox_, bankBox_})
        box->setEnabled(Mode != 2);
    okBtn_->setText(Mode == 2 ? QStringLiteral("Delete") : QStringLiteral("OK"));
    const int mode =
        ShowModeTitle(IsTakeover() ? QStringLiteral(" takeover") : QStringLiteral(" demerger"));
    // The help topic is a base number for the kind plus the mode returned with the title, so mode
    // 1 gives 3522 for a takeover and 3512 for a demerger.
    helpContext_ = (IsTakeover() ? 3521 : 3511) + mode;
    if (mode != 0) RefreshFigures();
    okBtn_->setFocus();
    // Used up here, so the next show needs a new call to PrepareDialog.
    Prepared = false;
}

// Collects a date from the calendar when the dialog becomes active. CalendarTarget tells which
// field is waiting: "Bank" means the bank entry date, other text the transaction date, and empty
// means that nothing is due.
void TMergeTakeDlg::FormActivate() {
    if (Calendar == nullptr || CalendarTarget.empty()) return;
    TDateEdit* field = CalendarTarget == "Bank" ? bankDate_.Field : dateEdit_;
    // Cleared before the date is taken, so that a further activation during the transfer finds
    // nothing waiting and does not take the date twice.
    CalendarTarget.clear();
    Calendar->TakeDateInto(*field);
}

void TMergeTakeDlg::HelpBtnClick() {
    // The topic is the one FormShow worked out from the kind of transaction and the mode.
    ShowHelpTopic(helpContext_);
}
