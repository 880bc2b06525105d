#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "IndexReports.h"
#include "IndexTableWindow.h"
#include "MdiWindows.h"
#include "PriceIndexes.h"
#include "RebaseDialog.h"
#include "ReportSwitchTestSupport.h"
#include "ReportWindowFrame.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"

namespace {

// The general switch's save: records the kinds saved and, as a good save does, marks the table
// saved.
class TSavingSwitch : public TGenSwitchServices {
public:
    std::vector<int> Saved;
    bool SaveFile(int kind) override {
        Saved.push_back(kind);
        IndexSaved[static_cast<size_t>(kind - 100)] = true;
        return true;
    }
};

class IndexTableWindowTest : public TReportSwitchTest {
protected:
    TSavingSwitch gen;

    IndexTableWindowTest() {
        SetGenSwitch(&gen);
        IndexLoaded = {false, true, true};
        IndexSaved = {true, true, true};
        main.resize(1100, 800);
    }
    ~IndexTableWindowTest() override {
        SetGenSwitch(nullptr);
        IndexLoaded = {false, false, false};
        IndexSaved = {true, true, true};
    }
    TEnterIndex* Open() {
        sw.OpenRPI();
        auto* w = qobject_cast<TEnterIndex*>(FindOpenWindow(TagRpiTable));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void Key(TEnterIndex* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w->Grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // Types into the selected cell as a user does: the first key opens the cell's editor, the
    // rest and Enter go to the editor.
    static void TypeInCell(TEnterIndex* w, const QString& text) {
        QTest::keyClicks(w->Grid(), text.left(1));
        auto* editor = w->Grid()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static std::pair<int, int> Selected(const TEnterIndex* w) {
        return {1982 + w->SelectedYear(), w->SelectedMonth()};
    }
    static std::string CellText(TEnterIndex* w) {
        return w->Grid()->Cell(w->Grid()->Col(), w->Grid()->Row());
    }
    // Values for every month from January 1982 to December of the year.
    static void FillTo(int lastYear) {
        for (int y = 1982; y <= lastYear; ++y)
            for (int m = 1; m <= 12; ++m)
                Rpi(y, m, 80 + (y - 1982) * 5 + m * 0.3);
    }
};

TEST_F(IndexTableWindowTest, OpensAtTheMonthAfterTheNewestValue) {
    TEnterIndex* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(MdiFrameOf(w)->isMaximized());
    EXPECT_EQ(w->windowTitle(), "Enter RPI");
    EXPECT_EQ(Selected(w), std::make_pair(1982, 1));
    delete MdiFrameOf(w);

    FillTo(2020);
    w = Open();
    EXPECT_EQ(Selected(w), std::make_pair(2021, 1));
    EXPECT_EQ(CellText(w), NoIndexValue);
    // Opened again it is the same window.
    sw.OpenRPI();
    EXPECT_EQ(OpenMdiForms().size(), 1);
    // Home goes to January 1982; Left there stays; Right on December moves to next January.
    Key(w, Qt::Key_Home);
    EXPECT_EQ(Selected(w), std::make_pair(1982, 1));
    Key(w, Qt::Key_Left);
    EXPECT_EQ(Selected(w), std::make_pair(1982, 1));
    for (int i = 0; i < 11; ++i)
        Key(w, Qt::Key_Right);
    EXPECT_EQ(Selected(w), std::make_pair(1982, 12));
    Key(w, Qt::Key_Right);
    EXPECT_EQ(Selected(w), std::make_pair(1983, 1));
    Key(w, Qt::Key_Left);
    EXPECT_EQ(Selected(w), std::make_pair(1982, 12));
    Key(w, Qt::Key_End);
    EXPECT_EQ(Selected(w), std::make_pair(2021, 1));
    // The wheel scrolls the years back; the selection stays on the rows shown.
    QWheelEvent up(QPointF(20, 40), QPointF(20, 40), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->Grid(), &up);
    EXPECT_LT(Selected(w).first, 2021);
}

TEST_F(IndexTableWindowTest, TypedValuesGoIntoTheTableAndItsReport) {
    FillTo(1990);
    sw.ShowRPIValues();
    TEnterIndex* w = Open();
    ASSERT_NE(w, nullptr);
    // January 1991 is selected: a value typed there is the table's at once.
    TypeInCell(w, "104.5");
    EXPECT_EQ(RpiData.Values[10][1], 104.5);
    EXPECT_FALSE(IndexSaved[1]);
    EXPECT_EQ(w->windowTitle(), "Enter RPI (+)");
    // Along the row is the way Enter moves.
    EXPECT_EQ(Selected(w), std::make_pair(1991, 2));
    EXPECT_TRUE(Shows(FindOpenWindow(TagRpiReport), "104.5"));
    // 0 clears a month.
    Key(w, Qt::Key_Left);
    TypeInCell(w, "0");
    EXPECT_EQ(RpiData.Values[10][1], 0);
    Key(w, Qt::Key_Left);
    EXPECT_EQ(CellText(w), NoIndexValue);

    // The report button saves first and lists the table.
    w->findChild<QAction*>("ReportBtn")->trigger();
    EXPECT_EQ(gen.Saved, std::vector<int>{KindRpi});
    EXPECT_EQ(w->windowTitle(), "Enter RPI");
}

// The cells show fewer decimals than a value may hold: passing through a cell must neither put
// its rounded text back into the table nor mark the table modified.
TEST_F(IndexTableWindowTest, ValuesKeepTheirDecimalsWhileTheSelectionPassesThrough) {
    Rpi(1982, 1, 79.44);
    Rpi(1982, 2, 80.07);
    TEnterIndex* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Selected(w), std::make_pair(1982, 3));
    QAction* decimals = w->findChild<QAction*>("DecimalsBtn");
    for (int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up})
        Key(w, key);
    decimals->trigger();
    Key(w, Qt::Key_Left);
    decimals->trigger();
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Home})
        Key(w, key);
    w->findChild<QAction*>("Edit_Inflation")->trigger();
    w->findChild<QAction*>("Edit_Index")->trigger();
    Key(w, Qt::Key_Right);
    EXPECT_EQ(w->Table().Values[1][1], 79.44);
    EXPECT_EQ(w->Table().Values[1][2], 80.07);
    EXPECT_EQ(RpiData.Values[1][1], 79.44);
    EXPECT_EQ(RpiData.Values[1][2], 80.07);
    EXPECT_TRUE(IndexSaved[1]);
    EXPECT_EQ(w->windowTitle(), "Enter RPI");
    // A value typed in the two-decimal view keeps both.
    decimals->trigger();
    TypeInCell(w, "80.04");
    EXPECT_EQ(RpiData.Values[1][2], 80.04);
}

