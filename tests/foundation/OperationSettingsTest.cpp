/*
 * Checks how the operation settings travel between the global records and the text of a settings
 * file. ReadOperSetup fills the globals from a TIniFile, using a preset where a key is absent, and
 * WriteOperSetup puts them back under fixed sections and keys. The globals are shared by the
 * tests, so the fixture starts them afresh in a temporary home and with a screen of known size.
 * Several tests first set values that differ from the presets, so that a field the code fails to
 * reset or restore shows up.
 */
#include "OperationSettings.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace {

// The section's lines "key=value" in file order.
std::string SectionText(const TIniFile& ini, const std::string& section) {
    // The default "?" would appear in the text if a listed key could not be read back.
    std::string text;
    for (const std::string& key : ini.KeyNames(section))
        text += key + "=" + ini.ReadString(section, key, "?") + "\n";
    return text;
}

// Goes through the parser, so a test sees what a stored text would give and not merely what was
// set in memory.
TIniFile IniOf(const std::string& text) {
    TIniFile ini;
    ini.LoadFromText(text);
    return ini;
}

// A fixed screen of 1024 by 768 makes the window limits the same on any machine, with or without a
// display.
class TScreen : public TGenSwitchServices {
public:
    std::pair<int, int> ScreenSize() override { return {1024, 768}; }
};

// home_ is built before SetUp runs, so the temporary home exists when VarGloStartUp fills the
// globals. TearDown runs before screen_ is destroyed and takes back the pointer to it; otherwise
// the global would point to a dead object.
class OperationSettings : public ::testing::Test {
protected:
    void SetUp() override {
        SetGenSwitch(&screen_);
        VarGloStartUp();
    }
    void TearDown() override { SetGenSwitch(nullptr); }

    TTempHome home_;
    TScreen screen_;
};

} // namespace

TEST_F(OperationSettings, EmptyFileGivesThePresets) {
    // These three are moved off their presets first, so the checks below show that reading an
    // empty file resets them and does not just leave them alone.
    MiscOper.MaxWindows = 99;
    DelDates.TipsDate = "05May05";
    LastFiles.Club[0].FileName = "/x/club.cb1";
    ReadOperSetup(TIniFile());

    EXPECT_TRUE(MainFormMaximized);
    EXPECT_EQ(40, MainFormLeft);
    EXPECT_EQ(40, MainFormTop);
    // The preset window leaves 40 pixels on each side of the screen: 768 - 80 = 688 high and 1024
    // - 80 = 944 wide.
    EXPECT_EQ(688, MainFormHeight);
    EXPECT_EQ(944, MainFormWidth);

    EXPECT_EQ(PortfolioDataPath(), DataPaths[KindPortfolio]);
    EXPECT_EQ(CompaniesDataPath(), DataPaths[KindCompanies]);
    EXPECT_EQ(BankDataPath(), DataPaths[KindBank]);
    EXPECT_EQ("", DataPaths[KindTips]);
    EXPECT_EQ("", DataPaths[KindClub]);
    EXPECT_EQ(NotesDataPath(), DataPaths[KindNotes]);
    // These kinds have no folder of their own and share the miscellaneous one.
    for (int kind : {KindScreen, KindWatch, KindIndex, KindWeb, 11})
        EXPECT_EQ(MiscDataPath(), DataPaths[kind]) << kind;
    EXPECT_EQ(PresetBackupPath(), BackupPath);

    EXPECT_EQ(TOptLastFiles{}, LastFiles);
    EXPECT_EQ((TOptDelDates{"01Jan50", "01Jan50", "01Jan50", true, true, true}), DelDates);
    EXPECT_EQ((TOptPortStop{2, 20.0, true, false}), PortStop);
    EXPECT_EQ((TOptMovers{5, "01Jan00", 0, 1, 1, true}), MainMovers);
    EXPECT_EQ((TOptMovers{0, "01Jan00", 0, 1, 1, true}), WatchMovers);
    EXPECT_EQ(TOptMiscOper{}, MiscOper);
}

