/*
 * Drives the two dialogs that specify a capital gains summary, one for current holdings and one
 * for past sales, by typing, choosing and clicking as a user would. Each dialog opens from global
 * report choices; dates typed or chosen are written back at once, and the tests read the remaining
 * choices after OK. Much of the checking concerns how the controls move one another: a date or tax
 * year selects the period, and the period decides which boxes and warnings show. The fixture fixes
 * today's date and the first tax year, so the expected texts do not depend on the day of the run.
 */
#include <string>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "CgtCurrentSummaryDialog.h"
#include "CgtSalesSummaryDialog.h"
#include "Clock.h"
#include "CostSettings.h"
#include "Dates.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Globals.h"
#include "Portfolio.h"
#include "ReportChoices.h"

namespace {

// The set-up is done in the constructor and undone in the destructor, with the members holding the
// former values. The clock is a member too, so it outlives the destructor body that unregisters
// it.
class CgtSummaryDialogTest : public ::testing::Test {
protected:
    TFixedClock clock{TextToDay("15Jun21") + 2.5};
    int savedFirst = FirstTaxYear;
    TOptTaxRates savedRates = TaxRates;

    CgtSummaryDialogTest() {
        SetClock(&clock);
        // Tax years count from 1900, so 108 is 2008. The entries of the tax year box follow from
        // it: index 0 is 2008/09, 1 is 2009/10 and 2 is 2010/11.
        FirstTaxYear = 108; // 2008/09 first
        // Runs after the clock and the first tax year are set, so that any choice derived from
        // them starts from the test's values.
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
    }
    ~CgtSummaryDialogTest() override {
        SetClock(nullptr);
        FirstTaxYear = savedFirst;
        TaxRates = savedRates;
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
    }
    static void TypeDate(QWidget& dialog, const char* name, const char* date) {
        Type(Find<TDateEdit>(dialog, name), date);
    }
    // The text as listed: periods with limited dates are indented by three spaces, which the
    // expected strings must include.
    static QString Period(QWidget& dialog) {
        return Find<QComboBox>(dialog, "SummaryStyle")->currentText();
    }
};

TEST_F(CgtSummaryDialogTest, FirstOpeningSellsTodayUnderTheCurrentRules) {
    // Set before the dialog is built, because the band is worked out from it on opening: 40
    // selects band 2.
    TaxRates.MarginalTax = 40;
    TCGTCurSumReportDlg dialog;
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Specify CGT Summary [Current holdings]");
    // Stored by the opening alone; OK has not been pressed.
    EXPECT_EQ(CGTCurDateText, "15Jun21");
    EXPECT_TRUE(Find<QRadioButton>(dialog, "SumCurrentDateBtn")->isChecked());
    EXPECT_EQ(Period(dialog), "CGT liability");
    // The band follows the marginal rate and is stored at once.
    EXPECT_EQ(CGTCurTaxBand, 2);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "Tax28Btn")->isChecked());
    // The button's name is fixed while its text follows the rules in force, so Tax28Btn offers 20%
    // here.
    EXPECT_EQ(Find<QRadioButton>(dialog, "Tax28Btn")->text(), "Show tax at 20%");
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(dialog, "Post98Box")->isVisible());
    dialog.adjustSize();
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(ArtifactPath("cgt_current_dialog.png"))));
}

TEST_F(CgtSummaryDialogTest, AnEarlierDateChoosesThePeriodOfItsTaxYear) {
    TCGTCurSumReportDlg dialog;
    ShowActive(dialog);
    Click(Find<QRadioButton>(dialog, "SumEarlierDateBtn"));
    struct TCase {
        const char* Date;
        const char* Period;
        bool TaxRate;
        bool Taper;
    };
    // The rows sit on both sides of the change of rules: 05Apr98 is the last day of the old period
    // and 06Apr98 the first of the next. The taper box belongs to 98-08 and the rate box, among
    // these rows, to 10-11. 01Jan11 has to stay last, since the checks after the loop expect it to
    // be what OK stores.
    for (const TCase& c : {TCase{"15May09", "   08-10: CGT liability", false, false},
                           TCase{"05Apr99", "   98-08: CGT liability", false, true},
                           TCase{"06Apr98", "   98-08: CGT liability", false, true},
                           TCase{"05Apr98", "   Pre98: CGT liability", false, false},
                           TCase{"01Jan11", "   10-11: CGT liability", true, false}}) {
        SCOPED_TRACE(c.Date);
        TypeDate(dialog, "SumEntriesDate", c.Date);
        EXPECT_EQ(CGTCurDateText, c.Date);
        EXPECT_EQ(Period(dialog), c.Period);
        EXPECT_EQ(Find<QGroupBox>(dialog, "TaxRateBox")->isVisible(), c.TaxRate);
        EXPECT_EQ(Find<QGroupBox>(dialog, "Post98Box")->isVisible(), c.Taper);
        // A period chosen by the date always agrees with it in these rows, so no warning shows.
        EXPECT_FALSE(Find<QLabel>(dialog, "CrossImage")->isVisible());
    }
    Click(Find<QPushButton>(dialog, "OKBtn"));
    EXPECT_FALSE(CGTCurToday);
    // The position in the list of periods: 2 is 10-11 here, and 4 in the next test is 98-08.
    EXPECT_EQ(CGTCurPeriod, 2);
    EXPECT_EQ(CGTCurDate, TextToDay("01Jan11"));
    EXPECT_TRUE(CGTCurPeriodFits);
}

