// The download list window's upkeep commands end to end: the list purged against the source's
// files, the source's series of companies files built from it, the whole create or refresh
// sequence (with the names file fetched from a local server), the merge of a letter's files and
// the codes and names of portfolio and companies files set from the list. Files are read back
// from the disc afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "AddCodesDialog.h"
#include "Clock.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadNameDialog.h"
#include "DownloadPrompt.h"
#include "DownloadServers.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Fixtures.h"
#include "DownloadTestKit.h"
#include "Folders.h"
#include "Gauges.h"
#include "Globals.h"
#include "MergeFilesDialog.h"
#include "ModalDialogs.h"
#include "Portfolio.h"
#include "PriceUpdate.h"
#include "CompaniesUpdate.h"
#include "ScriptedMessageBox.h"
#include "SeriesMerge.h"
#include "SetupFile.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Companies files as the general switch opens them, portfolio files too; a save names its file
// ("save <short name>"), and closing the windows of a kind is recorded.
class TMaintenanceSwitch : public TCompaniesGenSwitch {
public:
    bool OpenNamedFile(int kind, const std::string& path) override {
        if (kind != KindPortfolio) return TCompaniesGenSwitch::OpenNamedFile(kind, path);
        Calls.push_back("open " + FileNameNoExt(path));
        return CurrentPortfolio.LoadFromFile(path);
    }
    bool SaveFile(int kind) override {
        Calls.push_back("save " + FileShortName[static_cast<size_t>(kind)]);
        if (kind != KindPortfolio) return TCompaniesGenSwitch::SaveFile(kind);
        return CurrentPortfolio.SaveToFile(FilePath[KindPortfolio]) == 0;
    }
    void CloseWindowsOfKind(int kind) override {
        Calls.push_back("close windows " + std::to_string(kind));
    }
    // The calls that began with the text.
    int Count(const std::string& start) const {
        int n = 0;
        for (const std::string& call : Calls)
            n += call.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
};

class DownloadMaintenanceTest : public TCompaniesTest {
protected:
    DownloadMaintenanceTest() {
        SetGenSwitch(&switch_);
        savedSources_ = MasterFiles;
        savedPortfolioPath_ = DataPaths[KindPortfolio];
        savedMisc_ = MiscDown;
        DataPaths[KindPortfolio] = home.Sub("Portfolio");
        fs::create_directories(DataPaths[KindPortfolio]);
        fs::create_directories(home.Sub("down"));
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        PresetSource();
        ResetDocuments();
        // The program runs in the background: the list window offers nothing when shown.
        switch_.Automatic = true;
    }
    ~DownloadMaintenanceTest() override {
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        MasterFiles = savedSources_;
        DataPaths[KindPortfolio] = savedPortfolioPath_;
        MiscDown = savedMisc_;
        SetGenSwitch(&genSwitch);
    }

    // The maker's closing-prices service, its files fetched by hand into the folder "down",
    // its series prefixed "cmp".
    void PresetSource() {
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = home.Sub("down");
        source.ListFile = "list";
        source.Prefix = "cmp";
        source.Method = MethodIndependent;
    }

