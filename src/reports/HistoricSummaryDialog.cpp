/*
 * Lets the user specify the historic summary and writes the choices to the HstSum settings.
 * Showing the dialog loads the settings into the controls, the date box's signals keep its
 * contents in step with the chosen kind of range, and OK stores everything back. The Reset box
 * takes part in both directions: a change of dates unticks it, and ticking it puts the lists and
 * dates back to their first choices.
 */
#include "HistoricSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "DateRangeBox.h"
#include "Dates.h"
#include "Portfolio.h"
#include "WindowPlace.h"

// The date box is bound to the HstSum text and tax year variables themselves, so OKBtnClick can
// read the dates from those variables rather than from the controls.
THstSumReportDlg::THstSumReportDlg(QWidget* parent)
    : TSummaryDialog(parent,
                     {HstSumStyle, HstSumType, HstSumBusSector, HstSumGeoSector, HstSumCaptions,
                      HstSumSubdivide1, HstSumSubdivide2},
                     true, 4602),
      dateBox_(new TDateRangeBox({HstSumFromText, HstSumToText, HstSumTaxYear}, "HstSumDateFrom",
                                 "HstSumDateTo", "Only include entries made in one tax year")) {
    setObjectName("THstSumReportDlg");
    setWindowTitle("Historic Summary");
    BuildLayout(dateBox_, nullptr);
    dateBox_->SetFocusAfterDates(okBtn_);
    // QComboBox::activated fires for the user's choices only, so filling the lists from code does
    // not count as a change of style.
    for (QComboBox* list :
         {scope_.SecurityType(), scope_.BusinessSector(), scope_.GeographicSector()})
        connect(list, &QComboBox::activated, this, &THstSumReportDlg::SummaryStyleChange);
    connect(dateBox_, &TDateRangeBox::AllDatesClicked, this, &THstSumReportDlg::AllDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::ChooseDatesClicked, this,
            &THstSumReportDlg::ChooseDatesBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearClicked, this, &THstSumReportDlg::TaxYearBtnClick);
    connect(dateBox_, &TDateRangeBox::TaxYearChanged, this, &THstSumReportDlg::TaxYearBoxChange);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
}

void THstSumReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify Historic Summary");
    LoadLists();
    dateBox_->FillYears();
    dateBox_->Choose(HstSumDateChoice);
    dateBox_->SetYearCaptions(CurrentPortfolio.CompanyPortfolio);
    dateBox_->ShowDates();
    SetDateBoxContents();
    // This has to follow SetDateBoxContents, which unticks the box. The tick shows only when the
    // lists and the dates both stand at their first choices.
    resetBox_->setChecked(ListsAtFirst() && dateBox_->Choice() == DateChoiceAll);
    okBtn_->setFocus();
}

void THstSumReportDlg::AllDatesBtnClick() {
    dateBox_->ShowAllDates();
    SetDateBoxContents();
}

void THstSumReportDlg::ChooseDatesBtnClick() {
    dateBox_->ShowDates();
    SetDateBoxContents();
}

void THstSumReportDlg::TaxYearBtnClick() {
    TaxYearBoxChange();
    SetDateBoxContents();
}

void THstSumReportDlg::TaxYearBoxChange() {
    dateBox_->ShowTaxYear();
}

void THstSumReportDlg::SetDateBoxContents() {
    dateBox_->SetContents();
    UntickReset();
}

void THstSumReportDlg::ResetBoxClick() {
    ResetLists();
    dateBox_->Choose(DateChoiceAll);
}

void THstSumReportDlg::OKBtnClick() {
    StoreLists();
    HstSumDateChoice = dateBox_->Choice();
    // An empty list has index -1, which is stored as 0, the first year.
    HstSumTaxYear = std::max(0, dateBox_->TaxYearBox()->currentIndex());
    HstSumFrom = TextToDay(HstSumFromText);
    HstSumTo = TextToDay(HstSumToText);
}
