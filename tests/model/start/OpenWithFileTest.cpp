/*
 * Checks how a file name given at start is classified, and how the command line of an automatic
 * run is read. The fixture gives each file kind its own folder in a temporary home and defines two
 * data sources. Classify both returns a class and may rewrite the name it is given, so each case
 * checks the two together.
 */
#include "OpenWithFile.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataSources.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "TempHome.h"

namespace {

class ClassifyTest : public ::testing::Test {
protected:
    ClassifyTest() {
        // Kinds count from 1, and KindsTable supplies the folder name of each.
        for (int kind = 1; kind <= KindCount; ++kind) {
            DataPaths[kind] = home.Sub(KindsTable.FolderName[static_cast<size_t>(kind)]);
            std::filesystem::create_directories(DataPaths[kind]);
        }
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 2;
        MasterFiles.Source(1).Name = "Source One";
        TMasterFile& source = MasterFiles.Source(2);
        // The second source alone gets a file layout: comma-separated, name in column 1, price in
        // column 2, extension "prn". A downloaded file can then be matched to source 2.
        source.Name = "Source Two";
        source.PriceFile.Extension = "prn";
        source.PriceFile.Layout = LayoutComma;
        source.PriceFile.NameFrom = source.PriceFile.NameTo = 1;
        source.PriceFile.PriceFrom = source.PriceFile.PriceTo = 2;
        MasterFiles.CurrentSource = 2;
    }
    // The sources are global, so they are emptied for the tests that follow.
    ~ClassifyTest() override { MasterFiles = TMasterFiles{}; }

    std::string In(int kind, const std::string& name) const { return DataPaths[kind] + "/" + name; }

    TTempHome home;
};

struct TCase {
    std::string Name; // as given; "~" stands for the temporary home
    int Result;
    std::string NameAfter; // "=" when unchanged
};

TEST_F(ClassifyTest, FilesAreKnownByKindImportLayoutOrDataSource) {
    WriteFixture(In(KindPortfolio, "holdings.ac6"), "AC6\r\n");
    WriteFixture(In(KindNotes, "notes.txt"), "Remember to buy\r\n");
    WriteFixture(home.Sub("my.accounts/list.csv"), "Name,Address\r\n");
    WriteFixture(home.Sub("my.accounts/prices.csv"), "15Mar12,1234.5\r\n16Mar12,1240\r\n");
    WriteFixture(home.Sub("dropped/prices.txt"), "15Mar12,1234.5\r\n");
    WriteFixture(home.Sub("dropped/20240105.prn"), "VOD,120.5\r\nBARC,250\r\n");
    WriteFixture(home.Sub("dropped/empty.prn"), "");
    WriteFixture(home.Sub("dropped/upper.PRN"), "VOD,120.5\r\n");
    // Hides the fixture's member of the same name from here on, so the fixture files have to be
    // written above this line.
    const std::string home = this->home.Path();
    // A bare name found in its kind's folder becomes a full path, a missing file clears the name,
    // and other names stay. Two results are a base plus a number: 20240105.prn gives
    // ClassDownloadedFile + 2 for source 2. The extension must match in case, so upper.PRN stays
    // unknown.
    const std::vector<TCase> cases = {
        {"", ClassNoFile, "="},
        {"~/x.OCV", ClassNoFile, "="},
        {"holdings.ac6", KindPortfolio, In(KindPortfolio, "holdings.ac6")},
        {"HOLDINGS.AC6", KindPortfolio, In(KindPortfolio, "holdings.ac6")},
        {"missing.ac7", ClassUnknown, ""},
        {"~/dropped/missing.oc1", ClassUnknown, ""},
        {"prices.qif", KindPortfolio, "="},
        {"notes.txt", KindNotes, In(KindNotes, "notes.txt")},
        // ".ac" in a folder's name makes its files portfolio files.
        {"~/my.accounts/list.csv", KindPortfolio, "="},
        {"~/my.accounts/prices.csv", KindPortfolio, "="},
        {"~/my.accounts/missing.csv", ClassUnknown, ""},
        {"~/dropped/prices.txt", ClassPriceImport + 1, "="},
        {"~/dropped/20240105.prn", ClassDownloadedFile + 2, "="},
        {"~/dropped/empty.prn", ClassUnknown, "="},
        {"~/dropped/upper.PRN", ClassUnknown, "="},
    };
    for (const TCase& c : cases) {
        std::string name = c.Name;
        if (name.rfind("~", 0) == 0) name.replace(0, 1, home);
        // Taken after "~" is replaced and before Classify can change the name, since "=" is
        // compared with this text.
        const std::string given = name;
        EXPECT_EQ(TOpenWithFile::Classify(name), c.Result) << c.Name;
        EXPECT_EQ(name, c.NameAfter == "=" ? given : c.NameAfter) << c.Name;
    }
}

TEST_F(ClassifyTest, TheAutomaticRunNamesItsSourceAndDays) {
    struct TRun {
        std::vector<std::string> Params;
        bool Automatic;
        int Source;
        int Days;
    };
    // The switch and the source name ignore case. An unknown source gives 0, and days that are
    // missing or not a whole number, such as "x" or "2.5", give 1.
    const std::vector<TRun> runs = {
        {{"/A", "source two", "5"}, true, 2, 5}, {{"/a", "Source One"}, true, 1, 1},
        {{"/a", "Nobody", "x"}, true, 0, 1},     {{"/a", "Source One", "2.5"}, true, 1, 1},
        {{"holdings.ac7"}, false, 0, 1},
    };
    for (const TRun& run : runs) {
        TCmdParams params;
        params.HandOver(run.Params);
        EXPECT_EQ(IsAutomaticRun(params), run.Automatic) << run.Params[0];
        EXPECT_EQ(AutomaticRunSource(params), run.Source) << run.Params[0];
        EXPECT_EQ(AutomaticRunDays(params), run.Days) << run.Params[0];
    }
}

} // namespace
