/*
 * Drives the operation options dialog through its own controls and checks what reaches the global
 * settings, the settings file on disc and the open documents. The fixture gives a test freshly
 * written settings files under a temporary home, a scripted message box and a record of the file
 * kinds reported as changed. A test sets up globals, opens the dialog on a page, types or clicks,
 * then leaves by OK, Cancel or closing and compares the result with copies taken before. Folders
 * and miscellaneous settings change in the globals while the dialog is still open, so Cancel has
 * to put them back; the file details wait for OK.
 */
#include "OperationOptionsDialog.h"

#include <cerrno>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "ChildForm.h"
#include "DataSources.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "Dividends.h"
#include "Fixtures.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Portfolio.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

// Fresh settings files under a temporary home, no file open, the dialog's file changes
// recorded.
class OperationOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        ClearLastFiles();
        // A global as well: emptied so that a download source set up by one test does not carry
        // into the next.
        MasterFiles = TMasterFiles();
        // A first run: every setting takes its preset, and the files are written.
        SetupFile.LoadAllSetupParts();
        // Writing the parts now gives OperFile() a text to compare with. A failed save here is
        // fatal, so the test body does not run.
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            ASSERT_TRUE(SetupFile.SaveSetupPart(part));
        // Cleared after the saves, so a flag found set later was set by the test or the dialog.
        SetupFile.Changed = {};
        CurrentPortfolio.InitEmpty();
        // The kinds from portfolio to bank start closed, unlocked and with nothing unsaved; a test
        // opens what it needs by setting these flags.
        for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
            FileOpen[size_t(kind)] = false;
            FileLocked[size_t(kind)] = false;
            FileSaved[size_t(kind)] = true;
        }
        // The callback holds this fixture, so it must be cleared before the fixture goes; TearDown
        // does that.
        TGenSwitch::Instance().OnFileChanged = [this](int kind) { changedKinds.push_back(kind); };
    }
    // The dialog goes first, while the callbacks still point at a live fixture. The callbacks and
    // the save fault outlive a test unless they are reset here.
    void TearDown() override {
        dialog.reset();
        TGenSwitch::Instance().ClearCallbacks();
        SetSaveFault(nullptr);
        FileOpen[KindPortfolio] = false;
        FileOpen[KindCompanies] = false;
    }
    // Makes a portfolio look open by setting the globals; nothing is read, so the two files can be
    // empty. "older.ac7" is the one other file the lists can offer, and "totals" names a file that
    // is not in the folder.
    void OpenPortfolio() {
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "demo";
        WriteFixture(AddBackslash(DataPaths[KindPortfolio]) + "demo.ac7", "");
        WriteFixture(AddBackslash(DataPaths[KindPortfolio]) + "older.ac7", "");
        CurrentPortfolio.TotalFile = "totals";
    }
    // May be called again in the same test. The new dialog is built before the old one is
    // destroyed, and pointers that Get returned from the old one are then no longer valid.
    void Open(int page) {
        dialog = std::make_unique<TOptOperDlg>(nullptr, page);
        ShowActive(*dialog);
    }
    // Needs Open first, as it dereferences the dialog. The control found belongs to the dialog.
    template <class T> T* Get(const char* name) { return Find<T>(*dialog, name); }
    void Ok() { Click(Get<QPushButton>("OKBtn")); }
    void CancelBtn() { Click(Get<QPushButton>("CancelBtn")); }
    void Tab(int index) { dialog->OptPages()->setCurrentIndex(index); }
    // The settings file as it is on disc now. Equal texts before and after mean its content did
    // not change.
    static std::string OperFile() {
        return ReadFixture(AddBackslash(IniFilePath()) + "qnt4_oper.ini");
    }

    // Declared first, so it exists before SetUp writes the settings files and is destroyed after
    // the dialog and the message box.
    TTempHome home;
    TScriptedMessageBox box;
    std::unique_ptr<TOptOperDlg> dialog;
    // The kinds passed to OnFileChanged, in the order of the calls; empty means that no document
    // was marked as changed.
    std::vector<int> changedKinds;
};

