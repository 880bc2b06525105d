/*
 * Tests how a company name is chosen for charting, first on the shared ChartNameChoice() object
 * and then through TChartNameDlg, which works on that same object. Names come from companies files
 * written under a temporary home or from entries put in the name index; the choice lists, filters
 * or steps through them and loads prices into Chosen. A companies list steps within a file and on
 * through its links, while the all-names list steps through the index. All this rests on globals,
 * so the fixture resets the choice and the index around a test, and a test sets the choice up
 * before showing the dialog.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartServices.h"
#include "ChartTestSupport.h"
#include "ChartWindowTestSupport.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "PriceCodes.h"
#include "PriceDataList.h"
#include "PriceIndexes.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

class TRecordingServices : public TChartServices {
public:
    // Keeps just the latest set of hints, so a test reads them right after the call that sent
    // them.
    void NotifyChartHints(const std::array<std::string, 6>& hints) override { Hints = hints; }
    std::array<std::string, 6> Hints;
};

class ChartNameTest : public ::testing::Test {
protected:
    ChartNameTest() {
        // The temporary home is a member and so exists by now. Redirecting the folder makes
        // CompaniesPathOf and the name lookups work on the test's own files.
        DataPaths[KindCompanies] = home.Sub("Companies");
        std::filesystem::create_directories(DataPaths[KindCompanies]);
        FileOpen[KindCompanies] = false;
        CompanyNameIndex.Clear();
        ChartNameChoice() = TChartNameChoice();
        SetChartServices(&services);
    }
    // The services are detached here because the member they point to is destroyed right after
    // this body. The open-file globals are not restored, so a test that sets them has to clear
    // them itself.
    ~ChartNameTest() override {
        SetChartServices(nullptr);
        CompanyNameIndex.Clear();
        ChartNameChoice() = TChartNameChoice();
    }

    // A companies-file list on the file, positioned on the name.
    TChartNameChoice& OnFile(const std::string& file, const std::string& name) {
        // This returns the shared object itself, not a copy, and sets fields without reading the
        // file: links and prices are still to be loaded. ListFile carries the extension,
        // CompaniesFile does not.
        TChartNameChoice& c = ChartNameChoice();
        c.ListKind = NameSourceCompanies;
        c.ListFile[KindCompanies] = file + ".oc1";
        c.Folder[KindCompanies] = DataPaths[KindCompanies];
        c.Name = name;
        c.CompaniesFile = file;
        return c;
    }

    TTempHome home;
    TRecordingServices services;
};

TEST_F(ChartNameTest, SelectingANameReadsItsPricesFromItsCompaniesFile) {
    WriteCompaniesFile(CompaniesPathOf("alpha"), {{"Alpha Mining", "ALM"}, {"Beta Oil", "BOL"}},
                       30);
    TChartNameChoice& c = ChartNameChoice();
    c.SelectName("alpha", "Beta Oil", "BOL");
    const TNameRecord& rec = c.Chosen.Record();
    EXPECT_EQ(rec.Name, "Beta Oil");
    EXPECT_EQ(rec.Code, "BOL");
    EXPECT_EQ(rec.CompaniesFile, "alpha");
    EXPECT_EQ(rec.Count, 30);
    // Series are counted from 1, so this is the date of the first price.
    EXPECT_EQ(c.Chosen.Number(NameSeriesDates, 1), static_cast<int>(Day("02Jan14")));
    EXPECT_GT(c.Chosen.Number(NameSeriesClose, 1), 0);

    // A name no file holds leaves a name without prices; no name leaves nothing.
    c.SelectName("alpha", "Gamma", "");
    EXPECT_EQ(c.Chosen.Record().Count, 0);
    c.SelectName("alpha", "", "");
    EXPECT_TRUE(c.Chosen.Record().Name.empty());
    // A file name that would leave the folder is not read.
    c.SelectName("../alpha", "Beta Oil", "BOL");
    EXPECT_EQ(c.Chosen.Record().Count, 0);
}

TEST_F(ChartNameTest, TheNameStepsRunAcrossTheLinkedFiles) {
    // The fourth argument links to the next file and the fifth to the previous one, so the two
    // files point at each other.
    WriteCompaniesFile(CompaniesPathOf("first"), {{"Alpha", "A1"}, {"Apex", "A2"}}, 12, "second");
    WriteCompaniesFile(CompaniesPathOf("second"), {{"Bravo", "B1"}, {"Brisk", "B2"}}, 12, "",
                       "first");
    TChartNameChoice& c = OnFile("first", "Alpha");
    // The links are read by hand just for the starting file. A step into another file reads that
    // file's links itself, as PrevLink shows below.
    c.ReadFileLinks();
    EXPECT_EQ(c.NextLink, "second");
    c.NextName();
    EXPECT_EQ(c.Name, "Apex");
    c.NextName();
    EXPECT_EQ(c.Name, "Bravo") << "the last name moves on to the first of the next file";
    EXPECT_EQ(c.ListFile[KindCompanies], "second.oc1");
    EXPECT_EQ(c.CompaniesFile, "second");
    EXPECT_EQ(c.Chosen.Record().Count, 12);
    EXPECT_EQ(c.PrevLink, "first");
    c.PreviousName();
    EXPECT_EQ(c.Name, "Apex") << "the first name moves back to the last of the previous file";
    EXPECT_EQ(c.ListFile[KindCompanies], "first.oc1");
    // From "Apex", the last name of the first file, this goes to the first name of the next file.
    c.NextFile();
    EXPECT_EQ(c.Name, "Bravo");
    // Without a file after it (and none chosen), the last name stays.
    c.NextName();
    // The step before went from "Bravo" to "Brisk"; this one finds neither a further name nor a
    // linked file and stays.
    c.NextName();
    EXPECT_EQ(c.Name, "Brisk");
}

TEST_F(ChartNameTest, TheAllCompaniesListStepsFiftyNamesAndStopsAtItsEnds) {
    // The numbers are padded to two digits so that alphabetical order is also numeric order, which
    // the expected jumps depend on.
    std::vector<TTestName> names;
    for (int i = 0; i < 60; ++i)
        names.push_back({"Name " + std::string(i < 10 ? "0" : "") + std::to_string(i),
                         "C" + std::to_string(i)});
    IndexTestNames(names, "big");
    TChartNameChoice& c = ChartNameChoice();
    c.ListKind = NameSourceAll;
    c.Name = "Name 05";
    c.Code = "C5";
    // A file step moves fifty names here: 5 goes to 55, then 105 is held at the last name, 59. One
    // name back gives 58, fifty back gives 8, and the next jump is held at 0.
    c.NextFile();
    EXPECT_EQ(c.Name, "Name 55");
    c.NextFile();
    EXPECT_EQ(c.Name, "Name 59");
    c.PreviousName();
    EXPECT_EQ(c.Name, "Name 58");
    c.PreviousFile();
    EXPECT_EQ(c.Name, "Name 08");
    c.PreviousFile();
    EXPECT_EQ(c.Name, "Name 00");
    // The file comes from the index entry of the name reached; the test never set it.
    EXPECT_EQ(c.CompaniesFile, "big");
}

TEST_F(ChartNameTest, TheLetterFilterKeepsTheLinesOfItsFirstColumn) {
    IndexTestNames(
        {{"Zeta", "BXA"}, {"Alpha", "bcd"}, {"Beta", "CAT"}, {"3i Group", "B12"}, {"Bingo", "ABC"}},
        "mix");
    TChartNameChoice& c = ChartNameChoice();
    c.ListKind = NameSourceAll;
    // With codes first the letter applies to the codes, so "Beta" with CAT and "Bingo" with ABC
    // drop out although their names begin with B. Case is ignored in both matching and sorting,
    // which puts bcd between B12 and BXA.
    c.CodesFirst = true;
    c.Letter = "B";
    c.FillNameList("", "", "");
    std::vector<std::string> firsts;
    for (const TNameLine& line : c.Lines())
        firsts.push_back(line.First);
    EXPECT_EQ(firsts, (std::vector<std::string>{"B12", "bcd", "BXA"}));

    c.CodesFirst = false;
    c.Letter = "0-9";
    // A list that has been filled is marked stale before it is filled again under another letter
    // or column order.
    c.MarkAllStale();
    c.FillNameList("", "", "");
    ASSERT_EQ(c.Lines().size(), 1u);
    EXPECT_EQ(c.Lines()[0].First, "3i Group");

    c.Letter.clear();
    c.MarkAllStale();
    // The name, code and file passed in decide which row becomes the current one.
    c.FillNameList("Bingo", "ABC", "mix");
    // Row() is -1 when nothing is current, and cast to size_t that would index far outside the
    // lines, so the test stops here.
    ASSERT_GE(c.Row(), 0);
    EXPECT_EQ(c.Lines()[static_cast<size_t>(c.Row())].First, "Bingo");
    EXPECT_EQ(c.FindSecondColumn("ab"), c.Row()) << "a typed code matches in any case";
    EXPECT_EQ(c.FindSecondColumn("Q"), -1);
}

TEST_F(ChartNameTest, TheHintsNameTheFilesAndTheAutoPlotInterval) {
    MiscOper.AutoPlotDelay = 12;
    TChartNameChoice& c = OnFile("first", "Alpha");
    // The next link is set and shows up with its extension added, while the previous link was left
    // unset and shows as "[-]".
    c.NextLink = "second";
    c.UpdateChartHints();
    EXPECT_EQ(services.Hints[0], "Plot chart for first name in previous Companies file [-]");
    EXPECT_EQ(services.Hints[2], "Plot chart for next name in this Companies file [first.oc1]");
    EXPECT_EQ(services.Hints[3], "Plot chart for first name in next Companies file [second.oc1]");
    EXPECT_EQ(services.Hints[4], "Pause AutoPlot");
    EXPECT_EQ(services.Hints[5], "AutoPlot: Plot chart for next name after 12 seconds");
    c.ListKind = NameSourceAll;
    // ChartHints() returns the texts directly, without passing through the services, and words
    // them for fifty-name steps in the all-names list.
    EXPECT_EQ(c.ChartHints()[0], "Plot chart for name fifty names back in Company names list");
}

TEST_F(ChartNameTest, TheInflationTablesAreChartedFromMemory) {
    RpiData.Clear();
    // The first index is the year, with 1 for 1982, and the second the month. Prices are held in
    // hundredths, so 78.73 becomes 7873, and a month is dated on its last day.
    RpiData.Values[1][1] = 78.73; // January 1982
    RpiData.Values[1][2] = 78.76;
    TChartNameChoice& c = ChartNameChoice();
    c.ListKind = NameSourceCompanies;
    // No file named "rpi" is written: this name makes LoadPrices take the values from RpiData.
    c.CompaniesFile = "rpi";
    c.LoadPrices("", "RPI", "");
    EXPECT_EQ(c.Chosen.Record().Count, RpiData.LastMonthIndex());
    EXPECT_EQ(c.Chosen.Number(NameSeriesClose, 1), 7873);
    EXPECT_EQ(c.Chosen.Number(NameSeriesClose, 2), 7876);
    EXPECT_EQ(c.Chosen.Number(NameSeriesDates, 1), static_cast<int>(Day("31Jan82")));
    RpiData.Clear();
}

// ---- The dialog ----

TEST_F(ChartNameTest, OKOnANameThatNoCompaniesFileHoldsSaysSoAndStays) {
    // The name is in the index, so the list offers it, but no companies file has been written to
    // load its prices from.
    IndexTestNames({{"Orphan", "ORP"}}, "");
    TChartNameChoice& c = ChartNameChoice();
    c.ListKind = NameSourceAll;
    TChartNameDlg dialog(nullptr);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>("NameList");
    ASSERT_EQ(list->model()->rowCount(), 1);
    // Qt raises clicked for a real mouse click, so the test emits it to choose the row.
    emit list->clicked(list->model()->index(0, 0));
    // The scripted answer has to be in place before the click that brings up the message.
    TScriptedMessageBox box({1});
    dialog.findChild<QPushButton*>("OKBtn")->click();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Select Company Name");
    EXPECT_EQ(box.Last().Message,
              "Select name: Orphan\r\rCannot find a Companies file with this name in.");
    EXPECT_TRUE(dialog.isVisible());
}

// A companies file opened from another folder: its names are in no index, so the dialog offers
// them from the file itself, where it lies; OK without a name says so and charts nothing.
TEST_F(ChartNameTest, ACompaniesFileOpenedFromAnotherFolderOffersItsNames) {
    // This folder lies beside the companies folder, so a lookup by short name there would not find
    // the file.
    const std::string outside = home.Sub("elsewhere");
    std::filesystem::create_directories(outside);
    const std::string path = outside + "/shares.oc1";
    WriteCompaniesFile(path, {{"Alpha Mining", "ALM"}, {"Beta Oil", "BOL"}}, 12);
    // Loading the file and setting the three globals below reproduces the state of a file the user
    // has opened.
    ASSERT_TRUE(Companies.LoadFromFile(path));
    FileOpen[KindCompanies] = true;
    FilePath[KindCompanies] = path;
    FileShortName[KindCompanies] = "shares";
    // Fresh, and as the company switch leaves the choice when it names the open file.
    const std::function<void(TChartNameChoice&)> starts[] = {
        [](TChartNameChoice&) {}, [](TChartNameChoice& c) { c.SelectCompaniesFile("shares"); }};
    for (const auto& start : starts) {
        ChartNameChoice() = TChartNameChoice();
        TChartNameChoice& c = ChartNameChoice();
        start(c);
        TChartNameDlg dialog(nullptr);
        dialog.show();
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("CompaniesBtn")->isChecked());
        EXPECT_EQ(dialog.findChild<QComboBox*>("FileBox")->currentText(), "shares.oc1");
        EXPECT_EQ(dialog.findChild<QLabel*>("PathLabel")->text().toStdString(), outside);
        auto* list = dialog.findChild<QTreeView*>("NameList");
        ASSERT_EQ(list->model()->rowCount(), 2);

        TScriptedMessageBox box({mrOk});
        dialog.findChild<QPushButton*>("OKBtn")->click();
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Select Company Name");
        EXPECT_EQ(box.Last().Message, "No name has been selected.\r\r"
                                      "Select the name to chart in the list, or press Cancel.");
        EXPECT_TRUE(dialog.isVisible());

        // Row 1 is the second name in the file, "Beta Oil"; the same dialog accepts OK once a name
        // is chosen.
        emit list->clicked(list->model()->index(1, 0));
        dialog.findChild<QPushButton*>("OKBtn")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(c.Chosen.Record().Name, "Beta Oil");
        EXPECT_EQ(c.Chosen.Record().Count, 12);
        // The record keeps the folder the file was opened from, not the standard companies folder.
        EXPECT_EQ(c.Chosen.Record().SourceFolder, outside);
    }
    // The open file lives in globals the fixture does not restore afterwards, so it is closed
    // here.
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    FilePath[KindCompanies].clear();
    FileShortName[KindCompanies].clear();
}

TEST_F(ChartNameTest, TheCodeBoxTypesCapitalsAndTheTitleSwapsTheColumns) {
    IndexTestNames({{"Abbey", "XY"}, {"Anchor", "ABD"}, {"Apple", "abc"}}, "names");
    WriteCompaniesFile(CompaniesPathOf("names"), {{"Apple", "abc"}}, 5);
    TChartNameChoice& c = ChartNameChoice();
    c.ListKind = NameSourceAll;
    TChartNameDlg dialog(nullptr);
    dialog.show();
    auto* code = dialog.findChild<QLineEdit*>("CodeEdit");
    code->setFocus();
    code->setText("ab");
    // setText does not raise textEdited, which Qt keeps for typing, so it is emitted by hand. The
    // box turns "ab" into capitals, and of the two matching codes ABD is taken, as "Anchor" comes
    // before "Apple" in the name order.
    emit code->textEdited("ab");
    EXPECT_EQ(code->text(), "AB");
    ASSERT_GE(c.Row(), 0);
    EXPECT_EQ(c.Lines()[static_cast<size_t>(c.Row())].Second, "ABD");

    auto* list = dialog.findChild<QTreeView*>("NameList");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    // Clicking the title of the second column brings the codes to the front. Sorted by code
    // without regard to case, abc is now first, so row 0 is "Apple".
    emit list->header()->sectionClicked(1);
    EXPECT_TRUE(c.CodesFirst);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Code");

    // A double click chooses the row and accepts in one go. "Apple" is the one name written to the
    // file, with the 5 prices counted below.
    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(c.Name, "Apple");
    EXPECT_EQ(c.Chosen.Record().Count, 5);
}

} // namespace
