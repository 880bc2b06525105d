/*
 * Runs loading and saving of the settings files, one file per part, inside a temporary home
 * folder. The fixture registers a reader and a writer for the parts, which move one integer
 * between the ini file and its own array, so a test can seed files, load or save, and compare
 * bytes. Whether firstdate.dt2 exists decides if a load counts as a first run, so most tests
 * create it before loading. The switches, the clock, the save fault, the data paths and the recent
 * files are global state, which has to be put back after use.
 */
#include <cerrno>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "Clock.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "IniFile.h"
#include "OperationSettings.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

// Records what loading asks of the switches.
class TRecordingSwitches : public TGenSwitchServices, public TDownSwitchServices {
public:
    // Installs this one object for both global switch roles, so a single list holds the calls to
    // either role in the order they came.
    TRecordingSwitches() {
        SetGenSwitch(this);
        SetDownSwitch(this);
    }
    // Clears both globals, which would otherwise point to a destroyed object when the next test
    // loads a part.
    ~TRecordingSwitches() override {
        SetGenSwitch(nullptr);
        SetDownSwitch(nullptr);
    }
    void SetToolBarStyle(int style) override {
        calls.push_back("tool bar " + std::to_string(style));
    }
    void SetFileBarPosition(int position) override {
        calls.push_back("file bar " + std::to_string(position));
    }
    void LinkRecentFiles() override { calls.push_back("recent files"); }
    void NotifySourcesChanged() override { calls.push_back("sources"); }
    void NotifySourceChanged() override { calls.push_back("source"); }

    std::vector<std::string> calls;
};

// Each part of the settings under test holds one value, "Value" of section "Test", preset 7.
class SetupFileTest : public ::testing::Test {
protected:
    // The handlers hold the fixture's address and their own copy of the part number. A copy is
    // needed because the loop variable is gone by the time a load or save runs them.
    SetupFileTest() {
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            setup.SetPartHandler(part, {[this, part](const TIniFile& ini) {
                                            values[part] = ini.ReadInteger("Test", "Value", 7);
                                        },
                                        [this, part](TIniFile& ini) {
                                            ini.WriteInteger("Test", "Value", values[part]);
                                        }});
    }

    std::string path(const std::string& name) const { return AddBackslash(IniFilePath()) + name; }
    // An empty marker file is enough: it is looked for, and these tests give it no content.
    void markInstalled() const { WriteFixture(path("firstdate.dt2"), ""); }
    // Gives the parts their files in advance, holding the preset 7, so that a full load does not
    // take the path for missing files.
    void writeAllParts() const {
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            WriteFixture(path(TSetupFile::PartFileName(part)), valueFile(7));
    }
    // The exact bytes that a save through the fixture's writer leaves, CR LF included; for 3 that
    // is the section line followed by Value=3.
    static std::string valueFile(int value) {
        return "[Test]\r\nValue=" + std::to_string(value) + "\r\n";
    }

    ~SetupFileTest() override {
        DataPaths = savedPaths;
        LastFiles = savedLastFiles;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home is there
    // before the setup object and outlasts it, and the switches stay installed while the setup
    // object lives.
    TTempHome home;
    TRecordingSwitches switches;
    TSetupFile setup;
    // Starts at zero, so a 7 found after a load came from the reader's preset and not from the
    // initial state.
    std::array<int, SetupPartCount> values{};
    // Both copies are taken before a test body runs, and the destructor writes them back, so
    // changed paths or recent files do not reach the next test.
    TOptDataPaths savedPaths = DataPaths;
    TOptLastFiles savedLastFiles = LastFiles;
};

} // namespace