TEST_F(OperationSettings, WrittenFileReadsBackAsTheSameRecords) {
    // The values mostly differ from the presets, so a key that is not written or not read leaves a
    // visible difference.
    MainFormMaximized = false;
    MainFormLeft = 12;
    MainFormTop = 34;
    MainFormHeight = 500;
    MainFormWidth = 700;
    for (int kind = 1; kind < FolderKindCount; ++kind)
        DataPaths[kind] = home_.Sub("data/" + std::to_string(kind));
    // Tips and Club folders are not written and read back as empty, so they must be empty here for
    // the comparison to hold.
    DataPaths[KindTips] = "";
    DataPaths[KindClub] = "";
    BackupPath = home_.Sub("backups");
    // Empties the lists first, because the whole record is compared later, unset entries included.
    ClearLastFiles();
    LastFiles.Portfolio[0] = {home_.Sub("data/1/family.ac7"), true};
    LastFiles.Portfolio[5] = {home_.Sub("data/1/old.ac7"), false};
    LastFiles.Bank[2] = {home_.Sub("data/3/current.ba3"), true};
    LastFiles.Companies[1] = {home_.Sub("data/2/shares.oc1"), false};
    // The section stores two dates and two flags. The third date therefore keeps its preset
    // 01Jan50, as another value would not come back.
    DelDates = {"06Apr20", "31Dec19", "01Jan50", false, true, true};
    PortStop = {1, 12.5, false, true};
    MainMovers = {10, "15Mar21", 2, 3, 2, false};
    // The Watch Movers section has no Gain Loss key, so the third field stays at its preset 0.
    WatchMovers = {7, "01Feb21", 0, 6, 3, false};
    MiscOper = {.KeepBackup = false,
                .ReopenLastFiles = true,
                .UpdatePortfolioOnOpening = true,
                .AskUpdateCompanies = true,
                .MatchingFiles = false,
                .AskCreateBank = false,
                .ShowStopAlarm = false,
                .ShowOldLosses = true,
                .DateStep = 14,
                .BellPercentage = 5,
                .MaxWindows = 9,
                .AutoPlotDelay = 30,
                .InitialPortfolioWindow = 4,
                .InitialCompaniesWindow = 3,
                .InitialBankWindow = 2,
                .OnlyIfNoWindow = true,
                .UpdateCount = 8,
                .UpdateDate = "12Apr21",
                .ShowTransactionTime = true,
                .ShowBankDate = true,
                .BankDelay = 5,
                .SameDelay = false,
                .CurrentCloseOnly = true,
                .AllCloseOnly = true,
                .CountWeekends = true,
                .CopyFrom = "model.ac7",
                .ShowWelcome = false};

    TIniFile ini;
    WriteOperSetup(ini);
    // Reading overwrites the globals, so the expected values are copied before it.
    const TOptLastFiles lastFiles = LastFiles;
    const TOptDelDates delDates = DelDates;
    const TOptPortStop portStop = PortStop;
    const TOptMovers mainMovers = MainMovers;
    const TOptMovers watchMovers = WatchMovers;
    const TOptMiscOper miscOper = MiscOper;
    const TOptDataPaths dataPaths = DataPaths;

    // An empty file puts the presets back, so what the next read restores can come only from the
    // written text and not from values still in memory.
    ReadOperSetup(TIniFile());
    ReadOperSetup(IniOf(ini.Text()));

    EXPECT_FALSE(MainFormMaximized);
    EXPECT_EQ(12, MainFormLeft);
    EXPECT_EQ(34, MainFormTop);
    EXPECT_EQ(500, MainFormHeight);
    EXPECT_EQ(700, MainFormWidth);
    // The paths are compared as a whole, which also covers the empty Tips and Club entries.
    EXPECT_EQ(dataPaths.Path, DataPaths.Path);
    EXPECT_EQ(home_.Sub("backups"), BackupPath);
    EXPECT_EQ(lastFiles, LastFiles);
    EXPECT_EQ(delDates, DelDates);
    EXPECT_EQ(portStop, PortStop);
    EXPECT_EQ(mainMovers, MainMovers);
    EXPECT_EQ(watchMovers, WatchMovers);
    EXPECT_EQ(miscOper, MiscOper);
}

