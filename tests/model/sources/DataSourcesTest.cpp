/*
 * Exercises the list of up to five price data sources and the presets that fill a source record.
 * Insertion, deletion, swapping and sorting move the records and must keep CurrentSource, and for
 * insertion and deletion also StartSource, on the same source. The preset tests compare the
 * records field by field, and the last two check how a file prefix is chosen and how a source name
 * becomes a folder. The fixture starts the globals and points the companies folder into a
 * temporary home.
 */
#include "DataSources.h"

#include <utility>

#include <gtest/gtest.h>

#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "TempHome.h"

namespace {

class DataSources : public ::testing::Test {
protected:
    // The companies path is set after the start-up call, so it holds whatever the start-up put
    // there.
    void SetUp() override {
        VarGloStartUp();
        DataPaths[KindCompanies] = home_.Sub("Companies");
    }

    // Sources named by the letters, in order.
    void Hold(const std::string& names) {
        // Resets the count but neither the old records nor the current and start numbers, so a
        // test that depends on those sets them after this call.
        sources_.SourceCount = 0;
        for (char c : names) {
            sources_.InsertSource(sources_.SourceCount + 1);
            sources_.Source(sources_.SourceCount).Name = std::string(1, c);
        }
    }
    std::string Names() const {
        std::string names;
        for (int n = 1; n <= sources_.SourceCount; ++n)
            names += sources_.Source(n).Name;
        return names;
    }

    TTempHome home_;
    TMasterFiles sources_;
};

} // namespace

TEST_F(DataSources, InsertMovesLaterSourcesUpAndStopsAtFive) {
    Hold("abcd");
    // Source 3 is "c". Inserting at 2 pushes it to 4 and the current number goes with it, while
    // the start source at 1 lies before the gap and keeps its number.
    sources_.CurrentSource = 3;
    sources_.StartSource = 1;
    sources_.InsertSource(2);
    EXPECT_EQ("a", sources_.Source(1).Name);
    EXPECT_EQ(TMasterFile{}, sources_.Source(2));
    EXPECT_EQ("bcd", sources_.Source(3).Name + sources_.Source(4).Name + sources_.Source(5).Name);
    EXPECT_EQ(4, sources_.CurrentSource); // still "c"
    EXPECT_EQ(1, sources_.StartSource);

    sources_.Source(2).Name = "x";
    // Five sources are held now, so a further insertion is refused and nothing drops off the end.
    sources_.InsertSource(1);
    EXPECT_EQ("axbcd", Names());
    sources_.InsertSource(7);
    EXPECT_EQ(5, sources_.SourceCount);
}

TEST_F(DataSources, DeleteKeepsTheCurrentSourceOnItsSource) {
    struct TCase {
        int Delete;
        int Current;
        const char* Left;
        int CurrentAfter;
    };
    // Deleting the current source leaves 0, meaning none. Deleting one before it lowers the number
    // (4 becomes 3), deleting one after it changes nothing, and positions 6 and 0 are ignored.
    const TCase cases[] = {
        {2, 2, "acde", 0}, {5, 5, "abcd", 0},  {2, 4, "acde", 3},
        {4, 2, "abce", 2}, {6, 2, "abcde", 2}, {0, 2, "abcde", 2},
    };
    for (const TCase& c : cases) {
        Hold("abcde");
        sources_.CurrentSource = c.Current;
        // The start source is given the same number, so one expected value covers both.
        sources_.StartSource = c.Current;
        sources_.DeleteSource(c.Delete);
        EXPECT_EQ(c.Left, Names()) << c.Delete;
        EXPECT_EQ(c.CurrentAfter, sources_.CurrentSource) << c.Delete << " " << c.Current;
        EXPECT_EQ(c.CurrentAfter, sources_.StartSource) << c.Delete << " " << c.Current;
        // Holds for the cases in which a source really went; the freed fifth slot must then be
        // blank.
        if (sources_.SourceCount == 4) {
            EXPECT_EQ(TMasterFile{}, sources_.Source(5));
        }
    }

    Hold("");
    sources_.DeleteSource(1);
    EXPECT_EQ(0, sources_.SourceCount);
}

