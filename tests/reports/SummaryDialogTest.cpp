/*
 * Drives the two summary dialogs with simulated clicks and typing, then reads back the global
 * report choices they write. The fixture fixes today's date, puts the choices at their presets and
 * fills both sector lists; a test that needs other starting values sets the globals before it
 * builds a dialog, which shows them on opening. Some choices, such as the date texts and the
 * dropped groupings, reach the globals while the dialog is still open, so they are checked without
 * pressing OK; the captions, sectors and day numbers are checked after OK.
 */
#include <string>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Clock.h"
#include "CurrentSummaryDialog.h"
#include "Dates.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Globals.h"
#include "HistoricSummaryDialog.h"
#include "Portfolio.h"
#include "ReportChoices.h"

namespace {

// A portfolio with the five preset types and one sector in each list.
class SummaryDialogTest : public ::testing::Test {
protected:
    // The dialogs show this value as 15Jun21, so the added 2.5 does not move the date on.
    TFixedClock clock{TextToDay("15Jun21") + 2.5};
    // Copied before the constructor body runs, so it still holds the value the destructor must put
    // back.
    int savedFirst = FirstTaxYear;

    SummaryDialogTest() {
        SetClock(&clock);
        // Entry 0 of the year list is then 2008/09, which makes 2010/11 entry 2, the HstSumTaxYear
        // expected in the historic test.
        FirstTaxYear = 108; // 2008/09 first
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
        for (int list = 1; list <= 2; ++list) {
            TSectors& sectors = CurrentPortfolio.SectorList(list);
            sectors.Count = 1;
            // Names is filled from index 1: a stored sector of 1 means this one, while 0 means
            // Unclassified.
            sectors.Names[1] = list == 1 ? "Mining" : "Europe";
        }
    }
    ~SummaryDialogTest() override {
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture goes.
        SetClock(nullptr);
        FirstTaxYear = savedFirst;
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
    }
};

TEST_F(SummaryDialogTest, CurrentDialogStoresItsChoicesOnOK) {
    TCurSumReportDlg dialog;
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Specify Current Summary");
    // An empty date becomes today's at once; every choice is at its preset, so Reset is ticked.
    EXPECT_EQ(CurSumDateText, "15Jun21");
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "AssBankBox")->isChecked());
    EXPECT_EQ(Find<QLabel>(dialog, "CurSumDateText")->text(), "   15Jun21");
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(ArtifactPath("current_dialog.png"))));

    Choose(Find<QComboBox>(dialog, "SummaryStyle"), "Detailed");
    // One choice away from its preset is enough to untick Reset.
    EXPECT_FALSE(dialog.ResetBox()->isChecked());
    Choose(Find<QComboBox>(dialog, "SecurityType"), "AIM Share");
    Choose(Find<QComboBox>(dialog, "BusinessSector"), "Unclassified");
    Choose(Find<QComboBox>(dialog, "GeographicSector"), "Europe");
    Choose(Find<QComboBox>(dialog, "Subdivide2"), "Type of security");
    Click(Find<QRadioButton>(dialog, "EarlierDateBtn"));
    // The date is read day first: 1/3/19 is stored as 01Mar19.
    Type(Find<TDateEdit>(dialog, "CurSumDate"), "1/3/19");
    Click(Find<QCheckBox>(dialog, "CostsBox"));
    Click(Find<QPushButton>(dialog, "OKBtn"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(CurSumStyle, 2);
    EXPECT_EQ(CurSumType, 2);
    EXPECT_EQ(CurSumBusSector, 0);
    EXPECT_EQ(CurSumGeoSector, 1);
    EXPECT_EQ(CurSumCaptions[0], "Detailed");
    EXPECT_EQ(CurSumCaptions[1], "AIM Share");
    EXPECT_EQ(CurSumCaptions[2], "Unclassified");
    EXPECT_EQ(CurSumCaptions[3], "Europe");
    // A grouping chosen only second moves to the first place.
    EXPECT_EQ(CurSumSubdivide1, 1);
    EXPECT_EQ(CurSumSubdivide2, 0);
    EXPECT_FALSE(CurSumAllEntries);
    EXPECT_EQ(CurSumDateText, "01Mar19");
    EXPECT_EQ(CurSumDate, TextToDay("01Mar19"));
    EXPECT_FALSE(CurSumCosts);
    // The bank files were not possible, so the wish stays.
    EXPECT_TRUE(CurSumBankFiles);
}

TEST_F(SummaryDialogTest, BankFilesNeedAnUnfilteredReportOfAllEntries) {
    TCurSumReportDlg dialog;
    ShowActive(dialog);
    auto* bank = Find<QCheckBox>(dialog, "AssBankBox");
    // The box starts ticked, so the first click clears it and the second ticks it again.
    Click(bank);
    EXPECT_FALSE(bank->isChecked());
    Click(bank);
    EXPECT_TRUE(bank->isChecked());
    // A filter disables the box and shows it unticked, but the user's tick is remembered and
    // returns with All Entries.
    Choose(Find<QComboBox>(dialog, "SecurityType"), "Share");
    EXPECT_FALSE(bank->isEnabled());
    EXPECT_FALSE(bank->isChecked());
    Choose(Find<QComboBox>(dialog, "SecurityType"), "All Entries");
    EXPECT_TRUE(bank->isEnabled());
    EXPECT_TRUE(bank->isChecked());
    // What the user unticked stays unticked through a date and back.
    Click(bank);
    Click(Find<QRadioButton>(dialog, "EarlierDateBtn"));
    EXPECT_FALSE(bank->isEnabled());
    Click(Find<QRadioButton>(dialog, "CurrentDateBtn"));
    EXPECT_TRUE(bank->isEnabled());
    EXPECT_FALSE(bank->isChecked());
}

TEST_F(SummaryDialogTest, TheFourthStyleDropsTheGroupingsAtOnce) {
    // Set before the dialog is built, because it takes its opening state from the globals.
    CurSumSubdivide1 = 2;
    CurSumSubdivide2 = 3;
    TCurSumReportDlg dialog;
    ShowActive(dialog);
    auto* first = Find<QComboBox>(dialog, "Subdivide1");
    EXPECT_EQ(first->currentIndex(), 2);
    Choose(Find<QComboBox>(dialog, "SummaryStyle"), "Return on investment");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->currentIndex(), 0);
    // Cancel does not bring 2 and 3 back: the globals were already cleared when the style was
    // chosen.
    Click(Find<QPushButton>(dialog, "CancelBtn"));
    EXPECT_EQ(CurSumSubdivide1, 0);
    EXPECT_EQ(CurSumSubdivide2, 0);

    // The same grouping twice keeps only the first.
    TCurSumReportDlg again;
    ShowActive(again);
    // Groupings can be picked only under a style that enables them, so the style is chosen first.
    Choose(Find<QComboBox>(again, "SummaryStyle"), "Normal");
    Choose(Find<QComboBox>(again, "Subdivide1"), "Business sector");
    Choose(Find<QComboBox>(again, "Subdivide2"), "Business sector");
    Click(Find<QPushButton>(again, "OKBtn"));
    EXPECT_EQ(CurSumSubdivide1, 2);
    EXPECT_EQ(CurSumSubdivide2, 0);
}

