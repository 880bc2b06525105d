/*
 * Edits the global ResultsReportSpec through a modal dialog in which one list depends on another.
 * Choosing a company writes it to the spec at once, and FillResults then lists the sets of that
 * company, so this choice stays even when the dialog is closed without OK. Method, set number and
 * summary are stored only by OKBtnClick. The method decides whether the list of sets or the
 * summary list is visible and has to be answered.
 */
#include "ResultsReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyNameList.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DialogParts.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

namespace {

// A group box holding one labelled list.
QGroupBox* ListGroup(const char* name, const char* title, const char* list, const char* label,
                     const char* hint, QComboBox** listOut) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    *listOut = AddList(grid, 0, list, label, hint);
    return box;
}

} // namespace

TResultsReportDlg::TResultsReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TResultsReportDlg");
    setWindowTitle("Results Report");
    setModal(true);
    setProperty("HelpContext", 4614);
    QGroupBox* companyBox = ListGroup("CompanyBox", "Select", "NameBox", "Company &name",
                                      "Select company name", &nameBox_);
    nameBox_->setMaxVisibleItems(16);
    QGroupBox* listingBox = ListGroup("ListingBox", "Listing", "MethodBox", "&Method",
                                      "Show one set of results or all sets", &methodBox_);
    methodBox_->addItems({"One result", "All results"});
    selectResultsBox_ = ListGroup("SelectResultsBox", "Select", "ResultsBox", "R&esult",
                                  "Select set of results", &resultsBox_);
    resultsBox_->setMaxVisibleItems(12);
    selectSummaryBox_ = ListGroup("SelectSummaryBox", "Select", "SummaryBox", "S&ummary of",
                                  "Show basic data or ratios", &summaryBox_);
    summaryBox_->addItems({"Basic data", "Ratios"});
    resetBox_ = new QCheckBox("&Reset");
    resetBox_->setObjectName("ResetBox");
    resetBox_->setToolTip("Set all answers to preset values (usually <All Entries> )");

    // The set of results and the summary take the same place; the method shows one of them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(companyBox);
    layout->addWidget(listingBox);
    layout->addWidget(selectResultsBox_);
    layout->addWidget(selectSummaryBox_);
    layout->addWidget(resetBox_);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });

    connect(nameBox_, &QComboBox::activated, this, &TResultsReportDlg::NameBoxChange);
    connect(methodBox_, &QComboBox::activated, this, &TResultsReportDlg::MethodBoxChange);
    // Only a choice by the user raises this signal, so filling the lists or resetting them in code
    // leaves the tick alone.
    for (QComboBox* list : {resultsBox_, summaryBox_})
        connect(list, &QComboBox::activated, resetBox_, [this] { resetBox_->setChecked(false); });
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    connect(resetBox_, &QCheckBox::clicked, this, [this] { okBtn_->setFocus(); });
    MoveFocusOnEnter(nameBox_, [this] { return methodBox_; });
    MoveFocusOnEnter(methodBox_, [this] {
        return OneResult() ? static_cast<QWidget*>(resultsBox_) : summaryBox_;
    });
    MoveFocusOnEnter(resultsBox_, [this] { return okBtn_; });
    MoveFocusOnEnter(summaryBox_, [this] { return okBtn_; });
}

void TResultsReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TResultsReportDlg::hideEvent(QHideEvent* event) {
    // Only the lists filled from the companies file are emptied. Method and summary have fixed
    // entries, added once in the constructor.
    for (QComboBox* list : {nameBox_, resultsBox_})
        list->clear();
    QDialog::hideEvent(event);
}

void TResultsReportDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    setWindowTitle("Specify Results Report");
    const TResultsReportSpec& spec = ResultsReportSpec;
    FillCompanyNames(nameBox_, spec.Company);
    FillResults();
    // Must follow FillResults, which leaves nothing chosen. Sets count from 1: ResultNo 3 selects
    // position 2, and ResultNo 0, meaning none, gives -1 and an empty choice.
    resultsBox_->setCurrentIndex(spec.Company > 0 ? spec.ResultNo - 1 : -1);
    methodBox_->setCurrentIndex(spec.Method);
    summaryBox_->setCurrentIndex(spec.Summary);
    // Setting the method in code raises no activated signal, so the visible group is chosen by a
    // direct call.
    MethodBoxChange();
    resetBox_->setChecked(false);
    okBtn_->setFocus();
}

// Takes the company from the spec and not from the name list, so a caller must store a new company
// first. With company 0 the list ends up empty.
void TResultsReportDlg::FillResults() {
    const int company = ResultsReportSpec.Company;
    Companies.BuildResultsChoiceList(company);
    FillList(resultsBox_, company > 0 ? Companies.ChoiceList : std::vector<std::string>());
    resultsBox_->setCurrentIndex(-1);
}

void TResultsReportDlg::NameBoxChange() {
    ResultsReportSpec.Company = ChosenCompany(nameBox_);
    // A set number belongs to one company, so the old number is dropped with the old company.
    // FormActivate turns the 0 into no choice.
    ResultsReportSpec.ResultNo = 0;
    FillResults();
}

// False also when no method is chosen, as the position is then -1.
bool TResultsReportDlg::OneResult() const {
    return methodBox_->currentIndex() == 0;
}

void TResultsReportDlg::MethodBoxChange() {
    selectResultsBox_->setVisible(OneResult());
    // Compared with 1 rather than taken as the opposite of OneResult, so that both groups are
    // hidden while no method is chosen.
    selectSummaryBox_->setVisible(methodBox_->currentIndex() == 1);
}

// Works on the widgets only and leaves the company in the spec as it was. As no company is chosen
// afterwards, OK refuses until one is picked again.
void TResultsReportDlg::ResetBoxClick() {
    nameBox_->setCurrentIndex(-1);
    methodBox_->setCurrentIndex(0);
    resultsBox_->setCurrentIndex(-1);
    summaryBox_->setCurrentIndex(0);
    MethodBoxChange();
}

bool TResultsReportDlg::OKBtnClick() {
    okBtn_->setFocus();
    const bool one = OneResult();
    // Each row pairs a widget with whether its answer is missing; of the set and the summary only
    // the one that the method uses can be refused.
    if (RefuseIncomplete({{nameBox_, nameBox_->currentIndex() < 0},
                          {methodBox_, methodBox_->currentIndex() < 0},
                          {resultsBox_, one && resultsBox_->currentIndex() < 0},
                          {summaryBox_, !one && summaryBox_->currentIndex() < 0}}))
        return false;
    TResultsReportSpec& spec = ResultsReportSpec;
    spec.Company = ChosenCompany(nameBox_);
    spec.Method = methodBox_->currentIndex();
    // Position 2 is stored as set 3. The answer of the method not chosen keeps its earlier value.
    if (one) spec.ResultNo = resultsBox_->currentIndex() + 1;
    if (!one) spec.Summary = summaryBox_->currentIndex();
    return true;
}