    // The list of source 1: codes with their names and closes, in the order letter given.
    void WriteList(const std::vector<std::pair<std::string, std::string>>& entries,
                   char order = 'F', const std::vector<double>& closes = {}) {
        std::string bytes = ListRecord("08Jan24", std::string(1, order), 1);
        for (size_t i = 0; i < entries.size(); ++i)
            bytes +=
                ListRecord(entries[i].first, entries[i].second, i < closes.size() ? closes[i] : 0);
        WriteFixture(home.Sub("down/list.ms3"), bytes);
    }
    void WriteNames(const std::vector<std::string>& lines) {
        WriteLinesCrLf(home.Sub("down/namelist.csv"), lines);
    }
    TEnterMaster& OpenList(bool afterWizard = false) {
        window_ = ShowListWindow(1, afterWizard);
        return *window_;
    }
    // The codes of the list of source 1 as saved, in its order.
    Names ListCodes() {
        if (window_) window_->CloseListFile();
        return SavedListCodes(1);
    }
    // The names a companies file holds, in its own order; empty when it does not exist.
    Names FileNames(const std::string& shortName) {
        if (!fs::exists(CompaniesPath(shortName))) return {};
        Companies.ListFileNames(CompaniesPath(shortName), 2);
        return Companies.ChoiceList;
    }
    // Every file of the companies folder, by name.
    Names CompaniesFiles() const {
        Names files;
        for (const auto& entry : fs::directory_iterator(DataPaths[KindCompanies]))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Purge list: the dialog's file type, then the file (or "All files"), then Purge.
    void PurgeWith(bool namesFile, const std::string& file,
                   const std::function<void()>& beforeOK = {}) {
        WhenModal<TDownloadNameDlg>([=](TDownloadNameDlg* d) {
            d->findChild<QRadioButton*>(namesFile ? "NameFileBtn" : "PriceFileBtn")->click();
            if (file.empty()) {
                d->findChild<QCheckBox*>("AllFilesBox")->click();
            } else {
                auto* box = d->findChild<QComboBox*>("FileBox");
                box->setCurrentIndex(box->findText(QString::fromStdString(file)));
                d->FileBoxChange();
            }
            if (beforeOK) beforeOK();
            d->findChild<QPushButton*>("OKBtn")->click();
        });
        window_->Edit_PurgeListClick();
    }

    TMaintenanceSwitch switch_;
    std::unique_ptr<TEnterMaster> window_;

private:
    TMasterFiles savedSources_;
    std::string savedPortfolioPath_;
    TOptMiscDown savedMisc_;
};

const std::vector<std::pair<std::string, std::string>> FourNames = {
    {"ACM", "Acme"}, {"BOL", "Bolt"}, {"CAT", "Catalyst"}, {"DOG", "Dogger"}};

} // namespace

// ---- Purge list ----

// One file: an entry stays when the file holds its code, whatever the case of either.
TEST_F(DownloadMaintenanceTest, PurgeKeepsTheCodesOfTheChosenFile) {
    WriteNames({"acm,Acme", "CAT,Catalyst", "NEW,Newcomer"});
    WriteLinesCrLf(home.Sub("down/240110.c"), {"ACM,101", "BOL,51"});
    struct TCase {
        bool NamesFile;
        const char* File;
        Names Kept;
    };
    for (const TCase& c :
         {TCase{true, "namelist.csv", {"ACM", "CAT"}}, TCase{false, "240110.c", {"ACM", "BOL"}}}) {
        WriteList(FourNames);
        OpenList();
        PurgeWith(c.NamesFile, c.File);
        EXPECT_EQ(ListCodes(), c.Kept) << c.File;
        EXPECT_EQ(window_->MainGrid()->EntryCount, static_cast<int>(c.Kept.size()) + 1)
            << "the grid follows the list";
        window_.reset();
    }
}

TEST_F(DownloadMaintenanceTest, PurgeOverAllFilesKeepsOnlyCodesEveryFileHolds) {
    WriteLinesCrLf(home.Sub("down/240109.c"), {"ACM,101", "BOL,51", "CAT,7"});
    WriteLinesCrLf(home.Sub("down/240110.c"), {"ACM,102", "CAT,8", "DOG,9"});
    WriteList(FourNames);
    OpenList();
    PurgeWith(false, "");
    EXPECT_EQ(ListCodes(), (Names{"ACM", "CAT"}));
}

// A names file that cannot be read, or holds no codes, must not empty the list.
TEST_F(DownloadMaintenanceTest, ANamesFileWithoutCodesPurgesNothing) {
    struct TCase {
        const char* What;
        std::vector<std::string> Lines;
        bool RemovedBeforeOK;
    };
    for (const TCase& c :
         {TCase{"empty", {}, false}, TCase{"no codes", {",Acme", "  ,Bolt"}, false},
          TCase{"gone when read", {"ACM,Acme"}, true}}) {
        WriteList(FourNames);
        WriteNames(c.Lines);
        OpenList();
        PurgeWith(true, "namelist.csv", [&] {
            if (c.RemovedBeforeOK) fs::remove(home.Sub("down/namelist.csv"));
        });
        EXPECT_EQ(ListCodes().size(), 4u) << c.What;
        window_.reset();
    }
}

// ---- Build files ----

TEST_F(DownloadMaintenanceTest, BuildFilesPutsEveryNameOfTheListIntoTheSeriesOnce) {
    WriteList({{"ACM", "Acme"}, {"TRI", "3i Group"}, {"BOL", "Bolt"}, {"APX", "apex"}}, 'M');
    TEnterMaster& window = OpenList();
    window.Edit_BuildFilesClick();
    EXPECT_EQ(CompaniesFiles(), (Names{"cmp_#01.oc1", "cmp_a01.oc1", "cmp_b01.oc1"}));
    EXPECT_EQ(FileNames("cmp_a01"), (Names{"Acme", "apex"}));
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt"}));
    Open("cmp_#01");
    EXPECT_EQ(Companies.Prices.Company[1].Name, "3i Group");
    EXPECT_EQ(Companies.Prices.Company[1].Code, "TRI");
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting: 0-9");
    Open("cmp_a01");
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting: A");
    EXPECT_EQ(window.List().Order(), 'F') << "the list ends in code order";
    EXPECT_EQ(ListCodes(), (Names{"ACM", "APX", "BOL", "TRI"}));

    // Again: every name is held already.
    switch_.Calls.clear();
    window.Edit_BuildFilesClick();
    EXPECT_EQ(FileNames("cmp_a01"), (Names{"Acme", "apex"}));
    EXPECT_EQ(CompaniesFiles().size(), 3u);
    EXPECT_EQ(switch_.Count("save"), 0) << ::testing::PrintToString(switch_.Calls);
}

// A name of the list is held already when a series file holds its code (updating by code) or
// its name (otherwise).
TEST_F(DownloadMaintenanceTest, BuildFilesMatchesByCodeWhenUpdatingByCode) {
    for (const bool byCode : {true, false}) {
        MakeFile("cmp_a01", {"Acme Holdings"}, {});
        WriteList({{"ACM", "Acme"}});
        MiscDown.UpdateByCode = byCode;
        OpenList().Edit_BuildFilesClick();
        const Names held = byCode ? Names{"Acme Holdings"} : Names{"Acme", "Acme Holdings"};
        // A file that gained names is sorted the next time it is read.
        Names names = FileNames("cmp_a01");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, held) << byCode;
        window_.reset();
    }
}

