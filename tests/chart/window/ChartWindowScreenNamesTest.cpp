/*
 * Exercises the ways names and screen files enter a chart window: adding and replacing names,
 * reordering them in a dialog, loading and saving screens, and plotting a custom screen entry.
 * Each test prepares the answers of the modal dialogs and message boxes first, then runs the
 * command, then reads the result from the window's screen. Slots 1 to 5 hold the screen names and
 * slot 6 the comparison. Services that a command needs are small local classes, installed through
 * a global pointer and removed before they go out of scope. The saved-screen entries are global
 * too, so the tests that use them empty them first.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartServices.h"
#include "ChartWindowFixture.h"
#include "FileKinds.h"
#include "Folders.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PresentationSettings.h"
#include "ScreenNamesDialog.h"
#include "SafeFile.h"
#include "SaveScreenDialog.h"
#include "ScriptedMessageBox.h"
#include "SmallScreen.h"
#include "TempHome.h"

namespace {

class ChartWindowNamesTest : public ChartWindowFixture {
protected:
    // The first four letters of the name serve as its code, so "Beta Oil" gets "Beta", and each
    // name has 300 prices.
    void Name(int slot, const std::string& name) {
        window->SetScreenName(slot, TestChartName(name, name.substr(0, 4), 300));
    }
    std::string NameIn(int slot) const { return Screen().ScreenName(slot).Record().Name; }
};

// The chart name dialog answers OK with the name as chosen (once its list has settled on its
// own line, which it takes as the choice).
void ChooseInNameDialog(const TNameData& name) {
    // The name is captured by copy, since the handler runs after this function has returned and
    // the argument is often a temporary.
    WhenModal<TChartNameDlg>([name](TChartNameDlg* dialog) {
        QApplication::processEvents();
        ChartNameChoice().Chosen.Assign(name);
        dialog->accept();
    });
}

TEST_F(ChartWindowNamesTest, AddNameFillsTheFirstFreeNameAndAFullScreenAsksFirst) {
    // Slot 3 is filled while slot 2 is free. The added name must therefore go into the gap at 2,
    // and not behind the last name in use.
    window->SetScreenName(3, TestChartName("Gamma Gold", "GAMG", 300));
    ChooseInNameDialog(TestChartName("Beta Oil", "BETO", 300));
    Run("AddNameBtn");
    EXPECT_EQ(Screen().ScreenName(2).Record().Name, "Beta Oil");
    EXPECT_EQ(Screen().ActiveName(), 2);

    // These two fill slots 4 and 5, so the next request finds all five taken.
    for (int n = 4; n <= 5; ++n)
        window->SetScreenName(
            n, TestChartName("Name " + std::to_string(n), "N" + std::to_string(n), 300));
    {
        // The inner block ends this scripted box before the next one takes over with a different
        // answer. No name dialog is prepared, because the answer No has to stop the command before
        // it asks for a name.
        TScriptedMessageBox box({mrNo});
        Run("Plot_AddName");
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Chart Names Full");
        EXPECT_NE(box.Last().Message.find("(2: Beta Oil)"), std::string::npos);
    }
    EXPECT_EQ(Screen().ScreenName(2).Record().Name, "Beta Oil") << "No keeps every name";
    TScriptedMessageBox box({mrYes});
    ChooseInNameDialog(TestChartName("Delta Power", "DELP", 300));
    Run("Plot_AddName");
    EXPECT_EQ(Screen().ScreenName(2).Record().Name, "Delta Power")
        << "Yes replaces the active name";
    EXPECT_EQ(Screen().ActiveName(), 2);

    ChooseInNameDialog(TestChartName("Echo Tin", "ECHT", 300));
    Run("NewNameBtn");
    EXPECT_EQ(Screen().ScreenName(2).Record().Name, "Echo Tin");
}

// ---- Screen Names ----

QAction* Tool(TScreenNamesDlg* dialog, const char* name) {
    return dialog->findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(ChartWindowNamesTest, TheNamesDialogMovesNamesBetweenTheListsAndTheComparison) {
    TScreenNamesDlg dialog(window.get());
    const char* const names[] = {"One", "Two", "Three", "Four", "Five", "Compare"};
    for (int n = 1; n <= 6; ++n)
        dialog.Name(n).Assign(TestChartName(names[n - 1], "C", 30));
    // Positions count from 1 and list rows from 0, so position 5 is row 4.
    dialog.ActivePosition = 5;
    dialog.show();
    EXPECT_TRUE(FitsSmallScreen(dialog));
    auto* list = dialog.findChild<QListWidget*>("NamesList");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_FALSE(Tool(&dialog, "AddBtn")->isEnabled()) << "five names are the most";

    // The last name down: it changes places with the comparison.
    Tool(&dialog, "DownBtn")->trigger();
    EXPECT_EQ(dialog.Name(5).Record().Name, "Compare");
    EXPECT_EQ(dialog.Name(6).Record().Name, "Five");
    // The comparison up, with five names: it changes places with name 5 again.
    Tool(&dialog, "UpBtn")->trigger();
    EXPECT_EQ(dialog.Name(5).Record().Name, "Five");
    EXPECT_EQ(dialog.Name(6).Record().Name, "Compare");

    // Without a comparison the last name down becomes it, and four names are left.
    list->setFocus();
    list->setCurrentRow(4);
    // With the comparison cleared, deleting row 4 takes "Five" away and leaves "Four" as the last
    // line, on row 3. Moving that down puts it in slot 6, and three lines remain.
    dialog.Name(6).Clear();
    Tool(&dialog, "DeleteBtn")->trigger();
    EXPECT_EQ(list->count(), 4);
    Tool(&dialog, "DownBtn")->trigger();
    EXPECT_EQ(dialog.NameLines(), 3);
    EXPECT_EQ(dialog.Name(6).Record().Name, "Four");
}

TEST_F(ChartWindowNamesTest, ScreenNamesMovesEachNamesSettingsAndClearsARemovedOnes) {
    Name(2, "Beta Oil");
    Name(3, "Gamma Gold");
    TChartData& pane = Screen().Pane(1);
    // Each name gets a different item, so that after the reordering it can be told whose settings
    // went where.
    pane.PlotName(2).Block(pkHigh).SetShown(true);
    pane.PlotName(3).Block(pkLow).SetShown(true);
    WhenModal<TScreenNamesDlg>([](TScreenNamesDlg* dialog) {
        // Gamma Gold to the top, Beta Oil deleted.
        auto* list = dialog->findChild<QListWidget*>("NamesList");
        list->setFocus();
        // The rows start as Alpha 0, Beta 1, Gamma 2. Deleting row 1 brings Gamma up to row 1,
        // where it is selected, and UpBtn then swaps it with Alpha, giving Gamma, Alpha and an
        // empty third slot.
        list->setCurrentRow(1);
        Tool(dialog, "DeleteBtn")->trigger();
        Tool(dialog, "UpBtn")->trigger();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Run("ScreenNamesBtn");
    EXPECT_EQ(NameIn(1), "Gamma Gold");
    EXPECT_EQ(NameIn(2), "Alpha Mining");
    EXPECT_EQ(NameIn(3), "");
    EXPECT_TRUE(pane.PlotName(1).Shows(pkLow)) << "the settings follow the name";
    EXPECT_TRUE(pane.PlotName(2).Shows(pkPrice));
    EXPECT_FALSE(pane.PlotName(3).Shows(pkHigh)) << "the removed name leaves nothing behind";
    EXPECT_FALSE(pane.PlotName(2).Shows(pkHigh));
    EXPECT_EQ(Screen().ActiveName(), 1);
}

// ---- Loading a screen file ----

class TScreenFiles : public TChartServices {
public:
    // The description goes back through the reference and the path as the result, as though the
    // user had picked that file from a list.
    std::string ChooseScreenFile(std::string& description) override {
        description = Description;
        return Path;
    }
    std::string ReadScreenSecurity(const std::string&) override { return Security; }
    std::string Path;
    std::string Description;
    std::string Security;
};

TEST_F(ChartWindowNamesTest, LoadScreenTakesTheFileAndRemembersIt) {
    const std::string path = home.Sub("Screens") + "/two.sc1";
    std::filesystem::create_directories(home.Sub("Screens"));
    window->ShowItem({pkHigh, 0}, true);
    Screen().Description = "Two lines";
    ASSERT_EQ(Screen().SaveToFile(path, false), SaveWritten);
    // High is switched off and the description emptied after the save, so their return below can
    // only come from the file.
    window->ShowItem({pkHigh, 0}, false);
    Screen().Description.clear();
    TScreenFiles files;
    files.Path = path;
    files.Description = "-"; // as the list shows a file it could not read
    files.Security = "Alpha Mining";
    SetChartServices(&files);
    Run("LoadScreenBtn");
    EXPECT_EQ(window->ScreenFileName, "two");
    EXPECT_EQ(window->ScreenDescription, "Two lines");
    EXPECT_EQ(window->StoredSecurity, "Alpha Mining");
    EXPECT_TRUE(Screen().Pane(1).PlotName(1).Shows(pkHigh));

    // A file without a security asks for one first; cancelled, nothing is loaded.
    files.Security.clear();
    // "Other" would show up as the window's description if the load went on after the cancelled
    // dialog.
    files.Description = "Other";
    WhenModal<TChartNameDlg>([](TChartNameDlg* dialog) { dialog->reject(); });
    Run("Plot_LoadScreen");
    SetChartServices(nullptr);
    EXPECT_EQ(window->ScreenDescription, "Two lines");
}

TEST_F(ChartWindowNamesTest, SaveScreenAsksForANameOnceAndThenOffersTheSameFile) {
    DataPaths[KindScreen] = home.Sub("Screens");
    std::filesystem::create_directories(DataPaths[KindScreen]);
    // The saved-screen entries are global and would carry over from one test to another, so they
    // are emptied here and again at the end.
    ScreenSave = TOptScreenSave();
    WhenModal<TSaveScreenDlg>([](TSaveScreenDlg* dialog) {
        dialog->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("mine"));
        dialog->findChild<QCheckBox*>("AddToMenuBox")->click();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Run("SaveScreenBtn");
    const std::string path = DataPaths[KindScreen] + "/mine." + KindsTable.Extension[KindScreen];
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(window->ScreenFileName, "mine");
    EXPECT_EQ(window->StoredSecurity, "") << "saved without its security";
    // Entry 0 of the array belongs to the menu item Plot_Screen1, so the numbers of items and
    // entries differ by one.
    EXPECT_EQ(ScreenSave.ScreenFile[0], "mine");
    EXPECT_EQ(window->Command("Plot_Screen1")->isEnabled(), true);

    // The file is removed so that its presence after the second command proves that it was written
    // again.
    std::filesystem::remove(path);
    TScriptedMessageBox box({mrYes});
    Run("Plot_SaveScreen");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Save Screen");
    EXPECT_TRUE(std::filesystem::exists(path)) << "Yes saves under the same name";
    ScreenSave = TOptScreenSave();
}

// A custom entry whose screen file has gone may be deleted as it is plotted: the entry's item
// and the main window's screen items follow.
TEST_F(ChartWindowNamesTest, ACustomEntryDeletedWhileItIsPlottedIsCaptionedEmpty) {
    class TDeletingServices : public TChartServices {
    public:
        // Empties the entries while the window is still inside its Plot_Screen1 command, which is
        // the moment this test is about.
        void PlotScreen(int entry) override {
            Plotted = entry;
            ScreenSave = TOptScreenSave();
        }
        void NotifyScreenMenu() override { ++Renamed; }
        int Plotted = 0;
        int Renamed = 0;
    } services;
    ScreenSave = TOptScreenSave();
    ScreenSave.ScreenFile[0] = "gone";
    ScreenSave.Description[0] = "Gone screen";
    // The entries were changed directly, so the window has to be told to read its captions again.
    window->RefreshCustomCaptions();
    EXPECT_EQ(window->Command("Plot_Screen1")->text(), "Gone screen");
    SetChartServices(&services);
    Run("Plot_Screen1");
    SetChartServices(nullptr);
    EXPECT_EQ(services.Plotted, 1);
    // The caption must change without a further call to RefreshCustomCaptions, so the command
    // itself has to look at the entry again after PlotScreen returns.
    EXPECT_EQ(window->Command("Plot_Screen1")->text(), "1: <Empty>");
    EXPECT_FALSE(window->Command("Plot_Screen1")->isEnabled());
    EXPECT_EQ(services.Renamed, 1);
}

} // namespace
