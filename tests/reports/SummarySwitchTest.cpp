#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>

#include "CurrentSummaryReport.h"
#include "MdiWindows.h"
#include "PortfolioPopupMenu.h"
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
    QAction button;
    Answer("CancelBtn", [](QDialog& d) { Choose(d, "SecurityType", "Gilt"); });
    sw.ShowCurrentSummary(&button);
    EXPECT_TRUE(Shows(current, "Acme Holdings"));
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityType", "Gilt"); });
    sw.ShowCurrentSummary(&button);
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

// Asked for again while maximised, a summary is specified again from a tool-bar item or a
// window's popup menu and kept as it is from a plain menu item; asked for without a sender
// (Portfolio Update's Report, the window shown after a file opens, the report choices) only the
// current summary is specified again.
TEST_F(SummarySwitchTest, WhoAsksForAMaximisedSummaryDecidesWhetherItIsSpecifiedAgain) {
    QAction toolBarItem;
    TPortPopupMenu popup;
    QAction menuItem;
    menuItem.setProperty("plainMenuItem", true);
    const std::function<void(QObject*)> current = [this](QObject* s) { sw.ShowCurrentSummary(s); };
    const std::function<void(QObject*)> historic = [this](QObject* s) {
        sw.ShowHistoricSummary(s);
    };
    const auto fromPopup = [&popup](int item) {
        return std::function<void(QObject*)>(
            [&popup, item](QObject*) { popup.Item(item)->trigger(); });
    };
    const struct {
        const char* Summary;
        std::function<void(QObject*)> Show;
        int Tag;
        const char* Dialog;
        QObject* Sender;
        bool Specified;
    } cases[] = {
        {"current, no sender", current, TagCurrentSummary, "TCurSumReportDlg", nullptr, true},
        {"current, menu item", current, TagCurrentSummary, "TCurSumReportDlg", &menuItem, false},
        {"current, tool-bar item", current, TagCurrentSummary, "TCurSumReportDlg", &toolBarItem,
         true},
        {"current, popup item", fromPopup(26), TagCurrentSummary, "TCurSumReportDlg", nullptr,
         true},
        {"historic, no sender", historic, TagHistoricSummary, "THstSumReportDlg", nullptr, false},
        {"historic, menu item", historic, TagHistoricSummary, "THstSumReportDlg", &menuItem, false},
        {"historic, tool-bar item", historic, TagHistoricSummary, "THstSumReportDlg", &toolBarItem,
         true},
        {"historic, popup item", fromPopup(27), TagHistoricSummary, "THstSumReportDlg", nullptr,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Summary);
        c.Show(&menuItem);
        QWidget* summary = FindOpenWindow(c.Tag);
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(MdiFrameOf(summary)->isMaximized());
        std::string shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->objectName().toStdString();
                dialog->reject();
            }
        });
        c.Show(c.Sender);
        QApplication::processEvents();
        EXPECT_EQ(shown, c.Specified ? c.Dialog : "");
        EXPECT_EQ(OpenMdiForms().size(), 1);
        delete MdiFrameOf(summary);
    }
}

} // namespace
