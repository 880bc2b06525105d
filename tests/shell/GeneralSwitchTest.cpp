/*
 * Checks the general switch, which keeps the list of open windows, limits their number, relays
 * events to assigned slots, locks files and walks the trades of the active name. The fixture puts
 * a real main window with an MDI area under a switch of its own; windows go in through
 * ShowMdiWindow, are listed by UpdateWindowList, and are read back as tags. The tests also write
 * to program globals such as MiscOper, FileOpen and CurrentPortfolio, so VarGloStartUp comes
 * before each fixture test. The last tests need no windows: they check title text, path
 * shortening, half-screen frames and scroll bar arithmetic.
 */
#include "GeneralSwitch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"

namespace {

// A main window with its client area, and a switch of its own over it.
class GeneralSwitchTest : public ::testing::Test {
protected:
    QMainWindow main;
    // Owned by main through Qt's parent link, so nothing here deletes it. It uses the address of
    // main, which must therefore stay declared above it.
    QMdiArea* area = new QMdiArea(&main);
    TGenSwitch gen;

    void SetUp() override {
        VarGloStartUp();
        main.setCentralWidget(area);
        main.show();
        gen.MainWindow = &main;
        gen.StartingUp = false;
        // Zero means no limit, so a test can open as many windows as it likes until it sets a
        // number itself.
        MiscOper.MaxWindows = 0;
    }
    void TearDown() override {
        area->closeAllSubWindows();
        // Carries out the pending deletions while the area, the main window and the switch still
        // exist.
        Settle();
    }

