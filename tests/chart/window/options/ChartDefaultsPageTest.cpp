/*
 * Works the chart default tabs of the presentation options from the list row down to the settings
 * file. The global ChartDefaults is the shared state: an item's dialog edits its own copy, its OK
 * writes that copy to the global at once, and the options dialog then either keeps and saves the
 * result on OK or puts the old values back on Cancel. SetUp therefore has to fill the global and
 * the files with presets before a test calls Open. Open builds the options dialog and EditRow
 * answers the modal dialog of a row.
 */
#include "ChartDefaultsPage.h"

#include <memory>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AskDefaultDialogs.h"
#include "ChartOptionPages.h"
#include "ChartColors.h"
#include "Folders.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "PlotSettings.h"
#include "PresentationOptionsDialog.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

// The presentation options with the chart default pages, over settings files of presets.
class ChartDefaultsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presets go in before the loop saves the setup parts, so the files and the global
        // start out equal. An ASSERT that fails in SetUp makes gtest skip the test body.
        PresetChartDefaults(ChartDefaults);
        // Reset leaves these two alone and one test sets them to 0, so they are given a fixed
        // start of 1 here and again in TearDown.
        ChartDefaults.Landscape = ChartDefaults.Color = 1;
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            ASSERT_TRUE(SetupFile.SaveSetupPart(part));
    }
    void TearDown() override {
        // The dialog goes first, so that none is open while the defaults are changed under it.
        // ChartDefaults is global and would otherwise carry a test's edits into the next one.
        dialog.reset();
        PresetChartDefaults(ChartDefaults);
        ChartDefaults.Landscape = ChartDefaults.Color = 1;
    }

    void Open(int page) {
        TPresDlgHooks hooks;
        // The pages are added to the hooks before the dialog is built, because the hooks are moved
        // into its constructor and are not used here afterwards.
        AddChartDefaultPages(hooks);
        // Counts the calls and keeps the third flag. The hook captures the fixture, so the dialog
        // must not outlive it.
        hooks.Applied = [this](bool, bool, bool background) {
            ++applied;
            backgroundChanged = background;
        };
        // On a second Open in one test the new dialog is constructed before the assignment
        // destroys the old one.
        dialog = std::make_unique<TOptPresDlg>(nullptr, page, std::move(hooks));
        dialog->show();
    }
    // Null when the current page is of another class, which is why the tab test asserts on it
    // before using it.
    TChartDefaultsPage* Page() { return qobject_cast<TChartDefaultsPage*>(dialog->Page()); }
    template <class T> T* Find(const char* name) {
        auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* List() { return Find<QListWidget>("ItemListBox"); }
    // Double-clicks the row, answering its dialog with the step.
    template <class T> void EditRow(int row, std::function<void(T*)> step) {
        // Proves that the dialog really came up. Without this flag a row that opens nothing would
        // pass, because the checks inside the step would never run.
        bool shown = false;
        WhenModal<T>([&](T* modal) {
            shown = true;
            step(modal);
        });
        // The row is made current before the double-click signal is sent by hand, as a real
        // double-click would also select it. The signal comes after WhenModal because the modal
        // dialog holds up the emit until the step closes it.
        List()->setCurrentRow(row);
        emit List()->itemDoubleClicked(List()->item(row));
        EXPECT_TRUE(shown);
    }

    // Members are destroyed in reverse order, so the temporary home, declared first, outlives the
    // dialog.
    TTempHome home;
    TScriptedMessageBox box;
    std::unique_ptr<TOptPresDlg> dialog;
    int applied = 0;
    bool backgroundChanged = false;
};