TEST_F(SummaryDialogTest, ResetPutsThePresetsBackAndStaysTicked) {
    // Three choices differ from their presets, so the dialog opens with Reset unticked and the
    // earlier date in view.
    CurSumStyle = 3;
    CurSumAllEntries = false;
    CurSumDateText = "01Jan20";
    TCurSumReportDlg dialog;
    ShowActive(dialog);
    EXPECT_FALSE(dialog.ResetBox()->isChecked());
    EXPECT_TRUE(Find<TDateEdit>(dialog, "CurSumDate")->isVisible());
    // A date that is no date is refused and the previous one comes back.
    Type(Find<TDateEdit>(dialog, "CurSumDate"), "31Feb20x");
    EXPECT_EQ(CurSumDateText, "01Jan20");
    QTest::mouseClick(dialog.ResetBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
    EXPECT_EQ(Find<QComboBox>(dialog, "SummaryStyle")->currentIndex(), 0);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "CurrentDateBtn")->isChecked());
    // Reset writes today's date to the global at once, without waiting for OK.
    EXPECT_EQ(CurSumDateText, "15Jun21");
    // Clicking it again keeps it ticked.
    QTest::mouseClick(dialog.ResetBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
}

TEST_F(SummaryDialogTest, HistoricDialogTakesTaxYearsRangesAndCompanyYears) {
    CurrentPortfolio.CompanyPortfolio = true;
    // With the year ending in March, 2010/11 runs from 01Apr10 to 31Mar11 instead of starting on 6
    // April as a personal tax year does.
    CurrentPortfolio.YearEndMonth = 3;
    THstSumReportDlg dialog;
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Specify Historic Summary");
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
    auto* yearButton = Find<QRadioButton>(dialog, "TaxYearBtn");
    EXPECT_EQ(yearButton->text(), "Co&mp year");
    Click(yearButton);
    Choose(Find<QComboBox>(dialog, "TaxYearBox"), "2010/11");
    EXPECT_EQ(HstSumFromText, "01Apr10");
    EXPECT_EQ(HstSumToText, "31Mar11");
    EXPECT_EQ(Find<QLabel>(dialog, "DateFromText")->text(), "   01Apr10");
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(ArtifactPath("historic_dialog.png"))));

    Click(Find<QRadioButton>(dialog, "ChooseDatesBtn"));
    // A from date after the to date is refused.
    Type(Find<TDateEdit>(dialog, "HstSumDateFrom"), "01May11");
    EXPECT_EQ(HstSumFromText, "01Apr10");
    Type(Find<TDateEdit>(dialog, "HstSumDateTo"), "30Jun10");
    EXPECT_EQ(HstSumToText, "30Jun10");
    EXPECT_EQ(Find<TDateEdit>(dialog, "HstSumDateTo")->toolTip(),
              "Include entries up to this date [30Jun2010]");
    Click(Find<QPushButton>(dialog, "OKBtn"));
    EXPECT_EQ(HstSumDateChoice, DateChoiceRange);
    // The year picked earlier is kept although the dates now come from a range.
    EXPECT_EQ(HstSumTaxYear, 2);
    EXPECT_EQ(HstSumFrom, TextToDay("01Apr10"));
    EXPECT_EQ(HstSumTo, TextToDay("30Jun10"));

    THstSumReportDlg again;
    ShowActive(again);
    EXPECT_FALSE(again.ResetBox()->isChecked());
    Click(Find<QRadioButton>(again, "AllDatesBtn"));
    // The from date is the earlier one: 50 is read as 1950 and 49 as 2049.
    EXPECT_EQ(HstSumFromText, "01Jan50");
    EXPECT_EQ(HstSumToText, "31Dec49");
}

} // namespace