// A file of the series holds 495 names at most: a full one sends new names to the next.
TEST_F(DownloadMaintenanceTest, AFullSeriesFileSendsNewNamesToTheNextFile) {
    Names full;
    for (int i = 0; i < 495; ++i)
        full.push_back("B" + std::to_string(1000 + i));
    MakeFile("cmp_b01", full, {});
    WriteList({{"BOL", "Bolt"}, {"B1000", "B1000"}});
    OpenList().Edit_BuildFilesClick();
    EXPECT_EQ(FileNames("cmp_b01").size(), 495u);
    EXPECT_EQ(FileNames("cmp_b02"), (Names{"Bolt"})) << "B1000 is held already";
    Open("cmp_b02");
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting: B");
}

// A file of the series that cannot be opened ends the build; what was added before stays.
TEST_F(DownloadMaintenanceTest, ASeriesFileThatCannotBeOpenedEndsTheBuild) {
    WriteFixture(CompaniesPath("cmp_a01"), "not a companies file\r\n");
    WriteList({{"TRI", "3i Group"}, {"ACM", "Acme"}, {"BOL", "Bolt"}});
    TScriptedMessageBox box({mrOk});
    OpenList().Edit_BuildFilesClick();
    EXPECT_EQ(box.Headings(), (Names{"Cannot Open File"}));
    EXPECT_EQ(FileNames("cmp_#01"), (Names{"3i Group"}));
    EXPECT_FALSE(fs::exists(CompaniesPath("cmp_b01")));
    EXPECT_EQ(ReadFixture(CompaniesPath("cmp_a01")), "not a companies file\r\n");
}

// New names take their decimals from the list's prices; a list of closes has no opens.
TEST_F(DownloadMaintenanceTest, NewNamesTakeTheirDecimalsFromTheListsCloses) {
    WriteList({{"AAA", "Aaa"}, {"ABB", "Abb"}, {"ACC", "Acc"}, {"ADD", "Add"}}, 'F',
              {152.5, 0.054, 1234567, 0});
    OpenList().Edit_BuildFilesClick();
    Open("cmp_a01");
    struct TCase {
        const char* Name;
        int Decimals;
        double Scale;
    };
    for (const TCase& c : {TCase{"Aaa", 1, 10}, TCase{"Abb", 3, 1000}, TCase{"Acc", -3, 0.001},
                           TCase{"Add", 1, 10}}) {
        const TCompanyRec& rec = Companies.Prices.Company[Companies.IndexOfName(c.Name)];
        EXPECT_EQ(rec.PriceDecimals, c.Decimals) << c.Name;
        EXPECT_DOUBLE_EQ(rec.PriceScale, c.Scale) << c.Name;
    }
}

// A source without a names file whose price file has a fixed name: the list is made from that
// file of closes, and the new names take their decimals from its closes.
TEST_F(DownloadMaintenanceTest, NamesFromAFileOfClosesTakeTheirDecimalsFromIt) {
    TMasterFile& source = MasterFiles.Source(1);
    source.NameFile.FileName.clear();
    source.PriceFile.FileName = "prices";
    WriteLinesCrLf(home.Sub("down/prices.c"), {"AAA,152.5", "ABB,0.054", "ACC,0"});
    TScriptedMessageBox box({mrOk});
    OpenList().Edit_CreateListFilesClick();
    EXPECT_EQ(ListCodes(), (Names{"AAA", "ABB", "ACC"}));
    Open("cmp_a01");
    struct TCase {
        const char* Name;
        int Decimals;
    };
    for (const TCase& c : {TCase{"AAA", 1}, TCase{"ABB", 3}, TCase{"ACC", 1}})
        EXPECT_EQ(Companies.Prices.Company[Companies.IndexOfName(c.Name)].PriceDecimals, c.Decimals)
            << c.Name;
}

// The open companies file has changes: the user is asked first, and No builds nothing.
TEST_F(DownloadMaintenanceTest, BuildFilesAsksAboutAChangedCompaniesFileFirst) {
    MakeFile("shares", {"Acme"}, {"08Jan24"});
    WriteList({{"BOL", "Bolt"}});
    TEnterMaster& window = OpenList();
    Open("shares");
    FileOpen[KindCompanies] = true;
    FileSaved[KindCompanies] = false;
    switch_.AskAnswer = false;
    window.Edit_BuildFilesClick();
    EXPECT_EQ(switch_.Count("ask"), 1);
    EXPECT_FALSE(fs::exists(CompaniesPath("cmp_b01")));

    switch_.AskAnswer = true;
    window.Edit_BuildFilesClick();
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt"}));
}

// ---- Create, refresh and complete build ----

TEST_F(DownloadMaintenanceTest, CreateListAndFilesFillsAnEmptyListAndItsSeries) {
    WriteNames({"BOL,Bolt", "ACM,Acme Holdings Public Limited Company", "TRI,3i Group"});
    TEnterMaster& window = OpenList();
    TScriptedMessageBox box({mrOk});
    window.Edit_CreateListFilesClick();
    EXPECT_EQ(box.Headings(), (Names{"Create Download List"}));
    EXPECT_EQ(ListCodes(), (Names{"ACM", "BOL", "TRI"}));
    EXPECT_LE(window.List().GetName(1).size(), 24u) << "names are shortened to fit";
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt"}));
    EXPECT_EQ(FileNames("cmp_#01"), (Names{"3I Group"}));
    EXPECT_EQ(FileNames("cmp_a01").size(), 1u);
}

