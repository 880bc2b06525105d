/*
 * Checks how the download settings pass between the program's globals, the text of the settings
 * file and the keyring. A test fills the globals or hands in a settings text, runs the writing or
 * the reading, and compares the other side; Written() makes the full trip by turning the settings
 * into text and parsing it again. Passwords go another way: the file gets a mark and the keyring
 * the secret, under the section's name, while one that the keyring refuses is held until the run
 * ends. Because the settings are global, the fixture puts them back before a test. The last tests
 * bring in older files and load and save through TSetupFile.
 */
#include "DownloadSettings.h"

#include <gtest/gtest.h>

#include "DataSources.h"
#include "Dates.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "Phonebook.h"
#include "ScriptedMessageBox.h"
#include "SecretStoreMemory.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

// The section's lines "key=value" in file order.
std::string SectionText(const TIniFile& ini, const std::string& section) {
    std::string text;
    // Keeping the file's order lets one comparison check the keys, their values and their sequence
    // together.
    for (const std::string& key : ini.KeyNames(section))
        text += key + "=" + ini.ReadString(section, key, "?") + "\n";
    return text;
}

TIniFile IniOf(const std::string& text) {
    TIniFile ini;
    ini.LoadFromText(text);
    return ini;
}

// Writes the settings and reads them back as a file would.
TIniFile Written() {
    // This starts from an empty TIniFile, so it has no leftover sections to erase; a test of that
    // calls WriteDownSetup on the ini it read. The call also stores and removes secrets in the
    // keyring, and some tests make it for that effect alone.
    TIniFile ini;
    WriteDownSetup(ini);
    return IniOf(ini.Text());
}

// Installs itself as the program's phonebook for as long as it lives, so what a test does before
// declaring one runs without a phonebook.
class TTestPhonebook : public TDialupPhonebook {
public:
    TTestPhonebook() { SetDialupPhonebook(this); }
    ~TTestPhonebook() override { SetDialupPhonebook(nullptr); }
    std::vector<std::string> Entries() override { return entries; }
    std::string DefaultEntry() override { return defaultEntry; }

    std::vector<std::string> entries;
    std::string defaultEntry;
};

class DownloadSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // VarGloStartUp comes first, and the assignments then put the download settings back to a
        // newly made state, whatever it or an earlier test left in them.
        VarGloStartUp();
        MasterFiles = TMasterFiles{};
        InternetConnection1 = InternetConnection2 = ActiveConnection = TOptInternet{};
        MiscDown = TOptMiscDown{};
    }

    TTempHome home_;
    TMemorySecretStore keyring_;
};

// The section expected for one source with separate price and name files. "Code/Name :" has a
// space before its colon and "Name/Price:" has none; the comparison is exact, so such details of
// the keys count. FOLDER and WEB are replaced in the test.
const std::string SourceKeysOCHLV = R"(Name=CorvantaOCHLV
Path=FOLDER
File=corvanta
Prefix=cmp
Updated=16Mar12
Data feed=3
Name/Price: File name=
Name/Price: Extension=ocv
Name/Price: Layout=1
Name/Price: Name A=1
Name/Price: Name Z=1
Name/Price: Open A=2
Name/Price: Open Z=2
Name/Price: Price A=3
Name/Price: Price Z=3
Name/Price: High A=4
Name/Price: High Z=4
Name/Price: Low A=5
Name/Price: Low Z=5
Name/Price: Volume A=6
Name/Price: Volume Z=6
Name/Price: Order=
Code/Name : File name=namelist
Code/Name : Extension=csv
Code/Name : Layout=1
Code/Name : Name A=1
Code/Name : Name Z=1
Code/Name : Open A=0
Code/Name : Open Z=0
Code/Name : Price A=2
Code/Name : Price Z=2
Code/Name : High A=0
Code/Name : High Z=0
Code/Name : Low A=0
Code/Name : Low Z=0
Code/Name : Volume A=0
Code/Name : Volume Z=0
Code/Name : Order=
Method=1
Days available=30
Day ready=0
Time ready=18:30
Down freq=1
Save freq=1
Date style=4
Web site=WEB
Address=(keyring)
Location=../downdata/ochlv
User=me
Prices location=../downdata/ochlv
Names location=../downdata/ochlv
Hists location=
)";

} // namespace

