/*
 * Builds the dividend form, fills it from the Dividend and Links records, shows the groups that
 * suit the kind of dividend and checks the entries on OK. The caller sets Mode and the records and
 * calls SetupDialog, which fills the lists and amounts; FormShow then sets the equalisation tick
 * and the focus, and locks the groups for a deletion. While the form is open the exit handlers
 * write what is entered into Dividend and Links, so OK works mainly from the records. The gross
 * amounts live in the dialog alone, because the record holds only net and tax.
 */
#include "DividendDialog.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Calendar.h"
#include "DateTimeEdits.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"

TDividendDlg& DividendDlg() {
    // The main form owns the dialog and may delete it. QPointer turns null when that happens, so a
    // later call makes a new dialog instead of returning a dangling reference.
    static QPointer<TDividendDlg> dialog;
    if (dialog.isNull()) dialog = new TDividendDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

// A label, the field and its currency label in one row of a grid.
void AddAmountRow(QGridLayout* grid, int row, QLabel* label, TNumberEdit* edit, QLabel* currency) {
    // Column 0 holds the label, column 1 the currency symbol and column 2 the number. A null
    // currency leaves column 1 empty, so the numbers of a group still line up.
    grid->addWidget(label, row, 0);
    if (currency != nullptr) grid->addWidget(currency, row, 1, Qt::AlignRight);
    grid->addWidget(edit, row, 2, Qt::AlignRight);
}

} // namespace

// The three Build methods must come first: the widget pointers have no value until then, and the
// layout, ConnectHandlers and SetEnterOrder all use them.
TDividendDlg::TDividendDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TDividendDlg"));
    setWindowTitle(QStringLiteral("Dividend"));
    BuildDividendBox();
    BuildAmountBoxes();
    BuildBankAndEqualBoxes();
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TDividendDlg::HelpBtnClick);

    auto* left = new QVBoxLayout;
    left->addWidget(dividendBox_);
    left->addWidget(holdingBox_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(newSharesBox_);
    right->addWidget(detailsBox_);
    right->addWidget(foreignBox_);
    right->addWidget(bankBox_);
    right->addWidget(showEqualBox_);
    right->addWidget(equalLine_);
    right->addWidget(equalBox_);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Layout);
    // The dialog's height fits the lowest group shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHandlers();
    SetEnterOrder();
    HoldsDocumentText(refEdit_);
}

TDividendDlg::~TDividendDlg() {
    // Runs while the dialog is still whole. The fields are children that the base class deletes
    // afterwards, when the handlers of this class can no longer be called.
    DisconnectFields(this);
}

void TDividendDlg::BuildDividendBox() {
    dividendBox_ = new QGroupBox(QStringLiteral(" Dividend "), this);
    dividendBox_->setObjectName(QStringLiteral("DividendBox"));
    QWidget* box = dividendBox_;
    diviType_ = MakeList(box, "DiviType");
    diviSecurityName_ = MakeList(box, "DiviSecurityName");
    diviSecurityName_->setMaxVisibleItems(16);
    diviSecurityName_->setMinimumContentsLength(24);
    const TDateRow date = MakeDateRow(box, "DateEdit", "DateUpDown", "CalendarItem", 1950);
    dateEdit_ = date.Field;
    dateUpDown_ = date.UpDown;
    calendarItem_ = date.Calendar;
    refEdit_ = new QLineEdit(box);
    refEdit_->setObjectName(QStringLiteral("RefEdit"));
    // RefEditExit cuts the stored reference to the same 16, so a change of one limit needs the
    // other changed too.
    refEdit_->setMaxLength(16);
    auto* grid = new QGridLayout(box);
    // A label takes its field as an argument, so the field has to be made before its label.
    grid->addWidget(MakeLabel(box, "LDiviType", QStringLiteral("T&ype"), diviType_), 0, 0);
    grid->addWidget(diviType_, 0, 1);
    grid->addWidget(
        MakeLabel(box, "LSecurity", QStringLiteral("Security &name"), diviSecurityName_), 1, 0);
    grid->addWidget(diviSecurityName_, 1, 1);
    grid->addWidget(MakeLabel(box, "LDate", QStringLiteral("&Date paid"), dateEdit_), 2, 0);
    grid->addLayout(date.Layout, 2, 1);
    grid->addWidget(MakeLabel(box, "LRef", QStringLiteral("&Reference"), refEdit_), 3, 0);
    grid->addWidget(refEdit_, 3, 1);

    holdingBox_ = new QGroupBox(QStringLiteral(" Current holding "), this);
    holdingBox_->setObjectName(QStringLiteral("HoldingBox"));
    numHeldEdit_ = MakeNumberEdit(holdingBox_, "NumHeldEdit", 12, 3);
    numHeldEdit_->setToolTip(QStringLiteral("Number of shares held (for reference only)"));
    lNumHeld_ = MakeLabel(holdingBox_, "LNumHeld", QStringLiteral("Nu&mber held"), numHeldEdit_);
    auto* holding = new QGridLayout(holdingBox_);
    holding->addWidget(lNumHeld_, 0, 0);
    holding->addWidget(numHeldEdit_, 0, 1, Qt::AlignRight);
    holding->addWidget(new QLabel(QStringLiteral("for reference only"), holdingBox_), 1, 1,
                       Qt::AlignRight);
}

