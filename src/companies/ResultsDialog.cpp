/*
 * Shows one results record in three groups of fields and writes the user's changes back into
 * Record. LoadRecord must run before each showing; it fills the controls while loading_ keeps the
 * list signals from writing back. After that each field stores its value as it changes or is left.
 * The profit figures take a longer way: FigureExit changes figures_ through the chain, stores the
 * outcome in Record and shows all of them again. OKBtnClick requires a type, a company and a date,
 * and gathers the other fields once more before accepting.
 */
#include "ResultsDialog.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyNameList.h"
#include "DialogParts.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "MessageBox.h"
#include "NumberEdits.h"

// The QPointer turns null when the dialog is deleted, for example along with its parent window, so
// the next call makes a new one instead of returning a dangling reference.
TResultsDlg& ResultsDlg() {
    static QPointer<TResultsDlg> dialog;
    if (dialog.isNull()) dialog = new TResultsDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

// The order is the index order of figures_ and figureEdits_, so an entry cannot be moved on its
// own. Even places hold the tops and results (sales 0, gross 2, up to net 8), odd places the
// deductions between them; ConnectFields counts on this.
const struct {
    const char* Name;
    const char* Caption;
} FigureFields[ProfitFigureCount] = {{"SalesEdit", "&Sales"},
                                     {"CostSalesEdit", "C&ost of sales"},
                                     {"GrossEdit", "&Gross profit"},
                                     {"OverheadsEdit", "Over&heads"},
                                     {"OperProfEdit", "O&perating profit"},
                                     {"InterestEdit", "&Interest"},
                                     {"PreTaxEdit", "Profit &before tax"},
                                     {"TaxEdit", "Ta&x"},
                                     {"NetEdit", "Ne&t profit"}};

void ReportAmountTooLarge() {
    ShowTaskMessage("Amount Too Large",
                    "The amount is too large.\r\rEvery profit and loss figure, typed or worked out "
                    "from the others, must lie between -2,147,483,648 and 2,147,483,647.\r\r"
                    "Enter the amounts in thousands or millions instead.",
                    false, mbOK, mtWarning);
}

// Minus is allowed because a result can be a loss. An edit made without decimals accepts whole
// numbers only, which suits the profit figures; the per-share amounts ask for two decimals.
TNumberEdit* MakeAmountEdit(QWidget* parent, const char* name, int digits, int decimals) {
    TNumberEdit* edit = MakeNumberEdit(parent, name, digits, decimals);
    edit->SetIntegerOnly(decimals == 0);
    edit->SetMinusOK(true);
    edit->SetShowZeroValue(false);
    return edit;
}

} // namespace

TResultsDlg::TResultsDlg(QWidget* parent) : TDatedEntryDialog(parent) {
    setObjectName(QStringLiteral("TResultsDlg"));
    setWindowTitle(QStringLiteral("Results"));
    // The controls must exist before ConnectFields uses their pointers.
    BuildLayout();
    ConnectFields();
}

TResultsDlg::~TResultsDlg() {
    // The child controls are destroyed later, by the base classes, when this class's own members
    // are already gone. A field signal arriving then would reach a half-destroyed dialog.
    DisconnectFields(this);
}

