/*
 * Edits the global PricesReportSpec through a modal dialog. FormActivate loads the widgets on
 * every show, and OKBtnClick stores them again, refusing only when prices are wanted and no
 * company is chosen. The dates only box governs the rest: DatesOnlyBoxClick disables the company
 * and the two format boxes while it is ticked.
 */
#include "PricesReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyNameList.h"
#include "DesktopFonts.h"
#include "DialogParts.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "ReportChoices.h"
#include "WindowPlace.h"

namespace {

QCheckBox* AddBox(QGridLayout* grid, int row, const char* name, const char* caption,
                  const char* hint) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setToolTip(hint);
    // The box spans both grid columns, the label column and the list column of the row above.
    grid->addWidget(box, row, 0, 1, 2);
    return box;
}

} // namespace

TChartPricesReportDlg::TChartPricesReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TChartPricesReportDlg");
    setWindowTitle("Specify Company Prices Report");
    setModal(true);
    setProperty("HelpContext", 4611);
    auto* group = new QGroupBox("Select");
    auto* grid = new QGridLayout(group);
    chartName_ = AddList(grid, 0, "ChartName", "Company &name", "Select company name", &lName_);
    lName_->setObjectName("LName");
    chartName_->setMaxVisibleItems(16);
    datesOnlyBox_ =
        AddBox(grid, 1, "DatesOnlyBox", "Show &dates only", "Show only dates entered, no prices");
    commaSeparatedBox_ = AddBox(grid, 2, "CommaSeparatedBox", "Co&mma separated",
                                "Separate columns with commas, not spaces");
    closingPricesBox_ = AddBox(grid, 3, "ClosingPricesBox", "Show c&losing prices only",
                               "Show just closing prices or Open, Close, High, Low, Volume");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });
    // The toggled signal also follows setChecked, so a change made in code updates the other
    // controls too.
    connect(datesOnlyBox_, &QCheckBox::toggled, this, &TChartPricesReportDlg::DatesOnlyBoxClick);
    MoveFocusOnEnter(chartName_, [this] { return okBtn_; });
}

void TChartPricesReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TChartPricesReportDlg::hideEvent(QHideEvent* event) {
    // The names are filled again by FormActivate, so OKBtnClick must have read the company before
    // the dialog hides.
    chartName_->clear();
    QDialog::hideEvent(event);
}

void TChartPricesReportDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    FillCompanyNames(chartName_, PricesReportSpec.Company);
    datesOnlyBox_->setChecked(PricesReportSpec.DatesOnly);
    // No toggled signal comes when the box already had the stored state, so the other controls are
    // brought into line here in any case.
    DatesOnlyBoxClick();
    commaSeparatedBox_->setChecked(PricesReportSpec.CommaSeparated);
    // The open file's own view decides the first report of a run.
    if (!PricesReportSpec.ClosingOnlyPreset) {
        PricesReportSpec.ClosingOnly = CompaniesCloseOnly;
        // With the flag set, later shows skip the preset and load the value last stored by OK.
        PricesReportSpec.ClosingOnlyPreset = true;
    }
    closingPricesBox_->setChecked(PricesReportSpec.ClosingOnly);
    okBtn_->setFocus();
}

void TChartPricesReportDlg::DatesOnlyBoxClick() {
    const bool datesOnly = datesOnlyBox_->isChecked();
    lName_->setEnabled(!datesOnly);
    chartName_->setEnabled(!datesOnly);
    // Commas are unticked as well as disabled, so OK stores them as off. The closing prices box is
    // only disabled and keeps its tick.
    if (datesOnly) commaSeparatedBox_->setChecked(false);
    commaSeparatedBox_->setEnabled(!datesOnly);
    closingPricesBox_->setEnabled(!datesOnly);
}

bool TChartPricesReportDlg::OKBtnClick() {
    const bool datesOnly = datesOnlyBox_->isChecked();
    const int position = chartName_->currentIndex();
    if (!datesOnly && position < 0) {
        chartName_->setFocus();
        return false;
    }
    PricesReportSpec.DatesOnly = datesOnly;
    PricesReportSpec.CommaSeparated = commaSeparatedBox_->isChecked();
    PricesReportSpec.ClosingOnly = closingPricesBox_->isChecked();
    // A list of dates needs no company, so the one stored earlier stays for the next show.
    if (!datesOnly) PricesReportSpec.Company = ChosenCompany(chartName_);
    return true;
}