TEST_F(DownloadSettingsTest, EmptyFileGivesThePresets) {
    // These values differ from the presets, so the read has to put the presets back; leaving the
    // globals alone would fail.
    MasterFiles.ListOrder = 'A';
    MasterFiles.CurrentSource = 2;
    InternetConnection2.Attempts = 9;
    MiscDown.UseSecondConnection = true;
    ReadDownSetup(TIniFile());

    EXPECT_EQ(0, MasterFiles.SourceCount);
    EXPECT_EQ('M', MasterFiles.ListOrder);
    // Sources count from 1, so 0 means that none is selected.
    EXPECT_EQ(0, MasterFiles.CurrentSource);
    EXPECT_EQ(0, MasterFiles.StartSource);
    EXPECT_EQ(TOptInternet{}, InternetConnection1);
    EXPECT_EQ(TOptInternet{}, InternetConnection2);
    EXPECT_EQ("-", InternetConnection1.DialupName);
    EXPECT_EQ(TOptMiscDown{}, MiscDown);
    EXPECT_FALSE(MiscDown.UpdateByCode);
    EXPECT_EQ(TOptInternet{}, ActiveConnection);
}

TEST_F(DownloadSettingsTest, SourceIsWrittenKeyByKeyAndReadBack) {
    MasterFiles.SourceCount = 1;
    TMasterFile& source = MasterFiles.Source(1);
    TMasterFiles::PresetCorvantaOCHLV(source);
    source.Updated = "16Mar12";
    source.User = "me";
    source.Password.Text = "s3cret";
    // A copy is needed because source refers into MasterFiles, which is cleared before the
    // settings are read back.
    const TMasterFile kept = source;

    const TIniFile ini = Written();
    std::string expected = SourceKeysOCHLV;
    // The folder and the host are not fixed in the text, so they are filled in here; 6 and 3 are
    // the lengths of the words they replace.
    expected.replace(expected.find("FOLDER"), 6, source.Folder);
    expected.replace(expected.find("WEB"), 3, DataServiceHost);
    EXPECT_EQ(expected, SectionText(ini, "Download Source 1"));
    // The secret is filed under the section's name, and the file's text must not contain it.
    EXPECT_EQ("s3cret", keyring_.Secrets.at("Download Source 1"));
    EXPECT_EQ(std::string::npos, ini.Text().find("s3cret"));
    EXPECT_FALSE(ini.SectionExists("Download Source 2"));

    // Clearing the globals makes sure that the equality below, password included, comes from the
    // file and the keyring.
    MasterFiles = TMasterFiles{};
    ReadDownSetup(ini);
    EXPECT_EQ(1, MasterFiles.SourceCount);
    EXPECT_EQ(kept, MasterFiles.Source(1));
}

TEST_F(DownloadSettingsTest, ThreeNamedSourcesAreSavedAndTheRestErased) {
    // A section counts as a source by its name. Section 4 has an empty one and section 5 none, so
    // three sources are read. Initial list 7 matches none of them and gives 0.
    TIniFile ini = IniOf("[Download Source 1]\r\nName=A\r\n"
                         "[Download Source 2]\r\nName=B\r\n"
                         "[Download Source 3]\r\nName=C\r\n"
                         "[Download Source 4]\r\nName=\r\nPath=/left/over\r\n"
                         "[Download Source 5]\r\nUser=x\r\n"
                         "[Download lists]\r\nInitial list=7\r\n");
    keyring_.Secrets["Download Source 4"] = "stale";
    ReadDownSetup(ini);
    EXPECT_EQ(3, MasterFiles.SourceCount);
    EXPECT_EQ(0, MasterFiles.CurrentSource);
    EXPECT_EQ(0, MasterFiles.StartSource);

    // Saving into the ini that was read has to erase sections 4 and 5 and the fourth's secret;
    // otherwise settings and a password would stay behind for sources that are gone.
    WriteDownSetup(ini);
    for (const char* sec : {"Download Source 1", "Download Source 2", "Download Source 3"})
        EXPECT_TRUE(ini.SectionExists(sec)) << sec;
    EXPECT_FALSE(ini.SectionExists("Download Source 4"));
    EXPECT_FALSE(ini.SectionExists("Download Source 5"));
    EXPECT_EQ(0u, keyring_.Secrets.count("Download Source 4"));
    EXPECT_EQ("0", ini.ReadString("Download lists", "Initial list", ""));

    // A number out of range selects no source, whereas a missing "Initial list" selects source 1.
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A\r\n[Download lists]\r\nInitial list=-1"));
    EXPECT_EQ(0, MasterFiles.CurrentSource);
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A\r\n"));
    EXPECT_EQ(1, MasterFiles.CurrentSource);
}