void TResultsDlg::BuildLayout() {
    resultsBox_ = new QGroupBox(QStringLiteral("Results"), this);
    resultsBox_->setObjectName(QStringLiteral("ResultsBox"));
    typeBox_ = MakeList(resultsBox_, "TypeBox");
    typeBox_->setToolTip(QStringLiteral("Final or interim results"));
    companyBox_ = MakeList(resultsBox_, "CompanyBox");
    companyBox_->setToolTip(QStringLiteral("Select company name"));
    companyBox_->setMaxVisibleItems(16);
    const TDateRow date =
        MakeEntryDateRow(resultsBox_, QStringLiteral("Date results were published"));
    auto* grid = new QGridLayout(resultsBox_);
    grid->addWidget(MakeLabel(resultsBox_, "LType", QStringLiteral("T&ype"), typeBox_), 0, 0);
    grid->addWidget(typeBox_, 0, 1);
    grid->addWidget(MakeLabel(resultsBox_, "LCompany", QStringLiteral("&Company"), companyBox_), 1,
                    0);
    grid->addWidget(companyBox_, 1, 1);
    grid->addWidget(MakeLabel(resultsBox_, "LDate", QStringLiteral("&Date"), dateEdit_), 2, 0);
    grid->addLayout(date.Layout, 2, 1);

    profitBox_ = new QGroupBox(QStringLiteral("Profit and Loss"), this);
    profitBox_->setObjectName(QStringLiteral("ProfitBox"));
    auto* figures = new QGridLayout(profitBox_);
    for (int f = 0; f < ProfitFigureCount; ++f) {
        TNumberEdit* edit = MakeAmountEdit(profitBox_, FigureFields[f].Name, 11, 0);
        edit->setToolTip(QStringLiteral("Enter as actual amounts or in thousands, millions, etc"));
        figureEdits_[static_cast<size_t>(f)] = edit;
        figures->addWidget(
            MakeLabel(profitBox_, "", QString::fromLatin1(FigureFields[f].Caption), edit), f, 0);
        figures->addWidget(edit, f, 1);
    }

    earningsBox_ = new QGroupBox(QStringLiteral("Earnings"), this);
    earningsBox_->setObjectName(QStringLiteral("EarningsBox"));
    earningsEdit_ = MakeAmountEdit(earningsBox_, "EarningsEdit", 10, 2);
    dividendEdit_ = MakeAmountEdit(earningsBox_, "DividendEdit", 10, 2);
    auto* perShare = new QGridLayout(earningsBox_);
    perShare->addWidget(
        MakeLabel(earningsBox_, "LEarnings", QStringLiteral("Ea&rnings/share"), earningsEdit_), 0,
        0);
    perShare->addWidget(earningsEdit_, 0, 1);
    perShare->addWidget(
        MakeLabel(earningsBox_, "LDividend", QStringLiteral("Di&vidend/share"), dividendEdit_), 1,
        0);
    perShare->addWidget(dividendEdit_, 1, 1);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(okBtn_, &QPushButton::clicked, this, &TResultsDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("HelpContext").toInt()); });
    auto* left = new QVBoxLayout;
    left->addWidget(resultsBox_);
    left->addWidget(earningsBox_);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(profitBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TResultsDlg::ConnectFields() {
    // currentIndexChanged also fires when the program fills or sets a list, not just on the user's
    // choice; the two handlers therefore test loading_.
    connect(typeBox_, &QComboBox::currentIndexChanged, this, &TResultsDlg::TypeBoxExit);
    connect(companyBox_, &QComboBox::currentIndexChanged, this, &TResultsDlg::CompanyBoxChange);
    for (TNumberEdit* edit : {earningsEdit_, dividendEdit_})
        connect(edit, &TNumberEdit::OnExit, this, &TResultsDlg::PerShareExit);
    // f is captured by value, so each edit reports its own index after the loop has ended.
    for (int f = 0; f < ProfitFigureCount; ++f)
        connect(figureEdits_[static_cast<size_t>(f)], &TNumberEdit::OnExit, this,
                [this, f] { FigureExit(f); });
    // Enter moves along the lines: a top or deduction to the line's result, the net profit to
    // OK; the date to the per-share figures and on round to the sales.
    const auto edit = [this](int f) { return figureEdits_[static_cast<size_t>(f)]; };
    // Sales (0) goes to gross profit (2), and cost of sales (1) also to gross profit (2). The loop
    // stops at tax (7), which leads to net profit (8); net profit has no figure after it and is
    // linked separately.
    for (int f = 0; f + 1 < ProfitFigureCount; ++f)
        edit(f)->SetFocusNext(edit(f % 2 == 0 ? f + 2 : f + 1)->InnerEdit());
    edit(FigNetProfit)->SetFocusNext(okBtn_);
    dateEdit_->SetFocusNext(earningsEdit_->InnerEdit());
    earningsEdit_->SetFocusNext(dividendEdit_->InnerEdit());
    dividendEdit_->SetFocusNext(edit(FigSales)->InnerEdit());
    OnEnter(typeBox_, [this] { SetFocusSafe(companyBox_); });
    OnEnter(companyBox_, [this] {
        // Enter stays on the company list until a company is chosen.
        if (companyBox_->currentIndex() >= 0) SetFocusSafe(dateEdit_);
    });
}

// ---- Loading and showing ----

void TResultsDlg::LoadRecord() {
    // Filling the lists moves their current index. Without the flag the handlers would overwrite
    // Record's type and company with passing values before they have been shown.
    loading_ = true;
    FillCompanyNames(companyBox_, Record.Company);
    // ChoiceList is a shared list that is built on request, so it has to be copied into the box
    // straight after this call.
    Companies.BuildChoiceList(5);
    FillList(typeBox_, Companies.ChoiceList);
    typeBox_->setCurrentIndex(Record.Kind == 'I' ? 1 : 0);
    dateEdit_->SetDateNow(Record.Date);
    dateUpDown_->setToolTip(
        QStringLiteral("Click to enter today's date (if blank) or change date day by day"));
    earningsEdit_->SetAmount(Record.Earnings);
    dividendEdit_->SetAmount(Record.Dividend);
    // figures_ has to be replaced before ShowFigures, and together with the edits: FigureExit
    // compares the two to tell whether the user changed anything.
    figures_ = ProfitFiguresOf(Record);
    ShowFigures();
    loading_ = false;
}

void TResultsDlg::ShowFigures() {
    for (int f = 0; f < ProfitFigureCount; ++f)
        figureEdits_[static_cast<size_t>(f)]->SetIntAmount(figures_[static_cast<size_t>(f)]);
}

void TResultsDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    // Mode 2 is deletion: the groups are disabled so the record can only be looked at. The one
    // dialog serves every mode, so the enabled state and the OK caption are set both ways each
    // time; otherwise a deletion would leave its mark on the next showing.
    const int mode = ShowModeTitle(QStringLiteral(" results"));
    setProperty("HelpContext", 3241 + mode);
    const bool deleting = mode == 2;
    for (QGroupBox* box : {resultsBox_, profitBox_, earningsBox_})
        box->setEnabled(!deleting);
    okBtn_->setText(deleting ? QStringLiteral("&Delete") : QStringLiteral("&OK"));
    if (mode == 0)
        typeBox_->setFocus();
    else if (deleting)
        cancelBtn_->setFocus();
    else
        okBtn_->setFocus();
}