// Page 6 is hidden, so asking for it opens the miscellaneous page instead.
TEST_F(OperationOptionsTest, EachVisibleTabHoldsItsPageAndHiddenPagesGiveTheNext) {
    Open(6);
    EXPECT_EQ(dialog->windowTitle(), "Options: Operation");
    EXPECT_EQ(dialog->OptPages()->currentIndex(), OperPageMiscell);
    EXPECT_FALSE(dialog->OptPages()->isTabVisible(5));
    EXPECT_FALSE(dialog->OptPages()->isTabVisible(6));
    const std::vector<std::pair<int, const char*>> pages = {{OperPageFolders, "TOptionsPaths"},
                                                            {OperPageOpenSave, "TOptionsOpenSave"},
                                                            {OperPageFileInfo, "TOptionsInfo"},
                                                            {OperPageDeletions, "TOptionsDele"},
                                                            {OperPageMiscell, "TOptionsMiscOper"}};
    for (const auto& [index, name] : pages) {
        Tab(index);
        ASSERT_NE(dialog->Page(), nullptr) << name;
        EXPECT_EQ(dialog->Page()->objectName(), name);
        // The help number follows the tab index except at tab 7, which gives 7011 + 6 = 7017 and
        // not 7018.
        EXPECT_EQ(dialog->property("helpContext").toInt(), 7011 + (index == 7 ? 6 : index));
    }
    // This tab can be made current but has no page object, so Page() gives null.
    Tab(OperPageStopLoss);
    EXPECT_EQ(dialog->Page(), nullptr);
}

TEST_F(OperationOptionsTest, OnALowScreenTheDialogFitsAndItsPageScrolls) {
    Open(6);
    // The layout settles only when events are processed; the height read next is the one the
    // dialog must return to at the end.
    QCoreApplication::processEvents();
    const int tall = dialog->height();
    // A screen with room for the title bar and half the dialog.
    const QRect area(0, 0, 800, tall / 2 + 60);
    dialog->FitOnWorkArea(area);
    // Sets the dialog at the foot of the area, where a button row cut off below would show. With a
    // tall of 500 the area is 310 high and bottom() is 309, so a dialog 300 high goes to y = 9.
    dialog->move(0, area.bottom() - dialog->height());
    QCoreApplication::processEvents();
    EXPECT_LE(dialog->height(), area.height());
    auto* ok = Get<QPushButton>("OKBtn");
    // The button's corner is in its own coordinates and has to be mapped to the screen before it
    // is compared with the area.
    EXPECT_TRUE(area.contains(ok->mapToGlobal(ok->rect().bottomRight())));
    auto* page = dialog->findChild<QScrollArea*>("MiscellSheetScroll");
    ASSERT_NE(page, nullptr);
    // A maximum above 0 means there is something to scroll; 0, as checked below, means the whole
    // page fits.
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
    // The page keeps its width beside the bar.
    EXPECT_GE(page->viewport()->width(), page->widget()->minimumWidth());
    EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
    // On a screen with room for all of it, nothing scrolls.
    dialog->FitOnWorkArea(QRect(0, 0, 800, tall + 200));
    QCoreApplication::processEvents();
    // The dialog grows back to its full height, so fitting it to a low screen is not final.
    EXPECT_EQ(dialog->height(), tall);
    EXPECT_EQ(page->verticalScrollBar()->maximum(), 0);
}