TEST_F(DownloadSettingsTest, HandEditedGapsLoseNoSource) {
    keyring_.Secrets["Download Source 3"] = "pw3";
    // Named sections are packed together as they are read: section 2 is passed over, user
    // included, and section 3 becomes source 2. Its password is looked up under the section's own
    // number, and "Initial list=3" turns into 2 so that the selection stays on the same source.
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A\r\n"
                        "[Download Source 2]\r\nName=\r\nUser=ghost\r\n"
                        "[Download Source 3]\r\nName=C\r\nUser=c-user\r\nAddress=(keyring)\r\n"
                        "[Download lists]\r\nInitial list=3\r\n"));
    EXPECT_EQ(2, MasterFiles.SourceCount);
    EXPECT_EQ("C", MasterFiles.Source(2).Name);
    EXPECT_EQ("c-user", MasterFiles.Source(2).User);
    EXPECT_EQ("pw3", MasterFiles.Source(2).Password.Text);
    EXPECT_EQ(2, MasterFiles.CurrentSource);

    // The save files the source under its new number, and the secret has to move along: pw3 goes
    // from section 3's name to section 2's, where the next read will look for it.
    const TIniFile ini = Written();
    EXPECT_EQ("C", ini.ReadString("Download Source 2", "Name", ""));
    EXPECT_EQ("c-user", ini.ReadString("Download Source 2", "User", ""));
    EXPECT_FALSE(ini.SectionExists("Download Source 3"));
    EXPECT_EQ("2", ini.ReadString("Download lists", "Initial list", ""));
    EXPECT_EQ("pw3", keyring_.Secrets.at("Download Source 2"));
    EXPECT_EQ(0u, keyring_.Secrets.count("Download Source 3"));

    // Naming an empty section as the initial list gives none.
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A\r\n[Download Source 3]\r\nName=C\r\n"
                        "[Download lists]\r\nInitial list=2\r\n"));
    EXPECT_EQ(0, MasterFiles.CurrentSource);
}

