#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "CgtTestSupport.h"
#include "Clock.h"
#include "CurrentSummaryReport.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "HoldingTotals.h"
#include "MdiWindows.h"
#include "PortfolioSwitch.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "ShareTotals.h"

namespace {

// The switch opens the summaries into a main window's client area; the tests answer the
// specify dialogs as a user would.
class SummarySwitchTest : public TCgtTest {
protected:
    TFixedClock clock{TextToDay("15Jun21") + 2.5};
    QMainWindow main;
    TPortSwitch& sw = TPortSwitch::Instance();

    SummarySwitchTest() {
        SetClock(&clock);
        SetShareTotals(&HoldingTotals());
        VarRepStartUp();
        main.setCentralWidget(new QMdiArea);
        main.show();
        sw.MainWindow = &main;
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "family";
        CurrentPortfolio.PriceDate = "01Jun21";
        Add(Security("Acme Holdings", 250), 'B', "01Jun10", 1000, 200, 2000);
        Add(Security("Treasury 4%", 110), 'B', "01Jan15", 1000, 100, 1000);
        Sec(2).SecurityType = 4;
    }
    ~SummarySwitchTest() override {
        for (QWidget* form : OpenMdiForms())
            delete MdiFrameOf(form);
        sw.MainWindow = nullptr;
        SetShareTotals(nullptr);
        SetClock(nullptr);
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio].clear();
        VarRepStartUp();
    }

    // Once the modal dialog is up, lets the step work on it and presses its button.
    static void Answer(const char* button, std::function<void(QDialog&)> step = {}) {
        QTimer::singleShot(0, [button, step] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (step) step(*dialog);
            dialog->findChild<QPushButton*>(button)->click();
        });
    }
    static void Choose(QDialog& dialog, const char* list, const char* entry) {
        auto* combo = dialog.findChild<QComboBox*>(list);
        combo->setCurrentIndex(combo->findText(entry));
        emit combo->activated(combo->currentIndex());
    }
    static bool Shows(QWidget* form, const std::string& text) {
        for (TReportView* report : form->findChildren<TReportView*>())
            for (const std::string& line : report->BodyLines())
                if (line.find(text) != std::string::npos) return true;
        return false;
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