TEST_F(OperationOptionsTest, OkWithoutAChangeSavesNothing) {
    const std::string before = OperFile();
    // Makes memory differ from the file, so a save that was not called for would show in the
    // comparison.
    MainFormLeft += 17; // an unsaved change of the run
    Open(OperPageOpenSave);
    Ok();
    EXPECT_EQ(OperFile(), before);
    EXPECT_TRUE(changedKinds.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// OK trims the open windows to the window limit; a limit of 0 is no limit and closes none.
TEST_F(OperationOptionsTest, OkTrimsTheWindowsToTheLimitAndZeroIsNoLimit) {
    QWidget first, second, third;
    for (const auto& [limit, left] : {std::pair{"0", 3}, std::pair{"2", 2}}) {
        // Filled again in each round because OK takes windows out of the list: limit 0 leaves all
        // 3, limit 2 leaves 2.
        TGenSwitch::Instance().OpenedWindows = {&first, &second, &third};
        Open(OperPageMiscell);
        Type(Get<TNumberEdit>("MaxWindowsEdit"), limit);
        Ok();
        EXPECT_EQ(TGenSwitch::Instance().OpenedWindows.size(), left) << limit;
    }
    // The list holds pointers to the local widgets, so it is emptied before they are destroyed.
    TGenSwitch::Instance().OpenedWindows.clear();
}

TEST_F(OperationOptionsTest, TheMiscellaneousFolderIsAlsoTheFolderOfScreensWatchIndexAndWeb) {
    const std::string misc = home.Sub("misc");
    fs::create_directories(misc);
    Open(OperPageFolders);
    // Queued before the typing, because the missing folder is reported as soon as the text is
    // entered, not at OK.
    box.Answer({mrOk});
    Type(Get<QLineEdit>("Path_Bank"), QString::fromStdString(home.Sub("nowhere")));
    EXPECT_EQ(box.Last().Heading, "No Such Folder");
    EXPECT_EQ(Get<QLineEdit>("Path_Bank")->text().toStdString(), DataPaths[KindBank]);
    EXPECT_FALSE(dialog->FoldersChanged);
    Type(Get<QLineEdit>("Path_Misc"), QString::fromStdString(misc));
    // One entry in the miscellaneous box sets the folders of these kinds together, and before OK
    // is pressed.
    for (int kind : {KindScreen, KindWatch, KindIndex, KindWeb, FolderKindCount - 1})
        EXPECT_EQ(DataPaths[kind], misc) << kind;
    EXPECT_TRUE(dialog->FoldersChanged);
    EXPECT_FALSE(dialog->CompaniesFolderChanged);
    Ok();
    EXPECT_NE(OperFile().find("Miscellaneous=" + misc + "\r\n"), std::string::npos);
    // A successful save clears the flag; compare the failed save in the last test, which leaves it
    // set.
    EXPECT_FALSE(SetupFile.Changed[SetupPartOper]);
}

// A message box takes the focus while it is up, as the desktop's does, and gives it back.
class TFocusTakingBox : public TMessageBoxService {
public:
    // Puts itself in the place of the current service and remembers that one. The destructor puts
    // it back, so such boxes must be destroyed in the reverse order of their making.
    TFocusTakingBox() : previous_(MessageBoxService()) { SetMessageBoxService(this); }
    ~TFocusTakingBox() override { SetMessageBoxService(previous_); }
    // Shows a real window in place of a scripted answer, so the folder box goes through a true
    // loss and return of focus. The widget that had the focus is noted before the window opens and
    // may be null. The answer is mrOk whatever the message.
    int Show(const TTaskMessage& message) override {
        Headings.push_back(message.Heading);
        QWidget* had = QApplication::focusWidget();
        QLineEdit box;
        box.show();
        box.activateWindow();
        box.setFocus();
        // Focus changes are delivered here, while the message is still up; a second warning caused
        // by the lost focus would be recorded too.
        QCoreApplication::processEvents();
        box.close();
        if (had) {
            had->activateWindow();
            had->setFocus();
        }
        QCoreApplication::processEvents();
        return mrOk;
    }
    std::vector<std::string> Headings;

private:
    TMessageBoxService* previous_;
};

// Enter in a folder box that names no folder: the message once, the stored folder back, and
// the focus stays; from a folder that exists it moves on.
TEST_F(OperationOptionsTest, EnterOnAFolderThatDoesNotExistWarnsOnceAndStays) {
    Open(OperPageFolders);
    // Stands in for the fixture's scripted box until the end of the test, when its destructor puts
    // that one back.
    TFocusTakingBox messages;
    auto* notes = Get<QLineEdit>("Path_Notz");
    notes->setFocus();
    notes->selectAll();
    QTest::keyClicks(notes, QString::fromStdString(home.Sub("nowhere")));
    QTest::keyClick(notes, Qt::Key_Return);
    // Exactly one heading: Return enters the text, and the focus then lost to the message must not
    // enter it a second time.
    EXPECT_EQ(messages.Headings, std::vector<std::string>{"No Such Folder"});
    EXPECT_EQ(notes->text().toStdString(), DataPaths[KindNotes]);
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_FALSE(dialog->FoldersChanged);

    const std::string notesFolder = home.Sub("notes");
    fs::create_directories(notesFolder);
    notes->selectAll();
    QTest::keyClicks(notes, QString::fromStdString(notesFolder));
    QTest::keyClick(notes, Qt::Key_Return);
    // Still the one message from before, so the existing folder was accepted without a question.
    EXPECT_EQ(messages.Headings.size(), 1u);
    EXPECT_EQ(DataPaths[KindNotes], notesFolder);
    EXPECT_TRUE(Get<QLineEdit>("Path_Misc")->hasFocus());
}

TEST_F(OperationOptionsTest, CancelPutsBackWhatTheDialogChangedAndKeepsTheRunsOtherSettings) {
    OpenPortfolio();
    const TOptDataPaths paths = DataPaths;
    const TOptMiscOper misc = MiscOper;
    // The recent file, the window position and the flag are changes of the run made before the
    // dialog opens. None of them is saved, so a Cancel that simply read the settings file again
    // would lose them.
    LastFiles.Portfolio[0].FileName = "/somewhere/recent.ac7";
    MainFormLeft = 123;
    SetupFile.Changed[SetupPartOper] = true;
    const std::string before = OperFile();

    Open(OperPageFolders);
    Type(Get<QLineEdit>("Path_Comp"), QString::fromStdString(home.Path()));
    Tab(OperPageMiscell);
    Click(Get<QCheckBox>("MatchFilesBox"));
    Tab(OperPageFileInfo);
    Click(Get<QCheckBox>("CurPortFileBox"));
    Choose(Get<QComboBox>("PortCGTBox"), "Company");
    Choose(Get<QComboBox>("YearEndBox"), "December");
    // The clicks on this page have not reached the document yet, unlike the folder and the
    // miscellaneous setting, which Cancel has to undo.
    EXPECT_FALSE(FileLocked[KindPortfolio]);
    EXPECT_FALSE(CurrentPortfolio.CompanyPortfolio);
    CancelBtn();

    EXPECT_EQ(DataPaths.Path, paths.Path);
    EXPECT_EQ(MiscOper, misc);
    EXPECT_EQ(LastFiles.Portfolio[0].FileName, "/somewhere/recent.ac7");
    EXPECT_EQ(MainFormLeft, 123);
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
    EXPECT_FALSE(FileLocked[KindPortfolio]);
    EXPECT_FALSE(CurrentPortfolio.CompanyPortfolio);
    // The test sets no month itself, so 3 is what the portfolio had before December was chosen.
    EXPECT_EQ(CurrentPortfolio.YearEndMonth, 3);
    EXPECT_EQ(OperFile(), before);
    EXPECT_TRUE(changedKinds.empty());
}

TEST_F(OperationOptionsTest, FileInfoChangesReachTheDocumentsOnOk) {
    OpenPortfolio();
    Open(OperPageFileInfo);
    EXPECT_EQ(Get<QCheckBox>("CurPortFileBox")->text(), "  demo.ac7");
    EXPECT_EQ(Get<QCheckBox>("CurBankFileBox")->text(), "  -");
    EXPECT_FALSE(Get<QCheckBox>("CurBankFileBox")->isEnabled());
    // The year end can be chosen only for a company portfolio; picking "Company" below turns the
    // list on.
    EXPECT_FALSE(Get<QComboBox>("YearEndBox")->isEnabled());
    // The open portfolio is not offered as its own previous file; the stored total is not in
    // the folder, so "-" shows, and it stays stored.
    auto* previous = Get<QComboBox>("PrevPortFileBox");
    // Two entries: "-" for no file, and "older.ac7".
    EXPECT_EQ(previous->count(), 2);
    EXPECT_EQ(previous->itemText(1), "older.ac7");
    EXPECT_EQ(Get<QComboBox>("TotalFileBox")->currentText(), "-");
    Click(Get<QCheckBox>("CurPortFileBox"));
    Choose(Get<QComboBox>("PortCGTBox"), "Company");
    EXPECT_TRUE(Get<QComboBox>("YearEndBox")->isEnabled());
    Choose(Get<QComboBox>("YearEndBox"), "December");
    Choose(previous, "older.ac7");
    Ok();
    EXPECT_TRUE(FileLocked[KindPortfolio]);
    EXPECT_TRUE(CurrentPortfolio.CompanyPortfolio);
    EXPECT_EQ(CurrentPortfolio.YearEndMonth, 12);
    // A link is stored by its bare name: "older.ac7" in the list becomes "older".
    EXPECT_EQ(PrevFile[KindPortfolio], "older");
    EXPECT_EQ(CurrentPortfolio.TotalFile.Str(), "totals");
    // Looks for the kind among those recorded, since other kinds or repeats would do no harm here.
    EXPECT_NE(std::find(changedKinds.begin(), changedKinds.end(), KindPortfolio),
              changedKinds.end());
}

// The open portfolio and companies file link to previous and next files that are not in their
// folders (moved away, or kept on another machine). A page the user did not change stores
// nothing: OK after a change elsewhere keeps the links and marks neither file, and OK with
// nothing changed on any page marks nothing at all.
TEST_F(OperationOptionsTest, OkStoresOnlyWhatTheUserChanged) {
    OpenPortfolio();
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "prices";
    // Sets both links of a kind directly in the globals; the names are bare, without an extension.
    const auto link = [](int kind, const char* previous, const char* next) {
        PrevFile[size_t(kind)] = previous;
        NextFile[size_t(kind)] = next;
    };
    link(KindPortfolio, "earlier", "later");
    link(KindCompanies, "oldprices", "newprices");
    const std::string before = OperFile();
    // Opening a page fills its controls from the settings. Pressing OK on each in turn shows that
    // the filling alone does not count as a change.
    for (int page : {OperPageFolders, OperPageOpenSave, OperPageFileInfo, OperPageDeletions,
                     OperPageMiscell}) {
        Open(page);
        QTest::mouseClick(Get<QPushButton>("OKBtn"), Qt::LeftButton);
        EXPECT_TRUE(changedKinds.empty()) << page;
        EXPECT_EQ(OperFile(), before) << page;
    }

    Open(OperPageMiscell);
    // The number box wraps a line edit, and that inner edit is what takes the focus and the keys.
    auto* step = Get<TNumberEdit>("DateStepEdit")->InnerEdit();
    step->setFocus();
    step->selectAll();
    QTest::keyClicks(step, "8");
    QTest::keyClick(step, Qt::Key_Return);
    QTest::mouseClick(Get<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_NE(OperFile().find("DateStep=8\r\n"), std::string::npos);
    EXPECT_TRUE(changedKinds.empty());
    EXPECT_EQ(PrevFile[KindPortfolio], "earlier");
    EXPECT_EQ(NextFile[KindPortfolio], "later");
    EXPECT_EQ(PrevFile[KindCompanies], "oldprices");
    EXPECT_EQ(NextFile[KindCompanies], "newprices");

    // The portfolio file written now still names them.
    const std::string path = AddBackslash(DataPaths[KindPortfolio]) + "demo.ac7";
    // SaveToFile returns 0 when it succeeds.
    ASSERT_EQ(CurrentPortfolio.SaveToFile(path), 0);
    FileOpen[KindPortfolio] = false;
    std::string next, previous;
    // The next file comes before the previous one in this call, the other way round from link
    // above.
    TPortfolio::ReadFileLinks(path, next, previous);
    EXPECT_EQ(previous, "earlier");
    EXPECT_EQ(next, "later");
}

// Links kept to files that are not in the folder show their names, marked as not found; the
// one the user sets to "-" goes, the other stays.
TEST_F(OperationOptionsTest, FileInfoShowsKeptLinksMarkedAsNotFound) {
    OpenPortfolio();
    PrevFile[KindPortfolio] = "earlier";
    NextFile[KindPortfolio] = "later";
    Open(OperPageFileInfo);
    const struct {
        const char* List;
        const char* Shown;
    } cases[] = {{"PrevPortFileBox", "earlier.ac7 (not found)"},
                 {"NextPortFileBox", "later.ac7 (not found)"}};
    for (const auto& c : cases) {
        auto* list = Get<QComboBox>(c.List);
        EXPECT_EQ(list->currentText(), c.Shown) << c.List;
        // Three entries: "-", the file in the folder and the missing link, which is listed so that
        // it can be shown as the current choice.
        EXPECT_EQ(list->count(), 3) << c.List;
        EXPECT_EQ(list->itemText(1), "older.ac7") << c.List;
    }
    Choose(Get<QComboBox>("NextPortFileBox"), "-");
    Ok();
    // The stored name stays "earlier"; the extension and "(not found)" belong to the display only.
    EXPECT_EQ(PrevFile[KindPortfolio], "earlier");
    EXPECT_EQ(NextFile[KindPortfolio], "-");
}

TEST_F(OperationOptionsTest, WithNoPortfolioOpenItsControlsAreOff) {
    Open(OperPageFileInfo);
    EXPECT_EQ(Get<QCheckBox>("CurPortFileBox")->text(), "  -");
    for (const char* name : {"TotalFileBox", "PrevPortFileBox", "NextPortFileBox", "PortCGTBox",
                             "YearEndBox", "PrevCompFileBox"})
        EXPECT_FALSE(Get<QComboBox>(name)->isEnabled()) << name;
    // Index -1 is no selection at all, so the list does not suggest a tax status when no portfolio
    // is open.
    EXPECT_EQ(Get<QComboBox>("PortCGTBox")->currentIndex(), -1);
    Tab(OperPageDeletions);
    EXPECT_TRUE(Get<TDateEdit>("DiviDateEdit")->isEnabled()); // "Apply to all files" is on
    // Without "Apply to all files" the date would belong to the open portfolio. None is open, so
    // the box is turned off and left blank.
    Click(Get<QCheckBox>("SameDiviDate"));
    EXPECT_FALSE(Get<TDateEdit>("DiviDateEdit")->isEnabled());
    EXPECT_TRUE(Get<TDateEdit>("DiviDateEdit")->text().trimmed().isEmpty());
    EXPECT_TRUE(dialog->PortfolioInfoChanged);
}

// A deletion date that does not exist, then Enter or a click on OK: the dialog names the field,
// keeps the focus there and saves nothing.
TEST_F(OperationOptionsTest, ADeletionDateThatDoesNotExistIsRefusedAndNothingIsSaved) {
    const std::string before = OperFile();
    const TOptDelDates dates = DelDates;
    for (TEntryAct act : {TEntryAct::Enter, TEntryAct::ClickOK}) {
        SCOPED_TRACE(act == TEntryAct::Enter ? "Enter" : "a click on OK");
        // One answer for each round. The check after the loop that none is left shows that both
        // ways of entering the date brought up the message.
        box.Answer({mrOk});
        Open(OperPageDeletions);
        auto* date = Get<TDateEdit>("BankDateEdit");
        TypeThenAct(date, QStringLiteral("30Feb03"), act);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), "30Feb03");
        EXPECT_EQ(box.Last().Heading, "Invalid Date");
        // Only the first paragraph is compared: the text up to the first '\r', or the whole
        // message if it has none.
        EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')),
                  "OK to delete transactions entered before: 30Feb03 is not a date.");
        EXPECT_TRUE(DelDates == dates);
        EXPECT_EQ(OperFile(), before);
        // Leaves the refused date behind, so the next round starts from a new dialog and unchanged
        // settings.
        CancelBtn();
    }
    EXPECT_EQ(box.AnswersLeft(), 0u);
}