TEST_F(DownloadSettingsTest, ReadingRulesOfASource) {
    // Texts are cut to their fields: 16 characters of the name, 4 of the prefix, 4 of the
    // extension, and the first character of an order. The three sources have different feeds
    // because the feed decides which columns are read and what the presets are.
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A name longer than sixteen\r\n"
                        "Data feed=2\r\nMethod=3\r\nPrefix=abcdef\r\nFile=list\r\n"
                        "Name/Price: Order=xyz\r\nName/Price: Extension=price\r\n"
                        "[Download Source 2]\r\nName=B\r\nData feed=3\r\nMethod=2\r\n"
                        "Time ready=09:05\r\n"
                        "[Download Source 3]\r\nName=C\r\nData feed=0\r\n"
                        "Name/Price: Open A=9\r\nName/Price: Order=\r\n"
                        "[Download lists]\r\nOrder=Alpha\r\n"));
    const TMasterFile& a = MasterFiles.Source(1);
    EXPECT_EQ("A name longer th", a.Name);
    EXPECT_EQ("abcd", a.Prefix);
    EXPECT_EQ(FeedCloseVolume, a.DataFeed);
    EXPECT_EQ(MethodIndependent, a.Method);
    EXPECT_EQ('x', a.PriceFile.Order);
    EXPECT_EQ("pric", a.PriceFile.Extension);
    // Section 1 gives none of these, so they show the presets for missing keys.
    EXPECT_EQ(1, a.DaysAvailable);
    EXPECT_EQ(0, a.DayReady);
    EXPECT_EQ("00:00", TimeToText(a.TimeReady));
    EXPECT_EQ(1, a.DownloadInterval);
    EXPECT_EQ(1, a.DateStyle);
    // Close/volume presets: price 2, volume 3; the columns it does not store keep theirs.
    const TMasterDetails& pa = a.PriceFile;
    EXPECT_EQ(1, pa.Layout);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Open, high and low stay at 2, 4 and 5, so open and price both stand at 2 here.
    EXPECT_EQ((std::array{1, 2, 2, 4, 5, 3}), (std::array{pa.NameFrom, pa.OpenFrom, pa.PriceTo,
                                                          pa.HighFrom, pa.LowTo, pa.VolumeTo}));

    const TMasterFile& b = MasterFiles.Source(2);
    EXPECT_EQ(FeedOCHLV, b.DataFeed);
    EXPECT_EQ(MethodCitiFeed, b.Method);
    EXPECT_EQ("09:05", TimeToText(b.TimeReady));
    const TMasterDetails& pb = b.NameFile;
    // With this feed the columns run in sequence: name 1, open 2, price 3, high 4, low 5, volume
    // 6.
    EXPECT_EQ((std::array{1, 2, 3, 4, 5, 6}), (std::array{pb.NameTo, pb.OpenTo, pb.PriceFrom,
                                                          pb.HighTo, pb.LowFrom, pb.VolumeFrom}));

    const TMasterFile& c = MasterFiles.Source(3);
    // Data feed 0 is read as FeedClose, and the save below writes it as 1.
    EXPECT_EQ(FeedClose, c.DataFeed);
    EXPECT_EQ(2, c.PriceFile.OpenFrom); // not stored for a close feed
    EXPECT_EQ(2, c.PriceFile.PriceFrom);
    // An empty order is held as a blank, while in the lists' own setting the first letter of
    // "Alpha" gives 'A'.
    EXPECT_EQ(' ', c.PriceFile.Order);
    EXPECT_EQ('A', MasterFiles.ListOrder);

    const TIniFile ini = Written();
    EXPECT_EQ("2", ini.ReadString("Download Source 1", "Data feed", ""));
    EXPECT_EQ("1", ini.ReadString("Download Source 3", "Data feed", ""));
    // The columns written follow the feed: close and volume has no open column to store, and a
    // close feed has no volume column.
    EXPECT_FALSE(ini.ValueExists("Download Source 1", "Name/Price: Open A"));
    EXPECT_TRUE(ini.ValueExists("Download Source 1", "Name/Price: Volume Z"));
    EXPECT_FALSE(ini.ValueExists("Download Source 3", "Name/Price: Volume A"));
    EXPECT_EQ("A", ini.ReadString("Download lists", "Order", ""));
}

// Folders and list names are the file system's bytes (UTF-8). An older version wrote them as
// Windows-1252 text: read in their UTF-8 form, unless a folder or list stands under those bytes.
TEST_F(DownloadSettingsTest, OlderWindows1252FoldersAndListsAreReadAsTheFileSystemsNames) {
    // Folder and list are made under their single-byte names, so these names have to be kept as
    // they are. The folder of source 1 is not made, so its name is converted.
    const std::string kept = home_.Sub("caf\xe9"); // made by an older version
    WriteFixture(kept + "/\xa3old.ms3", "");
    // The e after \xe9 is written as \x65 because a hex escape takes in as many hex digits as
    // follow, and "e" is one.
    ReadDownSetup(IniOf("[Download Source 1]\r\nName=A\r\nPath=" + home_.Sub("donn\xe9\x65s") +
                        "\r\nFile=\xa3list\r\n"
                        "[Download Source 2]\r\nName=B\r\nPath=" +
                        kept +
                        "\r\nFile=\xa3old\r\n"
                        "[Download Source 3]\r\nName=C\r\nPath=" +
                        home_.Sub("\xd0\x96") + "\r\nFile=\xc3\xa9t\xc3\xa9\r\n"));
    // Byte E9 becomes C3 A9, and A3 becomes C2 A3, the UTF-8 forms of the same characters.
    EXPECT_EQ(MasterFiles.Source(1).Folder, home_.Sub("donn\xc3\xa9\x65s"));
    EXPECT_EQ(MasterFiles.Source(1).ListFile, "\xc2\xa3list");
    EXPECT_EQ(MasterFiles.Source(2).Folder, kept);
    EXPECT_EQ(MasterFiles.Source(2).ListFile, "\xa3old");
    // These names are already valid UTF-8 and stay unchanged although nothing exists under them;
    // converting them again would spoil them.
    EXPECT_EQ(MasterFiles.Source(3).Folder, home_.Sub("\xd0\x96"));
    EXPECT_EQ(MasterFiles.Source(3).ListFile, "\xc3\xa9t\xc3\xa9");
}