// A full list: new names are added, names gone from the file purged, and the companies files
// only gain names.
TEST_F(DownloadMaintenanceTest, RefreshListAndFilesFollowsTheNamesFile) {
    WriteList({{"ACM", "Acme"}, {"OLD", "Oldco"}});
    TEnterMaster& window = OpenList();
    window.Edit_BuildFilesClick();
    ASSERT_EQ(FileNames("cmp_o01"), (Names{"Oldco"}));
    WriteNames({"ACM,Acme", "NEW,Newco"});
    TScriptedMessageBox box({mrOk});
    window.Edit_CreateListFilesClick();
    EXPECT_EQ(box.Headings(), (Names{"Add New Names"}));
    EXPECT_EQ(ListCodes(), (Names{"ACM", "NEW"}));
    EXPECT_EQ(FileNames("cmp_o01"), (Names{"Oldco"})) << "no name leaves a companies file";
    EXPECT_EQ(FileNames("cmp_n01"), (Names{"Newco"}));
    EXPECT_EQ(FileNames("cmp_a01"), (Names{"Acme"}));
}

// Nothing changes when the source names no file to read, or its file is missing.
TEST_F(DownloadMaintenanceTest, CreateWithoutASourceFileChangesNothing) {
    struct TCase {
        bool FullList;
        bool BlankDetails;
        std::vector<std::string> Headings;
    };
    for (const TCase& c : {TCase{false, true, {"Cannot Create Download List"}},
                           TCase{true, true, {"Cannot Add New Names"}},
                           TCase{false, false, {"Create Download List", "Cannot Find File"}}}) {
        PresetSource();
        TMasterFile& source = MasterFiles.Source(1);
        if (c.BlankDetails) source.NameFile.FileName = source.PriceFile.Extension = "";
        WriteList(c.FullList ? FourNames : decltype(FourNames){});
        TScriptedMessageBox box({mrOk, mrOk});
        OpenList().Edit_CreateListFilesClick();
        EXPECT_EQ(box.Headings(), c.Headings);
        EXPECT_EQ(ListCodes().size(), c.FullList ? 4u : 0u);
        EXPECT_TRUE(CompaniesFiles().empty());
        window_.reset();
    }
}

// The names file comes from the data service, then the list and its files are made, and the
// date of the last names update becomes today's.
TEST_F(DownloadMaintenanceTest, CompleteBuildFetchesTheNamesFileFirst) {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    TFixedClock clock(DMYToDay(10, 1, 124) + 2 + 20.0 / 24);
    SetClock(&clock);
    fs::create_directories(home.Sub("served"));
    TDownloadServers servers(home.Sub("served"));
    TMasterFile& source = MasterFiles.Source(1);
    source.Method = MethodInternet;
    source.WebSite = servers.Site.Url();
    source.LoginLocation.clear();
    source.NamesLocation = "[URL]/files";
    const TOptInternet savedConnection = ActiveConnection;
    ActiveConnection = TOptInternet{};
    MiscDown.NamesDate = "01Jan24";
    const bool downChanged = SetupFile.Changed[SetupPartDown];
    SetupFile.Changed[SetupPartDown] = false;

    TEnterMaster& window = OpenList();
    TScriptedMessageBox box;
    // The service does not have the file yet: nothing is built and the date stays.
    CloseDownloadWindowWhenEnded();
    window.Edit_CompleteRebuildClick();
    EXPECT_TRUE(box.Headings().empty()) << ::testing::PrintToString(box.Headings());
    EXPECT_TRUE(ListCodes().empty());
    EXPECT_TRUE(CompaniesFiles().empty());
    EXPECT_EQ(MiscDown.NamesDate, "01Jan24");
    EXPECT_FALSE(fs::exists(home.Sub("down/namelist.csv"))) << "no failed download is kept";

    WriteLinesCrLf(home.Sub("served/namelist.csv"), {"ACM,Acme", "BOL,Bolt"});
    CloseDownloadWindowWhenEnded();
    box.Answer({mrOk});
    window.Edit_CompleteRebuildClick();
    EXPECT_TRUE(fs::exists(home.Sub("down/namelist.csv")));
    EXPECT_EQ(box.Headings(), (Names{"Create Download List"}));
    EXPECT_EQ(ListCodes(), (Names{"ACM", "BOL"}));
    EXPECT_EQ(FileNames("cmp_a01"), (Names{"Acme"}));
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt"}));
    EXPECT_EQ(MiscDown.NamesDate, "10Jan24");
    EXPECT_TRUE(SetupFile.Changed[SetupPartDown]);
    ActiveConnection = savedConnection;
    SetupFile.Changed[SetupPartDown] = downChanged;
    SetClock(nullptr);
}

// A list shown to the user is offered its complete build when it is empty, and after a set-up
// wizard, which asks only about a list with names; the build runs from the names file in the
// folder.
TEST_F(DownloadMaintenanceTest, TheCompleteBuildIsOfferedWhenTheListIsShown) {
    WriteNames({"ACM,Acme", "BOL,Bolt"});
    switch_.Automatic = false;
    struct TCase {
        bool AfterWizard;
        std::vector<std::pair<std::string, std::string>> List;
        Names Headings;
        Names Codes;
    };
    for (const TCase& c :
         {TCase{false, {}, {"Complete Build"}, {"ACM", "BOL"}},
          TCase{false, {{"ACM", "Acme"}}, {}, {"ACM"}}, TCase{true, {}, {}, {"ACM", "BOL"}},
          TCase{true, {{"ACM", "Acme"}}, {"Refresh List / Files"}, {"ACM", "BOL"}}}) {
        WriteList(c.List);
        TScriptedMessageBox box({mrYes});
        OpenList(c.AfterWizard);
        EXPECT_EQ(box.Headings(), c.Headings) << c.AfterWizard;
        EXPECT_EQ(ListCodes(), c.Codes) << c.AfterWizard;
        window_.reset();
    }
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt"}));
}