TEST_F(DataSources, SwapAndSortFollowTheSources) {
    Hold("abc");
    sources_.CurrentSource = 3;
    int position = 1;
    // The position is handed back as 3, following "a". The current source "c" goes the other way,
    // from 3 to 1.
    sources_.SwapSources(position, 3);
    EXPECT_EQ("cba", Names());
    EXPECT_EQ(3, position);
    EXPECT_EQ(1, sources_.CurrentSource);
    sources_.SwapSources(position, 4);
    EXPECT_EQ("cba", Names());
    EXPECT_EQ(3, position);

    Hold("dBca");
    // Slot 5 holds a name although only four sources are counted, and it must not appear among the
    // sorted names.
    sources_.Source(5).Name = "stale";
    sources_.CurrentSource = 2;
    position = 4;
    // With 'M' the sort leaves the list alone; with 'A' it ignores case, so "B" comes between "a"
    // and "c". The position follows "a" from 4 to 1, and the current source "B" stays at 2.
    sources_.ListOrder = 'M';
    sources_.SortByName(position);
    EXPECT_EQ("dBca", Names());
    sources_.ListOrder = 'A';
    sources_.SortByName(position);
    EXPECT_EQ("aBcd", Names());
    EXPECT_EQ(1, position);
    EXPECT_EQ(2, sources_.CurrentSource);
    EXPECT_EQ(TMasterFile{}, sources_.Source(0));
}

TEST_F(DataSources, PresetsFillTheRecord) {
    TMasterFile s;
    TMasterFiles::PresetCorvantaOCHLV(s);
    EXPECT_EQ("CorvantaOCHLV", s.Name);
    EXPECT_EQ(MainDataPath() + "/CorvantaOCHLV", s.Folder);
    EXPECT_EQ("corvanta", s.ListFile);
    EXPECT_EQ("cmp", s.Prefix);
    EXPECT_EQ(MethodInternet, s.Method);
    EXPECT_EQ(FeedOCHLV, s.DataFeed);
    EXPECT_EQ(30, s.DaysAvailable);
    EXPECT_EQ(0, s.DayReady);
    EXPECT_EQ("18:30", TimeToText(s.TimeReady));
    EXPECT_EQ(1, s.DownloadInterval);
    EXPECT_EQ(1, s.SaveInterval);
    EXPECT_EQ(4, s.DateStyle);
    // Fields not named here keep the defaults of TMasterDetails, so the comparison also shows that
    // the preset leaves the remaining ones untouched.
    TMasterDetails price{.FileName = "",
                         .Extension = "ocv",
                         .Layout = LayoutComma,
                         .NameFrom = 1,
                         .NameTo = 1,
                         .PriceFrom = 3,
                         .PriceTo = 3,
                         .OpenFrom = 2,
                         .OpenTo = 2,
                         .HighFrom = 4,
                         .HighTo = 4,
                         .LowFrom = 5,
                         .LowTo = 5,
                         .VolumeFrom = 6,
                         .VolumeTo = 6,
                         .Order = ' '};
    EXPECT_EQ(price, s.PriceFile);
    TMasterDetails names{.FileName = "namelist",
                         .Extension = "csv",
                         .Layout = LayoutComma,
                         .NameFrom = 1,
                         .NameTo = 1,
                         .PriceFrom = 2,
                         .PriceTo = 2};
    EXPECT_EQ(names, s.NameFile);
    EXPECT_EQ(DataServiceHost, s.WebSite);
    EXPECT_EQ("../downdata/ochlv", s.LoginLocation);
    EXPECT_EQ("../downdata/ochlv", s.PricesLocation);
    EXPECT_EQ("../downdata/ochlv", s.NamesLocation);
    EXPECT_EQ("", s.HistsLocation);

    // The close preset differs only in its name, feed, price file and locations.
    TMasterFile close;
    TMasterFiles::PresetCorvantaClose(close);
    // The record checked above is turned into the expected close record by changing just the
    // fields that differ, so a difference in any other compared field makes the test fail.
    s.Name = "CorvantaClose";
    s.Folder = MainDataPath() + "/CorvantaClose";
    s.DataFeed = FeedClose;
    s.PriceFile = TMasterDetails{.FileName = "",
                                 .Extension = "c",
                                 .Layout = LayoutComma,
                                 .NameFrom = 1,
                                 .NameTo = 1,
                                 .PriceFrom = 2,
                                 .PriceTo = 2};
    s.LoginLocation = s.PricesLocation = s.NamesLocation = "../downdata/close";
    EXPECT_EQ(s, close);

    TMasterFile citi;
    TMasterFiles::PresetCitiFeed(citi);
    EXPECT_EQ("citifeed", citi.ListFile);
    EXPECT_EQ(MethodCitiFeed, citi.Method);
    EXPECT_EQ(20, citi.DaysAvailable);
    EXPECT_EQ(5, citi.DateStyle);
    EXPECT_EQ("m", citi.PriceFile.Extension);
    EXPECT_EQ("seaqcode", citi.NameFile.FileName);
    EXPECT_EQ("", citi.WebSite);
    EXPECT_EQ("", citi.PricesLocation);
}