TEST_F(DownloadSettingsTest, ConnectionNamesAreCheckedAgainstThePhonebook) {
    // With no phonebook installed, a name cannot be confirmed and becomes empty, while "-" is
    // kept. These checks have to come before the phonebook is declared.
    EXPECT_EQ("", CheckDialupName("Gone"));
    EXPECT_EQ("-", CheckDialupName("-"));

    TTestPhonebook phonebook;
    phonebook.entries = {"Home", "Work"};
    // Without a default entry the first one serves, so "Home" is given until "Work" is made the
    // default.
    EXPECT_EQ("Home", DefaultDialupName());
    phonebook.defaultEntry = "Work";
    // Names are matched with regard to case: "home" is not "Home" and falls back to the default
    // entry, just as the unknown "Gone" does.
    const std::pair<const char*, const char*> cases[] = {
        {"Home", "Home"}, {"home", "Work"}, {"Gone", "Work"}, {"-", "-"}};
    for (const auto& [name, checked] : cases)
        EXPECT_EQ(checked, CheckDialupName(name)) << name;

    // An unknown name falls back to the default entry, but an empty one becomes "-" and not
    // "Work".
    ReadDownSetup(IniOf("[Internet Connection]\r\nServer=Gone\r\n"
                        "[Internet Connection 2]\r\nServer=\r\n"));
    EXPECT_EQ("Work", InternetConnection1.DialupName);
    EXPECT_EQ("-", InternetConnection2.DialupName);
}

TEST_F(DownloadSettingsTest, SecondConnectionIsSavedButEveryRunStartsOnTheFirst) {
    InternetConnection1.UserName = "first";
    InternetConnection2.UserName = "second";
    InternetConnection2.UseProxy = true;
    InternetConnection2.ProxyAddress = "proxy.local";
    InternetConnection2.ProxyPort = "8080";
    // Switching makes the active connection equal to the second one and also sets the flag that is
    // saved below as "Use second connection=1".
    UseInternetConnection(2);
    EXPECT_EQ(InternetConnection2, ActiveConnection);

    const TIniFile ini = Written();
    // The keys not touched above show their presets, such as 5 attempts and a delay of 4. The
    // address is empty because this connection has no password.
    EXPECT_EQ("Server=-\nAddress=\nUser=second\nNever dial=1\nUse proxy=1\n"
              "Proxy address=proxy.local\nProxy port=8080\nAttempts=5\nDelay=4\n",
              SectionText(ini, "Internet Connection 2"));
    EXPECT_EQ("Update by code=0\nPrompt on open=1\nPrompt on download=0\n"
              "Use second connection=1\nNames download freq=4\nNames download date=\n",
              SectionText(ini, "Download Miscell"));

    // The file says 1, yet the read leaves the flag off and makes the first connection active; the
    // second one's own settings still come back whole.
    ReadDownSetup(ini);
    EXPECT_FALSE(MiscDown.UseSecondConnection);
    EXPECT_EQ("first", ActiveConnection.UserName);
    EXPECT_EQ("second", InternetConnection2.UserName);
    UseInternetConnection(1);
    EXPECT_EQ(InternetConnection1, ActiveConnection);
}

TEST_F(DownloadSettingsTest, UpdateByCodeFollowsTheCurrentSourcesPrefix) {
    const std::string sources = "[Download Source 1]\r\nName=A\r\nPrefix=cor\r\n"
                                "[Download Source 2]\r\nName=B\r\nPrefix=cmp\r\n";
    // Without a stored "Update by code", the prefix of the current source decides: source 2 has
    // "cmp" and turns it on, source 1 has "cor" and does not, and with no current source it stays
    // off. The last case shows that a stored 0 outweighs the prefix.
    const std::pair<std::string, bool> cases[] = {
        {"[Download lists]\r\nInitial list=2\r\n", true},
        {"[Download lists]\r\nInitial list=1\r\n", false},
        {"[Download lists]\r\nInitial list=0\r\n", false},
        {"[Download lists]\r\nInitial list=2\r\n[Download Miscell]\r\nUpdate by code=0\r\n", false},
    };
    for (const auto& [lists, byCode] : cases) {
        ReadDownSetup(IniOf(sources + lists));
        EXPECT_EQ(byCode, MiscDown.UpdateByCode) << lists;
    }
}