TEST_F(IndexTableWindowTest, RatioAndInflationViewsShowTheTableInOtherTerms) {
    FillTo(1987);
    Rpi(1987, 3, 100.6);
    Rpi(1987, 4, 101.8);
    TEnterIndex* w = Open();
    ASSERT_NE(w, nullptr);
    Key(w, Qt::Key_Up);
    for (int i = 0; i < 2; ++i)
        Key(w, Qt::Key_Right);
    ASSERT_EQ(Selected(w), std::make_pair(1987, 3));
    w->findChild<QAction*>("RatioBtn")->trigger();
    EXPECT_EQ(w->View(), IndexViewRatio);
    EXPECT_EQ(CellText(w), "  1.000");
    EXPECT_FALSE(w->findChild<QAction*>("ReportBtn")->isEnabled());
    EXPECT_FALSE(w->findChild<QAction*>("DecimalsBtn")->isEnabled());
    Key(w, Qt::Key_Right);
    EXPECT_EQ(CellText(w), "  1.012");
    // No cell can be edited in a ratio view.
    QTest::keyClicks(w->Grid(), "5");
    Key(w, Qt::Key_Return);
    EXPECT_EQ(RpiData.Values[6][4], 101.8);
    w->findChild<QAction*>("Edit_Inflation")->trigger();
    EXPECT_TRUE(w->findChild<QAction*>("ReportBtn")->isEnabled());
    Key(w, Qt::Key_Home);
    EXPECT_EQ(CellText(w), NoIndexValue);
    w->findChild<QAction*>("PopupIndex")->trigger();
    EXPECT_EQ(w->View(), IndexViewValues);
    EXPECT_EQ(CellText(w), IndexCellText(RpiData, 1, 1, IndexViewValues, 1, 1));
}