// Makes the groups for new shares, the main amounts and foreign income, whatever the kind of
// dividend. ApplyKindLayout later hides those that do not apply, so the handlers can use the
// fields at any time.
void TDividendDlg::BuildAmountBoxes() {
    newSharesBox_ = new QGroupBox(QStringLiteral(" New shares "), this);
    newSharesBox_->setObjectName(QStringLiteral("NewSharesBox"));
    noRecdEdit_ = MakeNumberEdit(newSharesBox_, "NoRecdEdit", 12, 3);
    priceEachEdit_ = MakeNumberEdit(newSharesBox_, "PriceEachEdit", 10, 2);
    lPriceEachCur_ = MakeLabel(newSharesBox_, "LPriceEachCur", QString());
    auto* shares = new QGridLayout(newSharesBox_);
    AddAmountRow(shares, 0,
                 MakeLabel(newSharesBox_, "LNoRecd", QStringLiteral("No &received"), noRecdEdit_),
                 noRecdEdit_, nullptr);
    AddAmountRow(
        shares, 1,
        MakeLabel(newSharesBox_, "LPriceEach", QStringLiteral("&Price each"), priceEachEdit_),
        priceEachEdit_, lPriceEachCur_);

    detailsBox_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    diviGrossEdit_ = MakeNumberEdit(detailsBox_, "DiviGrossEdit", 10, 2);
    diviTaxEdit_ = MakeNumberEdit(detailsBox_, "DiviTaxEdit", 10, 2);
    diviNetEdit_ = MakeNumberEdit(detailsBox_, "DiviNetEdit", 10, 2);
    // These two labels are kept in members because ApplyKindLayout changes their wording with the
    // kind and SetTaxRate and ApplyKindLayout give them hints.
    lDiviTax_ = MakeLabel(detailsBox_, "LDiviTax", QStringLiteral("Ta&x credit"), diviTaxEdit_);
    lDiviNet_ = MakeLabel(detailsBox_, "LDiviNet", QStringLiteral("N&et dividend"), diviNetEdit_);
    auto* details = new QGridLayout(detailsBox_);
    AddAmountRow(
        details, 0,
        MakeLabel(detailsBox_, "LDiviGross", QStringLiteral("&Gross dividend"), diviGrossEdit_),
        diviGrossEdit_, MakeLabel(detailsBox_, "LGrossCur", QString()));
    // The currency labels start empty and are not kept in members. SetupDialog finds them by their
    // object names to set the symbol, so these names must match the list there.
    AddAmountRow(details, 1, lDiviTax_, diviTaxEdit_, MakeLabel(detailsBox_, "LTaxCur", QString()));
    AddAmountRow(details, 2, lDiviNet_, diviNetEdit_, MakeLabel(detailsBox_, "LNetCur", QString()));

    foreignBox_ = new QGroupBox(QStringLiteral(" Foreign income "), this);
    foreignBox_->setObjectName(QStringLiteral("ForeignBox"));
    foreignGrossEdit_ = MakeNumberEdit(foreignBox_, "ForeignGrossEdit", 10, 2);
    foreignTaxEdit_ = MakeNumberEdit(foreignBox_, "ForeignTaxEdit", 10, 2);
    foreignNetEdit_ = MakeNumberEdit(foreignBox_, "ForeignNetEdit", 10, 2);
    lForeignTax_ =
        MakeLabel(foreignBox_, "LForeignTax", QStringLiteral("N&otional tax"), foreignTaxEdit_);
    auto* foreign = new QGridLayout(foreignBox_);
    AddAmountRow(foreign, 0,
                 MakeLabel(foreignBox_, "LForeignGross", QStringLiteral("G&ross dividend"),
                           foreignGrossEdit_),
                 foreignGrossEdit_, MakeLabel(foreignBox_, "LForeignGrossCur", QString()));
    AddAmountRow(foreign, 1, lForeignTax_, foreignTaxEdit_,
                 MakeLabel(foreignBox_, "LForeignTaxCur", QString()));
    AddAmountRow(
        foreign, 2,
        MakeLabel(foreignBox_, "LForeignNet", QStringLiteral("Net d&ividend"), foreignNetEdit_),
        foreignNetEdit_, MakeLabel(foreignBox_, "LForeignNetCur", QString()));
}

