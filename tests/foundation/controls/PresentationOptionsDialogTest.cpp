/*
 * Drives the presentation options dialog through its widgets and checks what its edits do to the
 * global report settings, the settings file and the reports. The fixture first writes the settings
 * files into a temporary home, then each test opens the dialog, types into the current page and
 * ends it with OK, Cancel, Escape or the window's close. Edits reach the globals while the dialog
 * is still open, so the tests compare three things: the values in memory, the text on disc and the
 * part's Changed flag. Message boxes are answered from a script, which must be filled before the
 * action that asks.
 */
#include "PresentationOptionsDialog.h"

#include <cerrno>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "Fixtures.h"
#include "Folders.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "OptionPagesKit.h"
#include "OptionsFonts.h"
#include "OptionsMargins.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// Registers itself as the program's switch services for the length of a test and counts how often
// report settings are applied. The destructor unregisters it, so no pointer to a dead object stays
// behind for the next test.
class TApplyCounter : public TGenSwitchServices {
public:
    TApplyCounter() { SetGenSwitch(this); }
    ~TApplyCounter() override { SetGenSwitch(nullptr); }
    void ApplyReportSettings() override { ++Applied; }
    int Applied = 0;
};

// The settings files hold the presets; the dialog is shown and active.
class PresentationOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFixture(SettingsFile("firstdate.dt2"), "");
        // Saving each part gives every test a file to compare with; the later checks for an
        // unchanged "Zoom=100" rest on it.
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            ASSERT_TRUE(SetupFile.SaveSetupPart(part));
    }

    static std::string SettingsFile(const char* name) { return AddBackslash(IniFilePath()) + name; }
    static std::string PresFile() { return ReadFixture(SettingsFile("qnt4_pres.ini")); }
    // The line end is part of the search, so "Zoom=100" is not found in "Zoom=1000". The start is
    // not tied to a line's beginning.
    static bool PresFileHas(const char* line) {
        return PresFile().find(std::string(line) + "\r\n") != std::string::npos;
    }

    // May be called repeatedly in a test: the new dialog is built before the assignment destroys
    // the previous one. The fatal assertion leaves only this helper, not the test that called it.
    void Open(int page = PresPageReportFonts) {
        dialog = std::make_unique<TOptPresDlg>(nullptr, page);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // A child that is not found is recorded as a failure under its name, and null goes back to the
    // caller.
    template <class T> T* Find(const char* name) {
        auto* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // Types a zoom on the fonts page and takes it.
    void SetZoom(const char* percent) {
        auto* zoom = Find<QComboBox>("ZoomEdit");
        zoom->setFocus();
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom, QString::fromLatin1(percent));
        // Tab moves the focus away, which makes the box take the typed text; the keys alone would
        // leave it pending.
        QTest::keyClick(zoom, Qt::Key_Tab);
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the scripted box,
    // the counter, the settings guard and the temporary home still exist.
    TTempHome home;
    TReportSettingsGuard settings;
    TApplyCounter switches;
    TScriptedMessageBox box; // a question not scripted fails the test
    std::unique_ptr<TOptPresDlg> dialog;
};

TEST_F(PresentationOptionsDialogTest, EachTabHoldsItsOwnPageWhileItIsChosen) {
    Open(PresPageReportLayout);
    EXPECT_EQ(dialog->windowTitle(), "Options: Presentation");
    // The QPointer turns null when the page is deleted, which is how the test sees below that
    // changing the tab destroys the old page rather than hiding it.
    QPointer<TChildForm> layout = dialog->Page();
    ASSERT_TRUE(qobject_cast<TOptionsMargins*>(layout));
    EXPECT_EQ(layout->parentWidget(), Find<QWidget>("ReportLayoutSheet"));
    EXPECT_FALSE(dialog->ReportOptionsChanged());

    // A margin typed but not yet left is taken when the tab changes.
    TypeInto(layout->findChild<TNumberEdit*>("LeftEdit"), "4");
    Find<QTabWidget>("OptPages")->setCurrentIndex(PresPageReportFonts);
    EXPECT_TRUE(layout.isNull());
    EXPECT_EQ(ReportMargins.LeftMargin, 4.0);
    EXPECT_TRUE(dialog->ReportOptionsChanged());
    ASSERT_TRUE(qobject_cast<TOptionsFonts*>(dialog->Page()));
    EXPECT_EQ(dialog->Page()->parentWidget(), Find<QWidget>("ReportFontsSheet"));
}

// The page scrolls inside its tab on a low screen, yet Tab goes from control to control: it
// never stops on the scrolling area, which shows no focus.
TEST_F(PresentationOptionsDialogTest, TabGoesFromControlToControlOfThePage) {
    for (const int page : {PresPageReportFonts, PresPageReportLayout}) {
        SCOPED_TRACE(page);
        Open(page);
        QWidget* first = Find<QTabWidget>("OptPages")->tabBar();
        first->setFocus();
        int onPage = 0;
        // Sixty presses bound the walk; it normally ends sooner, when the focus is back on the tab
        // bar where it began.
        for (int n = 0; n < 60; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(qobject_cast<QScrollArea*>(now), nullptr) << now->objectName().toStdString();
            if (dialog->Page()->isAncestorOf(now)) ++onPage;
            if (now == first) break;
        }
        // Guards against a walk that skips the page: without stops inside it, the check for the
        // scrolling area would prove nothing.
        EXPECT_GT(onPage, 1);
    }
}

TEST_F(PresentationOptionsDialogTest, OkSavesThePresentationSettingsAndLetsTheReportsTakeThem) {
    Open(PresPageReportLayout);
    TypeInto(dialog->Page()->findChild<TNumberEdit*>("LeftEdit"), "3.5");
    Click("OKBtn");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The page lives only while the dialog is shown; showing the same dialog again below builds it
    // anew.
    EXPECT_EQ(dialog->Page(), nullptr);
    EXPECT_TRUE(PresFileHas("Left margin=3.5"));
    EXPECT_FALSE(SetupFile.Changed[SetupPartPres]);
    EXPECT_EQ(switches.Applied, 1);

    // Shown again, the dialog has its page back; without changes nothing is written or applied.
    std::filesystem::remove(SettingsFile("qnt4_pres.ini"));
    dialog->show();
    ASSERT_TRUE(qobject_cast<TOptionsMargins*>(dialog->Page()));
    Click("OKBtn");
    // The file was removed beforehand, so its absence shows that this OK wrote nothing.
    EXPECT_FALSE(FixtureExists(SettingsFile("qnt4_pres.ini")));
    EXPECT_EQ(switches.Applied, 1);
}

TEST_F(PresentationOptionsDialogTest, CancelAndEscapePutBackTheZoomAsItWasWhenShown) {
    Open();
    SetZoom("130");
    Click("CancelBtn");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ReportFonts.Zoom, 100);

    Open();
    SetZoom("140");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ReportFonts.Zoom, 100);
    EXPECT_EQ(switches.Applied, 0);

    // The zoom in memory, not the one on disc, is what Cancel keeps.
    ReportFonts.Zoom = 77;
    // The file still holds 100 here, so a Cancel that reread it would give 100 instead of 77.
    Open();
    Click("CancelBtn");
    EXPECT_EQ(ReportFonts.Zoom, 77);
}