TEST_F(CgtSummaryDialogTest, APeriodPickedByHandShowsTheWarningUntilADateIsSet) {
    TCGTCurSumReportDlg dialog;
    ShowActive(dialog);
    Choose(Find<QComboBox>(dialog, "SummaryStyle"), "   98-08: CGT liability");
    EXPECT_TRUE(Find<QLabel>(dialog, "CrossImage")->isVisible());
    // A period picked by hand belongs to no date yet, so neither date button stays chosen.
    EXPECT_FALSE(Find<QRadioButton>(dialog, "SumCurrentDateBtn")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(dialog, "SumEarlierDateBtn")->isChecked());
    EXPECT_TRUE(Find<QGroupBox>(dialog, "Post98Box")->isVisible());
    // indexOf gives -1 when the text is absent, so this checks that the panel has taken the
    // warning colour.
    EXPECT_NE(Find<QWidget>(dialog, "NotePanel")->styleSheet().indexOf("#800000"), -1);
    EXPECT_TRUE(
        dialog.grab().save(QString::fromStdString(ArtifactPath("cgt_current_warning.png"))));
    // A loss that is no number gives way to the one before.
    Type(Find<QLineEdit>(dialog, "LossEdit"), "1250.5");
    // The box tidies the number to two decimals, while the value stored by OK is still 1250.5.
    EXPECT_EQ(Find<QLineEdit>(dialog, "LossEdit")->text(), "1250.50");
    // OK accepts a period that does not fit the date and records the mismatch in CGTCurPeriodFits,
    // from which the next opening can show the mark again.
    Click(Find<QPushButton>(dialog, "OKBtn"));
    EXPECT_FALSE(CGTCurToday);
    EXPECT_FALSE(CGTCurPeriodFits);
    EXPECT_EQ(CGTCurPeriod, 4);
    EXPECT_EQ(CGTCurLoss, 1250.5);

    // The next opening shows the mark again; Reset leaves the loss and the band alone.
    TCGTCurSumReportDlg again;
    ShowActive(again);
    EXPECT_TRUE(Find<QLabel>(again, "CrossImage")->isVisible());
    QTest::mouseClick(again.ResetBox(), Qt::LeftButton);
    EXPECT_TRUE(again.ResetBox()->isChecked());
    // Reset returns from 98-08 to the rules for today, and with period and date in agreement the
    // mark goes.
    EXPECT_EQ(Period(again), "CGT liability");
    EXPECT_FALSE(Find<QLabel>(again, "CrossImage")->isVisible());
    EXPECT_EQ(again.Loss(), 1250.5);
}

TEST_F(CgtSummaryDialogTest, ChoosingATaxYearSetsTheRangeAndThePeriod) {
    TCGTHstSumReportDlg dialog;
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Specify CGT Summary [Sales]");
    // Chosen first so that the tax year has something to undo: picking the year puts the type back
    // to its first entry.
    Choose(Find<QComboBox>(dialog, "SecurityType"), "Share");
    // 2009/10 runs from 06Apr09 to 05Apr10, which lies within the 08-10 period.
    Choose(Find<QComboBox>(dialog, "SelectTaxYearBox"), "2009/10");
    EXPECT_TRUE(Find<QRadioButton>(dialog, "TaxYearBtn")->isChecked());
    EXPECT_EQ(CGTHstFromText, "06Apr09");
    EXPECT_EQ(CGTHstToText, "05Apr10");
    EXPECT_EQ(Period(dialog), "   08-10: CGT liability");
    EXPECT_EQ(Find<QComboBox>(dialog, "SecurityType")->currentIndex(), 0);
    EXPECT_FALSE(Find<QLabel>(dialog, "CrossImage")->isVisible());
    // The range ends before 23Jun10: no tax-rate choice.
    EXPECT_FALSE(Find<QGroupBox>(dialog, "TaxRateBox")->isVisible());

    Choose(Find<QComboBox>(dialog, "SecurityType"), "Share");
    // The reverse of the step above: choosing a type drops the tax year, leaving no entry selected
    // (-1), and the warning returns.
    EXPECT_EQ(Find<QComboBox>(dialog, "SelectTaxYearBox")->currentIndex(), -1);
    EXPECT_TRUE(Find<QLabel>(dialog, "CrossImage")->isVisible());

    // A chosen range: the from date may not pass the to date; 24Jun10 brings the tax rates.
    Click(Find<QRadioButton>(dialog, "ChooseDatesBtn"));
    // 01May10 is later than the to date still in force, 05Apr10, so it is refused and the from
    // date stays 06Apr09.
    TypeDate(dialog, "CGTSumDateFrom", "01May10");
    EXPECT_EQ(CGTHstFromText, "06Apr09");
    TypeDate(dialog, "CGTSumDateTo", "23Jun10");
    EXPECT_FALSE(Find<QGroupBox>(dialog, "TaxRateBox")->isVisible());
    TypeDate(dialog, "CGTSumDateTo", "24Jun10");
    EXPECT_TRUE(Find<QGroupBox>(dialog, "TaxRateBox")->isVisible());
    EXPECT_EQ(Find<QRadioButton>(dialog, "Tax18Btn")->toolTip(),
              "Apply tax at the standard 18% rate [after 22Jun10]");
    Click(Find<QRadioButton>(dialog, "Tax28Btn"));
    Click(Find<QPushButton>(dialog, "OKBtn"));
    EXPECT_EQ(CGTHstDateChoice, DateChoiceRange);
    // A chosen range has no tax year, and -1 is stored to say so.
    EXPECT_EQ(CGTHstSelectYear, -1);
    EXPECT_EQ(CGTHstTo, TextToDay("24Jun10"));
    EXPECT_EQ(CGTHstTaxBand, 2);
    // The type is stored as its position, and the caption at that same position must name it.
    EXPECT_EQ(CGTHstType, 1);
    EXPECT_EQ(HstSumCaptions[1], "Share");
    EXPECT_EQ(CGTHstPeriod, 3);
}