TEST_F(ChartDefaultsPageTest, EachTabListsItsItems) {
    const struct {
        int Tab;
        const char* Class;
        int Rows;
        const char* First;
    } tabs[] = {{PresPageBasicCharts, "TOptionsPlot5", 12, "Price"},
                {PresPageIndicators, "TOptionsPlot6", 6, "Rate of change"},
                {PresPageDiagrams, "TOptionsPlot7", 2, "Point and Figure"},
                {PresPageChartScales, "TOptionsPlot8", 8, "Background"}};
    for (const auto& t : tabs) {
        Open(t.Tab);
        ASSERT_NE(Page(), nullptr) << t.Tab;
        EXPECT_EQ(Page()->objectName(), t.Class);
        EXPECT_EQ(List()->count(), t.Rows);
        EXPECT_TRUE(List()->item(0)->text().startsWith(QString::fromLatin1(t.First)));
        EXPECT_EQ(List()->currentRow(), 0);
        EXPECT_EQ(dialog->property("helpContext").toInt(), 7031 + t.Tab);
        // Presets: "&Reset" is ticked, and showing the page changed nothing.
        EXPECT_TRUE(Find<QCheckBox>("ResetBox")->isChecked());
        // Filling the controls while a page loads must not count as an edit by the user.
        EXPECT_FALSE(dialog->OptionsChanged);
        List()->grab(); // every row is drawn
    }
}