TEST_F(SetupFileTest, FirstRunWritesEveryPartWithPresetsWithoutWarning) {
    WriteFixture(path("old.ini"), "[Download Source 1]\r\nName=CorvantaData\r\n");
    std::vector<std::string> oldNames;
    // Just the first of the three steps is given here. It receives the older ini file and notes
    // the name read, so the length of the list shows how often the conversion ran.
    setup.SetDataSourceSteps({[&](const TIniFile& old) {
                                  oldNames.push_back(
                                      old.ReadString("Download Source 1", "Name", ""));
                              },
                              {},
                              {}});
    TScriptedMessageBox box; // no answers: any message fails the test

    setup.LoadAllSetupParts();

    EXPECT_TRUE(setup.FirstRun);
    for (const char* name : {"qnt4_oper.ini", "qnt4_pres.ini", "qnt4_down.ini", "qnt4_cost.ini"})
        EXPECT_EQ(ReadFixture(path(name)), valueFile(7)) << name;
    EXPECT_FALSE(FixtureExists(path("qnt4_tips.ini")));
    // Parts just written with presets already match their files, so none is left marked for
    // saving.
    EXPECT_EQ(setup.Changed, (std::array<bool, SetupPartCount>{}));
    // The older file is converted by the load of each part.
    EXPECT_EQ(oldNames, std::vector<std::string>(4, "CorvantaData"));
}

TEST_F(SetupFileTest, AMissingFileIsRestoredSilentlyFromItsPreviousCopy) {
    markInstalled();
    // Lower-case names, blanks around the equals sign and bare LF ends differ from what the writer
    // produces. Reading 3 shows that names match in any case, and the byte comparison below shows
    // that the copy was carried over as it stood, not written anew.
    const std::string copy = "[Padding]\n" + std::string(5000, ';') + "\n[test]\nvalue = 3\n";
    WriteFixture(path("qnt4_pres.inx"), copy); // more than two blocks of the copy
    TScriptedMessageBox box;

    setup.LoadSetupPart(SetupPartPres);

    EXPECT_FALSE(setup.FirstRun);
    EXPECT_EQ(values[SetupPartPres], 3);
    EXPECT_EQ(ReadFixture(path("qnt4_pres.ini")), copy);
    EXPECT_EQ(ReadFixture(path("qnt4_pres.inx")), copy);
}

TEST_F(SetupFileTest, AMissingFileWithoutCopyWarnsAndIsWrittenWithPresets) {
    markInstalled();
    // Differs from both zero and the preset, so the 7 expected below proves that the reader ran
    // again with presets.
    values[SetupPartPres] = 99;
    TScriptedMessageBox box({mrOk});

    setup.LoadSetupPart(SetupPartPres);

    // Stops the test here if no message came, since Last() would then have nothing to return.
    ASSERT_EQ(box.Count(), 1u);
    const TTaskMessage& m = box.Last();
    EXPECT_EQ(m.Heading, "Cannot Load Presentation Setup File");
    EXPECT_EQ(m.Message, "Cannot find/load the setup file [qnt4_pres.ini]. \r\r"
                         "The file is either missing or damaged. \r\r"
                         "A new setup file has been created in its place using preset values. \r\r"
                         "You may need to go to Presentation in Options to re-enter changes to any "
                         "settings that have been made.");
    EXPECT_TRUE(m.MessageOnly);
    EXPECT_EQ(m.Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(m.Kind, mtWarning);
    EXPECT_EQ(values[SetupPartPres], 7);
    EXPECT_EQ(ReadFixture(path("qnt4_pres.ini")), valueFile(7));
}

TEST_F(SetupFileTest, SavingKeepsThePreviousSaveAndDropsUnknownKeys) {
    markInstalled();
    // The writer puts out Value alone, so the key Unknown and the section Other are gone after the
    // first save.
    WriteFixture(path("qnt4_cost.ini"), "[Test]\r\nUnknown=x\r\nValue=3\r\n[Other]\r\nA=1\r\n");
    setup.LoadSetupPart(SetupPartCost);
    EXPECT_EQ(values[SetupPartCost], 3);

    ASSERT_TRUE(setup.SaveSetupPart(SetupPartCost));
    EXPECT_EQ(ReadFixture(path("qnt4_cost.ini")), valueFile(3));
    // The second save turns the file holding 3 into the .inx copy and puts 4 in the .ini. This one
    // goes by the Changed flag, whereas the direct save above was made without the test setting
    // it.
    values[SetupPartCost] = 4;
    setup.Changed[SetupPartCost] = true;
    ASSERT_TRUE(setup.SaveChangedSetupParts());

    EXPECT_EQ(ReadFixture(path("qnt4_cost.ini")), valueFile(4));
    EXPECT_EQ(ReadFixture(path("qnt4_cost.inx")), valueFile(3));
    EXPECT_FALSE(setup.Changed[SetupPartCost]);
    EXPECT_FALSE(FixtureExists(path("qnt4_oper.ini"))); // not changed, not saved
}

TEST_F(SetupFileTest, AFailedSaveKeepsTheFilesAsTheyWere) {
    markInstalled();
    // First the new file beside the settings file cannot be made; then a folder stands where
    // the previous copy goes, whose rename comes after the new file took the settings file's
    // name and must be undone.
    for (const bool newFile : {true, false}) {
        SCOPED_TRACE(newFile ? "new file" : "previous copy");
        WriteFixture(path("qnt4_oper.ini"), valueFile(1));
        // The fault hook returns an error number for the step that is to fail and 0 to let a step
        // pass. In the other pass the folder standing at the .inx name has a child, so it is not
        // empty and a rename cannot replace it.
        if (newFile)
            SetSaveFault([](TSaveStep step, const std::string&) {
                return step == TSaveStep::Create ? EACCES : 0;
            });
        else
            fs::create_directories(path("qnt4_oper.inx") + "/keep");
        values[SetupPartOper] = 2;
        setup.Changed[SetupPartOper] = true;

        EXPECT_FALSE(setup.SaveChangedSetupParts());
        // Removed before the checks and the second pass, which has to get beyond the Create step
        // to reach the rename of the previous copy.
        SetSaveFault(nullptr);

        EXPECT_EQ(ReadFixture(path("qnt4_oper.ini")), valueFile(1));
        // The flag stays set after the failure, so the value 2 held in memory still counts as
        // unsaved.
        EXPECT_TRUE(setup.Changed[SetupPartOper]);
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(IniFilePath()))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files.count("qnt4_oper.ini"), 1u);
        // Names with ".~" in them would be working files left behind by the broken-off save.
        for (const std::string& name : files)
            EXPECT_EQ(name.find(".~"), std::string::npos) << name;
        fs::remove_all(path("qnt4_oper.inx"));
    }
    EXPECT_FALSE(fs::exists(path("qnt4_oper.inx")));
}