void TDividendDlg::BuildBankAndEqualBoxes() {
    bankBox_ = new QGroupBox(QStringLiteral(" Bank account "), this);
    bankBox_->setObjectName(QStringLiteral("BankBox"));
    lBankPath_ = new QLabel(bankBox_);
    lBankPath_->setObjectName(QStringLiteral("LBankPath"));
    diviBank_ = MakeList(bankBox_, "DiviBank");
    diviBank_->setMinimumContentsLength(20);
    selectBankItem_ = new QToolButton(bankBox_);
    selectBankItem_->setObjectName(QStringLiteral("SelectBankItem"));
    auto* bank = new QGridLayout(bankBox_);
    // The folder path spans columns 1 and 2, above both the list and its button.
    bank->addWidget(lBankPath_, 0, 1, 1, 2);
    bank->addWidget(MakeLabel(bankBox_, "LBank", QStringLiteral("Credi&t"), diviBank_), 1, 0);
    bank->addWidget(diviBank_, 1, 1);
    bank->addWidget(selectBankItem_, 1, 2);

    showEqualBox_ = new QCheckBox(QStringLiteral("E&qualisation"), this);
    showEqualBox_->setObjectName(QStringLiteral("ShowEqualBox"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("EqualLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    equalLine_ = line;

    equalBox_ = new QGroupBox(QStringLiteral(" Capital repayment "), this);
    equalBox_->setObjectName(QStringLiteral("EqualBox"));
    equalBuyDateBox_ = MakeList(equalBox_, "EqualBuyDateBox");
    equalBuyTimeBox_ = MakeList(equalBox_, "EqualBuyTimeBox");
    equalisationEdit_ = MakeNumberEdit(equalBox_, "EqualisationEdit", 10, 2);
    lEqualBuyTime_ =
        MakeLabel(equalBox_, "LEqualBuyTime", QStringLiteral("Purchase t&ime"), equalBuyTimeBox_);
    auto* equal = new QGridLayout(equalBox_);
    equal->addWidget(
        MakeLabel(equalBox_, "LEqualBuyDate", QStringLiteral("&Purchase date"), equalBuyDateBox_),
        0, 0);
    // The purchase lists go in column 2 to stand under one another with the equalisation amount,
    // which AddAmountRow puts in that column.
    equal->addWidget(equalBuyDateBox_, 0, 2);
    equal->addWidget(lEqualBuyTime_, 1, 0);
    equal->addWidget(equalBuyTimeBox_, 1, 2);
    AddAmountRow(
        equal, 2,
        MakeLabel(equalBox_, "LEqualisation", QStringLiteral("Equali&sation"), equalisationEdit_),
        equalisationEdit_, MakeLabel(equalBox_, "LEqualCur", QString()));
}

void TDividendDlg::ConnectHandlers() {
    // The lists are connected through activated and the tick box through clicked, which Qt sends
    // for the user's actions and not for changes made by code. SetupDialog and FormShow can
    // therefore fill and set them without running these handlers.
    connect(okBtn_, &QPushButton::clicked, this, &TDividendDlg::OKBtnClick);
    // Picking an item counts as both changing and leaving the list: the Change handler stores the
    // choice, then the Exit handler sets EntryOK from it. The order matters, as the Exit handler
    // judges what was just stored.
    connect(diviType_, &QComboBox::activated, this, [this] {
        DiviTypeChange();
        DiviTypeExit();
    });
    connect(diviSecurityName_, &QComboBox::activated, this, [this] {
        DiviSecurityNameChange();
        DiviSecurityNameExit();
    });
    connect(dateEdit_, &TDateEdit::OnExit, this, &TDividendDlg::DateEditExit);
    connect(dateUpDown_, &TUpDownEdit2::Stepped, this, &TDividendDlg::DateUpDownClick);
    connect(calendarItem_, &QToolButton::clicked, this, &TDividendDlg::CalendarItemClick);
    connect(refEdit_, &QLineEdit::editingFinished, this, &TDividendDlg::RefEditExit);
    connect(numHeldEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::NumHeldEditExit);
    connect(diviGrossEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::DiviGrossEditExit);
    connect(diviTaxEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::DiviTaxEditExit);
    connect(diviNetEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::DiviNetEditExit);
    connect(foreignGrossEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::ForeignGrossEditExit);
    connect(foreignTaxEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::ForeignTaxEditExit);
    connect(foreignNetEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::ForeignNetEditExit);
    connect(noRecdEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::NoRecdEditExit);
    connect(priceEachEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::PriceEachEditExit);
    connect(equalBuyDateBox_, &QComboBox::activated, this, &TDividendDlg::EqualBuyDateBoxChange);
    connect(equalBuyTimeBox_, &QComboBox::activated, this, &TDividendDlg::EqualBuyTimeBoxChange);
    connect(equalisationEdit_, &TNumberEdit::OnExit, this, &TDividendDlg::EqualisationEditExit);
    connect(showEqualBox_, &QCheckBox::clicked, this, &TDividendDlg::ShowEqualBoxClick);
    connect(diviBank_, &QComboBox::activated, this, &TDividendDlg::DiviBankExit);
    connect(selectBankItem_, &QToolButton::clicked, this, &TDividendDlg::SelectBankItemClick);
}

// Enter moves on only when the field took its value; to the first control that can take it.
void TDividendDlg::SetEnterOrder() {
    // Reads EntryOK as the exit handler called just before has left it, so each Enter action must
    // run that handler first. The actions hold copies of next and afterHeld, since they run long
    // after this method has returned.
    const auto next = [this](std::initializer_list<QWidget*> controls) {
        if (!EntryOK) return;
        for (QWidget* control : controls)
            if (SetFocusSafe(control)) return;
    };
    // Where the number held leads, by kind.
    const auto afterHeld = [this]() -> QWidget* {
        return Kind() == 'C' ? static_cast<QWidget*>(noRecdEdit_) : diviNetEdit_;
    };
    OnEnter(diviType_, [this, next] {
        DiviTypeChange();
        DiviTypeExit();
        next({diviSecurityName_});
    });
    OnEnter(diviSecurityName_, [this, next] {
        DiviSecurityNameChange();
        DiviSecurityNameExit();
        next({dateEdit_});
    });
    OnEnter(dateEdit_, [this, next, afterHeld] {
        // Dropping the focus makes the field finish its own work on leaving before DateEditExit
        // reads the date from it.
        dateEdit_->clearFocus();
        DateEditExit();
        // afterHeld is asked when Enter is pressed, not when the order is set up, so it follows
        // the kind chosen by then. It is the next stop when the holding field cannot take the
        // focus.
        next({numHeldEdit_, afterHeld()});
    });
    OnEnter(refEdit_, [this, next, afterHeld] {
        RefEditExit();
        next({numHeldEdit_, afterHeld()});
    });
    OnEnter(numHeldEdit_, [this, next, afterHeld] {
        NumHeldEditExit();
        next({afterHeld()});
    });
    OnEnter(noRecdEdit_, [this, next] {
        NoRecdEditExit();
        next({priceEachEdit_});
    });
    OnEnter(priceEachEdit_, [this, next] {
        PriceEachEditExit();
        next({okBtn_});
    });
    OnEnter(diviNetEdit_, [this, next] {
        DiviNetEditExit();
        // The way on from the net amount depends on the kind: 'C' goes to OK, 'A' to the
        // equalisation if it can take the focus, and otherwise to the foreign net, the bank list
        // or OK. The null pointer stands for a foreign field that is not shown, so SetFocusSafe
        // has to answer false for null.
        if (Kind() == 'C')
            next({okBtn_});
        else if (Kind() == 'A')
            next({equalisationEdit_, okBtn_});
        else
            next({ForeignShown() ? static_cast<QWidget*>(foreignNetEdit_) : nullptr, diviBank_,
                  okBtn_});
    });
    OnEnter(foreignNetEdit_, [this, next] {
        ForeignNetEditExit();
        next({diviBank_, okBtn_});
    });
    OnEnter(diviBank_, [this, next] {
        DiviBankExit();
        next({okBtn_});
    });
}

bool TDividendDlg::ForeignShown() const {
    // The layout and the Enter order both ask here, so the focus is not sent to a foreign group
    // that ApplyKindLayout has hidden.
    return MiscPres.ShowFID && Kind() == 'O';
}

// ---- Filling and showing ----

void TDividendDlg::SetupDialog() {
    // The order of the steps below matters: the kind is settled before the layout is applied, and
    // both gross amounts are worked out before ShowAmounts puts them in the fields.
    TPortfolio& p = CurrentPortfolio;
    const TSecurities& s = *p.Securities;
    AssocBanksOnly = true;
    // Without a valid security the divisor falls back to 100, the same value the member starts
    // with. DiviSecurityNameChange replaces it once a security is picked.
    PriceDivisor = s.Valid(Dividend.SecurityNo)
                       ? s.Records[static_cast<size_t>(Dividend.SecurityNo)].PriceDivisor
                       : 100;
    diviSecurityName_->clear();
    p.BuildChoiceList(5);
    for (const std::string& name : p.Choices)
        diviSecurityName_->addItem(ToQString(name));
    // Index -1 shows no choice. With no valid security in the record, OKBtnClick refuses until one
    // is picked.
    diviSecurityName_->setCurrentIndex(
        s.Valid(Dividend.SecurityNo)
            ? diviSecurityName_->findText(ToQString(p.SecurityName(Dividend.SecurityNo).data()),
                                          Qt::MatchExactly)
            : -1);
    diviType_->clear();
    for (const TDividendKind& kind : DividendKinds)
        diviType_->addItem(QString::fromLatin1(kind.Name));
    // A kind for which ValidKind answers '?' becomes 'O', and this changes the record itself, so
    // the layout code and OK see the same letter as the list shows.
    Dividend.Kind = TDividends::ValidKind(Dividend.Kind) == '?' ? 'O' : Dividend.Kind;
    // The positions must match the order of DividendKinds, with 'O' at 0, 'C' at 1 and 'A' at 2,
    // because DiviTypeChange uses the item number as an index into that table.
    diviType_->setCurrentIndex(Kind() == 'A' ? 2 : Kind() == 'C' ? 1 : 0);

    // The equalisation tick still has its state from the last showing at this point. FormShow sets
    // it from the record and applies the layout again.
    ApplyKindLayout();
    FillBankList();
    // Each name must belong to a label made in the Build methods; findChild gives null for an
    // unknown name and the setText call would then crash.
    for (const char* name : {"LGrossCur", "LTaxCur", "LNetCur", "LForeignGrossCur",
                             "LForeignTaxCur", "LForeignNetCur", "LEqualCur"})
        findChild<QLabel*>(QString::fromLatin1(name))->setText(MainSymbol());
    lPriceEachCur_->setText(PriceSymbol(PriceDivisor));
    // Takes the security and date from the record, so it does not depend on the date field, which
    // is filled only below.
    SetTaxRate();

    dateEdit_->SetDateNow(Dividend.DateText.Str());
    refEdit_->setText(ToQString(Dividend.Reference.Str()));
    // Zeros are switched off here and on again in DiviSecurityNameChange, once a valid security
    // supplies a real holding.
    numHeldEdit_->SetShowZeroValue(false);
    numHeldEdit_->SetAmount(Dividend.NumberHeld);
    EnableHolding();

    // The record has no gross amount, so it is the sum of net and tax: a net of 80 with tax of 20
    // gives 100.
    Gross = Dividend.Net + Dividend.TaxCredit;
    ForeignGross = Dividend.FidNet + Dividend.FidTax;
    ShowAmounts();
    FillPurchaseDates();
    equalisationEdit_->SetAmount(Dividend.Equalisation);
    noRecdEdit_->SetAmount(Links.NewShares);
    priceEachEdit_->SetAmount(Links.PriceEach);
}

// Writes all six amounts from the stored figures. AmountEntered relies on this twice: to show the
// two amounts it worked out, and to put the old figures back after a refused entry.
void TDividendDlg::ShowAmounts() {
    diviGrossEdit_->SetAmount(Gross);
    diviTaxEdit_->SetAmount(Dividend.TaxCredit);
    diviNetEdit_->SetAmount(Dividend.Net);
    foreignGrossEdit_->SetAmount(ForeignGross);
    foreignTaxEdit_->SetAmount(Dividend.FidTax);
    foreignNetEdit_->SetAmount(Dividend.FidNet);
}

// Sets the groups, labels and hints that depend on the kind, and must be called whenever the kind
// changes. It ends with ApplyEqualLayout because the equalisation and bank groups depend on the
// kind as well as on the tick.
void TDividendDlg::ApplyKindLayout() {
    const bool scrip = Kind() == 'C';
    const bool ordinary = Kind() == 'O';
    newSharesBox_->setVisible(scrip);
    foreignBox_->setVisible(ForeignShown());
    showEqualBox_->setVisible(!scrip);
    // Both wordings keep the same Alt key, X for the tax and E for the net, so the keys do not
    // move with the kind and cannot clash with the other labels in only one of them.
    lDiviTax_->setText(ordinary ? QStringLiteral("Ta&x credit") : QStringLiteral("Notional ta&x"));
    lDiviNet_->setText(ordinary ? QStringLiteral("N&et dividend")
                                : QStringLiteral("Cash &equivalent"));
    QString hint;
    if (ordinary)
        hint = MiscPres.ShowFID ? QStringLiteral("Dividend less foreign income dividend (less FID)")
                                : QStringLiteral("Net dividend received");
    else
        hint = MiscPres.ShowFID
                   ? QStringLiteral("Nominal dividend less foreign income dividend (less FID)")
                   : QStringLiteral("Nominal net dividend");
    diviNetEdit_->setToolTip(hint);
    lDiviNet_->setToolTip(hint);
    ApplyEqualLayout();
}

void TDividendDlg::ApplyEqualLayout() {
    // The tick alone is not enough: for 'C' its box is hidden but may still be ticked from another
    // kind.
    const bool equal = showEqualBox_->isChecked() && Kind() != 'C';
    equalBox_->setVisible(equal);
    equalLine_->setVisible(equal);
    const bool times = MiscOper.ShowTransactionTime;
    lEqualBuyTime_->setVisible(times);
    equalBuyTimeBox_->setVisible(times);
    // A bank file is wanted for 'O', for 'A' only with equalisation, and not for 'C'. The
    // noPosting test in OKBtnClick follows the same rule and has to be changed together with this
    // one.
    bankBox_->setVisible(equal || Kind() == 'O');
}

// Locks the holding group only when the security's instrument type is known and has ShowNumber 0.
// An unknown security or type leaves it open for entry.
void TDividendDlg::EnableHolding() {
    const TPortfolio& p = CurrentPortfolio;
    bool shows = true;
    if (p.Securities->Valid(Dividend.SecurityNo)) {
        const int type =
            p.Securities->Records[static_cast<size_t>(Dividend.SecurityNo)].SecurityType;
        shows = !p.Instruments->Valid(type) ||
                p.Instruments->Records[static_cast<size_t>(type)].ShowNumber != 0;
    }
    holdingBox_->setEnabled(shows);
}

// Empties the lists whenever the dialog is hidden, so SetupDialog has to fill them before the next
// showing. Clearing them sends no activated signal, so the choices already stored in Dividend
// remain for the caller.
void TDividendDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    diviSecurityName_->clear();
    diviType_->clear();
    diviBank_->clear();
}

// Finishes what SetupDialog began and sets the dialog up for the mode: 2 is a deletion, while 0
// and 1 differ here in title, help topic and first focus.
void TDividendDlg::FormShow() {
    CentreDialog(*this);
    calendarOpen_ = false;
    // The record has no flag for the tick, so an equalisation above zero stands for it. Setting
    // the tick by code sends no clicked signal, hence the call that applies the layout.
    showEqualBox_->setChecked(Dividend.Equalisation > 0);
    ApplyKindLayout();
    // The same dialog serves all modes, so groups locked by an earlier deletion are opened again.
    // EnableHolding comes after the loop, or the loop would undo its lock on the holding group.
    for (QWidget* group :
         std::initializer_list<QWidget*>{dividendBox_, holdingBox_, newSharesBox_, detailsBox_,
                                         foreignBox_, bankBox_, showEqualBox_, equalBox_})
        group->setEnabled(true);
    EnableHolding();
    okBtn_->setText(QStringLiteral("OK"));
    const int mode = ShowModeTitle(QStringLiteral(" dividend"));
    // The help topics follow the mode, so a deletion, mode 2, opens topic 3133.
    helpContext_ = 3131 + mode;
    if (mode == 0) diviType_->setFocus();
    if (mode == 1) okBtn_->setFocus();
    // A deletion shows the record for confirmation only. The groups are locked, while the buttons
    // stay usable because they belong to none of them, and the focus starts on Cancel.
    if (mode == 2) {
        cancelBtn_->setFocus();
        okBtn_->setText(QStringLiteral("&Delete"));
        for (QWidget* group :
             std::initializer_list<QWidget*>{dividendBox_, holdingBox_, newSharesBox_, detailsBox_,
                                             foreignBox_, bankBox_, showEqualBox_, equalBox_})
            group->setEnabled(false);
    }
}

void TDividendDlg::FormActivate() {
    // The dialog can be activated for many reasons; the flag picks out the return from a calendar
    // that CalendarItemClick opened. It is cleared before the date is taken, so one opening
    // supplies one date.
    if (Calendar == nullptr || !calendarOpen_) return;
    calendarOpen_ = false;
    Calendar->TakeDateInto(*dateEdit_);
}

void TDividendDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}

// ---- OK ----

void TDividendDlg::OKBtnClick() {
    // Reads the date once more, so that one still only in the field, such as a date just taken
    // from the calendar, reaches the record before the checks.
    DateEditExit();
    // Pairs each required field with whether it is missing; a refusal leaves the dialog open.
    if (RefuseIncomplete(
            {{diviType_, diviType_->currentIndex() < 0},
             {diviSecurityName_, !CurrentPortfolio.Securities->Valid(Dividend.SecurityNo)},
             {dateEdit_, Dividend.DateText.empty()}}))
        return;
    // Item 0 is "- None -" and -1 is no choice at all, so both mean that no bank file is credited.
    const bool none = diviBank_->currentIndex() <= 0;
    const bool noPosting = Kind() == 'C' || (Kind() == 'A' && !showEqualBox_->isChecked());
    // The file is checked only when it will be used: not for a deletion, nor for a kind that posts
    // nothing to a bank. A refused file brings the focus back to the list and the dialog stays
    // open.
    if (Mode != 2 && !noPosting &&
        !AcceptChosenFile(diviBank_, Dividend.BankFile.Str(), KindBank)) {
        SetFocusSafe(diviBank_);
        return;
    }
    // A dash in the record means no bank file.
    if (noPosting || none) Dividend.BankFile = "-";
    // Taking the tick away only hides the group, so the figures are dropped here and not earlier.
    // A user who unticks and ticks again before OK still finds them.
    if (!showEqualBox_->isChecked()) {
        Dividend.Equalisation = 0;
        Dividend.PurchaseDateText = "";
        Dividend.PurchaseDateValue = 0;
    }
    // Comes after the bank file is settled, because OfferAssociation passes on Dividend.BankFile,
    // which by now may have become a dash.
    if (Mode != 2) OfferAssociation();
    accept();
}

void TDividendDlg::OfferAssociation() {
    OfferBankAssociation(Dividend.BankFile.Str());
}