    // The tag doubles as the title. The list is updated only after the window is shown, since the
    // switch has to find it among the open ones.
    QWidget* Open(int tag) {
        auto* form = new QWidget();
        form->setWindowTitle(QString::number(tag));
        ShowMdiWindow(form, tag);
        gen.UpdateWindowList();
        return form;
    }
    // Settles first, so that a window already closed but still awaiting deletion is not counted.
    // The tests compare whole vectors and so depend on the order too, which is that of opening.
    std::vector<int> OpenTags() {
        Settle();
        std::vector<int> tags;
        for (QWidget* form : OpenMdiForms())
            tags.push_back(WindowTag(form));
        return tags;
    }
    // A null receiver means the events of every object. No event loop runs in these tests, and Qt
    // holds back deferred deletions unless they are asked for by type like this.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(GeneralSwitchTest, OpenWindowsQuestionComesOnceFromTheFifthWindow) {
    TScriptedMessageBox box;
    for (int tag = 101; tag <= 104; ++tag)
        Open(tag);
    EXPECT_TRUE(gen.CanOpenWindow());
    EXPECT_EQ(box.Count(), 0u);
    Open(105);
    // The answer has to be queued before CanOpenWindow, which shows the question and waits for its
    // result.
    box.Answer({mrNo});
    EXPECT_TRUE(gen.CanOpenWindow());
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Open Windows"});
    EXPECT_NE(box.Last().Message.find("There are 5 open windows open in the program."),
              std::string::npos);
    Open(106);
    EXPECT_TRUE(gen.CanOpenWindow());
    // After No the question is not repeated, though a sixth window is now open: the count stays at
    // 1.
    EXPECT_EQ(box.Count(), 1u);
}

TEST_F(GeneralSwitchTest, CancelRefusesAndYesLimitsToFourClosingTheOldest) {
    TScriptedMessageBox box({mrCancel});
    for (int tag = 101; tag <= 105; ++tag)
        Open(tag);
    EXPECT_FALSE(gen.CanOpenWindow());

    // Forgets that the question was put, so that the next call can ask again and receive Yes.
    gen.WindowLimitAsked = false;
    box.Answer({mrYes});
    EXPECT_TRUE(gen.CanOpenWindow());
    EXPECT_EQ(MiscOper.MaxWindows, 4);
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
    // Five windows were open and the new limit is 4, so one goes: 101, the first opened.
    EXPECT_EQ(OpenTags(), (std::vector<int>{102, 103, 104, 105}));
    // The next window opened pushes out the oldest of the rest.
    Open(106);
    EXPECT_EQ(OpenTags(), (std::vector<int>{103, 104, 105, 106}));
}

TEST_F(GeneralSwitchTest, NoQuestionWhileStartingUpOrClosing) {
    TScriptedMessageBox box;
    // Six windows are past the five that bring up the question, so only the two flags tested below
    // can hold it back.
    for (int tag = 101; tag <= 106; ++tag)
        Open(tag);
    gen.StartingUp = true;
    EXPECT_TRUE(gen.CanOpenWindow());
    gen.StartingUp = false;
    gen.Closing = true;
    EXPECT_TRUE(gen.CanOpenWindow());
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(GeneralSwitchTest, ActivatingAListedWindowClosesNothing) {
    MiscOper.MaxWindows = 2;
    QWidget* first = Open(101);
    Open(102);
    BringForward(first);
    // Takes in the new order of activation. Two windows against a limit of 2 leave nothing to
    // close.
    gen.UpdateWindowList();
    EXPECT_EQ(OpenTags(), (std::vector<int>{101, 102}));
    // OpenedWindows puts the most recently activated window first, while OpenTags still lists 101
    // before 102.
    EXPECT_EQ(gen.OpenedWindows.first(), first);
    Open(103); // the least recently activated goes
    EXPECT_EQ(OpenTags(), (std::vector<int>{101, 103}));
}

TEST_F(GeneralSwitchTest, ClosingAKindClosesOnlyItsHundred) {
    // The kind is the tag divided by 100: 101, 133 and 199 give 1 and are closed. 1101 and 2101
    // also end in 101 but give 11 and 21, so they stay.
    for (int tag : {101, 133, 199, 201, 501, 1101, 2101})
        Open(tag);
    gen.CloseWindowsOfKind(KindPortfolio);
    EXPECT_EQ(OpenTags(), (std::vector<int>{201, 501, 1101, 2101}));
    // An automatic run closes nothing by kind.
    gen.AutoRun = true;
    gen.CloseWindowsOfKind(KindCompanies);
    EXPECT_EQ(OpenTags(), (std::vector<int>{201, 501, 1101, 2101}));
}

TEST_F(GeneralSwitchTest, RegisterFindsWindowsByTag) {
    QWidget* form = Open(102);
    QWidget loose;
    EXPECT_TRUE(gen.IsOpenWindow(form, 102));
    // Tag 0 accepts a window of whatever tag, provided it is listed; the loose widget below was
    // never shown as an MDI window and fails even so.
    EXPECT_TRUE(gen.IsOpenWindow(form, 0));
    EXPECT_FALSE(gen.IsOpenWindow(form, 103));
    EXPECT_FALSE(gen.IsOpenWindow(form, -102));
    EXPECT_FALSE(gen.IsOpenWindow(&loose, 0));
    EXPECT_EQ(FindOpenWindow(102), form);
    EXPECT_TRUE(gen.ActiveIsMDIChild());
    gen.Closing = true;
    // Once the program is closing the answer is no, although the window is still there.
    EXPECT_FALSE(gen.IsOpenWindow(form, 102));
}

TEST_F(GeneralSwitchTest, RelaysFireOnlyWhileNotClosing) {
    std::vector<std::string> fired;
    gen.OnFileChanged = [&](int kind) { fired.push_back("changed " + std::to_string(kind)); };
    // The slot takes the kind before the code, whereas SetActiveName takes the code before the
    // kind.
    gen.OnSetActiveName = [&](const std::string& name, int kind, const std::string& code) {
        fired.push_back(name + " " + std::to_string(kind) + " " + code);
    };
    gen.FileChanged(2);
    gen.SetActiveName("Acme plc", "ACM", 1);
    gen.Closing = true;
    gen.FileChanged(1);
    gen.UpdateCommands(); // an unassigned slot does nothing
    EXPECT_EQ(fired, (std::vector<std::string>{"changed 2", "Acme plc 1 ACM"}));
    EXPECT_EQ(gen.ActiveName, "Acme plc");
    gen.ClearActiveName();
    EXPECT_EQ(gen.ActiveName, "");
}

TEST_F(GeneralSwitchTest, LockingAnOpenFileMarksItAndRedrawsItsFileBar) {
    std::vector<int> changed, redrawn;
    gen.OnFileChanged = [&](int kind) { changed.push_back(kind); };
    gen.OnUpdateFileBar = [&](int kind) { redrawn.push_back(kind); };
    gen.SetFileLocked(KindBank, true); // not open
    FileOpen[KindBank] = true;
    gen.SetFileLocked(KindBank, true);
    gen.SetFileLocked(KindBank, true); // no change
    EXPECT_TRUE(FileLocked[KindBank]);
    EXPECT_EQ(changed, std::vector<int>{KindBank});
    // Three calls leave one entry in each list: the first found the file closed and the third
    // changed nothing.
    EXPECT_EQ(redrawn, std::vector<int>{KindBank});
}

TEST_F(GeneralSwitchTest, NextActiveNameTradeVisitsEachTradeOfTheSecurityOnce) {
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = true;
    CurrentPortfolio.AddSecurity("Acme plc", "ACM");
    CurrentPortfolio.AddSecurity("Bolt plc", "BLT");
    TTransactions& trans = *CurrentPortfolio.Transactions;
    const struct {
        int security;
        char type;
        const char* date;
    } entries[] = {{1, 'B', "01Jan20"}, {2, 'B', "02Jan20"}, {1, 'S', "03Jan20"}};
    for (const auto& e : entries) {
        // Records count from 1, so Count is raised before it is used as the index and the first
        // trade lands in Records[1].
        TTransactionRec& rec = trans.Records[static_cast<size_t>(++trans.Count)];
        rec.SecurityNo = e.security;
        rec.TypeLetter = e.type;
        rec.DateText = e.date;
    }
    gen.ActiveName = "Acme plc";
    // The position is the walk's own bookmark: 0 starts it, and each call moves it on and fills in
    // type and date. Trades 1 and 3 belong to security 1, Acme plc; trade 2 is passed over.
    int position = 0;
    char type = 0;
    std::string date;
    std::string seen;
    while (gen.NextActiveNameTrade(position, type, date))
        seen += type + date + " ";
    EXPECT_EQ(seen, "B01Jan20 S03Jan20 ");
    EXPECT_TRUE(gen.PortfolioHasSecurity("Bolt plc", ""));
    EXPECT_FALSE(gen.PortfolioHasSecurity("Crane plc", ""));
    FileOpen[KindPortfolio] = false;
    position = 0;
    // The trades are still in memory, but with the file marked as not open the walk ends at once.
    EXPECT_FALSE(gen.NextActiveNameTrade(position, type, date));
}

TEST(GeneralSwitchUtilitiesTest, TitleDuringLongRuns) {
    VarGloStartUp();
    EXPECT_EQ(TitleProgressText(3, -1), "Qnt4  [3]");
    EXPECT_EQ(TitleProgressText(3, 12), "Qnt4  [3:12]");
    // A first number of -1 means no run, and the second number is then ignored.
    EXPECT_EQ(TitleProgressText(-1, 5), "Quintrel 4");
}

// Qt shows the application's display name after every window's title: the progress of a long run
// shows there while the run lasts, and when it ends nothing is left after the titles.
TEST(GeneralSwitchUtilitiesTest, TheProgressAfterTheWindowTitlesGoesWhenTheRunEnds) {
    VarGloStartUp();
    TGenSwitch& gen = TGenSwitch::Instance();
    gen.ShowTitleProgress(3, 12);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Qnt4  [3:12]");
    EXPECT_EQ(ApplicationTitle(), "Qnt4  [3:12]");
    gen.ShowTitleProgress(-1, 0);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "");
    EXPECT_EQ(ApplicationTitle(), "Quintrel 4");
}

TEST(GeneralSwitchUtilitiesTest, LongPathsLoseTheirFoldersOneByOne) {
    // One unit per character lets the widths be checked by hand: the full path is 34, without home
    // and ann it is 29, without Data 24, and the bare name after the dots 17.
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()); };
    const std::string path = "/home/ann/Data/Shares/holdings.ac7";
    EXPECT_EQ(ShortenPathText(path, 100, measure), path);
    EXPECT_EQ(ShortenPathText(path, 30, measure), "/.../Data/Shares/holdings.ac7");
    EXPECT_EQ(ShortenPathText(path, 24, measure), "/.../Shares/holdings.ac7");
    // The file name is never cut, even when 17 characters exceed the width of 5.
    EXPECT_EQ(ShortenPathText(path, 5, measure), "/.../holdings.ac7");
}