TEST_F(OperationOptionsTest, ClosingWithAChangeAsksWhetherToSave) {
    struct TCase {
        const char* box;
        std::vector<int> answers;
        // What closing must lead to: whether the question comes up, whether the dialog stays, and
        // whether MiscOper still differs. Cancel keeps both the dialog and the change, No drops
        // both, and Yes closes but keeps the change. The click on ShowTimeBox leaves MiscOper as
        // it was, so nothing is asked.
        bool asked, stillOpen, kept;
    };
    const std::vector<TCase> cases = {
        {"MatchFilesBox", {mrCancel}, true, true, true},
        {"MatchFilesBox", {mrNo}, true, false, false},
        {"MatchFilesBox", {mrYes}, true, false, true},
        {"ShowTimeBox", {}, false, false, false},
    };
    for (const TCase& c : cases) {
        // Reads the settings back from disc, because the Cancel round leaves its change in memory.
        // The copy to compare with must be taken after this, as the Yes answer may have altered
        // the file.
        SetupFile.LoadAllSetupParts();
        const TOptMiscOper misc = MiscOper;
        Open(OperPageMiscell);
        Click(Get<QCheckBox>(c.box));
        for (int answer : c.answers)
            box.Answer({answer});
        // The scripted box serves all rounds, so only a rise in its count shows that this round
        // asked.
        const size_t before = box.Count();
        dialog->close();
        EXPECT_EQ(box.Count() > before, c.asked) << c.box;
        if (c.asked) {
            EXPECT_EQ(box.Last().Heading, "Options File Modified");
        }
        EXPECT_EQ(dialog->isVisible(), c.stillOpen);
        EXPECT_EQ(MiscOper != misc, c.kept) << c.box;
        // After Cancel the dialog is still up; hide() takes it off the screen without the question
        // that close() would ask again.
        dialog->hide();
    }
}