// The recent files are paths as the file system has them: one in Cyrillic comes back as it
// was. An older settings file holds Windows-1252 text: its entry reads as that name in UTF-8,
// unless a file stands under its very bytes, which it then keeps naming.
TEST_F(OperationSettings, RecentFilesKeepTheirNamesAndOlderSettingsStayReadable) {
    // The escapes spell a Cyrillic name in valid UTF-8. The byte E9 in the two names below is
    // valid Windows-1252 but cannot stand alone in UTF-8, which is how an older entry is told
    // apart.
    const std::string cyrillic = home_.Sub("data/1/\xD0\x9F\xD0\xBE\xD1\x80\xD1\x82.ac7");
    const std::string older = home_.Sub("data/1/my port \xE9.ac7");
    const std::string olderOnDisc = home_.Sub("data/1/kept \xE9.ac7");
    std::filesystem::create_directories(home_.Sub("data/1"));
    // Of the three files only this one is created. Its E9 must survive the reading, while the same
    // byte in the entry without a file turns into the pair C3 A9.
    WriteFixture(olderOnDisc, "");
    ClearLastFiles();
    LastFiles.Portfolio[0] = {cyrillic, false};
    LastFiles.Portfolio[1] = {older, false};
    LastFiles.Portfolio[2] = {olderOnDisc, true};
    TIniFile ini;
    WriteOperSetup(ini);
    ReadOperSetup(IniOf(ini.Text()));
    EXPECT_EQ(LastFiles.Portfolio[0].FileName, cyrillic);
    EXPECT_EQ(LastFiles.Portfolio[1].FileName, home_.Sub("data/1/my port \xC3\xA9.ac7"));
    EXPECT_EQ(LastFiles.Portfolio[2].FileName, olderOnDisc);
    EXPECT_TRUE(LastFiles.Portfolio[2].Pinned);
}

TEST_F(OperationSettings, SectionsAreWrittenWithTheirExactKeysInFileOrder) {
    ReadOperSetup(TIniFile());
    // Both get a value here so that their absence from the File Locations text below proves they
    // are skipped, not merely empty.
    DataPaths[KindTips] = "/tips";
    DataPaths[KindClub] = "/club";
    LastFiles.Bank[0] = {"/data/b.ba3", true};

    TIniFile ini;
    WriteOperSetup(ini);

    const std::vector<std::string> sections = {"Main Form",      "File Locations",   "Last Files",
                                               "Deletion Dates", "Port Stop Loss",   "Main Movers",
                                               "Watch Movers",   "Operation Miscell"};
    // Compares the order as well as the names, so moving a section in the writer fails here.
    EXPECT_EQ(sections, ini.SectionNames());
    EXPECT_EQ("Form max=1\nForm left=40\nForm top=40\nForm height=688\nForm width=944\n",
              SectionText(ini, "Main Form"));
    // Tips and Club belong to other editions: read, never written.
    EXPECT_EQ("Program drive=" + DriveRoot(ProgPath()) + "\nPortfolio=" + PortfolioDataPath() +
                  "\nBank=" + BankDataPath() + "\nCompanies=" + CompaniesDataPath() + "\nNotes=" +
                  NotesDataPath() + "\nScreen=" + MiscDataPath() + "\nWatch=" + MiscDataPath() +
                  "\nIndex=" + MiscDataPath() + "\nWeb=" + MiscDataPath() +
                  "\nMiscellaneous=" + MiscDataPath() + "\nBackup=" + PresetBackupPath() + "\n",
              SectionText(ini, "File Locations"));

    // The section holds the 18 file names first and the 18 pinned flags after them. Keys count
    // from 1, so entry 0 of the Bank list is "Bank 1"; the other names are written empty, not left
    // out.
    std::string lastFiles;
    for (const char* list : {"Portfolio ", "Bank ", "Companies "})
        for (int n = 1; n <= 6; ++n)
            lastFiles += list + std::to_string(n) + "=" +
                         (list == std::string("Bank ") && n == 1 ? "/data/b.ba3" : "") + "\n";
    for (const char* list : {"Portfolio Pinned ", "Bank Pinned ", "Companies Pinned "})
        for (int n = 1; n <= 6; ++n)
            lastFiles += list + std::to_string(n) + "=" +
                         (list == std::string("Bank Pinned ") && n == 1 ? "1" : "0") + "\n";
    EXPECT_EQ(lastFiles, SectionText(ini, "Last Files"));

    EXPECT_EQ("Dividends=01Jan50\nBank=01Jan50\nSame divi=1\nSame bank=1\n",
              SectionText(ini, "Deletion Dates"));
    // The amount is written with one decimal even when it is whole, as 20.0.
    EXPECT_EQ("Method=2\nAmount=20.0\nSame=1\nCancel=0\n", SectionText(ini, "Port Stop Loss"));
    EXPECT_EQ("Filter=5\nFixed Date=01Jan00\nGain Loss=0\nNumber Of=1\nOf What=1\nUse Span=1\n",
              SectionText(ini, "Main Movers"));
    // Same keys as Main Movers except Gain Loss, which this section does not have.
    EXPECT_EQ("Filter=0\nFixed Date=01Jan00\nNumber Of=1\nOf What=1\nUse Span=1\n",
              SectionText(ini, "Watch Movers"));
    // "Copy from" is empty because the new home holds no demo file; the preset depends on the
    // portfolio folder.
    EXPECT_EQ("Backup=1\nAutoLoad=0\nAutoUpdate=0\nUpdate Companies=0\nMatching Files=1\n"
              "Ask Create Bank=1\nShow stop at startup=1\nShow old losses=0\nDateStep=7\n"
              "Bell=10\nMax Windows=4\nAutoDelay=10\nCopy from=\nPort Window=2\n"
              "Bank Window=1\nComp Window=1\nAlways open window=0\nUpdate count=0\n"
              "Update date=\nShow trans time=0\nShow Bank date=0\nBank delay=0\n"
              "Same delay=1\nCount weekends=0\nCurrent CloseOnly=0\nAll Close Only=0\n"
              "Show Welcome=1\n",
              SectionText(ini, "Operation Miscell"));
}

