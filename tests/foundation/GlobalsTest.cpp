/*
 * Exercises the program's global state: what VarGloStartUp sets, which folders are derived from
 * the program path, the home and the XDG variables, how open files are named, and how command line
 * parameters are taken over. The globals outlive a test, so tests set the values they depend on
 * first, and some clear up at the end. Those that call VarGloStartUp use the GlobalsTest fixture,
 * which gives them a temporary home and puts the current directory back. The last two check that
 * the runtime folder is closed to other users.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

// Start-up changes the current directory; each test gets it back.
class GlobalsTest : public ::testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the process has left the
    // temporary home by the time home_ goes.
    ~GlobalsTest() override { fs::current_path(cwd_); }
    TTempHome home_;

private:
    // Read while the fixture is being built, before a test body can call VarGloStartUp.
    fs::path cwd_ = fs::current_path();
};

} // namespace

TEST_F(GlobalsTest, StartUpFixesEditionYearAndClearsTheDocumentState) {
    // Each value set here differs from the one expected after start-up. Without that, a start-up
    // that forgot to reset something could pass on the values the globals began with.
    FileOpen[1] = true;
    FileSaved[2] = false;
    FileLocked[3] = true;
    FilePath[1] = "/x/y.ac7";
    FileDescription[2] = "old";
    NextFile[10] = "n";
    IndexLoaded[1] = true;
    IndexSaved[2] = false;
    YearPivot = 30;
    CurrentSecurity.Name = "Widgets";
    CmdParams.HandOver({"a", "b"});
    DataPaths[5] = "/somewhere";
    EditionNo = 1;

    // The settings folder doesn't follow from this path, and the program's folder is reported as
    // given even if no such folder exists.
    VarGloStartUp("/opt/Corvanta/Quintrel 4/quintrel");

    EXPECT_EQ(EditionNo, 3);
    EXPECT_EQ(EditionTitle, "Brandlewick Quintrel 4");
    EXPECT_EQ(EditionShortTitle, "Quintrel 4");
    EXPECT_EQ(EditionCode, "Qnt4");
    EXPECT_EQ(EditionVersion, "4.01");
    EXPECT_EQ(ProgramYear, 2021);
    EXPECT_EQ(BuildCode, "2104");
    EXPECT_EQ(FirstTaxYear, 115);
    EXPECT_EQ(TaxYearCount, 12);
    EXPECT_EQ(TaxYearsBack, 10);
    EXPECT_EQ(YearPivot, 50);
    // Kinds count from 1. Besides being closed and unlocked, a file without content counts as
    // saved, so there is nothing to ask the user about.
    for (int k = 1; k <= KindCount; ++k) {
        EXPECT_FALSE(FileOpen[k]);
        EXPECT_TRUE(FileSaved[k]);
        EXPECT_FALSE(FileLocked[k]);
        // The five texts joined are empty only if each of them is, so one comparison covers them
        // all.
        EXPECT_EQ(FilePath[k] + FileShortName[k] + FileDescription[k] + PrevFile[k] + NextFile[k],
                  "");
    }
    EXPECT_FALSE(IndexLoaded[1] || IndexLoaded[2]);
    EXPECT_TRUE(IndexSaved[1] && IndexSaved[2]);
    EXPECT_EQ(CurrentSecurity.Name, "");
    EXPECT_EQ(CmdParams.Param(1), "");

    EXPECT_EQ(ProgPath(), "/opt/Corvanta/Quintrel 4");
    EXPECT_EQ(ProgFolder(), "Quintrel 4");
    const std::string settings = home_.Sub(".config/Corvanta/Quintrel 4");
    EXPECT_EQ(AppDataPath(), settings);
    EXPECT_EQ(DataPaths[0], settings);
    EXPECT_TRUE(fs::is_directory(settings));
    // Entry 0 is the settings folder checked above; the data folders of the kinds start at 1 and
    // stay empty until something sets them. The one left in DataPaths[5] must be gone.
    for (int i = 1; i < FolderKindCount; ++i)
        EXPECT_EQ(DataPaths[i], "") << i;
    // Unlike the data folders, the backup folder gets its preset value at start-up.
    EXPECT_EQ(BackupPath, home_.Sub("Documents/Corvanta/Data Files 4/Backup"));
    EXPECT_EQ(BackupPath, PresetBackupPath());
    // A first backup goes to the preset folder without asking for it to be made.
    EXPECT_TRUE(fs::is_directory(BackupPath));
}

// The README tells users where the settings and the password file are: that folder, wherever
// the program was built or installed.
TEST_F(GlobalsTest, TheSettingsAreInTheFolderTheReadmeNamesWhereverTheProgramLies) {
    const std::string settings = home_.Sub(".config/Corvanta/Quintrel 4");
    // The paths range from a usual installation to a build folder, and none of them may show in
    // the settings path. Start-up runs four times in one process, so it must also cope with being
    // repeated.
    for (const char* program :
         {"/opt/Corvanta/Quintrel 4/quintrel", "/usr/local/Corvanta/Quintrel 4/quintrel",
          "/srv/apps/q4/quintrel", "/home/ann/quintrel/build/release/src/app/quintrel"}) {
        VarGloStartUp(program);
        EXPECT_EQ(AppDataPath(), settings) << program;
        // The settings, password and library files share one folder, so these three have to agree
        // with AppDataPath.
        EXPECT_EQ(IniFilePath(), settings);
        EXPECT_EQ(PassFilePath(), settings);
        EXPECT_EQ(DLLFilePath(), settings);
    }
    EXPECT_TRUE(fs::is_directory(settings));
}

TEST_F(GlobalsTest, ProgramFolderIsTheExecutablesFolderAndBecomesTheCurrentDirectory) {
    const std::string folder = home_.Sub("Apps/QUINTREL");
    // The folder has to exist before start-up, which makes it the current directory.
    fs::create_directories(folder);

    VarGloStartUp(folder + "/quintrel");
    EXPECT_EQ(ProgPath(), folder); // never case-tidied: that folder could not be opened
    // current_path gives the name with links resolved, so this holds as long as the temporary home
    // isn't reached through one.
    EXPECT_EQ(fs::current_path(), fs::path(folder));
    EXPECT_EQ(HelpPath(), folder + "/Help");
    EXPECT_EQ(ManualsPath(), folder + "/Manuals");
    // The test made only the program's folder, so Help and Manuals were created along the way.
    EXPECT_TRUE(fs::is_directory(folder + "/Help"));
    EXPECT_TRUE(fs::is_directory(folder + "/Manuals"));

    // Cutting the file name and its separator off "/quintrel" would leave an empty path, which
    // means the current directory and not the root.
    VarGloStartUp("/quintrel");
    EXPECT_EQ(ProgPath(), "/"); // the root keeps its separator

    // Without a program path the folder of the running executable is used instead.
    VarGloStartUp("");
    EXPECT_EQ(fs::path(ProgPath()).filename(), "foundation"); // this test's own folder
}

TEST_F(GlobalsTest, DataFoldersFollowTheXdgVariables) {
    VarGloStartUp("/opt/Corvanta/Quintrel 4/quintrel");
    const std::string main = home_.Sub("Documents/Corvanta/Data Files 4");
    EXPECT_EQ(WindowsDocumentsPath(), home_.Sub("Documents"));
    EXPECT_EQ(WindowsAppDataLocalPath(), home_.Sub(".local/share"));
    EXPECT_EQ(MainDataPath(), main);
    EXPECT_EQ(IniFilePathBeta(), main + "/Quintrel 4");
    // Pairs each path function with the folder name it must give under the main data folder.
    const std::pair<std::string (*)(), const char*> created[] = {
        {PortfolioDataPath, "Portfolios"}, {CompaniesDataPath, "Companies"},
        {BankDataPath, "Banks"},           {NotesDataPath, "Notes"},
        {MiscDataPath, "Miscellaneous"},
    };
    for (const auto& [folder, name] : created) {
        // The function is called before its folder is looked for, so a folder made by that very
        // call counts too.
        EXPECT_EQ(folder(), main + "/" + name);
        EXPECT_TRUE(fs::is_directory(main + "/" + name)) << name;
    }

    // Unset or relative variables fall back to the home.
    unsetenv("XDG_DOCUMENTS_DIR");
    // The XDG rules want absolute paths, so a relative value is treated as if it were not set.
    // Start-up ran before these changes and the results still follow them, so the variables are
    // read at each call and not remembered.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("XDG_DATA_HOME", home_.Sub("data/").c_str(), 1);
    EXPECT_EQ(MainDataPath(), main);
    EXPECT_EQ(AppDataPath(), home_.Sub(".config/Corvanta/Quintrel 4"));
    // The separator at the end of the variable's value is dropped, or paths built on it would hold
    // two in a row.
    EXPECT_EQ(WindowsAppDataLocalPath(), home_.Sub("data"));
    setenv("XDG_DOCUMENTS_DIR", home_.Sub("Docs").c_str(), 1);
    EXPECT_EQ(MainDataPath(), home_.Sub("Docs/Corvanta/Data Files 4"));
}

// Without the variable, the documents folder is the one the desktop's user folders name.
TEST_F(GlobalsTest, TheDocumentsFolderComesFromTheDesktopsUserFolders) {
    // The variable must be out of the way, as it would otherwise decide the folder before the file
    // is looked at.
    unsetenv("XDG_DOCUMENTS_DIR");
    const std::string dirs = home_.Sub(".config/user-dirs.dirs");
    // The cases cover $HOME and a closing slash, blanks before the name, escaped quotes, a
    // relative folder and a file that names only another folder. The last two fall back to
    // Documents in the home.
    const std::pair<std::string, std::string> cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/My Papers/\"\n",
         home_.Sub("My Papers")},
        {"  XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Say \\\"hi\\\"\"\n", home_.Sub("Say \"hi\"")},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", home_.Sub("Documents")},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home_.Sub("Documents")},
    };
    for (const auto& [text, folder] : cases) {
        // The file is replaced for each case and the new text must take effect at once, so nothing
        // of the previous one may be kept.
        WriteFixture(dirs, text);
        EXPECT_EQ(WindowsDocumentsPath(), folder) << text;
    }
    // A missing file gives the same fallback as one without a usable entry.
    fs::remove(dirs);
    EXPECT_EQ(WindowsDocumentsPath(), home_.Sub("Documents"));
    setenv("XDG_DOCUMENTS_DIR", home_.Sub("Docs").c_str(), 1);
    EXPECT_EQ(WindowsDocumentsPath(), home_.Sub("Docs"));
}

TEST(Globals, PathRoutines) {
    EXPECT_EQ(AddBackslash(""), "");
    // A path of one character or none comes back as it is. Longer ones get a closing separator
    // unless they have one, so calling it twice does no harm.
    EXPECT_EQ(AddBackslash("a"), "a");
    EXPECT_EQ(AddBackslash("/"), "/");
    EXPECT_EQ(AddBackslash("/data"), "/data/");
    EXPECT_EQ(AddBackslash("/data/"), "/data/");
    EXPECT_EQ(DriveRoot("/home/ann/x.ac7"), "/");
    // Only the root's separator is taken off, and a relative path has none to lose.
    EXPECT_EQ(PathAfterDrive("/home/ann"), "home/ann");
    EXPECT_EQ(PathAfterDrive("/"), "");
    EXPECT_EQ(PathAfterDrive("notes"), "notes");

    // Only the first letter after a separator stays a capital, so FILES after the blank becomes
    // "files".
    EXPECT_EQ(TidyPathCase("C:\\PROGRAM FILES\\CORVANTA\\QUINTREL 4"),
              "C:\\Program files\\Corvanta\\Quintrel 4");
    EXPECT_EQ(TidyPathCase("/OPT/CORVANTA/QUINTREL 4"), "/Opt/Corvanta/Quintrel 4");
    // One lower case part is enough to leave the whole path alone: its case was chosen by someone,
    // and CORVANTA stays.
    EXPECT_EQ(TidyPathCase("/opt/CORVANTA/Quintrel 4"), "/opt/CORVANTA/Quintrel 4");
    EXPECT_EQ(TidyPathCase("MYFILE"), "Myfile");
    EXPECT_EQ(TidyPathCase(""), "");
}

TEST(Globals, ForceFoldersMakesEveryLevelAndIgnoresFailures) {
    TTempHome home;
    ForceFolders(home.Sub("a/b/c"));
    EXPECT_TRUE(fs::is_directory(home.Sub("a/b/c")));
    fs::create_directories(home.Sub("ro"));
    // Without the write permission nothing can be created in this folder, so making ro/x has to
    // fail.
    fs::permissions(home.Sub("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    ForceFolders(home.Sub("ro/x/y")); // silent
    // Root is not held back by permissions and does get the folder, so the check is left out for
    // it.
    if (getuid() != 0) {
        EXPECT_FALSE(fs::exists(home.Sub("ro/x")));
    }
    // The permission is given back before the temporary home is destroyed.
    fs::permissions(home.Sub("ro"), fs::perms::owner_all);
    // Nothing to compare here: the test passes if no exception comes out.
    ForceFolders("");
}

TEST(Globals, EditionAndKindTables) {
    EXPECT_STREQ(EditionEntry(7).Folder, "Fenplus");
    EXPECT_STREQ(EditionEntry(6).Code, "Club");
    EXPECT_STREQ(EditionEntry(8).Folder, "Dummy");
    // Numbers on either side of the table get a stand-by entry with "-" as title, so callers can
    // read the fields without checking the number first.
    for (int other : {0, 9, -1}) {
        EXPECT_STREQ(EditionEntry(other).FullTitle, "-");
        EXPECT_STREQ(EditionEntry(other).Version, "1.01");
        EXPECT_STREQ(EditionEntry(other).Folder, "Dummy");
    }

    EXPECT_STREQ(KindsTable.Extension[KindPortfolio], "ac7");
    EXPECT_STREQ(KindsTable.Extension[KindWeb], "wp1");
    EXPECT_STREQ(KindsTable.SubVersion[1], "D");
    EXPECT_STREQ(KindsTable.SubVersion[2], "B");
    EXPECT_STREQ(KindsTable.SubVersion[10], "A");
    EXPECT_STREQ(KindsTable.FolderName[0], "Program");
    EXPECT_STREQ(KindsTable.FolderName[11], "Miscellaneous");
    // The chart labels all have the same width of 8 characters; a new one has to be padded or cut
    // to it.
    for (const char* label : KindsTable.ChartPeriod)
        EXPECT_EQ(std::string(label).size(), 8u);
    EXPECT_STREQ(KindsTable.RefreshInterval[8], "1 year");
    EXPECT_STREQ(KindsTable.StopLossMethod[2], "% below max");

    // The last character of the kind's extension gives way to an x, as ac7 becomes acx. The
    // numbers 0 and 11 have no backup extension and give an empty text.
    EXPECT_EQ(BackupExtension(1), "acx");
    EXPECT_EQ(BackupExtension(2), "ocx");
    EXPECT_EQ(BackupExtension(3), "bax");
    EXPECT_EQ(BackupExtension(9), "ixx");
    EXPECT_EQ(BackupExtension(0), "");
    EXPECT_EQ(BackupExtension(11), "");
}

// The open file is saved, and titled, under the name it was opened or saved under, for every
// kind; a file of an older format, a backup copy, an imported file or one named apart from its
// path takes its kind's own extension. Saves write where the file lies, and the open file is
// known by that whole name: references by a bare name mean the name with the kind's extension.
TEST(Globals, AnOpenFileKeepsTheNameItHasOnDisc) {
    // Needed by the case with an empty path: a file never saved has no folder of its own, so
    // new.ba3 goes to /data/Banks.
    DataPaths[KindBank] = "/data/Banks";
    const struct {
        int kind;
        const char* path;
        const char* shortName;
        const char* saved;
        const char* shown;
        const char* savedTo;
        const char* bareName; // the name by which other files name it, or none
    } cases[] = {
        {KindBank, "/d/anyb.2024", "anyb", "anyb.2024", "anyb.2024", "/d/anyb.2024", ""},
        {KindBank, "/d/cash.ba3", "cash", "cash.ba3", "cash", "/d/cash.ba3", "cash"},
        {KindBank, "/d/CASH.BA3", "CASH", "CASH.BA3", "CASH", "/d/CASH.BA3", "cash"},
        {KindBank, "/d/club.2024.ba3", "club.2024", "club.2024.ba3", "club.2024",
         "/d/club.2024.ba3", "club.2024"},
        {KindBank, "/d/old.ba2", "old", "old.ba3", "old", "/d/old.ba3", "old"},
        {KindBank, "/d/cash.bax", "cash", "cash.ba3", "cash", "/d/cash.ba3", "cash"},
        {KindBank, "/d/anyb.2024", "renamed", "renamed.ba3", "renamed", "/d/renamed.ba3",
         "renamed"},
        {KindBank, "", "new", "new.ba3", "new", "/data/Banks/new.ba3", "new"},
        {KindPortfolio, "/d/anyp.2024", "anyp", "anyp.2024", "anyp.2024", "/d/anyp.2024", ""},
        {KindPortfolio, "/d/old.ac6", "old", "old.ac7", "old", "/d/old.ac7", "old"},
        {KindPortfolio, "/d/bought.qif", "bought", "bought.ac7", "bought", "/d/bought.ac7",
         "bought"},
        {KindPortfolio, "/d/broken.ac7", "corrupt", "corrupt.ac7", "corrupt", "/d/corrupt.ac7",
         "corrupt"},
        {KindCompanies, "/d/shares.pr6", "shares", "shares.oc1", "shares", "/d/shares.oc1",
         "shares"},
        {KindCompanies, "/d/shares.ocx", "shares", "shares.oc1", "shares", "/d/shares.oc1",
         "shares"},
        {KindCompanies, "/d/anyc.2024", "anyc", "anyc.2024", "anyc.2024", "/d/anyc.2024", ""},
    };
    // In the first case the bare name of /d/anyb.2024 is anyb, the same as the short name, so
    // anyb.2024 is kept. With the short name "renamed" the two differ, and the file becomes
    // renamed.ba3 in the same folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto k = static_cast<size_t>(c.kind);
        FileOpen[k] = true;
        FilePath[k] = c.path;
        FileShortName[k] = c.shortName;
        EXPECT_EQ(DocumentFileName(c.kind), c.saved);
        EXPECT_EQ(ShownFileName(c.kind), c.shown);
        EXPECT_EQ(DocumentFilePath(c.kind), c.savedTo);
        // The whole name is put in capitals to show that the comparison disregards case.
        EXPECT_TRUE(IsOpenFileName(c.kind, UpCaseText(c.saved)));
        // Cutting anyb.2024 to anyb must not find the open file, since a bare anyb stands for
        // anyb.ba3, which is another file. Such cases have an empty bareName, and the comparison
        // with 0 turns that into false.
        EXPECT_EQ(IsOpenFileNamed(c.kind, FileNameNoExt(c.saved)), *c.bareName != 0);
        // For those same cases this asks for an empty name, which must match no open file.
        EXPECT_EQ(IsOpenFileNamed(c.kind, c.bareName), *c.bareName != 0);
        // Path and short name are still set, so it is the open flag alone that makes the name
        // unknown again.
        FileOpen[k] = false;
        EXPECT_FALSE(IsOpenFileName(c.kind, c.saved));
    }
    // Whatever names the file now is recorded in one step: its path and its bare name.
    SetDocumentFile(KindBank, "/d/moved.2024");
    // The path is taken whole and the short name is cut from it. As the two agree, the unusual
    // extension survives in the document name.
    EXPECT_EQ(FilePath[KindBank], "/d/moved.2024");
    EXPECT_EQ(FileShortName[KindBank], "moved");
    EXPECT_EQ(DocumentFileName(KindBank), "moved.2024");
    // The file arrays are globals, so what the cases left in them is cleared for the tests that
    // follow.
    ClearFileStates();
}

TEST(Globals, CommandParametersAndHandOver) {
    TCmdParams params;
    const char* argv[] = {"quintrel", "/a", "Source", "5", "four", "five"};
    // The program's own name is argv[0] and doesn't count, so Param(1) is argv[1].
    params.ReadParams(6, argv);
    EXPECT_EQ(params.Param(1), "/a");
    EXPECT_EQ(params.Param(4), "four");

    // Two parameters are handed over and replace the first two; the third and fourth still come
    // from the command line.
    params.HandOver({"file.ac7", "x"});
    EXPECT_EQ(params.Param(1), "file.ac7");
    EXPECT_EQ(params.Param(2), "x");
    EXPECT_EQ(params.Param(3), "5"); // beyond the handed-over ones: kept
    EXPECT_EQ(params.Param(4), "four");
    params.HandOver({"1", "2", "3", "4", "5"});
    EXPECT_EQ(params.Param(4), "4");

    // Reading a command line, unlike a hand-over, empties the parameters it doesn't supply.
    params.ReadParams(2, argv);
    EXPECT_EQ(params.Param(1), "/a");
    EXPECT_EQ(params.Param(2), "");
    EXPECT_EQ(params.Param(4), "");
}

// The program works in its own folder from its start on: a file named on its command line is the
// file of that name in the folder it was started in, except that a bare name of a data file's
// kind is left for the kind's data folder.
TEST_F(GlobalsTest, AFileOnTheCommandLineIsReadInTheFolderTheProgramWasStartedIn) {
    const fs::path top = home_.Sub("Top");
    fs::create_directories(top / "Start/Documents");
    fs::create_directories(top / "Elsewhere/inner");
    fs::create_directories(top / "Apps");
    // The link leads out of Start, so "link/.." is Elsewhere and not Start. Both folders hold an
    // x.ac7, so a wrong path would still open a file, just not the right one.
    fs::create_directory_symlink(top / "Elsewhere/inner", top / "Start/link");
    for (const char* file : {"Start/Documents/shares.ac7", "Start/shares.ac7", "shares.ac7",
                             "Start/ABC.csv", "Start/x.ac7", "Elsewhere/x.ac7"})
        WriteFixture((top / file).string(), "x");
    // This has to come before start-up, which notes the folder it was called in and then moves to
    // the program's own.
    fs::current_path(top / "Start");
    // Asked of the system and not built from top, because the program sees the name with links
    // resolved. For the same reason its parent can be found by cutting the text.
    const std::string start = fs::current_path().string();
    const std::string above = fs::path(start).parent_path().string();
    VarGloStartUp((top / "Apps/quintrel").string());
    ASSERT_EQ(StartFolder(), start);
    ASSERT_NE(fs::current_path().string(), start) << "the program works in its own folder";

    const struct {
        std::string given, taken;
    } cases[] = {
        {"Documents/shares.ac7", start + "/Documents/shares.ac7"},
        {"./shares.ac7", start + "/shares.ac7"},
        {"../shares.ac7", above + "/shares.ac7"},
        {"shares.ac7", "shares.ac7"},    // completed later with the portfolio data folder
        {"ABC.csv", start + "/ABC.csv"}, // no kind, so no data folder of its own
        {above + "/shares.ac7", above + "/shares.ac7"},
        // Through the link ".." leads to Elsewhere: taking the steps out would name Start/x.ac7.
        {"link/../x.ac7", start + "/link/../x.ac7"},
        {"/a", "/a"},
        {"", ""},
    };
    // A shares.ac7 does lie in the start folder, and the bare name is still left as given. ABC.csv
    // is bare as well but gets the folder, as csv belongs to no kind.
    for (const auto& c : cases) {
        const char* argv[] = {"quintrel", c.given.c_str(), "Source/1"};
        CmdParams.ReadParams(3, argv);
        // An absolute path passes unchanged, and so does "/a", which looks like one.
        EXPECT_EQ(CmdParams.Param(1), c.taken) << c.given;
        EXPECT_EQ(CmdParams.Param(2), "Source/1") << "only the first parameter names a file";
        // A second copy started there hands the same name over.
        EXPECT_EQ(CommandLineParameters(3, argv, start),
                  (std::vector<std::string>{c.taken, "Source/1"}));
    }
    // CmdParams is global, and the last case would otherwise stay in it.
    CmdParams.Clear();
}

TEST(Globals, ClearSecurityIDEmptiesAllFour) {
    // All four fields start filled, so one left out by the clearing would show in the joined text.
    TCurrentSecurityID id{"Widgets plc", "WDG", "three", "four"};
    ClearSecurityID(id);
    EXPECT_EQ(id.Name + id.Code + id.Text3 + id.Text4, "");
}

TEST(Globals, SetCurrentYearSetsTheTaxYearGlobals) {
    // Wrong values are put in first, since an earlier start-up in the same process may already
    // have set the right ones.
    ProgramYear = 1999;
    FirstTaxYear = 0;
    BuildCode.clear();
    SetCurrentYear();
    EXPECT_EQ(ProgramYear, 2021);
    EXPECT_EQ(FirstTaxYear, 115);
    EXPECT_EQ(BuildCode, "2104");
}

TEST(RuntimeFolder, IsClosedToOthers) {
    TTempHome home;
    const std::string folder = RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    // A folder left open to others is closed again before it is used.
    chmod(folder.c_str(), 0755);
    // The second call must give the same folder and mend its permissions, not refuse it or choose
    // another.
    EXPECT_EQ(RuntimeFolder(), folder);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask removes the file type bits. What remains must be 0700: full access for the owner
    // and none for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(RuntimeFolder, WithoutARuntimeFolderAFolderAnotherUserTookIsNotTheEnd) {
    TTempHome home;
    unsetenv("XDG_RUNTIME_DIR");
    const std::string temp = home.Sub("tmp");
    fs::create_directories(temp);
    const char* oldTemp = std::getenv("TMPDIR");
    // setenv may overwrite or move the text getenv pointed to, so it is copied before TMPDIR
    // changes. No value at all is kept apart from an empty one.
    const std::optional<std::string> savedTemp =
        oldTemp ? std::optional<std::string>(oldTemp) : std::nullopt;
    setenv("TMPDIR", temp.c_str(), 1);
    // What another user put under the name first.
    WriteFixture(temp + "/corvanta-" + std::to_string(getuid()), "");
    // A plain file holds the first name, so no folder can be made there and another place has to
    // be found.
    const std::string folder = RuntimeFolder();
    // TMPDIR is put back before the checks, because a failed ASSERT leaves the test at once and
    // the changed value would reach later tests.
    if (savedTemp)
        setenv("TMPDIR", savedTemp->c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_FALSE(folder.empty());
    // Searching backwards from position 0 can match only at the start, so this says that the
    // folder lies inside the temporary home.
    EXPECT_EQ(folder.rfind(home.Path(), 0), 0u) << folder;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