TEST_F(CgtSummaryDialogTest, ACompanyChoosesCompanyYearsUnderItsOwnPeriod) {
    // Set before the dialog is built, since the list of periods and the captions depend on it.
    CurrentPortfolio.CompanyPortfolio = true;
    CurrentPortfolio.YearEndMonth = 3;
    TCGTHstSumReportDlg dialog;
    ShowActive(dialog);
    auto* periods = Find<QComboBox>(dialog, "SummaryStyle");
    ASSERT_EQ(periods->count(), 2);
    EXPECT_EQ(periods->itemText(0), "CGT liability [Company]");
    EXPECT_EQ(periods->itemText(1), "   Indexed losses");
    EXPECT_EQ(Find<QLabel>(dialog, "LSelectYear")->text(), "Select company yea&r");
    EXPECT_EQ(Find<QRadioButton>(dialog, "TaxYearBtn")->text(), "Co&mp year");
    Choose(Find<QComboBox>(dialog, "SelectTaxYearBox"), "2010/11");
    // The year is named by the calendar years it spans and ends with the year-end month: for
    // March, 2010/11 is 01Apr10 to 31Mar11.
    EXPECT_EQ(CGTHstFromText, "01Apr10");
    EXPECT_EQ(CGTHstToText, "31Mar11");
    EXPECT_EQ(periods->currentIndex(), 0);
    EXPECT_FALSE(Find<QGroupBox>(dialog, "TaxRateBox")->isVisible());
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(ArtifactPath("cgt_sales_dialog.png"))));

    CurrentPortfolio.YearEndMonth = 12;
    // The same entry chosen again gives new dates, so the year-end month is read at the choice and
    // not kept from the opening. With December the company year is the calendar year 2010.
    Choose(Find<QComboBox>(dialog, "SelectTaxYearBox"), "2010/11");
    EXPECT_EQ(CGTHstFromText, "01Jan10");
    EXPECT_EQ(CGTHstToText, "31Dec10");
    Click(Find<QPushButton>(dialog, "OKBtn"));
    // A company's period is kept apart from CGTHstPeriod, as its list has other entries.
    EXPECT_EQ(CGTHstCompanyPeriod, 1);
    EXPECT_EQ(CGTHstSelectYear, 2);
}

TEST_F(CgtSummaryDialogTest, ResetAppliesTheStoredTopYearAgain) {
    // Both choices are stored before the dialog is built, so it opens on them.
    CGTHstSelectYear = 1; // 2009/10
    CGTHstType = 2;
    TCGTHstSumReportDlg dialog;
    ShowActive(dialog);
    // The general period does not fit the dates of 2009/10, which brings up the mark that Reset
    // has to clear.
    Choose(Find<QComboBox>(dialog, "SummaryStyle"), "CGT liability");
    EXPECT_TRUE(Find<QLabel>(dialog, "CrossImage")->isVisible());
    QTest::mouseClick(dialog.ResetBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.ResetBox()->isChecked());
    EXPECT_EQ(Period(dialog), "   08-10: CGT liability");
    // Applying the year again also resets the type, from the stored 2 to the first entry, just as
    // choosing a year by hand does.
    EXPECT_EQ(Find<QComboBox>(dialog, "SecurityType")->currentIndex(), 0);
    EXPECT_FALSE(Find<QLabel>(dialog, "CrossImage")->isVisible());
    EXPECT_EQ(CGTHstFromText, "06Apr09");
}

} // namespace