TEST_F(OperationOptionsTest, OpenSaveListsKeepTheirRangeAndResetRestoresEveryPreset) {
    // 9 is beyond the end of the window list. Opening the page sets both the list and the setting
    // to 0. The two flags below are set against their presets, so the reset has something to
    // restore.
    MiscOper.InitialPortfolioWindow = 9;
    MiscOper.ShowWelcome = false;
    MiscOper.KeepBackup = false;
    Open(OperPageOpenSave);
    EXPECT_EQ(Get<QComboBox>("PortWindBox")->currentIndex(), 0);
    EXPECT_EQ(MiscOper.InitialPortfolioWindow, 0);
    EXPECT_FALSE(Get<QCheckBox>("KeepBackupBox")->isChecked());
    // "Only if no other window is open" is ticked while "Always open window" is off.
    EXPECT_TRUE(Get<QCheckBox>("AlwaysOpenBox")->isChecked());
    Choose(Get<QComboBox>("BankWindBox"), "Transactions Report");
    EXPECT_EQ(MiscOper.InitialBankWindow, 2);
    EXPECT_TRUE(dialog->OptionsChanged);

    Tab(OperPageMiscell);
    // The reset acts on the click itself, without OK, and covers settings shown on other pages
    // too.
    Click(Get<QCheckBox>("ResetBox"));
    EXPECT_TRUE(Get<QCheckBox>("ResetBox")->isChecked());
    TOptMiscOper presets;
    DefaultMiscOper(presets);
    EXPECT_EQ(MiscOper, presets);
    EXPECT_TRUE(MiscOper.ShowWelcome);
    Tab(OperPageOpenSave);
    EXPECT_TRUE(Get<QCheckBox>("KeepBackupBox")->isChecked());
    EXPECT_EQ(Get<QComboBox>("PortWindBox")->currentIndex(), 2);
}