TEST(GeneralSwitchUtilitiesTest, HalfScreenBesideTheTaskBar) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* what;
        QRect workArea;
        // 0 is the left half, 1 the right. The work area is halved, not the screen: with a bar of
        // 80 at the left, 1200 / 2 = 600 and the right half starts at 80 + 600 = 680.
        int mode;
        QRect frame;
    } cases[] = {
        {"bar at the bottom, left half", {0, 0, 1280, 984}, 0, {0, 0, 640, 984}},
        {"bar at the bottom, right half", {0, 0, 1280, 984}, 1, {640, 0, 640, 984}},
        {"bar at the top", {0, 40, 1280, 984}, 1, {640, 40, 640, 984}},
        {"bar at the left", {80, 0, 1200, 1024}, 0, {80, 0, 600, 1024}},
        {"bar at the left, right half", {80, 0, 1200, 1024}, 1, {680, 0, 600, 1024}},
        {"bar at the right", {0, 0, 1200, 1024}, 1, {600, 0, 600, 1024}},
        {"no bar", {0, 0, 1280, 1024}, 1, {640, 0, 640, 1024}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HalfScreenFrame(c.mode, screen, c.workArea), c.frame) << c.what;
}

TEST(GeneralSwitchUtilitiesTest, ScrollBarsShowOnlyWhenRowsOverflow) {
    TGenSwitch gen;
    QScrollBar bar;
    // Ten rows fit a page of ten. With true the bar is then hidden; with false it stays in view
    // but disabled.
    gen.SetupScrollBar(&bar, 10, true, 10);
    EXPECT_TRUE(bar.isHidden());
    gen.SetupScrollBar(&bar, 10, false, 10);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_FALSE(bar.isEnabled());
    gen.SetupScrollBar(&bar, 10, true, 100);
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_EQ(bar.maximum(), 99);
    EXPECT_EQ(bar.pageStep(), 10);
    int position = 95;
    gen.ClampScrollPos(&bar, position);
    // The maximum is the last row, 99, but the last position showing a full page is 99 - 10 + 1 =
    // 90, so 95 is drawn back to it.
    EXPECT_EQ(position, 90);
}