TEST_F(OperationSettings, MainWindowIsKeptOnAOneThousandPixelScreen) {
    struct Case {
        int left, top, height, width;     // stored
        int eLeft, eTop, eHeight, eWidth; // read
    };
    // Size comes before position: in the first row a width of 100 is raised to 400, and only then
    // is the left edge pulled back to 1024 - 400 = 624. The second row raises the height to 200
    // and negative corners to 0, and the third moves the top to 768 - 400 = 368.
    const Case cases[] = {
        {5000, 10, 300, 100, 624, 10, 300, 400},
        {-20, -5, 50, 500, 0, 0, 200, 500},
        {100, 700, 400, 600, 100, 368, 400, 600},
        // Larger than the screen: the top left corner stays on it.
        {300, 300, 900, 2000, 0, 0, 900, 2000},
    };
    for (const Case& c : cases) {
        // A new file for each row, so no value of the row before can be read.
        TIniFile ini;
        ini.WriteInteger("Main Form", "Form left", c.left);
        ini.WriteInteger("Main Form", "Form top", c.top);
        ini.WriteInteger("Main Form", "Form height", c.height);
        ini.WriteInteger("Main Form", "Form width", c.width);
        ReadOperSetup(ini);
        EXPECT_EQ(c.eLeft, MainFormLeft) << c.left;
        EXPECT_EQ(c.eTop, MainFormTop) << c.top;
        EXPECT_EQ(c.eHeight, MainFormHeight) << c.height;
        EXPECT_EQ(c.eWidth, MainFormWidth) << c.width;
    }
}

TEST_F(OperationSettings, DashRecentEntriesReadAsEmptyAndOtherEditionListsAreEmptied) {
    // The text below has no Tips keys, so this entry must be gone after the read.
    LastFiles.Tips[2] = {"/t/a.tp1", true};
    // A dash stands for no file, and the entry loses its pinned flag too: Portfolio 2 and
    // Companies 6 come back as the default.
    ReadOperSetup(IniOf("[Last Files]\r\nPortfolio 1=/p/a.ac7\r\nPortfolio 2=-\r\n"
                        "Companies 6=-\r\nPortfolio Pinned 1=1\r\nPortfolio Pinned 2=1\r\n"
                        "Companies Pinned 6=1\r\nBank Pinned 4=1\r\n"));
    TOptLastFiles expected;
    expected.Portfolio[0] = {"/p/a.ac7", true};
    // Bank Pinned 4 has no matching name key and no dash, so its flag is kept beside an empty
    // name. Key 4 is index 3.
    expected.Bank[3] = {"", true};
    EXPECT_EQ(expected, LastFiles);
}