TEST_F(DataSources, PrefixIsKeptOnlyWhenItsCompaniesFilesExist) {
    EXPECT_EQ("cmp", TMasterFiles::ChoosePrefix("ctf"));
    // Neither of these two files is enough to keep "ctf": the first has the prefix but ends in
    // .oc2, the second ends in .oc1 but has another prefix.
    WriteFixture(home_.Sub("Companies/ctfbank.oc2"), "");
    WriteFixture(home_.Sub("Companies/ftse.oc1"), "");
    EXPECT_EQ("cmp", TMasterFiles::ChoosePrefix("ctf"));
    // The file name is in capitals and still matches, so the case of prefix and extension is
    // ignored.
    WriteFixture(home_.Sub("Companies/CTF01.OC1"), "");
    EXPECT_EQ("ctf", TMasterFiles::ChoosePrefix("ctf"));
    // The preset takes its prefix from the files present, so the file written above is what makes
    // it "ctf".
    TMasterFile citi;
    TMasterFiles::PresetCitiFeed(citi);
    EXPECT_EQ("ctf", citi.Prefix);
    // An empty prefix falls back to "cmp" even with company files in the folder.
    EXPECT_EQ("cmp", TMasterFiles::ChoosePrefix(""));
}

// The folder is named as the file system names files (UTF-8), whatever the name's characters:
// a name is program text (Windows-1252).
TEST_F(DataSources, SourceFolderLiesInTheMainDataFolder) {
    // Byte E9 becomes the two bytes C3 A9, and 80, the euro sign in Windows-1252, becomes the
    // three bytes E2 82 AC. In these literals a hex escape runs on through following hex digits,
    // so a letter from a to f straight after one would become part of it.
    const std::pair<const char*, const char*> named[] = {
        {"My Feed", "/My Feed"},
        {"Bourse \xE9", "/Bourse \xC3\xA9"},
        {"\x80uro \xA3", "/\xE2\x82\xACuro \xC2\xA3"},
    };
    for (const auto& [name, folder] : named)
        EXPECT_EQ(MainDataPath() + folder, TMasterFiles::MakeSourcePath(name)) << name;
    // An empty name or a single dot would give the main data folder itself, and two dots or a
    // separator could lead elsewhere, so these names yield an empty path. Both kinds of slash are
    // refused.
    for (const char* name : {"", "..", "a/b", "..\\up", "."})
        EXPECT_EQ("", TMasterFiles::MakeSourcePath(name)) << name;
}
