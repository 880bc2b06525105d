/*
 * Opens the presentation options dialog through the general switch, works its controls as a user
 * would, and checks the outcome in the global settings, in the dialog's change flags and in the
 * settings file. The fixture first writes the loaded settings to disk, so a test that saves can be
 * checked against a known file. Show registers the steps, opens the dialog on one page and closes
 * it if the steps did not. Edits reach the globals while the dialog is still open, so the Cancel
 * and close tests check that they are taken back.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "ChartDesignPage.h"
#include "ColorComboBox.h"
#include "DataSources.h"
#include "DialogTestKit.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "MiscPresPage.h"
#include "ModalDialogs.h"
#include "NamedColors.h"
#include "NumberEdits.h"
#include "PresentationOptionsDialog.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

// "Options: Presentation" as the menu opens it, over settings files of presets.
class PresentationOptionsTest : public ::testing::Test {
protected:
    // Loading comes before saving, so that the files hold the loaded values, and the change marks
    // are cleared last, so that a test sees only marks made by its own steps. The callback
    // captures this fixture and must not outlive it, which is why TearDown clears the callbacks.
    void SetUp() override {
        SetupFile.LoadAllSetupParts();
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            ASSERT_TRUE(SetupFile.SaveSetupPart(part));
        SetupFile.Changed = {};
        TGenSwitch::Instance().OnSetToolBarStyle = [this](int style) { toolBar = style; };
    }
    void TearDown() override {
        TGenSwitch::Instance().ClearCallbacks();
        SetupFile.LoadAllSetupParts();
    }
    // Opens the dialog on the page and runs the steps while it is shown; the dialog is
    // cancelled afterwards when the steps left it open.
    void Show(int page, const std::function<void(TOptPresDlg&)>& steps) {
        bool shown = false;
        // The steps are registered before the dialog is opened, because they have to run while it
        // is shown. The shown flag catches the case where no dialog appeared: the steps and their
        // checks would then be skipped and the test would pass without testing anything.
        WhenModal<TOptPresDlg>([&](TOptPresDlg* dialog) {
            shown = true;
            ShowActive(*dialog);
            steps(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        TGenSwitch::Instance().ShowPresentationOptions(page);
        EXPECT_TRUE(shown);
    }
    static std::string PresFile() {
        return ReadFixture(AddBackslash(IniFilePath()) + "qnt4_pres.ini");
    }
    // The line end is part of the search, so a value matches only in full: "Slices=10" is not
    // found in "Slices=100". The start is not anchored, so give the whole key.
    static bool PresFileHas(const char* line) {
        return PresFile().find(std::string(line) + "\r\n") != std::string::npos;
    }

    TTempHome home;
    TScriptedMessageBox box; // a question not scripted fails the test
    // Starts at a value no test expects, so a 0 seen later proves that the callback ran.
    int toolBar = -1;
};

// The dialog has one size whichever page it opens on, and the report-font page, which fits the
// laptop's screen, does not scroll: each sheet asks for the room of the largest page.
TEST_F(PresentationOptionsTest, TheDialogOpensAtOneSizeOnEveryPageAndTheFontPageDoesNotScroll) {
    std::vector<QSize> sizes;
    for (int page = 0; page < PresPageCount; ++page)
        Show(page, [&sizes, page](TOptPresDlg& dialog) {
            sizes.push_back(dialog.size());
            if (page != PresPageReportFonts) return;
            // A failed ASSERT inside a lambda leaves only the lambda, so Show still goes on to
            // close the dialog.
            auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("ReportFontsSheetScroll"));
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        });
    // The count is checked first because front() must not be called on an empty vector.
    ASSERT_EQ(sizes.size(), static_cast<size_t>(PresPageCount));
    for (const QSize& size : sizes)
        EXPECT_EQ(size, sizes.front());
}

TEST_F(PresentationOptionsTest, MiscellStoresWhatIsEditedAndViewingItChangesNothing) {
    // The second half of the test needs a box that is on from the start: filling the page from the
    // settings must not be taken for an edit.
    ASSERT_TRUE(MiscPres.Stop);
    Show(PresPageMiscell, [](TOptPresDlg& d) {
        ASSERT_NE(qobject_cast<TOptionsMiscPres*>(d.Page()), nullptr);
        EXPECT_FALSE(d.OptionsChanged);
        EXPECT_EQ(Find<QCheckBox>(d, "ShowHintAtButton")->toolTip(),
                  "Show this hint here at control or at bottom of screen");
        Type(Find<TNumberEdit>(d, "MinDaysEdit"), QStringLiteral("45"));
        EXPECT_EQ(MiscPres.ReturnMinDays, 45);
        EXPECT_TRUE(d.OptionsChanged);
        // A value over the limit is cut to it: 250 is typed, 100 is stored at once, and 100 is
        // what OK writes to the file.
        Type(Find<TNumberEdit>(d, "MaxSlicesEdit"), QStringLiteral("250"));
        EXPECT_EQ(MiscPres.Slices, 100);
        Click(Find<QPushButton>(d, "OKBtn"));
    });
    EXPECT_TRUE(PresFileHas("Return Min Days=45"));
    EXPECT_TRUE(PresFileHas("Slices=100"));

    // Viewing the tab with its boxes on is no change: closing asks nothing.
    Show(PresPageChartDesign, [](TOptPresDlg& d) {
        d.OptPages()->setCurrentIndex(PresPageMiscell);
        EXPECT_FALSE(d.OptionsChanged);
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(PresentationOptionsTest, MiscellResetKeepsThePrintChoicesAndTheHintIsADisplayChange) {
    ChartDefaults.Landscape = 0;
    MiscPres.ToolBarStyle = 1;
    MiscPres.ShowFID = true;
    Show(PresPageMiscell, [this](TOptPresDlg& d) {
        Click(Find<QCheckBox>(d, "ShowHintAtButton"));
        EXPECT_FALSE(MiscPres.Hint);
        EXPECT_TRUE(d.DisplayChanged);
        EXPECT_FALSE(d.OptionsChanged);
        // Reset is pressed after three settings have left their presets. The hint comes back on,
        // ShowFID goes off and the tool bar style goes from 1 to 0, which also reaches the
        // callback, while Landscape keeps the 0 set above.
        Click(Find<QCheckBox>(d, "ResetBox"));
        EXPECT_TRUE(Find<QCheckBox>(d, "ResetBox")->isChecked());
        EXPECT_TRUE(MiscPres.Hint);
        EXPECT_FALSE(MiscPres.ShowFID);
        EXPECT_EQ(MiscPres.ToolBarStyle, 0);
        EXPECT_EQ(toolBar, 0);
        EXPECT_EQ(ChartDefaults.Landscape, 0);
        EXPECT_TRUE(d.OptionsChanged);
        Click(Find<QPushButton>(d, "OKBtn"));
    });
    EXPECT_TRUE(PresFileHas("Show FID=0"));
}

// The desktop's font dialog has no colour: the title's colour is offered beside it, kept in the
// settings, and the titles are drawn in it.
TEST_F(PresentationOptionsTest, MiscellOffersTheTitleColourAndDrawsTheTitlesInIt) {
    Show(PresPageMiscell, [](TOptPresDlg& d) {
        auto* colour = Find<TColorComboBox>(d, "TitleColorBox");
        EXPECT_EQ(colour->CurrentColor(), PresentationFont.Color) << "the stored colour";
        Choose(colour, QStringLiteral("Red"));
        EXPECT_EQ(PresentationFont.Color, clRed);
        EXPECT_TRUE(d.OptionsChanged);
        EXPECT_TRUE(d.DisplayChanged);
        for (const char* title : {"PageHeading", "SampleLabel"})
            EXPECT_EQ(Find<QLabel>(d, title)->palette().color(QPalette::WindowText),
                      QColor(Qt::red))
                << title;
        Click(Find<QPushButton>(d, "OKBtn"));
    });
    // The colour is written as a decimal number, 255 being the value of clRed.
    EXPECT_TRUE(PresFileHas("Font color=255"));
    Show(PresPageChartDesign, [](TOptPresDlg& d) {
        EXPECT_EQ(Find<QLabel>(d, "PageHeading")->palette().color(QPalette::WindowText),
                  QColor(Qt::red))
            << "every page's title";
    });
}

TEST_F(PresentationOptionsTest, ChartDesignStoresPeriodsScalesAndTheLockedDates) {
    ChartDesign.SecondDate = true;
    Show(PresPageChartDesign, [](TOptPresDlg& d) {
        ASSERT_NE(qobject_cast<TOptionsPlot4*>(d.Page()), nullptr);
        EXPECT_FALSE(Find<QComboBox>(d, "PeriodBox")->isVisible());
        Click(Find<QRadioButton>(d, "PeriodBtn"));
        EXPECT_TRUE(Find<QComboBox>(d, "PeriodBox")->isVisible());
        // The stored period counts from one and the box from zero: "10 years" is entry 7 of the
        // box, checked further down, and is stored and saved as 8.
        Choose(Find<QComboBox>(d, "PeriodBox"), QStringLiteral("10 years"));
        EXPECT_EQ(ChartDesign.Method, 2);
        EXPECT_EQ(ChartDesign.Period, 8);
        Click(Find<QRadioButton>(d, "LinScaleBtn"));
        EXPECT_FALSE(ChartDesign.LogScale);

        auto* secDate = Find<QCheckBox>(d, "SecDateBox");
        // Changed behind the page's back, so that the box and the setting can be told apart.
        // Unlocking the dates shows the box ticked and disabled but leaves the setting false;
        // locking them again shows the setting, so the tick goes.
        ChartDesign.SecondDate = false;
        Click(Find<QCheckBox>(d, "LockBox"));
        EXPECT_FALSE(ChartDesign.DatesLocked);
        EXPECT_TRUE(secDate->isChecked());
        EXPECT_FALSE(secDate->isEnabled());
        EXPECT_FALSE(ChartDesign.SecondDate);
        Click(Find<QCheckBox>(d, "LockBox"));
        EXPECT_FALSE(secDate->isChecked());

        // Another tab and back shows what was edited.
        d.OptPages()->setCurrentIndex(PresPageMiscell);
        d.OptPages()->setCurrentIndex(PresPageChartDesign);
        EXPECT_TRUE(Find<QRadioButton>(d, "LinScaleBtn")->isChecked());
        EXPECT_EQ(Find<QComboBox>(d, "PeriodBox")->currentIndex(), 7);
        Click(Find<QPushButton>(d, "OKBtn"));
    });
    EXPECT_TRUE(PresFileHas("Log scale=0"));
    EXPECT_TRUE(PresFileHas("Period=8"));
}

// Cancel drops only what this dialog edited: a download's change to its data sources made
// while the dialog is open is kept, and so is its part's unsaved mark.
TEST_F(PresentationOptionsTest, CancelPutsBackOnlyWhatTheDialogEdited) {
    // Copies taken before the dialog opens, to be compared as a whole after Cancel, so a field the
    // steps did not mean to touch is checked too.
    const TOptChartDefaults defaults = ChartDefaults;
    const TOptChartDesign design = ChartDesign;
    Show(PresPageChartDesign, [](TOptPresDlg& d) {
        Click(Find<QRadioButton>(d, "Base100Btn"));
        Click(Find<QCheckBox>(d, "ThickBox"));
        d.OptPages()->setCurrentIndex(PresPageMiscell);
        Click(Find<QCheckBox>(d, "PrintColorBox"));
        Type(Find<TNumberEdit>(d, "MinDaysEdit"), QStringLiteral("12"));
        // Meanwhile a download reorders its lists.
        MasterFiles.ListOrder = 'A';
        // Stands for a change made outside the dialog: after Cancel this mark must remain, while
        // the mark of the presentation part must be gone.
        SetupFile.Changed[SetupPartDown] = true;
        Click(Find<QPushButton>(d, "CancelBtn"));
    });
    EXPECT_EQ(ChartDesign, design);
    EXPECT_EQ(ChartDefaults, defaults);
    EXPECT_EQ(MiscPres.ReturnMinDays, 30);
    EXPECT_EQ(MasterFiles.ListOrder, 'A');
    EXPECT_TRUE(SetupFile.Changed[SetupPartDown]);
    EXPECT_FALSE(SetupFile.Changed[SetupPartPres]);
}

TEST_F(PresentationOptionsTest, ClosingAfterAnEditAsksAndNoDropsTheEdit) {
    Show(PresPageChartDesign, [this](TOptPresDlg& d) {
        Click(Find<QCheckBox>(d, "DetHeadBox"));
        EXPECT_FALSE(ChartDesign.DetailedHeader);
        // The answer is queued before close(), because the question is asked and answered within
        // that call. With No the dialog closes and the header setting, switched off by the click,
        // is on again.
        box.Answer({mrNo});
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(box.Last().Message, "The Options file has been modified.\r\rSave that file first?");
    EXPECT_TRUE(ChartDesign.DetailedHeader);
}

} // namespace