TEST_F(DownloadSettingsTest, PasswordsStayOutOfTheFile) {
    // Password is what the connection holds before the save, KeyringAnswers whether the keyring
    // takes it, Address what the file must then show, and ReadBack what the next read gives. The
    // flag beside a password's text says that there is one which could not be fetched, as distinct
    // from having none.
    struct TCase {
        TStoredPassword Password;
        bool KeyringAnswers;
        const char* Address;
        TStoredPassword ReadBack;
    };
    const TCase cases[] = {
        {{"s3cret", false}, true, "(keyring)", {"s3cret", false}},
        // Refused: held for the rest of the run.
        {{"s3cret", false}, false, "(keyring)", {"s3cret", false}},
        {{"", true}, true, "(keyring)", {"", true}},
        {{"", false}, true, "", {"", false}},
    };
    for (const TCase& c : cases) {
        // Emptied for each case, or the secret stored by the first would answer for the later
        // ones.
        keyring_.Secrets.clear();
        keyring_.Answers = c.KeyringAnswers;
        InternetConnection1.Password = c.Password;
        const TIniFile ini = Written();
        EXPECT_EQ(c.Address, ini.ReadString("Internet Connection", "Address", "?"));
        EXPECT_EQ(std::string::npos, ini.Text().find("s3cret"));
        // The keyring answers again before the read, but after a refusal it has nothing stored.
        // The password in the second case can therefore come from nowhere but what the run holds.
        keyring_.Answers = true;
        ReadDownSetup(ini);
        EXPECT_EQ(c.ReadBack, InternetConnection1.Password) << c.Password.Text;
    }

    // No password clears the one kept; a missing one leaves it for a keyring that may answer.
    keyring_.Secrets["Internet Connection"] = "old";
    keyring_.Secrets["Internet Connection 2"] = "old2";
    InternetConnection1.Password = {"", false};
    InternetConnection2.Password = {"", true};
    // Called for its effect on the keyring; the text it returns is not needed.
    Written();
    EXPECT_EQ(0u, keyring_.Secrets.count("Internet Connection"));
    EXPECT_EQ("old2", keyring_.Secrets.at("Internet Connection 2"));

    // A protected text of another system cannot be turned back: the program will ask.
    ReadDownSetup(IniOf("[Internet Connection]\r\nAddress=01000000D08C9DDF0115D1118C7A\r\n"));
    EXPECT_EQ((TStoredPassword{"", true}), InternetConnection1.Password);
}

TEST_F(DownloadSettingsTest, APasswordTheKeyringRefusesIsSaidOnceAndUsedUntilTheRunEnds) {
    // Two passwords are refused in the same save, and one message covers both. The box has a
    // second answer for the new password given near the end.
    keyring_.Answers = false;
    keyring_.Why = "the keyring is locked";
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Site";
    MasterFiles.Source(1).Password = {"w3bpass", false};
    InternetConnection1.Password = {"d1alpass", false};
    TScriptedMessageBox box({mrOk, mrOk});
    const TIniFile ini = Written();
    for (const char* secret : {"w3bpass", "d1alpass"})
        EXPECT_EQ(std::string::npos, ini.Text().find(secret)) << secret;
    SayIfAPasswordWasNotKept();
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
    // The message passes on the keyring's reason, with a full stop added, and does not repeat the
    // password.
    EXPECT_NE(box.Last().Message.find("the keyring is locked."), std::string::npos);
    EXPECT_EQ(box.Last().Message.find("w3bpass"), std::string::npos);

    // Read again in this run: nothing to ask; saved again: nothing new to say.
    ReadDownSetup(ini);
    EXPECT_EQ((TStoredPassword{"w3bpass", false}), MasterFiles.Source(1).Password);
    EXPECT_EQ((TStoredPassword{"d1alpass", false}), InternetConnection1.Password);
    Written();
    SayIfAPasswordWasNotKept();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});

    // A new password is said again; the next run (a store installed anew) asks for them.
    InternetConnection1.Password = {"n3wpass", false};
    Written();
    SayIfAPasswordWasNotKept();
    EXPECT_EQ(box.Headings(),
              (std::vector<std::string>{"Cannot Keep Password", "Cannot Keep Password"}));
    // Setting the store again drops what was held for the run. The file still has the keyring's
    // mark while the keyring has no secret, so both passwords count as missing.
    SetSecretStore(&keyring_);
    ReadDownSetup(ini);
    EXPECT_TRUE(MasterFiles.Source(1).Password.Missing);
    EXPECT_TRUE(InternetConnection1.Password.Missing);
}