TEST_F(OperationOptionsTest, MiscellNumbersAndTheManualUpdatingQuestions) {
    // Makes a named source the normal one, so it is not Manual and the questions about manual
    // updating do not apply. MatchingFiles is set to show that its box is then unticked even
    // though the setting is on.
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Prices";
    MasterFiles.StartSource = 1;
    MiscOper.MatchingFiles = true;
    Open(OperPageMiscell);
    for (const char* name : {"AskUpdateCompBox", "MatchFilesBox"}) {
        EXPECT_FALSE(Get<QCheckBox>(name)->isEnabled()) << name;
        EXPECT_FALSE(Get<QCheckBox>(name)->isChecked()) << name;
    }
    EXPECT_EQ(Get<QGroupBox>("ManualGroup")->toolTip(),
              "Applicable only if Normal Download Source is set to Manual");
    Type(Get<TNumberEdit>("MaxWindowsEdit"), "6");
    EXPECT_EQ(MiscOper.MaxWindows, 6);
    EXPECT_TRUE(dialog->OptionsChanged);
    // Each flag marks its own sort of change: the window limit sets OptionsChanged alone, while
    // the bank delay further down sets BankInfoChanged.
    EXPECT_FALSE(dialog->BankInfoChanged);
    Type(Get<TNumberEdit>("BankDelayEdit"), "3");
    EXPECT_EQ(MiscOper.BankDelay, 0); // off while "Show Bank date" is off
    auto* bankDate = Get<QGroupBox>("ShowBankDateBox");
    bankDate->setChecked(true);
    // setChecked does not emit clicked, which only a user's click does, so the signal is sent by
    // hand.
    emit bankDate->clicked(true);
    Type(Get<TNumberEdit>("BankDelayEdit"), "3");
    EXPECT_EQ(MiscOper.BankDelay, 3);
    EXPECT_TRUE(dialog->BankInfoChanged);
}

TEST_F(OperationOptionsTest, ASettingsFileThatCannotBeSavedIsReported) {
    Open(OperPageMiscell);
    Click(Get<QCheckBox>("MatchFilesBox"));
    // Fails only the write step, and only for the operation settings file; 0 lets the other steps
    // and files go ahead. Set after SetUp has written its files, and taken away in TearDown.
    SetSaveFault([](TSaveStep step, const std::string& path) {
        return step == TSaveStep::Write && path.find("qnt4_oper") != std::string::npos ? EIO : 0;
    });
    box.Answer({mrOk});
    Ok();
    EXPECT_EQ(box.Last().Heading, "Cannot Save Operation Setup File");
    // The flag stays set after the failed write, so the change still counts as unsaved.
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
}

} // namespace