// This suite has its own name because GoogleTest does not let TEST and TEST_F share one. It needs
// no fixture, since the function gets what it uses as arguments.
TEST(OperationSettingsDriveFix, FolderFollowsTheProgramToItsNewDriveLetter) {
    // These two take the place of a look at real drives, so the Windows paths can be tested on any
    // platform.
    const auto gone = [](const std::string&) { return true; };
    const auto fixed = [](const std::string&) { return false; };
    struct Case {
        const char* folder;
        const char* stored;
        const char* current;
        bool driveGone;
        const char* expected;
    };
    // The letter changes only if the folder starts with the stored root, that drive is gone and
    // the current root is a drive too. The match is exact: a small e: or an E: without its
    // backslash stays as it is, and so does a folder whose stored root is empty.
    const Case cases[] = {
        {"E:\\Data\\Portfolios", "E:\\", "F:\\", true, "F:\\Data\\Portfolios"},
        {"E:\\Data\\Portfolios", "E:\\", "F:\\", false, "E:\\Data\\Portfolios"},
        {"E:\\Data\\Portfolios", "D:\\", "F:\\", true, "E:\\Data\\Portfolios"},
        {"e:\\Data\\Portfolios", "E:\\", "F:\\", true, "e:\\Data\\Portfolios"},
        {"E:Data", "E:\\", "F:\\", true, "E:Data"},
        {"E:\\Data\\Portfolios", "E:\\", "/", true, "E:\\Data\\Portfolios"},
        {"E:\\Data\\Portfolios", "", "F:\\", true, "E:\\Data\\Portfolios"},
        {"/home/ann/Data", "/", "/", true, "/home/ann/Data"},
        {"", "E:\\", "F:\\", true, ""},
    };
    for (const Case& c : cases) {
        // The two lambdas have different types; wrapping both in std::function gives the
        // conditional one type to return.
        EXPECT_EQ(c.expected,
                  FixFolderDrive(c.folder, c.stored, c.current,
                                 c.driveGone ? std::function<bool(const std::string&)>(gone)
                                             : std::function<bool(const std::string&)>(fixed)))
            << c.folder << " " << c.stored << " " << c.current;
    }
}

TEST_F(OperationSettings, CopyFromPresetNeedsTheDemoFileInThePortfolioFolder) {
    const std::string folder = home_.Sub("ports");
    // Ends with a line break, so the section added in the last step starts on its own line.
    const std::string file = "[File Locations]\r\nPortfolio=" + folder + "\r\n";
    // A portfolio under another name does not become the preset, even as the only file in the
    // folder.
    WriteFixture(folder + "/other.ac7", "x");
    ReadOperSetup(IniOf(file));
    EXPECT_EQ("", MiscOper.CopyFrom);

    // The files are the same apart from this one, so the changed preset comes from its presence at
    // the time of reading.
    WriteFixture(folder + "/demo.ac7", "x");
    ReadOperSetup(IniOf(file));
    EXPECT_EQ("demo.ac7", MiscOper.CopyFrom);

    // A stored name wins over the preset although demo.ac7 is still there, and it is taken without
    // family.ac7 being in the folder.
    ReadOperSetup(IniOf(file + "[Operation Miscell]\r\nCopy from=family.ac7\r\n"));
    EXPECT_EQ("family.ac7", MiscOper.CopyFrom);
}

TEST_F(OperationSettings, PresetDataPathsAndClearLastFiles) {
    // Each value is moved off its preset first. BackupPath is among them because PresetDataPaths
    // resets it along with the data folders.
    DataPaths[KindBank] = "/elsewhere";
    DataPaths[KindTips] = "/tips";
    BackupPath = "/mnt/usb";
    LastFiles.Companies[0] = {"/c.oc1", true};
    PresetDataPaths();
    ClearLastFiles();
    EXPECT_EQ(BankDataPath(), DataPaths[KindBank]);
    EXPECT_EQ("", DataPaths[KindTips]);
    EXPECT_EQ(MiscDataPath(), DataPaths[11]);
    EXPECT_EQ(PresetBackupPath(), BackupPath);
    // Clearing removes the pinned flag as well as the name, so the record equals a newly made one.
    EXPECT_EQ(TOptLastFiles{}, LastFiles);
}