TEST_F(SetupFileTest, TheTipsPartIsNeitherLoadedNorStored) {
    markInstalled();
    WriteFixture(path("qnt4_tips.ini"), "[Tips]\r\nShown=1\r\n");
    TScriptedMessageBox box;
    setup.LoadSetupPart(SetupPartTips);
    // Saving reports success although nothing is written, so a caller does not take this part for
    // a failure.
    EXPECT_TRUE(setup.SaveSetupPart(SetupPartTips));
    EXPECT_EQ(ReadFixture(path("qnt4_tips.ini")), "[Tips]\r\nShown=1\r\n");
    EXPECT_FALSE(FixtureExists(path("qnt4_tips.inx")));
    EXPECT_TRUE(switches.calls.empty());
}

// Uses no fixture, because the fixture's handler would replace the presentation reader under test.
// Loading this single part applies both bar settings first and then sends the three notifications,
// in that order.
TEST(SetupFile, EveryLoadAppliesTheToolBarAndFileBarAndTellsTheSwitches) {
    TTempHome home;
    TRecordingSwitches switches;
    TSetupFile setup; // the real presentation reader
    WriteFixture(AddBackslash(IniFilePath()) + "firstdate.dt2", "");
    WriteFixture(AddBackslash(IniFilePath()) + "qnt4_pres.ini",
                 "[Presentation Miscell]\r\nTool Bar=1\r\nFile Bar=3\r\n");
    setup.LoadSetupPart(SetupPartPres);
    EXPECT_EQ(switches.calls, (std::vector<std::string>{"tool bar 1", "file bar 3", "recent files",
                                                        "sources", "source"}));
}