TEST_F(ChartDefaultsPageTest, ARowOpensTheDialogOfItsItemOnItsSlot) {
    Open(PresPageBasicCharts);
    // Rows 3 to 7 are averages 1 to 5, so row 5 is slot 3, stored at index 2.
    EditRow<TAskDefaultBasicDlg>(5, [](TAskDefaultBasicDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Set Mov average 3 defaults");
        EXPECT_EQ(d->ItemCode(), "AVE");
        EXPECT_EQ(d->Slot, 3);
        auto* edit = d->findChild<TNumberEdit*>("AverageEdit");
        EXPECT_EQ(edit->IntAmount(), 20);
        edit->SetIntAmount(25);
        // SetIntAmount changes the number from code, so the exit handler is called by hand in
        // place of the user leaving the edit.
        emit edit->OnExit(edit);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    EXPECT_EQ(ChartDefaults.AveOf[2], 25);
    // The Bollinger average has the same preset of 20, so a write to the wrong slot would show up
    // here.
    EXPECT_EQ(ChartDefaults.AveOf[4], 20);
    EXPECT_TRUE(List()->item(5)->text().contains("[25 lagging]"));
    // The box is ticked only while the defaults equal the presets, so one changed period clears
    // it.
    EXPECT_FALSE(Find<QCheckBox>("ResetBox")->isChecked());
    EXPECT_TRUE(dialog->OptionsChanged);

    EditRow<TAskDefaultBasicDlg>(7, [](TAskDefaultBasicDlg* d) {
        EXPECT_EQ(d->Slot, 5);
        EXPECT_EQ(d->windowTitle(), "Set Bollinger bands defaults");
        d->reject();
    });
    EditRow<TAskDefaultBasicDlg>(8, [](TAskDefaultBasicDlg* d) {
        // Items that have no numbered slots are opened on slot 1.
        EXPECT_EQ(d->Slot, 1);
        EXPECT_EQ(d->CurrentGroup(), "HighPage");
        d->reject();
    });
}

TEST_F(ChartDefaultsPageTest, CancellingADialogLeavesTheDefaultsAndRows) {
    Open(PresPageIndicators);
    const QString row = List()->item(1)->text();
    EditRow<TAskDefaultIndicDlg>(1, [](TAskDefaultIndicDlg* d) {
        auto* edit = d->findChild<TNumberEdit*>("MomPeriodEdit");
        edit->SetIntAmount(40);
        emit edit->OnExit(edit);
        // The edit has reached the dialog's copy by now. The 52 checked after Cancel shows that
        // the global was not touched.
        EXPECT_EQ(d->Defaults.MomPeriod, 40);
        d->findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(ChartDefaults.MomPeriod, 52);
    EXPECT_EQ(List()->item(1)->text(), row);
    EXPECT_TRUE(Find<QCheckBox>("ResetBox")->isChecked());
    EXPECT_FALSE(dialog->OptionsChanged);
}

TEST_F(ChartDefaultsPageTest, ResetOnAnyPagePutsBackEveryPresetButThePrintChoices) {
    // One setting from each of the four tabs is changed, although only the diagrams tab is opened,
    // so the reset has to reach beyond the page on view. The changes come before Open so that the
    // box starts out clear.
    ChartDefaults.PriceColor = 5;
    ChartDefaults.MomPeriod = 30;
    ChartDefaults.KagiStep = 4;
    ChartDefaults.GridColor = 1;
    ChartDefaults.Landscape = 0;
    ChartDefaults.Color = 0;
    Open(PresPageDiagrams);
    auto* reset = Find<QCheckBox>("ResetBox");
    EXPECT_FALSE(reset->isChecked());
    reset->click();
    EXPECT_TRUE(reset->isChecked());
    EXPECT_EQ(ChartDefaults.PriceColor, 12);
    EXPECT_EQ(ChartDefaults.MomPeriod, 52);
    EXPECT_EQ(ChartDefaults.KagiStep, 1);
    EXPECT_EQ(ChartDefaults.GridColor, 8);
    EXPECT_EQ(ChartDefaults.Landscape, 0);
    EXPECT_EQ(ChartDefaults.Color, 0);
    EXPECT_TRUE(dialog->OptionsChanged);
    // A click on a ticked box resets again and leaves it ticked.
    ChartDefaults.KagiStep = 3;
    // A plain check box would lose its tick on this click; here the click runs the reset again,
    // taking KagiStep from 3 back to 1, and the tick stays.
    reset->click();
    EXPECT_TRUE(reset->isChecked());
    EXPECT_EQ(ChartDefaults.KagiStep, 1);
}

// A default changed is what the next new chart takes, and it is kept for the next run; a chart
// already open keeps its own settings.
TEST_F(ChartDefaultsPageTest, AChangedDefaultGoesToNewChartsAndSurvivesARestart) {
    // Clear fills a chart's settings from ChartDefaults, so this one takes the presets before the
    // edit. The average copied from it is compared later to show that an open chart does not
    // follow the change.
    TPlotNameData open;
    open.Clear();
    const TAverageData before = open.Average(1);
    Open(PresPageBasicCharts);
    EditRow<TAskDefaultBasicDlg>(3, [](TAskDefaultBasicDlg* d) {
        auto* colour = d->findChild<QComboBox*>("AveColorBox");
        colour->setCurrentIndex(4);
        emit colour->activated(4);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    // This is the OK of the options dialog itself, which calls the Applied hook. An average's
    // colour is no background change, so the flag stays false.
    QTest::mouseClick(Find<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(backgroundChanged);

    TPlotNameData fresh;
    fresh.Clear();
    EXPECT_EQ(fresh.Average(1).Colour, ChartColorTable[4].Value);
    EXPECT_EQ(open.Average(1), before);

    // The next run reads the settings file.
    PresetChartDefaults(ChartDefaults);
    // Memory has just been put back to the presets, so the 4 expected next can only have come from
    // the file.
    SetupFile.LoadSetupPart(SetupPartPres);
    EXPECT_EQ(ChartDefaults.AveColor[0], 4);
}

TEST_F(ChartDefaultsPageTest, OkTellsWhetherTheChartBackgroundChangedAndCancelPutsItBack) {
    Open(PresPageChartScales);
    EditRow<TAskDefaultScaleDlg>(0, [](TAskDefaultScaleDlg* d) {
        EXPECT_EQ(d->CurrentGroup(), "BackgroundPage");
        auto* colour = d->findChild<QComboBox*>("BackColorBox");
        colour->setCurrentIndex(14);
        emit colour->activated(14);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    // The item's OK has already changed the global while the options dialog is still open, which
    // is why that dialog's Cancel has to put 11 back.
    EXPECT_EQ(ChartDefaults.BackColor, 14);
    EXPECT_TRUE(List()->item(0)->text().startsWith("Background\t[Aqua 10%]"));
    QTest::mouseClick(Find<QPushButton>("CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(ChartDefaults.BackColor, 11);
    EXPECT_EQ(applied, 0);

    Open(PresPageChartScales);
    EditRow<TAskDefaultScaleDlg>(0, [](TAskDefaultScaleDlg* d) {
        auto* colour = d->findChild<QComboBox*>("BackColorBox");
        colour->setCurrentIndex(14);
        emit colour->activated(14);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    QTest::mouseClick(Find<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    // The flag is set through the Applied hook alone, so it also confirms that OK passed the
    // background change on.
    EXPECT_TRUE(backgroundChanged);
}

} // namespace