// ---- Fields ----

void TResultsDlg::TypeBoxExit() {
    if (!loading_) Record.Kind = typeBox_->currentIndex() == 0 ? 'F' : 'I';
}

void TResultsDlg::CompanyBoxChange() {
    if (!loading_) Record.Company = ChosenCompany(companyBox_);
}

void TResultsDlg::DateExit() {
    Record.Date = dateEdit_->DateNow();
    // Day is worked out from the date text, so the two are always stored together here.
    Record.Day = TextToDay(Record.Date);
}

// Serves both per-share edits and stores both, whichever was left.
void TResultsDlg::PerShareExit() {
    Record.Earnings = earningsEdit_->Amount();
    Record.Dividend = dividendEdit_->Amount();
}

void TResultsDlg::FigureExit(int figure) {
    TNumberEdit* edit = figureEdits_[static_cast<size_t>(figure)];
    const double typed = edit->Amount();
    // Passing through a field without changing it must not set the chain working, as that could
    // alter other figures.
    if (typed == figures_[static_cast<size_t>(figure)]) return;
    // The range test comes first, so a value such as 3,000,000,000 is refused before the cast to
    // 32 bits is reached. The second test refuses a value that fits itself but makes another
    // figure too large.
    if (!FitsProfitFigure(typed) ||
        !ChangeProfitFigure(figures_, figure, static_cast<int32_t>(std::lround(typed)))) {
        // The held figures go back into the edits before the message appears. If the message makes
        // the field report its exit again, the amount equals the held one and the method returns
        // at once.
        ShowFigures();
        ReportAmountTooLarge();
        SetFocusSafe(edit->InnerEdit());
        return;
    }
    StoreProfitFigures(figures_, Record);
    // All nine are shown again because the change may have altered figures other than the one
    // typed.
    ShowFigures();
}

void TResultsDlg::OKBtnClick() {
    // Only these three are required; empty amounts are accepted.
    if (RefuseIncomplete({{typeBox_, typeBox_->currentIndex() < 0},
                          {companyBox_, companyBox_->currentIndex() < 0},
                          {dateEdit_, dateEdit_->DateNow().empty()}}))
        return;
    // Record may still lack values that are on show, because LoadRecord sets the lists with their
    // handlers silenced and a list the user never touches sends no signal. Running the handlers
    // again brings Record in line with the fields before accept hands control back to the caller.
    // The profit figures are not gathered here; they reach Record through FigureExit.
    TypeBoxExit();
    CompanyBoxChange();
    DateExit();
    PerShareExit();
    accept();
}
