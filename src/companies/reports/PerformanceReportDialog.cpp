/*
 * Edits the global PerfReportSpec through a modal dialog. FormActivate loads the widgets from the
 * spec on every show, and OKBtnClick writes method, company, period and order back once the
 * answers that the method needs are there. The base date takes another path: it goes into the spec
 * when the dialog is shown and again when the field is left, so closing without OK does not bring
 * the earlier date back. The method list decides which of the company and scope groups is visible.
 */
#include "PerformanceReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyNameList.h"
#include "CompanyPerformanceList.h"
#include "DateTimeEntry.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DialogParts.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "Globals.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

namespace {

// The values are the positions of the entries in the method list and also what
// PerfReportSpec.Method holds, so the enum and the addItems call in the constructor must keep the
// same order.
enum TMethod { MethodName, MethodPeriod, MethodTable };
constexpr int PresetPeriod = 5; // "1 year"

// Why the base date field cannot take the text; empty when it reads or shows the date kept.
std::string BaseDateFault(const std::string& typed) {
    return TypedDateFault(typed, PerfReportSpec.BaseDateText, FirstDateText(), LastDateText(),
                          YearPivot);
}

QGroupBox* Group(const char* name, const char* title) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    // A layout constructed with a widget as parent installs itself there, which is how GridOf can
    // fetch it again.
    new QGridLayout(box);
    return box;
}

// The cast holds only for boxes made by Group, whose layout is a QGridLayout.
QGridLayout* GridOf(QGroupBox* box) {
    return static_cast<QGridLayout*>(box->layout());
}

} // namespace

TPerfReportDlg::TPerfReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TPerfReportDlg");
    setWindowTitle("Performance Report");
    setModal(true);
    setProperty("HelpContext", 4613);
    QGroupBox* layoutBox = Group("LayoutBox", "Layout");
    methodBox_ = AddList(GridOf(layoutBox), 0, "MethodBox", "&Method",
                         "Performance for one company, one period or in tabular form");
    methodBox_->addItems({"Name", "Period", "Table"});
    companyBox_ = Group("CompanyBox", "Select");
    nameBox_ = AddList(GridOf(companyBox_), 0, "NameBox", "Company &name", "Select company name");
    nameBox_->setMaxVisibleItems(16);
    scopeBox_ = Group("ScopeBox", "Select");
    periodBox_ = AddList(GridOf(scopeBox_), 0, "PeriodBox", "&Period",
                         "Select period (eg. 1 week, 1 month, 1 year)");
    periodBox_->setMaxVisibleItems(10);
    // Periods count from 1 and list positions from 0, so period 5 stands at position 4.
    // FormActivate, AtPresets and OKBtnClick all convert by this one step.
    for (int period = 1; period <= PerformancePeriods; ++period)
        periodBox_->addItem(ToQString(PerformancePeriodName(period)));
    orderBox_ = AddList(GridOf(scopeBox_), 1, "OrderBox", "Name &order",
                        "Normal, Gain (High to Low), Gain (Low to High)");
    orderBox_->addItems({"Normal", "Gain (High to Low)", "Gain (Low to High)"});
    QGroupBox* dateBox = Group("DateBox", "Date");
    baseDate_ = MakeTextEdit(dateBox, "BaseDate", 12, "Perfprmance over time from this date");
    GridOf(dateBox)->addWidget(MakeLabel(dateBox, "LBaseDate", "Performance base &date", baseDate_),
                               0, 0);
    GridOf(dateBox)->addWidget(baseDate_, 0, 1);
    resetBox_ = new QCheckBox("&Reset");
    resetBox_->setObjectName("ResetBox");
    resetBox_->setToolTip("Set all answers to preset values (usually <All Entries> )");

    // The company and the period take the same place; the method shows one of them.
    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : {static_cast<QWidget*>(layoutBox), static_cast<QWidget*>(companyBox_),
                          static_cast<QWidget*>(scopeBox_), static_cast<QWidget*>(dateBox),
                          static_cast<QWidget*>(resetBox_)})
        layout->addWidget(part);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });

    connect(methodBox_, &QComboBox::activated, this, &TPerfReportDlg::MethodBoxChange);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // loading or resetting the lists in code does not untick the box.
    for (QComboBox* list : {periodBox_, orderBox_})
        connect(list, &QComboBox::activated, resetBox_, [this] { resetBox_->setChecked(false); });
    connect(baseDate_, &QLineEdit::editingFinished, this, &TPerfReportDlg::BaseDateExit);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
    connect(resetBox_, &QCheckBox::clicked, this, [this] { okBtn_->setFocus(); });
    // Enter moves to the list that the method shows. The table has no list of its own and goes
    // straight to the base date.
    MoveFocusOnEnter(methodBox_, [this]() -> QWidget* {
        switch (methodBox_->currentIndex()) {
        case MethodName:
            return nameBox_;
        case MethodPeriod:
            return periodBox_;
        default:
            return baseDate_;
        }
    });
    MoveFocusOnEnter(nameBox_, [this] { return baseDate_; });
    MoveFocusOnEnter(orderBox_, [this] { return baseDate_; });
    MoveFocusOnEnter(periodBox_, [this] { return orderBox_; });
    OnEnter(baseDate_, [this] {
        // Read before BaseDateExit, which refills the field with the kept date. After an emptied
        // field the focus therefore stays here instead of moving on to OK.
        const bool typed = !baseDate_->text().trimmed().isEmpty();
        BaseDateExit();
        if (typed) okBtn_->setFocus();
    });
    ReadsEntry(baseDate_, "Invalid Date", BaseDateFault);
}

void TPerfReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TPerfReportDlg::hideEvent(QHideEvent* event) {
    // FormActivate fills the names again at the next show. The chosen company has to be in the
    // spec before the dialog hides, since the list can no longer tell it afterwards.
    nameBox_->clear();
    QDialog::hideEvent(event);
}

void TPerfReportDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    setWindowTitle("Specify Performance Report");
    TPerfReportSpec& spec = PerfReportSpec;
    FillCompanyNames(nameBox_, spec.Company);
    methodBox_->setCurrentIndex(spec.Method);
    periodBox_->setCurrentIndex(spec.Period - 1);
    orderBox_->setCurrentIndex(spec.NameOrder);
    ShowMethodBoxes();
    // The base date is kept at once, as a date of the file.
    CheckDateText(spec.BaseDateText);
    spec.BaseDate = NearestBaseDate(Companies, spec.BaseDateText);
    ShowBaseDate();
    // AtPresets looks at the widgets and not at the spec, so the lists must be set first.
    resetBox_->setChecked(AtPresets());
    okBtn_->setFocus();
}

// With the table chosen, or no method at all, both groups are hidden.
void TPerfReportDlg::ShowMethodBoxes() {
    companyBox_->setVisible(methodBox_->currentIndex() == MethodName);
    scopeBox_->setVisible(methodBox_->currentIndex() == MethodPeriod);
}

void TPerfReportDlg::MethodBoxChange() {
    ShowMethodBoxes();
    resetBox_->setChecked(AtPresets());
}

void TPerfReportDlg::ShowBaseDate() {
    // The leading spaces are only for display; the readers of this field trim the text before they
    // use it.
    baseDate_->setText(ToQString("   " + PerfReportSpec.BaseDateText));
}

void TPerfReportDlg::BaseDateExit() {
    std::string text = FromQString(baseDate_->text().trimmed());
    // Left for OK with a text that is no date: OK says so.
    if (LeavingForAct(baseDate_) && !BaseDateFault(text).empty()) return;
    CheckDateText(text);
    // A text that is empty after the check leaves the spec alone, and ShowBaseDate then puts the
    // kept date back in the field.
    if (!text.empty()) {
        PerfReportSpec.BaseDateText = text;
        PerfReportSpec.BaseDate = NearestBaseDate(Companies, PerfReportSpec.BaseDateText);
    }
    ShowBaseDate();
}

// Company and base date do not count as presets, so a change to either leaves the answer the same.
bool TPerfReportDlg::AtPresets() const {
    return methodBox_->currentIndex() == MethodName &&
           periodBox_->currentIndex() == PresetPeriod - 1 && orderBox_->currentIndex() == 0;
}

// Changes the widgets only; the spec follows at OK. The groups are switched by hand because
// setCurrentIndex does not raise the signal that leads to MethodBoxChange.
void TPerfReportDlg::ResetBoxClick() {
    methodBox_->setCurrentIndex(MethodName);
    periodBox_->setCurrentIndex(PresetPeriod - 1);
    orderBox_->setCurrentIndex(0);
    ShowMethodBoxes();
}

bool TPerfReportDlg::OKBtnClick() {
    // Taking the focus ends an edit still going on in the base date field, so BaseDateExit has run
    // before the answers are checked.
    okBtn_->setFocus();
    const int method = methodBox_->currentIndex();
    // Each row pairs a widget with whether its answer is missing. Lists that the method hides pass
    // false and cannot hold up OK.
    if (RefuseIncomplete({{methodBox_, method < 0},
                          {nameBox_, method == MethodName && nameBox_->currentIndex() < 0},
                          {periodBox_, method == MethodPeriod && periodBox_->currentIndex() < 0},
                          {orderBox_, method == MethodPeriod && orderBox_->currentIndex() < 0},
                          {baseDate_, baseDate_->text().trimmed().isEmpty()}}))
        return false;
    TPerfReportSpec& spec = PerfReportSpec;
    spec.Method = method;
    // Only the answers belonging to the chosen method are stored; those of the other methods keep
    // their earlier values for the next show.
    if (method == MethodName) spec.Company = ChosenCompany(nameBox_);
    if (method == MethodPeriod) {
        spec.Period = periodBox_->currentIndex() + 1;
        spec.NameOrder = orderBox_->currentIndex();
    }
    return true;
}