// The run's unsaved state: report settings that differ from their file, and options, window
// placement and recent files of another part.
TEST_F(PresentationOptionsDialogTest,
       DroppingTheEditsPutsBackFontAndLayoutAndLeavesTheRestOfTheRun) {
    // These globals belong to other parts and are changed below, so they are kept here and put
    // back at the end of the test.
    const int mainFormLeft = MainFormLeft;
    const TOptLastFiles lastFiles = LastFiles;
    const TOptMiscOper miscOper = MiscOper;
    const auto changed = SetupFile.Changed;
    const std::string presOnDisc = PresFile();
    enum TWay { CancelButton, EscapeKey, CloseAnsweredNo };
    for (TWay way : {CancelButton, EscapeKey, CloseAnsweredNo}) {
        ReportFont.Size = 11;
        ReportFonts.Zoom = 120;
        ReportMargins.TopMargin = 1.5;
        ReportMargins.ShowCommas = false;
        // The flag starts true for two of the ways and false for Escape, so dropping the edits is
        // seen neither to set nor to clear it.
        SetupFile.Changed[SetupPartPres] = way != EscapeKey;
        SetupFile.Changed[SetupPartOper] = true;
        MainFormLeft = 321;
        LastFiles.Portfolio[0].FileName = "/recent/one.ac7";
        MiscOper.MaxWindows = miscOper.MaxWindows + 3;
        const TFontSpec font = ReportFont;
        const TOptReportFonts fonts = ReportFonts;
        const TOptReportMargins margins = ReportMargins;
        const TOptMiscOper misc = MiscOper;
        // Taken after the unsaved values are set and before the dialog opens: this state, not the
        // one on disc, must come back.
        const auto flags = SetupFile.Changed;

        Open();
        SetZoom("80");
        TypeInto(dialog->Page()->findChild<TNumberEdit*>("MainSizeEdit"), "14");
        Find<QTabWidget>("OptPages")->setCurrentIndex(PresPageReportLayout);
        TypeInto(dialog->Page()->findChild<TNumberEdit*>("LeftEdit"), "4");
        QTest::mouseClick(dialog->Page()->findChild<QCheckBox*>("ShowCommasBox"), Qt::LeftButton);
        // Shows that the edits did reach memory; otherwise the equal values after closing would
        // prove nothing.
        EXPECT_NE(ReportFonts, fonts) << way;
        EXPECT_NE(ReportFont.Size, font.Size) << way;
        if (way == CancelButton) {
            Click("CancelBtn");
        } else if (way == EscapeKey) {
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            // The answer has to be waiting before close(), which asks its question before it
            // returns.
            box.Answer({mrNo});
            dialog->close();
        }
        EXPECT_FALSE(dialog->isVisible()) << way;
        EXPECT_EQ(ReportFont.Name, font.Name) << way;
        EXPECT_EQ(ReportFont.Size, font.Size) << way;
        EXPECT_EQ(ReportFonts, fonts) << way;
        EXPECT_EQ(ReportMargins, margins) << way;
        EXPECT_EQ(SetupFile.Changed, flags) << way;
        EXPECT_EQ(MainFormLeft, 321) << way;
        EXPECT_EQ(LastFiles.Portfolio[0].FileName, "/recent/one.ac7") << way;
        EXPECT_EQ(MiscOper, misc) << way;
        EXPECT_EQ(PresFile(), presOnDisc) << way;
    }
    EXPECT_EQ(switches.Applied, 0);
    MainFormLeft = mainFormLeft;
    LastFiles = lastFiles;
    MiscOper = miscOper;
    SetupFile.Changed = changed;
}