// Once the list is built from the names file, by whichever road runs the create sequence, the
// names count as updated today: the next start does not ask to update them. A declined offer,
// or a file that holds no names, leaves the date as it was.
TEST_F(DownloadMaintenanceTest, BuildingTheListFromTheNamesFileDatesTheNamesUpdate) {
    TFixedClock clock(DMYToDay(10, 1, 124) + 2 + 20.0 / 24);
    SetClock(&clock);
    MasterFiles.Source(1).Method = MethodInternet;
    MiscDown.NamesInterval = 4;
    const bool downChanged = SetupFile.Changed[SetupPartDown];
    switch_.Automatic = false;
    struct TCase {
        const char* Road;
        bool FileHoldsNames;
        int OfferAnswer;    // to "Complete Build", asked as the empty list is shown
        bool CreateCommand; // then Create list and files, with OK
        std::string Date;
    };
    for (const TCase& c : {
             TCase{"the offer", true, mrYes, false, "10Jan24"},
             TCase{"the offer declined", true, mrNo, false, ""},
             TCase{"create list and files", true, mrNo, true, "10Jan24"},
             TCase{"a names file without names", false, mrYes, false, ""},
         }) {
        SCOPED_TRACE(c.Road);
        WriteNames(c.FileHoldsNames ? Names{"ACM,Acme", "BOL,Bolt"} : Names{});
        WriteList({});
        MiscDown.NamesDate.clear();
        SetupFile.Changed[SetupPartDown] = false;
        TScriptedMessageBox box({c.OfferAnswer});
        TEnterMaster& window = OpenList();
        Names headings = {"Complete Build"};
        if (c.CreateCommand) {
            box.Answer({mrOk});
            window.Edit_CreateListFilesClick();
            headings.push_back("Create Download List");
        }
        EXPECT_EQ(box.Headings(), headings);
        EXPECT_EQ(ListCodes().size(), c.Date.empty() ? 0u : 2u);
        EXPECT_EQ(MiscDown.NamesDate, c.Date);
        EXPECT_EQ(SetupFile.Changed[SetupPartDown], !c.Date.empty());
        const TNamesQuestion next = NamesQuestion(MasterFiles.Source(1), MiscDown.NamesDate,
                                                  MiscDown.NamesInterval, TextToDay(TodayText()));
        EXPECT_EQ(next.Due, c.Date.empty()) << "asked at the next start";
        window_.reset();
    }
    SetupFile.Changed[SetupPartDown] = downChanged;
    SetClock(nullptr);
}

// ---- Merge files ----

namespace {

// Presses Cancel on a progress window of the class as soon as it shows.
class TCancelGauge : public QObject {
public:
    explicit TCancelGauge(const char* className) : className_(className) {
        qApp->installEventFilter(this);
    }
    ~TCancelGauge() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits(className_))
            static_cast<QDialog*>(watched)->reject();
        return false;
    }

private:
    const char* className_;
};

} // namespace

class DownloadMergeTest : public DownloadMaintenanceTest {
protected:
    DownloadMergeTest() {
        MakeSeries();
        WriteList({{"BOL", "Bolt"}});
    }
    // Three files of the letter b, two of the letter c.
    void MakeSeries() {
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        for (const auto& file : fs::directory_iterator(DataPaths[KindCompanies]))
            fs::remove(file.path());
        MakeFile("cmp_b01", {"Bolt", "Bread"}, {"08Jan24", "09Jan24"});
        MakeFile("cmp_b02", {"Brick"}, {"08Jan24", "09Jan24"});
        MakeFile("cmp_b03", {"Brush"}, {"09Jan24"});
        MakeFile("cmp_c01", {"Cat"}, {"08Jan24"});
        MakeFile("cmp_c02", {"Cod"}, {"08Jan24"});
    }
    // Merge files with the letter's button pressed in the dialog.
    void Merge(const char* letterButton) {
        WhenModal<TMergeFilesDlg>([=](TMergeFilesDlg* d) {
            d->findChild<QToolButton*>(letterButton)->click();
            d->findChild<QPushButton*>("OKBtn")->click();
        });
        window_->Edit_MergeFilesClick();
    }
    const Names before_ = {"cmp_b01.oc1", "cmp_b02.oc1", "cmp_b03.oc1", "cmp_c01.oc1",
                           "cmp_c02.oc1"};
};

// The letter chosen (or every letter) is merged; the companies document and its windows are
// let go afterwards.
TEST_F(DownloadMergeTest, TheChosenLetterIsMerged) {
    struct TCase {
        const char* Button;
        Names Files;
    };
    for (const TCase& c : {TCase{"LetterB", {"cmp_b01.oc1", "cmp_c01.oc1", "cmp_c02.oc1"}},
                           TCase{"LetterAll", {"cmp_b01.oc1", "cmp_c01.oc1"}}}) {
        MakeSeries();
        OpenList();
        Open("cmp_c01");
        switch_.Calls.clear();
        Merge(c.Button);
        EXPECT_FALSE(FileOpen[KindCompanies]) << c.Button;
        EXPECT_EQ(switch_.Count("close windows 2"), 1) << c.Button;
        EXPECT_EQ(CompaniesFiles(), c.Files) << c.Button;
        EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt", "Bread", "Brick", "Brush"}));
        Open("cmp_b01");
        EXPECT_DOUBLE_EQ(Close("Brick", "09Jan24"), 21) << "prices go with their names";
        EXPECT_DOUBLE_EQ(Close("Brush", "09Jan24"), 11);
        window_.reset();
    }
}