TEST_F(IndexTableWindowTest, RebaseAsksTwiceAndCanBeTakenBack) {
    FillTo(1990);
    Rpi(1987, 1, 100);
    TEnterIndex* w = Open();
    ASSERT_NE(w, nullptr);
    const TIndexData before = RpiData;
    QAction* rebase = w->findChild<QAction*>("RebaseBtn");
    int presses = 0, dialogAt = 0;
    Answer("OKBtn", [&](QDialog& d) {
        dialogAt = presses;
        Type(d.findChild<QLineEdit*>("BaseDate"), "jun 90");
        Type(d.findChild<QLineEdit*>("BaseValue"), "100");
    });
    // Armed, then disarmed by a move; armed again, then run.
    TScriptedMessageBox box({2});
    for (auto step : {0, 1, 0, 0}) {
        if (step == 1) {
            Key(w, Qt::Key_Up);
            continue;
        }
        ++presses;
        rebase->trigger();
    }
    EXPECT_EQ(dialogAt, 3);
    EXPECT_FALSE(rebase->isChecked());

    // Armed, Rebase shows pressed in, and stays armed while the user stays where it was
    // pressed, whatever the window repaints or renews in between.
    rebase->trigger();
    EXPECT_TRUE(rebase->isChecked());
    TDataGrid* grid = w->findChild<TDataGrid*>();
    grid->OnNewlySelectedCell(grid);
    EXPECT_TRUE(rebase->isChecked());
    Key(w, Qt::Key_Down);
    EXPECT_FALSE(rebase->isChecked());
    // Cancel in the question puts the old table back, in the window and in the program.
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Save Rebased Index"});
    EXPECT_EQ(RpiData.Values, before.Values);
    EXPECT_TRUE(IndexSaved[1]);

    // Rebased and kept: June 1990 is 100 and January 1987 has moved with it.
    box.Answer({mrOk});
    Answer("OKBtn", [](QDialog& d) {
        Type(d.findChild<QLineEdit*>("BaseDate"), "Jun90");
        Type(d.findChild<QLineEdit*>("BaseValue"), "100");
    });
    rebase->trigger();
    rebase->trigger();
    EXPECT_DOUBLE_EQ(RpiData.Values[9][6], 100);
    EXPECT_NEAR(RpiData.Values[6][1], 100 * 100 / before.Values[9][6], 1e-9);
    EXPECT_EQ(RpiData.BaseMonth, 6);
    EXPECT_EQ(RpiData.BaseYear, 90);
    EXPECT_FALSE(IndexSaved[1]);
    EXPECT_EQ(w->Table().Values, RpiData.Values);
    // Closing saves it.
    MdiFrameOf(w)->close();
    EXPECT_EQ(gen.Saved, std::vector<int>{KindRpi});
}

TEST_F(IndexTableWindowTest, TheRebaseDialogRefusesAMonthWithoutAValue) {
    Rpi(1987, 1, 100);
    RpiData.BaseMonth = 1;
    RpiData.BaseYear = 87;
    RpiData.BaseValue = 100;
    TScriptedMessageBox box({mrOk, mrOk});
    TRebaseDlg d;
    d.SetIndexKind(IndexKindCpi);
    EXPECT_EQ(d.windowTitle(), "Rebase CPI");
    d.SetIndexKind(IndexKindRpi);
    ShowActive(d);
    auto* date = Find<QLineEdit>(d, "BaseDate");
    EXPECT_EQ(date->text(), "   Jan87");
    EXPECT_EQ(Find<QLineEdit>(d, "BaseValue")->text(), "   100.0");
    Type(date, "Feb87");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message.substr(0, 23), "Cannot rebase to Feb87.");
    EXPECT_EQ(date->text(), "   Jan87");
    // At its own base the table is unchanged.
    const TIndexData before = RpiData;
    Click(Find<QPushButton>(d, "OKBtn"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(RpiData.Values, before.Values);
}

} // namespace
