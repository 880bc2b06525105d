/*
 * Asks which entries, dates and columns a list report should have and puts the answers into its
 * specification. The controls are built once, but each showing refills the lists from
 * CurrentPortfolio and selects what the specification holds; hiding empties the lists again.
 * OKBtnClick copies the answers back, so it has to run while the lists are still filled. The reset
 * tick stands for "everything at its preset" and is removed by the user's changes. The
 * transactions and dividends dialogs supply their own texts, tick boxes and kind names.
 */
#include "ListReportDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DateRangeBox.h"
#include "Dates.h"
#include "ListReports.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "WindowPlace.h"

TListReportDialog::TListReportDialog(QWidget* parent, TListReportSpec& spec,
                                     const TListDialogTexts& texts,
                                     std::vector<TIncludeBox> includes)
    : QDialog(parent), spec_(spec), texts_(texts), includes_(std::move(includes)), scope_(this, 1) {
    setModal(true);
    setWindowTitle(texts.FormCaption);
    setProperty("HelpContext", texts.HelpContext);
    // Builds empty lists. The kinds come from the virtual KindNames, which cannot reach the
    // derived class while this constructor runs, so they are fetched when the dialog is shown.
    BuildLayout();
}

void TListReportDialog::BuildLayout() {
    QGridLayout* grid = scope_.Grid();
    const QString hint = "Include All Entries or just one type";
    kindList_ = AddList(grid, 0, texts_.KindList, texts_.KindLabel, hint);
    securityName_ = AddList(grid, 4, "SecurityName", "Security &name",
                            "Include All Entries or just one security");
    securityName_->setMaxVisibleItems(16);

    auto* layoutBox = new QGroupBox(" Layout ");
    layoutBox->setObjectName("LayoutBox");
    subdivide_ = AddList(new QGridLayout(layoutBox), 0, "Subdivide", "Subdi&vide by",
                         "Report may be undivided or subdivided by type of security, etc");

    dateBox_ =
        new TDateRangeBox({spec_.FromDateText, spec_.ToDateText, spec_.TaxYear}, texts_.FromName,
                          texts_.ToName, "Only include entries made in one tax year");
    dateBox_->ChooseDatesBtn()->setToolTip("Only include entries made between specified dates");
    dateBox_->TaxYearBox()->setToolTip("Select tax year (eg.2010/11, 2011/12)");

    // Made before the focus chain below, which needs okBtn_ as its last stop.
    const TResetButtonRow buttons = MakeResetButtonRow(this, [this] { OKBtnClick(); });
    resetBox_ = buttons.Reset;
    okBtn_ = buttons.OK;
    resetBox_->setToolTip("Set all answers to preset values (usually <All Entries> )");
    dateBox_->SetFocusAfterDates(okBtn_);
    // BuildIncludeBox also fills includeBoxes_, so this must come before the loop that connects
    // those boxes.
    LayOutColumns(this, {scope_.Box(), layoutBox}, {dateBox_, BuildIncludeBox()}, buttons.Row);

    const std::vector<QComboBox*> order = {kindList_,
                                           scope_.SecurityType(),
                                           scope_.BusinessSector(),
                                           scope_.GeographicSector(),
                                           securityName_,
                                           subdivide_};
    // Enter moves from list to list and from the last one, Subdivide, to OK. The lambda copies
    // next because the variable is gone after each pass. The signal is activated, which Qt sends
    // for a user's choice but not for setCurrentIndex, so filling the lists does not untick Reset.
    for (size_t i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size() ? static_cast<QWidget*>(order[i + 1]) : okBtn_;
        MoveFocusOnEnter(order[i], [next] { return next; });
        connect(order[i], &QComboBox::activated, this, &TListReportDialog::UntickReset);
    }
    for (QCheckBox* box : includeBoxes_)
        connect(box, &QCheckBox::clicked, this, &TListReportDialog::UntickReset);
    connect(dateBox_, &TDateRangeBox::AllDatesClicked, this, &TListReportDialog::AllDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::ChooseDatesClicked, this,
            &TListReportDialog::ChooseDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearClicked, this, &TListReportDialog::TaxYearBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearChanged, this, &TListReportDialog::TaxYearBoxChange);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    // After the box has ticked itself again.
    connect(resetBox_, &QCheckBox::clicked, this, [this] { okBtn_->setFocus(); });
}

// Adds the boxes in the order of includes_; the rest of the class pairs the two vectors by index.
// The layout makes the group box their parent, so includeBoxes_ just borrows the pointers.
QWidget* TListReportDialog::BuildIncludeBox() {
    auto* box = new QGroupBox(" Include ");
    box->setObjectName("IncludeBox");
    auto* column = new QVBoxLayout(box);
    for (const TIncludeBox& include : includes_) {
        auto* check = new QCheckBox(include.Caption);
        check->setObjectName(include.Name);
        check->setToolTip(include.Hint);
        column->addWidget(check);
        includeBoxes_.push_back(check);
    }
    return box;
}

void TListReportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    // Comes after FormActivate, so the size allows for the filled lists.
    adjustSize();
}

void TListReportDialog::hideEvent(QHideEvent* event) {
    // A cleared list has index -1 and no text, so answers must have been taken before the dialog
    // is hidden.
    for (QComboBox* list : {kindList_, securityName_, subdivide_})
        list->clear();
    scope_.Clear();
    QDialog::hideEvent(event);
}

// Brings the controls to the state held in spec_. Lists are filled before choices are selected,
// since an index cannot be set in an empty list, and the reset tick comes after the other answers
// because AtPresets reads them from the controls.
void TListReportDialog::FormActivate() {
    CentreDialog(*this);
    setWindowTitle(texts_.ActiveCaption);
    FillLists();
    SelectChoices();
    dateBox_->FillYears();
    dateBox_->Choose(spec_.DateKind);
    dateBox_->SetYearCaptions(CurrentPortfolio.CompanyPortfolio);
    dateBox_->ShowDates();
    dateBox_->SetContents();
    for (size_t i = 0; i < includes_.size(); ++i)
        includeBoxes_[i]->setChecked(*includes_[i].Value);
    resetBox_->setChecked(AtPresets());
    okBtn_->setFocus();
}

// The build calls share CurrentPortfolio.Choices, so each result has to be used or copied before
// the next call replaces it. "All entries" is put first among the kinds, which makes TypeFilter 0
// mean no filter and n the nth kind.
void TListReportDialog::FillLists() {
    std::vector<std::string> kinds = {AllEntriesText};
    for (const std::string& name : KindNames())
        kinds.push_back(name);
    FillList(kindList_, kinds);
    CurrentPortfolio.BuildChoiceListAll(5);
    FillList(securityName_, CurrentPortfolio.Choices);
    CurrentPortfolio.BuildChoiceList(19);
    std::vector<std::string> divisions = CurrentPortfolio.Choices;
    // Places the division by kind second: {A, B, C} becomes {A, kind, B, C}, so SubdivideBy 1
    // stands for it. For an empty list, min gives 0 and avoids stepping past the end.
    divisions.insert(divisions.begin() + std::min<size_t>(1, divisions.size()),
                     texts_.KindDivision);
    FillList(subdivide_, divisions);
}

void TListReportDialog::SelectChoices() {
    // A stored kind the list no longer reaches falls back to the first entry: filter 5 in a list
    // of 5 fails the test 5 < 5 and selects 0.
    kindList_->setCurrentIndex(spec_.TypeFilter < kindList_->count() ? spec_.TypeFilter : 0);
    scope_.Fill(CurrentPortfolio, spec_.SecurityTypeFilter, spec_.BusinessFilter,
                spec_.GeographicFilter);
    const TSecurities& secs = *CurrentPortfolio.Securities;
    int at = 0;
    // Turns a security's number into its place in the list. If Order[1] holds 7, 3, 9 from index
    // 1, filter 3 selects place 2, and SecurityNumber turns place 2 back into 3. Filter 0 skips
    // the search and leaves the first entry selected.
    for (int i = 1; spec_.SecurityFilter > 0 && i <= secs.Count; ++i)
        if (secs.Order[1][static_cast<size_t>(i)] == spec_.SecurityFilter) at = i;
    securityName_->setCurrentIndex(at);
    // FillLists puts in at least the division by kind, so the upper limit does not drop below 0.
    subdivide_->setCurrentIndex(std::clamp(spec_.SubdivideBy, 0, subdivide_->count() - 1));
}

// Tells whether the controls stand where ResetBoxClick would put them; the two must be changed
// together. An index of -1 passes as a preset, and the tick boxes are compared with their own
// presets, as some start unticked.
bool TListReportDialog::AtPresets() const {
    if (kindList_->currentIndex() > 0 || !scope_.AllAtFirst() ||
        securityName_->currentIndex() > 0 || subdivide_->currentIndex() > 0 ||
        dateBox_->Choice() != DateChoiceAll)
        return false;
    for (size_t i = 0; i < includes_.size(); ++i)
        if (includeBoxes_[i]->isChecked() != includes_[i].Preset) return false;
    return true;
}

void TListReportDialog::UntickReset() {
    resetBox_->setChecked(false);
}

// Sets the controls but leaves spec_ alone until OK. Setting an index from code sends no activated
// signal, so UntickReset is not called by these lists.
void TListReportDialog::ResetBoxClick() {
    for (QComboBox* list : {kindList_, securityName_, subdivide_})
        list->setCurrentIndex(0);
    scope_.SelectFirst();
    dateBox_->Choose(DateChoiceAll);
    for (size_t i = 0; i < includes_.size(); ++i)
        includeBoxes_[i]->setChecked(includes_[i].Preset);
}

void TListReportDialog::AllDatesBtnClick() {
    dateBox_->ShowAllDates();
    dateBox_->SetContents();
    // All dates is itself the preset, so the reset tick is removed here just when
    // AllDatesUntickReset asks for it; the other two date choices remove it without asking.
    if (AllDatesUntickReset()) UntickReset();
}