TEST_F(SetupFileTest, ATestInstallationIsMovedAsideOnce) {
    markInstalled();
    const std::string root = home.Sub("c");
    const std::string beta = root + "/Corvanta/Data Files 4/BetaFile.tmp";
    WriteFixture(beta, "");
    writeAllParts();
    fs::create_directories(root + "/xCorvanta1"); // an empty folder is not replaced
    int recomputed = 0;
    // The second step counts its calls; the third reports that no download folder was renamed, so
    // it cannot be what marks the download part.
    setup.SetDataSourceSteps({{}, [&] { ++recomputed; }, [] { return false; }});
    setup.SetTestInstallRoot(root);
    // Spelled in another case than the folder on disk, and still replaced by the standard path.
    DataPaths[KindPortfolio] = root + "/CORVANTA/data files 4/Portfolios";
    LastFiles.Portfolio[0] = {"/x/a.ac7", true};

    setup.LoadAllSetupParts();

    // The recent file is cleared although it lies outside the test folder. The name ending in 1 is
    // taken, so the folder gets 2, and its marker file is deleted after the move.
    EXPECT_EQ(DataPaths[KindPortfolio], PortfolioDataPath());
    EXPECT_EQ(LastFiles.Portfolio[0], TLastFile{});
    EXPECT_EQ(recomputed, 1);
    EXPECT_TRUE(fs::is_empty(root + "/xCorvanta1"));
    EXPECT_TRUE(fs::exists(root + "/xCorvanta2/Data Files 4"));
    EXPECT_FALSE(fs::exists(root + "/Corvanta"));
    EXPECT_FALSE(fs::exists(root + "/xCorvanta2/Data Files 4/BetaFile.tmp"));
    EXPECT_TRUE(setup.Changed[SetupPartOper]);
    EXPECT_FALSE(setup.Changed[SetupPartPres]);
    EXPECT_TRUE(setup.Changed[SetupPartDown]);

    // Without the marker file nothing moves.
    setup.Changed = {};
    // The path now points into the renamed folder, but with BetaFile.tmp gone the second load sets
    // no flag and the count stays at 1.
    DataPaths[KindPortfolio] = root + "/xCorvanta2/Data Files 4/Portfolios";
    setup.LoadAllSetupParts();
    EXPECT_EQ(setup.Changed, (std::array<bool, SetupPartCount>{}));
    EXPECT_EQ(recomputed, 1);
}

TEST_F(SetupFileTest, TheMoveGivesUpQuietlyWhenNoNewNameIsFree) {
    markInstalled();
    const std::string root = home.Sub("c");
    WriteFixture(root + "/Corvanta/Data Files 4/BetaFile.tmp", "");
    // Takes the names 1 to 100; the check for 101 below shows that the search ends there.
    for (int n = 1; n <= 100; ++n)
        fs::create_directories(root + "/xCorvanta" + std::to_string(n));
    setup.SetTestInstallRoot(root);
    DataPaths[KindPortfolio] = root + "/Corvanta/Data Files 4/Portfolios";
    writeAllParts();

    setup.LoadAllSetupParts();

    EXPECT_TRUE(fs::exists(root + "/Corvanta/Data Files 4"));
    EXPECT_FALSE(fs::exists(root + "/xCorvanta101"));
    // The data path is reset even though the folder itself could not be moved.
    EXPECT_EQ(DataPaths[KindPortfolio], PortfolioDataPath());
}

TEST_F(SetupFileTest, TheDownloadFolderRenameMarksTheDownloadPartChanged) {
    markInstalled();
    writeAllParts();
    bool renamed = false;
    // The step reads the variable by reference, so the same handler answers no for the first load
    // and yes for the second.
    setup.SetDataSourceSteps({{}, {}, [&] { return renamed; }});
    setup.LoadAllSetupParts();
    EXPECT_FALSE(setup.Changed[SetupPartDown]);
    renamed = true;
    setup.LoadAllSetupParts();
    EXPECT_TRUE(setup.Changed[SetupPartDown]);
}

TEST(FirstDateFile, WrittenOnceWithTodaysDateAndEndsTheFirstRun) {
    TTempHome home;
    // Day 36526 is 1 January 2000. The leap year's first three months take 31 + 29 + 31 = 91 days,
    // so 100 days on is 10 April.
    TFixedClock clock(36524.0 + 2 + 100); // 10 April 2000
    SetClock(&clock);
    EXPECT_FALSE(GenSwitch().FirstDateFileExists());
    ASSERT_TRUE(EnsureFirstDateFile());
    EXPECT_EQ(ReadFixture(AddBackslash(IniFilePath()) + "firstdate.dt2"), "10Apr00\r\n");
    EXPECT_TRUE(GenSwitch().FirstDateFileExists());
    // The clock is a local object, so the global must let go of it before the test ends.
    SetClock(nullptr);
}