// Cancel on the gauge asks; Yes leaves the letter's files as they were, No merges on.
TEST_F(DownloadMergeTest, CancelOnTheGaugeAsksBeforeStopping) {
    TCancelGauge cancel("TMergeGauge");
    {
        OpenList();
        TScriptedMessageBox box({mrYes});
        Merge("LetterB");
        EXPECT_EQ(box.Headings(), (Names{"Cancel Merge"}));
        EXPECT_EQ(CompaniesFiles(), before_) << "no file changed, no merged file is left";
        EXPECT_EQ(FileNames("cmp_b02"), (Names{"Brick"}));
    }
    {
        TScriptedMessageBox box({mrNo});
        Merge("LetterB");
        EXPECT_EQ(box.Headings(), (Names{"Cancel Merge"}));
        EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt", "Bread", "Brick", "Brush"}));
    }
}

// A file of the letter that cannot be read leaves the letter as it was, and the user is told.
TEST_F(DownloadMergeTest, AFileThatCannotBeReadLeavesTheLetterAsItWas) {
    WriteFixture(CompaniesPath("cmp_b02"), "not a companies file\r\n");
    OpenList();
    TScriptedMessageBox box({mrOk});
    Merge("LetterB");
    EXPECT_EQ(box.Headings(), (Names{"Merge Files"}));
    EXPECT_EQ(CompaniesFiles(), before_);
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt", "Bread"}));
    EXPECT_EQ(ReadFixture(CompaniesPath("cmp_b02")), "not a companies file\r\n");
}

// Cancel in the dialog, or to the question about a changed companies file, changes nothing.
TEST_F(DownloadMergeTest, NothingChangesWhenTheUserGoesBack) {
    OpenList();
    WhenModal<TMergeFilesDlg>([](TMergeFilesDlg* d) { d->reject(); });
    window_->Edit_MergeFilesClick();
    Open("cmp_c01");
    FileOpen[KindCompanies] = true;
    FileSaved[KindCompanies] = false;
    switch_.AskAnswer = false;
    Merge("LetterB");
    EXPECT_EQ(switch_.Count("ask"), 1) << "asked only once the letter was chosen";
    EXPECT_EQ(CompaniesFiles(), before_);
    EXPECT_TRUE(FileOpen[KindCompanies]) << "the user's file stays open";
}