void TListReportDialog::ChooseDatesBtnClick() {
    dateBox_->ShowDates();
    SetDateBoxContents();
}

void TListReportDialog::TaxYearBtnClick() {
    TaxYearBoxChange();
    SetDateBoxContents();
}

void TListReportDialog::TaxYearBoxChange() {
    dateBox_->ShowTaxYear();
}

void TListReportDialog::SetDateBoxContents() {
    dateBox_->SetContents();
    UntickReset();
}

// Gives the number of the chosen security, or 0 for the first entry, for an empty list (-1) and
// for a place beyond the securities held.
int TListReportDialog::SecurityNumber() const {
    const int at = securityName_->currentIndex();
    const TSecurities& secs = *CurrentPortfolio.Securities;
    return at <= 0 || at > secs.Count ? 0 : secs.Order[1][static_cast<size_t>(at)];
}

void TListReportDialog::OKBtnClick() {
    const auto text = [](const QComboBox* list) {
        // Choice texts are cut to their first 24 chars.
        return FromQString(list->currentText()).substr(0, 24);
    };
    // An empty list reports -1, which max turns into 0, the entry without a filter.
    spec_.TypeFilter = std::max(0, kindList_->currentIndex());
    spec_.ChoiceTexts[0] = text(kindList_);
    spec_.SecurityTypeFilter = scope_.Type();
    spec_.ChoiceTexts[1] = scope_.Caption(0);
    spec_.BusinessFilter = scope_.BusSector();
    spec_.ChoiceTexts[2] = scope_.Caption(1);
    spec_.GeographicFilter = scope_.GeoSector();
    spec_.ChoiceTexts[3] = scope_.Caption(2);
    spec_.SecurityFilter = SecurityNumber();
    spec_.ChoiceTexts[4] = text(securityName_);
    spec_.SubdivideBy = std::max(0, subdivide_->currentIndex());
    spec_.DateKind = dateBox_->Choice();
    spec_.TaxYear = std::max(0, dateBox_->TaxYearBox()->currentIndex());
    // The days are worked out from the same two texts that were handed to the date box, so they
    // follow what was entered there.
    spec_.FromDay = TextToDay(spec_.FromDateText);
    spec_.ToDay = TextToDay(spec_.ToDateText);
    for (size_t i = 0; i < includes_.size(); ++i)
        *includes_[i].Value = includeBoxes_[i]->isChecked();
}

// Each tick box carries the address of a field in TransReportSpec, which OKBtnClick writes
// through, followed by its preset. Reset therefore ticks dealing costs and reference but unticks
// takeovers.
TTransReportDlg::TTransReportDlg(QWidget* parent)
    : TListReportDialog(
          parent, TransReportSpec,
          {"List of Transactions", "Specify Transactions Report", "TransType", "Transaction t&ype",
           "Transaction type", "TransDateFrom", "TransDateTo", 4604},
          {{"DealCostsBox", "&Dealing costs", "Include column showing dealing costs",
            &TransReportSpec.DealingCosts, true},
           {"ReferenceBox", "Re&ference", "Include column showing reference (if entered)",
            &TransReportSpec.Reference, true},
           {"TakeOverBox", "&Takeovers", "Show details of takeover", &TransReportSpec.TakeOvers,
            false}}) {
    setObjectName("TTransReportDlg");
}

// Returns a copy of the choices, which stays valid when FillLists builds the next list over them.
std::vector<std::string> TTransReportDlg::KindNames() const {
    CurrentPortfolio.BuildChoiceList(13);
    return CurrentPortfolio.Choices;
}

TDiviReportDlg::TDiviReportDlg(QWidget* parent)
    : TListReportDialog(
          parent, DiviReportSpec,
          {"Dividends Report", "Specify Dividends Report", "DiviType", "Dividend t&ype",
           "Dividend type", "DateFrom", "DateTo", 4605},
          {{"SharesHeldBox", "S&hares held", "Include column showing shares held",
            &DiviReportSpec.SharesHeld, true},
           {"GrossDiviBox", "Gr&oss dividend", "Include column showing gross dividend",
            &DiviReportSpec.GrossDividend, true},
           {"ReferenceBox", "Re&ference", "Include column showing reference (if entered)",
            &DiviReportSpec.Reference, true}}) {
    setObjectName("TDiviReportDlg");
}

// The last kind is listed just when MiscPres.ShowFID is set. Being last, it can be left out
// without shifting the others' indexes. With a count of 5, the dialog then shows "all" plus 4
// kinds, and a stored filter of 5 is reset to 0 by SelectChoices.
std::vector<std::string> TDiviReportDlg::KindNames() const {
    std::vector<std::string> names;
    for (int kind = 1; kind <= DividendKindCount; ++kind)
        if (kind < DividendKindCount || MiscPres.ShowFID) names.push_back(DividendKindName(kind));
    return names;
}
