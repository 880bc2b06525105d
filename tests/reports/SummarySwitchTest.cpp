#include <gtest/gtest.h>

#include <QDialog>
#include <QMdiSubWindow>

#include "CurrentSummaryReport.h"
#include "MdiWindows.h"
#include "ReportChoices.h"
#include "ReportSwitchTestSupport.h"
#include "SummarySpec.h"

namespace {

// The switch opens the summaries into a main window's client area; the tests answer the
// specify dialogs as a user would.
class SummarySwitchTest : public TReportSwitchTest {
protected:
    SummarySwitchTest() {
        Add(Security("Acme Holdings", 250), 'B', "01Jun10", 1000, 200, 2000);
        Add(Security("Treasury 4%", 110), 'B', "01Jan15", 1000, 100, 1000);
        Sec(2).SecurityType = 4;
    }
};

TEST_F(SummarySwitchTest, ASummaryOpensOnceAndASecondTagOpensItsOwnWindow) {
    sw.ShowCurrentSummary();
    QWidget* current = FindOpenWindow(TagCurrentSummary);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(MdiFrameOf(current)->isMaximized());
    EXPECT_TRUE(Shows(current, "Treasury 4%"));
    // Given again from a menu it only comes forward.
    MdiFrameOf(current)->showNormal();
    sw.ShowCurrentSummary();
    EXPECT_EQ(OpenMdiForms().size(), 1);
    EXPECT_TRUE(MdiFrameOf(current)->isMaximized());

    // The capital gains summary is specified first; its choices survive the window's creation.
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityType", "Gilt"); });
    sw.ShowCGTCurrentSummary();
    QWidget* cgt = FindOpenWindow(TagCGTCurrentSummary);
    ASSERT_NE(cgt, nullptr);
    EXPECT_EQ(OpenMdiForms().size(), 2);
    EXPECT_EQ(CGTCurType, 4);
    EXPECT_TRUE(Shows(cgt, "Treasury 4%"));
    EXPECT_FALSE(Shows(cgt, "Acme Holdings"));

    // Cancelled, the historic one opens nothing.
    Answer("CancelBtn");
    sw.ShowCGTHistoricSummary();
    EXPECT_EQ(FindOpenWindow(TagCGTHistoricSummary), nullptr);
}

TEST_F(SummarySwitchTest, ARepeatedToolBarCommandSpecifiesTheMaximisedSummary) {
    sw.ShowCurrentSummary();
    QWidget* current = FindOpenWindow(TagCurrentSummary);
    ASSERT_NE(current, nullptr);
    Answer("CancelBtn", [](QDialog& d) { Choose(d, "SecurityType", "Gilt"); });
    sw.ShowCurrentSummary(true);
    EXPECT_TRUE(Shows(current, "Acme Holdings"));
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityType", "Gilt"); });
    sw.ShowCurrentSummary(true);
    EXPECT_FALSE(Shows(current, "Acme Holdings"));
    EXPECT_TRUE(Shows(current, "Treasury 4%"));

    // The specify-report command finds the dialog of the active report by its tag.
    Answer("OKBtn", [](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TCurSumReportDlg");
        Choose(d, "SecurityType", "All Entries");
    });
    sw.SpecifyActiveReport();
    EXPECT_TRUE(Shows(current, "Acme Holdings"));
}

} // namespace