TEST_F(PresentationOptionsDialogTest, ClosingTheWindowWithChangesAsksWhetherToSaveThem) {
    struct TCase {
        int Answer;
        bool Closed;
        int ZoomInMemory;
        const char* ZoomInFile;
    };
    // Every round starts at 100 and types 130. Yes keeps 130 in memory and writes it, No returns
    // memory to 100, and Cancel leaves the dialog open with 130 in memory while the file keeps
    // 100.
    const TCase cases[] = {
        {mrYes, true, 130, "Zoom=130"},
        {mrNo, true, 100, "Zoom=100"},
        {mrCancel, false, 130, "Zoom=100"},
    };
    for (const TCase& c : cases) {
        ReportFonts.Zoom = 100;
        // The Yes round leaves 130 in the file, so it is written back to 100 before each round.
        ASSERT_TRUE(SetupFile.SaveSetupPart(SetupPartPres));
        Open();
        SetZoom("130");
        box.Answer({c.Answer});
        dialog->close();
        EXPECT_EQ(dialog->isVisible(), !c.Closed) << c.Answer;
        EXPECT_EQ(ReportFonts.Zoom, c.ZoomInMemory) << c.Answer;
        EXPECT_TRUE(PresFileHas(c.ZoomInFile)) << c.Answer;
        EXPECT_EQ(box.Last().Heading, "Options File Modified");
        EXPECT_EQ(box.Last().Message,
                  "The Options file has been modified.\r\rSave that file first?");
        EXPECT_EQ(box.Last().Buttons, mbYesNoCancel);
    }
    EXPECT_EQ(box.Count(), 3u);

    Open(); // no changes: closes without a question
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    // Still three, one for each round above: the count runs over the whole test.
    EXPECT_EQ(box.Count(), 3u);
}

TEST_F(PresentationOptionsDialogTest, ASaveThatFailsLeavesThePartToBeSavedAtClosing) {
    // The new file cannot be made beside the settings file.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Create ? EACCES : 0; });
    Open();
    SetZoom("150");
    // Answers the warning about the failed save, which comes up during the click on OK.
    box.Answer({mrOk});
    Click("OKBtn");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(PresFileHas("Zoom=100"));
    // The flag stays set, and the later call for changed parts relies on it to find this one.
    EXPECT_TRUE(SetupFile.Changed[SetupPartPres]);
    // The user is told.
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Save Presentation Setup File");
    EXPECT_EQ(box.Last().Message, "Cannot save the setup file [qnt4_pres.ini].\r\rThe changes "
                                  "are in use and will be saved again when the program closes.");
    EXPECT_EQ(box.Last().Kind, mtWarning);

    // With the fault lifted, the same call that saves all changed parts writes the 150 still held
    // in memory.
    SetSaveFault(nullptr);
    EXPECT_TRUE(SetupFile.SaveChangedSetupParts());
    EXPECT_TRUE(PresFileHas("Zoom=150"));
}

} // namespace