// A merge killed part way is finished when the source's list is next shown, so that no backup
// of the old files is left lying about; not while a file of the series is the open document.
// A journal naming other files is refused with a message and nothing is touched.
TEST_F(DownloadMergeTest, AMergeCutShortIsFinishedWhenTheListIsShown) {
    TSeriesMerge cut;
    cut.Prefix = "cmp_";
    // Killed after the journal was written and the first old file was kept as a backup.
    cut.DieAfterFileSteps = 3;
    TSeriesMergeView quiet;
    cut.Run(2, quiet);
    ASSERT_TRUE(fs::exists(CompaniesPath("cmp_b01") + ".premerge"));
    Open("cmp_c01");
    OpenList();
    EXPECT_TRUE(fs::exists(CompaniesPath("cmp_b01") + ".premerge")) << "the series is open";
    window_.reset();
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    OpenList();
    EXPECT_EQ(CompaniesFiles(), (Names{"cmp_b01.oc1", "cmp_c01.oc1", "cmp_c02.oc1"}));
    EXPECT_EQ(FileNames("cmp_b01"), (Names{"Bolt", "Bread", "Brick", "Brush"}));
    window_.reset();

    WriteFixture(home.Sub("will.txt"), "the user's will");
    WriteFixture(DataPaths[KindCompanies] + "/cmp_c.merge", "old\t" + home.Sub("will.txt") + "\n");
    switch_.Automatic = false;
    TScriptedMessageBox box({mrOk, mrOk});
    OpenList();
    EXPECT_EQ(box.Headings(), (Names{"Merge Files"}));
    EXPECT_EQ(ReadFixture(home.Sub("will.txt")), "the user's will");
    EXPECT_TRUE(fs::exists(DataPaths[KindCompanies] + "/cmp_c.merge"));
    window_.reset();

    // A journal of an earlier version, which kept no digests, cannot tell whether its files are
    // still those: they stay.
    WriteFixture(DataPaths[KindCompanies] + "/cmp_c.merge", "old\tcmp_c01.oc1\nold\tcmp_c02.oc1\n");
    OpenList();
    EXPECT_EQ(box.Headings(), (Names{"Merge Files", "Merge Files"}));
    EXPECT_NE(box.Last().Message.find("was written by an earlier version"), std::string::npos);
    EXPECT_EQ(CompaniesFiles(),
              (Names{"cmp_b01.oc1", "cmp_c.merge", "cmp_c01.oc1", "cmp_c02.oc1"}));
    EXPECT_EQ(FileNames("cmp_c02"), (Names{"Cod"}));
    window_.reset();

    // Nobody at the program: a merged file planted beside such a journal is not put in place,
    // and the refusal is noted in the source's download log, asking nothing.
    fs::copy_file(CompaniesPath("cmp_c02"), DataPaths[KindCompanies] + "/cmp_c01.merging.oc1");
    WriteFixture(DataPaths[KindCompanies] + "/cmp_c.merge",
                 "old\tcmp_c01.oc1\nnew\tcmp_c01.merging.oc1\tcmp_c01.oc1\n");
    switch_.Automatic = true;
    OpenList();
    EXPECT_EQ(box.Headings(), (Names{"Merge Files", "Merge Files"}));
    EXPECT_EQ(FileNames("cmp_c01"), (Names{"Cat"}));
    EXPECT_TRUE(fs::exists(DataPaths[KindCompanies] + "/cmp_c01.merging.oc1"));
    const std::string log = ReadFixture(home.Sub("down/download.log"));
    EXPECT_NE(log.find("Merge files: "), std::string::npos) << log;
    EXPECT_NE(log.find("The record of a merge cut short, cmp_c.merge, was written by an earlier "
                       "version of the program"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Nothing was renamed or deleted on its word."), std::string::npos) << log;
}

// A merged file's name that the recovery cannot clear is named, with why and what to do, once
// for the window: an unattended run, which shows the list at each of its steps, notes it in the
// download log once, and the user is told once, not again at every showing.
TEST_F(DownloadMergeTest, AMergedFileThatCannotBeRemovedIsToldOnce) {
    const std::string inside = DataPaths[KindCompanies] + "/cmp_c01.merging.oc1/inside";
    WriteFixture(inside, "kept");
    const auto notes = [this](const std::string& text) {
        const std::string log = ReadFixture(home.Sub("down/download.log"));
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    OpenList();
    for (int showing = 0; showing < 5; ++showing)
        window_->ShowList(false);
    EXPECT_EQ(notes("Merge files: "), 1);
    EXPECT_EQ(notes("A merged file left by a merge cut short, cmp_c01.merging.oc1, cannot be "
                    "removed:"),
              1);
    EXPECT_EQ(notes("cmp_c01.merging.oc1 is a folder, not a file."), 1);
    EXPECT_EQ(ReadFixture(inside), "kept");
    window_.reset();

    switch_.Automatic = false;
    TScriptedMessageBox box({mrOk, mrOk});
    OpenList();
    for (int showing = 0; showing < 3; ++showing)
        window_->ShowList(false);
    EXPECT_EQ(box.Headings(), (Names{"Merge Files"}));
    EXPECT_NE(box.Last().Message.find("cmp_c01.merging.oc1 is a folder, not a file."),
              std::string::npos)
        << box.Last().Message;
}

// ---- Add codes and edit names ----

class DownloadAddCodesTest : public DownloadMaintenanceTest {
protected:
    DownloadAddCodesTest() {
        WriteList({{"ACM", "Acme"}, {"BOL", "Bolt"}});
        OpenList();
        // The user runs these commands: files are opened as the user opens them.
        switch_.Automatic = false;
    }
    std::string PortfolioPath(const std::string& name) const {
        return DataPaths[KindPortfolio] + "/" + name + ".ac7";
    }
    // A portfolio file of the securities' names and codes.
    void MakePortfolio(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& securities) {
        SecondPortfolio.InitEmpty();
        TSecurities& s = *SecondPortfolio.Securities;
        for (const auto& [securityName, code] : securities) {
            s.InsertEntry(s.Count + 1);
            s.Records[static_cast<size_t>(s.Count)].Name = securityName;
            s.Records[static_cast<size_t>(s.Count)].Code = code;
        }
        int position = 1;
        s.SortOrder(1, position);
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    }
    // Name and code of each security of the file as saved, in name order.
    std::vector<std::pair<std::string, std::string>> Securities(const std::string& name) {
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath(name)));
        const TSecurities& s = *SecondPortfolio.Securities;
        std::vector<std::pair<std::string, std::string>> held;
        for (int i = 1; i <= s.Count; ++i) {
            const TSecurityRec& rec =
                s.Records[static_cast<size_t>(s.Order[1][static_cast<size_t>(i)])];
            held.emplace_back(rec.Name.Str(), rec.Code.Str());
        }
        return held;
    }
    // A companies file of the names and codes.
    void MakeCompanies(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& companies) {
        Names names;
        for (const auto& company : companies)
            names.push_back(company.first);
        MakeFile(name, names, {"08Jan24"});
        Open(name);
        for (size_t i = 0; i < companies.size(); ++i)
            Companies.Prices.Company[static_cast<int>(i) + 1].Code = companies[i].second;
        int position = 1;
        Companies.Prices.SortOrder(1, position);
        ASSERT_EQ(Companies.SaveToFile(CompaniesPath(name)), 0);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
    }
    // Name and code of each company of the file, in the file's name order.
    std::vector<std::pair<std::string, std::string>> CompaniesOf(const std::string& name) {
        const Names names = FileNames(name);
        Companies.ListFileNames(CompaniesPath(name), 3);
        std::vector<std::pair<std::string, std::string>> held;
        for (size_t i = 0; i < names.size() && i < Companies.ChoiceList.size(); ++i)
            held.emplace_back(names[i], Companies.ChoiceList[i]);
        return held;
    }
    // The dialog's command over every file of the kind.
    void RunOverAll(bool editNames, bool companies) {
        WhenModal<TAddCodesDlg>([=](TAddCodesDlg* d) {
            if (companies) d->findChild<QRadioButton*>("CompBtn")->click();
            if (!d->findChild<QCheckBox*>("AllFilesBox")->isChecked())
                d->findChild<QCheckBox*>("AllFilesBox")->click();
            d->findChild<QPushButton*>("OKBtn")->click();
            d->reject();
        });
        if (editNames)
            window_->Edit_EditNamesClick();
        else
            window_->Edit_AddCodesClick();
    }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Securities without codes get the list's codes of their names, and the file is saved; a file
// with nothing to add is not written again.
TEST_F(DownloadAddCodesTest, PortfolioFilesGetTheListsCodes) {
    MakePortfolio("fund", {{"Acme", ""}, {"Bolt", "BOL"}, {"Unknown", ""}});
    MakePortfolio("held", {{"Bolt", "BOL"}, {"Unknown", ""}});
    TScriptedMessageBox box({mrOk});
    RunOverAll(false, false);
    EXPECT_EQ(box.Headings(), (Names{"Code names"}));
    EXPECT_EQ(box.Last().Message, "Code names added successfully.");
    EXPECT_EQ(switch_.Count("open "), 2);
    EXPECT_EQ(switch_.Count("save fund"), 1) << ::testing::PrintToString(switch_.Calls);
    EXPECT_EQ(switch_.Count("save held"), 0) << ::testing::PrintToString(switch_.Calls);
    EXPECT_EQ(Securities("fund"), (Pairs{{"Acme", "ACM"}, {"Bolt", "BOL"}, {"Unknown", ""}}));
}

TEST_F(DownloadAddCodesTest, CompaniesFilesGetTheListsCodes) {
    MakeCompanies("shares", {{"Acme", ""}, {"Total: Fund", ""}, {"Bolt", "BOL"}});
    MakeCompanies("held", {{"Bolt", "BOL"}, {"Unknown", ""}});
    TScriptedMessageBox box({mrOk});
    RunOverAll(false, true);
    EXPECT_EQ(box.Headings(), (Names{"Code names"}));
    EXPECT_EQ(switch_.Count("save shares"), 1) << ::testing::PrintToString(switch_.Calls);
    EXPECT_EQ(switch_.Count("save held"), 0) << ::testing::PrintToString(switch_.Calls);
    EXPECT_EQ(CompaniesOf("shares"),
              (Pairs{{"Acme", "ACM"}, {"Bolt", "BOL"}, {"Total: Fund", ""}}));
}

// Names with codes take the list's names of those codes, and stay in name order; a name that
// another entry of the file holds is not given twice.
TEST_F(DownloadAddCodesTest, EditNamesRenamesToTheListsNames) {
    const Pairs before = {{"Zenith Acme", "ACM"}, {"Bolt", "BOL"}, {"Nocode", ""}};
    const Pairs after = {{"Acme", "ACM"}, {"Bolt", "BOL"}, {"Nocode", ""}};
    const Pairs taken = {{"Acme", ""}, {"Bolt", "BOL"}, {"Zenith Acme", "ACM"}};
    MakePortfolio("fund", before);
    MakePortfolio("taken", taken);
    MakeCompanies("shares", before);
    MakeCompanies("taken", taken);
    TScriptedMessageBox box({mrOk, mrOk});
    RunOverAll(true, false);
    RunOverAll(true, true);
    EXPECT_EQ(box.Headings(), (Names{"Code names", "Code names"}));
    EXPECT_EQ(Securities("fund"), after);
    EXPECT_EQ(CompaniesOf("shares"), after);
    EXPECT_EQ(Securities("taken"), taken);
    EXPECT_EQ(CompaniesOf("taken"), taken);
}

// Cancel on the progress window asks; Yes ends the run after the file in hand, which keeps its
// codes, and no success is reported.
TEST_F(DownloadAddCodesTest, CancelEndsTheRunAfterTheFileInHand) {
    MakePortfolio("afund", {{"Acme", ""}});
    MakePortfolio("bfund", {{"Acme", ""}});
    TCancelGauge cancel("TCheckGauge");
    TScriptedMessageBox box({mrYes});
    RunOverAll(false, false);
    EXPECT_EQ(box.Headings(), (Names{"Cancel Adding Code Names"}));
    EXPECT_EQ(Securities("afund"), (Pairs{{"Acme", "ACM"}}));
    EXPECT_EQ(Securities("bfund"), (Pairs{{"Acme", ""}}));
}

// The open portfolio is chosen when the dialog opens; without a data source nothing runs.
TEST_F(DownloadAddCodesTest, TheDialogStartsOnTheOpenFileAndNeedsASource) {
    MakePortfolio("fund", {{"Acme", ""}});
    MakePortfolio("other", {{"Acme", ""}});
    ASSERT_TRUE(CurrentPortfolio.LoadFromFile(PortfolioPath("other")));
    MasterFiles.CurrentSource = 0;
    TScriptedMessageBox box({mrOk});
    WhenModal<TAddCodesDlg>([](TAddCodesDlg* d) {
        EXPECT_FALSE(d->findChild<QCheckBox*>("AllFilesBox")->isChecked());
        EXPECT_EQ(d->findChild<QComboBox*>("FileBox")->currentText(), "other.ac7");
        d->findChild<QPushButton*>("OKBtn")->click();
        d->reject();
    });
    window_->Edit_AddCodesClick();
    EXPECT_EQ(box.Headings(), (Names{"Incomplete Information"}));
    EXPECT_EQ(Securities("other"), (Pairs{{"Acme", ""}}));
}