TEST_F(DownloadSettingsTest, OldSettingsBringTheMakersClosingPriceService) {
    MasterFiles.CurrentSource = 3;
    // The service is recognised by its name, here in section 2. Its two intervals and the user are
    // carried over onto the preset; the old path is not, and the other source is dropped.
    const TIniFile oldIni = IniOf("[Download Source 1]\r\nName=Other\r\nDown freq=3\r\n"
                                  "[Download Source 2]\r\nName=CorvantaData\r\nDown freq=7\r\n"
                                  "Save freq=7\r\nUser=bob\r\nPath=/old/folder\r\n");
    ConvertOldIniSources(oldIni);
    TMasterFile expected;
    TMasterFiles::PresetCorvantaClose(expected);
    expected.DownloadInterval = 7;
    expected.SaveInterval = 7;
    expected.User = "bob";
    EXPECT_EQ(1, MasterFiles.SourceCount);
    EXPECT_EQ(expected, MasterFiles.Source(1));
    // Both selections go to the converted source, whatever was current before; 3 would point at
    // nothing now that one source is held.
    EXPECT_EQ(1, MasterFiles.CurrentSource);
    EXPECT_EQ(1, MasterFiles.StartSource);
    EXPECT_TRUE(MiscDown.UpdateByCode);

    // Converting again on the same run gives the same.
    ConvertOldIniSources(oldIni);
    EXPECT_EQ(1, MasterFiles.SourceCount);

    // When the service is not among the old sources, nothing is taken over, no source is selected,
    // and UpdateByCode stays off.
    MiscDown.UpdateByCode = false;
    ConvertOldIniSources(IniOf("[Download Source 1]\r\nName=Other\r\n"));
    EXPECT_EQ(0, MasterFiles.SourceCount);
    EXPECT_EQ(0, MasterFiles.CurrentSource);
    EXPECT_FALSE(MiscDown.UpdateByCode);
}

TEST_F(DownloadSettingsTest, SourceFoldersAndLocationsFollowMovedFolders) {
    MasterFiles.SourceCount = 2;
    TMasterFile& a = MasterFiles.Source(1);
    // The three locations cover different cases: one old folder name twice, two different old
    // names in one path, and the same word in other case.
    a.Name = "Feed";
    a.Folder = "/old/Feed";
    a.LoginLocation = "../datadownloads/close/datadownloads";
    a.PricesLocation = "x/downloaddata/datadownloads";
    a.NamesLocation = "DataDownloads";
    TMasterFile& b = MasterFiles.Source(2);
    // A name with a slash cannot be a single folder's name, so this source keeps the folder it
    // has.
    b.Name = "bad/name";
    b.Folder = "/old/b";
    MasterFiles.Source(3).HistsLocation = "datadownloads"; // not a source held

    RecomputeSourceFolders();
    EXPECT_EQ(MainDataPath() + "/Feed", a.Folder);
    EXPECT_EQ("/old/b", b.Folder);

    // Each of the two old names is replaced once per location: the second "datadownloads" in the
    // login location stays, while the prices location has one of each and both change. Matching
    // regards case, and source 3 is left alone because SourceCount is 2.
    EXPECT_TRUE(RenameDownloadFolders());
    EXPECT_EQ("../downdata/close/datadownloads", a.LoginLocation);
    EXPECT_EQ("x/downdata/downdata", a.PricesLocation);
    EXPECT_EQ("DataDownloads", a.NamesLocation);
    EXPECT_EQ("datadownloads", MasterFiles.Source(3).HistsLocation);
    // The location still had an old name in it, which another call would find. With that gone
    // nothing is left to rename, and the result is false.
    a.LoginLocation = "../downdata/close";
    EXPECT_FALSE(RenameDownloadFolders());
}

TEST_F(DownloadSettingsTest, SettingsFileLoadsAndSavesThePart) {
    TSetupFile setup;
    // Connects the download settings to the setup object, so this has to come before it loads or
    // saves the part.
    InstallDownSetup(setup);
    const std::string folder = AddBackslash(IniFilePath());
    // With this file and qnt4_down.ini present, the settings are read from the latter. The
    // first-run test below writes neither and gets its source from old.ini.
    WriteFixture(folder + "firstdate.dt2", "");
    WriteFixture(folder + "qnt4_down.ini", "[Download Source 2]\r\nName=B\r\n"
                                           "Hists location=../datadownloads/h\r\n"
                                           "[Download lists]\r\nInitial list=2\r\n");
    setup.LoadAllSetupParts();
    // Section 2 is the sole source, so it becomes source 1 and the selection follows from 2 to 1.
    EXPECT_EQ(1, MasterFiles.SourceCount);
    EXPECT_EQ(1, MasterFiles.CurrentSource);
    EXPECT_EQ("../downdata/h", MasterFiles.Source(1).HistsLocation);
    // The renamed location makes the settings in memory differ from the file, so the part is
    // marked as changed; without the mark the save below would have no reason to write it.
    EXPECT_TRUE(setup.Changed[SetupPartDown]);

    ASSERT_TRUE(setup.SaveChangedSetupParts());
    // The file is read afresh to see what reached the disc: the source stands in section 1, and
    // its old section 2 is gone.
    TIniFile saved;
    ASSERT_TRUE(saved.LoadFromFile(folder + "qnt4_down.ini"));
    EXPECT_EQ("B", saved.ReadString("Download Source 1", "Name", ""));
    EXPECT_EQ("../downdata/h", saved.ReadString("Download Source 1", "Hists location", ""));
    EXPECT_FALSE(saved.SectionExists("Download Source 2"));
}

TEST_F(DownloadSettingsTest, FirstRunTakesTheSourcesOfAnOlderSettingsFile) {
    TSetupFile setup;
    InstallDownSetup(setup);
    const std::string folder = AddBackslash(IniFilePath());
    WriteFixture(folder + "old.ini", "[Download Source 1]\r\nName=CorvantaData\r\nUser=bob\r\n");
    setup.LoadSetupPart(SetupPartDown);
    EXPECT_EQ(1, MasterFiles.SourceCount);
    EXPECT_EQ("CorvantaClose", MasterFiles.Source(1).Name);
    EXPECT_EQ(1, MasterFiles.CurrentSource);

    // No save is called here: loading the part on a first run has itself written the converted
    // source to the new file.
    TIniFile saved;
    ASSERT_TRUE(saved.LoadFromFile(folder + "qnt4_down.ini"));
    EXPECT_EQ("CorvantaClose", saved.ReadString("Download Source 1", "Name", ""));
    EXPECT_EQ("bob", saved.ReadString("Download Source 1", "User", ""));
    EXPECT_EQ("1", saved.ReadString("Download Miscell", "Update by code", ""));
}

// The user moves a source whose password no keyring took: the password goes with it, and
// nothing is said again, as no password was given; the same password given to another source
// is said.
TEST_F(DownloadSettingsTest, AHeldPasswordMovedWithItsSourceIsNotSaidAgain) {
    keyring_.Answers = false;
    MasterFiles.SourceCount = 2;
    MasterFiles.Source(1).Name = "Site";
    MasterFiles.Source(1).Password = {"w3bpass", false};
    MasterFiles.Source(2).Name = "Other";
    TScriptedMessageBox box({mrOk});
    // This save is refused and leaves the password held; the message that follows uses up the one
    // scripted answer.
    Written();
    SayIfAPasswordWasNotKept();
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
    int moved = 1;
    // After the swap the password belongs to section 2, where the first save had none. It still
    // has to be known as the one already reported.
    MasterFiles.SwapSources(moved, 2);
    const TIniFile ini = Written();
    SayIfAPasswordWasNotKept();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Keep Password"});
    // The held password is found under the section its source now has, and the source that took
    // the first place does not pick it up.
    ReadDownSetup(ini);
    EXPECT_EQ(MasterFiles.Source(2).Name, "Site");
    EXPECT_EQ((TStoredPassword{"w3bpass", false}), MasterFiles.Source(2).Password);
    EXPECT_EQ(TStoredPassword{}, MasterFiles.Source(1).Password);

    // The other source given the same password is a password given: it is said.
    MasterFiles.Source(1).Password = {"w3bpass", false};
    // A message takes one scripted answer, so the second one expected needs its own.
    box.Answer({mrOk});
    Written();
    SayIfAPasswordWasNotKept();
    EXPECT_EQ(box.Headings(),
              (std::vector<std::string>{"Cannot Keep Password", "Cannot Keep Password"}));
}
