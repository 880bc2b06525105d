#include "ListPriceReader.h"

#include <cstring>

#include <gtest/gtest.h>

#include "DataSources.h"
#include "DownloadList.h"
#include "Fixtures.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

// A list record: code, name and the five values.
std::string Record(const std::string& code, const std::string& name, double close,
                   double volume = 0) {
    std::string r(DownloadRecordSize, '\0');
    r[0] = static_cast<char>(code.size());
    r.replace(1, code.size(), code);
    r[17] = static_cast<char>(name.size());
    r.replace(18, name.size(), name);
    const double values[] = {close, 0, 0, 0, volume};
    std::memcpy(&r[42], values, sizeof values);
    return r;
}

class TRecordingView : public TListPriceView {
public:
    void ValuesCleared() override { Calls.push_back("cleared"); }
    void ListDateSettled() override { Calls.push_back("date"); }
    void FollowLine(int line, int count, int entry) override {
        Calls.push_back(std::to_string(line) + "/" + std::to_string(count) + ":" +
                        std::to_string(entry));
    }
    std::vector<std::string> Calls;
};

class ListPriceReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = MasterFiles;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        TMasterFile& source = MasterFiles.Source(1);
        TMasterFiles::PresetCorvantaClose(source);
        source.Folder = home_.Sub("down");
        source.ListFile = "list";
        source.DateStyle = 3;
        UpdateCancelled = false;
    }
    void TearDown() override {
        list_.CloseFile();
        MasterFiles = saved_;
        UpdateCancelled = false;
    }
    // The list of source 1 dated as given, in code order, with ABC 1, DEF 2 and GHI 3.
    void MakeList(const std::string& date, int feed = FeedClose) {
        MasterFiles.Source(1).DataFeed = feed;
        if (feed == FeedOCHLV) TMasterFiles::PresetCorvantaOCHLV(MasterFiles.Source(1));
        MasterFiles.Source(1).Folder = home_.Sub("down");
        MasterFiles.Source(1).ListFile = "list";
        MasterFiles.Source(1).DateStyle = 3;
        if (feed == FeedCloseVolume) MasterFiles.Source(1).PriceFile.VolumeFrom = 3;
        if (feed == FeedCloseVolume) MasterFiles.Source(1).PriceFile.VolumeTo = 3;
        WriteFixture(home_.Sub("down/list.ms3"),
                     Record(date, "F", 1) + Record("ABC", "Abc", 1, 10) +
                         Record("DEF", "Def", 2, 20) + Record("GHI", "Ghi", 3, 30));
        list_.SelectList(1);
    }
    std::string Price(const std::string& name, const std::string& lines) {
        const std::string path = home_.Sub("down/" + name);
        WriteFixture(path, lines);
        return path;
    }

    TTempHome home_;
    TDownloadList list_;
    TRecordingView view_;

private:
    TMasterFiles saved_;
};

} // namespace

// An older file asks whether the list takes its date: Yes does, No reads it under the list's
// date, Cancel reads nothing. A run over all files asks nothing and keeps the list's date.
TEST_F(ListPriceReaderTest, AnOlderFileIsReadOnlyAsTheUserSays) {
    const struct {
        int answer;
        bool allFiles;
        bool read;
        const char* date;
        double abc;
    } cases[] = {{mrYes, false, true, "09Jan09", 7.5},
                 {mrNo, false, true, "10Jan09", 7.5},
                 {mrCancel, false, false, "10Jan09", 1},
                 {0, true, true, "10Jan09", 7.5}};
    for (const auto& c : cases) {
        MakeList("10Jan09");
        const std::string file = Price("09012009.c", "ABC,7.5\r\nDEF,8\r\nZZZ,9\r\n");
        TScriptedMessageBox box;
        if (!c.allFiles) box.Answer({c.answer});
        TListPriceReader reader(list_, 1);
        reader.AllFiles = c.allFiles;
        const TPriceReadResult result = reader.ReadFile(file, view_);
        EXPECT_EQ(result.Read, c.read) << c.answer;
        EXPECT_EQ(list_.GetListDate(), c.date) << c.answer;
        EXPECT_DOUBLE_EQ(list_.GetClose(1), c.abc) << c.answer;
        EXPECT_EQ(box.Messages().size(), c.allFiles ? 0u : 1u);
        if (!c.allFiles) {
            EXPECT_EQ(box.Last().Heading, "Earlier Date");
            EXPECT_EQ(box.Last().Message, "The date of the price file is 09Jan09.\r\r"
                                          "The date of the download list is 10Jan09.\r\r"
                                          "Do you want to change the date of the list to "
                                          "09Jan09?");
        }
    }
}

// The first file of a newer day clears every value: a code the file lacks keeps 0. A second
// file of the run adds to the day without clearing.
TEST_F(ListPriceReaderTest, ANewDayStartsFromClearedValues) {
    MakeList("09Jan09", FeedCloseVolume);
    TListPriceReader reader(list_, 1);
    reader.ZeroOnNewDate = true;
    const TPriceReadResult result =
        reader.ReadFile(Price("12012009.c", "ABC,12.5,125\r\nDEF,3,30\r\n"), view_);
    EXPECT_TRUE(result.DateChanged);
    EXPECT_EQ(result.Stored, 2);
    EXPECT_FALSE(reader.ZeroOnNewDate);
    EXPECT_EQ(list_.GetListDate(), "12Jan09");
    EXPECT_DOUBLE_EQ(list_.GetClose(1), 12.5);
    EXPECT_DOUBLE_EQ(list_.GetVolume(1), 125);
    EXPECT_DOUBLE_EQ(list_.GetClose(3), 0);
    EXPECT_DOUBLE_EQ(list_.GetVolume(3), 0);
    EXPECT_EQ(view_.Calls, (std::vector<std::string>{"cleared", "date", "1/2:1", "2/2:2"}));

    // GHI, priced on the day before, still counts: the file may lack ABC alone.
    reader.ReadFile(Price("12012009.c", "DEF,4,400\r\nGHI,5,50\r\n"), view_);
    EXPECT_DOUBLE_EQ(list_.GetClose(1), 12.5);
    EXPECT_DOUBLE_EQ(list_.GetVolume(2), 400);
}

// Every file is read as a day: of the three codes that had a price on the list's last day (ABC,
// DEF and GHI) it may lack one; one that lacks more is refused and nothing of it is read. Codes
// are matched in any case; a close that reads as 0, or as no number, gives no price.
TEST_F(ListPriceReaderTest, AFileReadAsADayMustGivePricesForMostOfTheList) {
    const struct {
        const char* What;
        const char* Lines;
        bool Taken;
        int Given;
    } cases[] = {
        {"the whole day", "ABC,5\r\nDEF,6\r\nGHI,7\r\n", true, 3},
        {"one share suspended", "ABC,5\r\nGHI,7\r\n", true, 2},
        {"codes in small letters", "abc,5\r\ndef,6\r\n", true, 2},
        {"cut after its first line", "ABC,5\r\n", false, 1},
        {"other codes", "ABC,5\r\nXYZ,6\r\nQQQ,7\r\n", false, 1},
        {"closes of nothing", "ABC,0\r\nDEF,n/a\r\nGHI,\r\n", false, 0},
        {"an error answer", "Error,No data for this date\r\n", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeList("09Jan09");
        view_.Calls.clear();
        TListPriceReader reader(list_, 1);
        reader.ZeroOnNewDate = true;
        const TPriceReadResult result = reader.ReadFile(Price("12012009.c", c.Lines), view_);
        EXPECT_EQ(result.Read, c.Taken);
        EXPECT_EQ(result.Refused, !c.Taken);
        EXPECT_EQ(result.Day.Priced, 3);
        EXPECT_EQ(result.Day.Given, c.Given);
        if (c.Taken) continue;
        EXPECT_EQ(list_.GetListDate(), "09Jan09");
        EXPECT_EQ((std::vector<double>{list_.GetClose(1), list_.GetClose(2), list_.GetClose(3)}),
                  (std::vector<double>{1, 2, 3}));
        EXPECT_TRUE(view_.Calls.empty());
    }
}

// A day is judged against the names priced on the list's last day or the four whole days taken
// before it: a name one day lacked counts the next day too, a day read as it is at the user's
// word lowers nothing, and a name gone for five whole days stops counting. ABC, DEF and GHI are
// priced on 09Jan09; GHI never again.
TEST_F(ListPriceReaderTest, ADayIsJudgedAgainstTheNamesOfRecentWholeDays) {
    class TAnsweringView : public TListPriceView {
    public:
        bool Answer = false;
        bool ReadShortDay(const TDayPricesCheck&, const std::string&) override { return Answer; }
    } view;
    const struct {
        const char* File;
        const char* Lines;
        bool Yes;
        int Priced;
        bool Read;
    } days[] = {
        {"12012009.c", "ABC,1\r\nDEF,1\r\n", false, 3, true},
        {"13012009.c", "ABC,1\r\n", false, 3, false},
        {"13012009.c", "ABC,1\r\n", true, 3, true},
        {"14012009.c", "ABC,1\r\n", false, 3, false},
        {"14012009.c", "ABC,1\r\nDEF,1\r\n", false, 3, true},
        {"15012009.c", "ABC,1\r\nDEF,1\r\n", false, 3, true},
        {"16012009.c", "ABC,1\r\nDEF,1\r\n", false, 3, true},
        {"19012009.c", "ABC,1\r\nDEF,1\r\n", false, 3, true},
        {"20012009.c", "ABC,1\r\nDEF,1\r\n", false, 2, true},
    };
    MakeList("09Jan09");
    for (const auto& day : days) {
        SCOPED_TRACE(std::string(day.File) + " " + day.Lines);
        view.Answer = day.Yes;
        TListPriceReader reader(list_, 1);
        reader.ZeroOnNewDate = true;
        const TPriceReadResult result = reader.ReadFile(Price(day.File, day.Lines), view);
        EXPECT_EQ(result.Day.Priced, day.Priced);
        EXPECT_EQ(result.Read, day.Read);
    }
}

// Before any code of the list has a price, one price line makes a day, whatever its code; an
// OCHLV line gives its price in its close, after the open.
TEST_F(ListPriceReaderTest, TheFirstDayOfAListNeedsOnePriceLine) {
    const struct {
        int Feed;
        const char* File;
        const char* Lines;
        bool Taken;
    } cases[] = {
        {FeedClose, "12012009.c", "XYZ,5\r\n", true},
        {FeedClose, "12012009.c", "Error,No data for this date\r\n", false},
        {FeedOCHLV, "12012009.ocv", "XYZ,0,5,5,5,100\r\n", true},
        {FeedOCHLV, "12012009.ocv", "ABC,5,0,5,5,100\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines);
        MakeList("???????", c.Feed);
        for (int n = 1; n <= 3; ++n)
            list_.SetClose(n, 0);
        TListPriceReader reader(list_, 1);
        const TPriceReadResult result = reader.ReadFile(Price(c.File, c.Lines), view_);
        EXPECT_EQ(result.Day.Priced, 0);
        EXPECT_EQ(result.Read, c.Taken);
        EXPECT_EQ(list_.GetListDate(), c.Taken ? "12Jan09" : "???????");
    }
}

TEST_F(ListPriceReaderTest, AnOchlvFileFillsEveryValueAndACancelStopsBeforeTheNextLine) {
    MakeList("09Jan09", FeedOCHLV);
    TListPriceReader reader(list_, 1);
    reader.ReadFile(Price("12012009.ocv", "DEF,1,2,3,4,500\r\nABC,5,6,7,8,900\r\n"), view_);
    const TDownloadEntry def = list_.GetEntry(2);
    EXPECT_EQ((std::vector<double>{def.Open, def.Close, def.High, def.Low, def.Volume}),
              (std::vector<double>{1, 2, 3, 4, 500}));

    MakeList("09Jan09", FeedOCHLV);
    UpdateCancelled = true;
    reader.ReadFile(Price("12012009.ocv", "DEF,1,2,3,4,500\r\nGHI,1,2,3,4,500\r\n"), view_);
    EXPECT_DOUBLE_EQ(list_.GetOpen(2), 0);
    EXPECT_DOUBLE_EQ(list_.GetOpen(3), 0);
}

// A file that is not a day's prices but holds price lines is read as it is only when the user
// says so, and then every code it lacks is 0 for the day; a file without a price line is not
// offered at all.
TEST_F(ListPriceReaderTest, AShortDayIsReadAsItIsOnlyAtTheUsersWord) {
    class TAnsweringView : public TListPriceView {
    public:
        bool Answer = false;
        std::vector<std::string> Asked;
        bool ReadShortDay(const TDayPricesCheck& day, const std::string& fileDate) override {
            Asked.push_back(std::to_string(day.Given) + " of " + std::to_string(day.Priced) +
                            " on " + day.LastDay + ", for " + fileDate);
            return Answer;
        }
    };
    const struct {
        const char* Lines;
        bool Answer;
        bool Asked;
        bool Read;
    } cases[] = {
        {"ABC,5\r\n", false, true, false},
        {"ABC,5\r\n", true, true, true},
        {"ABC,0\r\nDEF,n/a\r\n", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines);
        MakeList("09Jan09");
        TAnsweringView view;
        view.Answer = c.Answer;
        TListPriceReader reader(list_, 1);
        reader.ZeroOnNewDate = true;
        const TPriceReadResult result = reader.ReadFile(Price("12012009.c", c.Lines), view);
        EXPECT_EQ(view.Asked, c.Asked ? std::vector<std::string>{"1 of 3 on 09Jan09, for 12Jan09"}
                                      : std::vector<std::string>{});
        EXPECT_EQ(result.Read, c.Read);
        EXPECT_EQ(result.ReadAsItIs, c.Read);
        EXPECT_EQ(result.Refused, !c.Read);
        EXPECT_EQ(list_.GetListDate(), c.Read ? "12Jan09" : "09Jan09");
        EXPECT_EQ((std::vector<double>{list_.GetClose(1), list_.GetClose(2), list_.GetClose(3)}),
                  c.Read ? (std::vector<double>{5, 0, 0}) : (std::vector<double>{1, 2, 3}));
    }
}

TEST_F(ListPriceReaderTest, TheWindowFollowsEverySthLine) {
    const struct {
        int lines;
        bool codeOrder;
        int step;
    } cases[] = {{1000, false, 10}, {1000, true, 50},   {150, true, 1},
                 {0, false, 1},     {50000, true, 100}, {50000, false, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(PriceRefreshStep(c.lines, c.codeOrder), c.step) << c.lines;
}

// A line with fewer fields than the feed asks for reads its last field for the missing ones.
TEST_F(ListPriceReaderTest, FieldsOfAParsedLine) {
    EXPECT_EQ(ParsedField("ABC\t1\t2", 1), "ABC");
    EXPECT_EQ(ParsedField("ABC\t1\t2", 3), "2");
    EXPECT_EQ(ParsedField("ABC\t1\t2", 6), "2");
    EXPECT_EQ(ParsedField("ABC", 2), "ABC");
    EXPECT_EQ(ParsedField("A\t" + std::string(300, '9'), 2).size(), 254u);
}

// Day-first names do not sort as their dates do: the files are ordered, and the next one after
// the list's date found, by the dates themselves.
TEST_F(ListPriceReaderTest, TheNextFileFollowsTheListsDateInEveryDateStyle) {
    for (const char* name : {"02012009.c", "31122008.c", "05012009.C", "notes.c", "06012009.txt"})
        WriteFixture(home_.Sub("down/" + std::string(name)), "ABC,1\r\n");
    const std::vector<std::string> files = ListSourceFiles(home_.Sub("down"), "c", 3);
    EXPECT_EQ(files, (std::vector<std::string>{"05012009.C", "02012009.c", "31122008.c"}));
    const struct {
        const char* listDate;
        int next;
    } cases[] = {{"30Dec08", 2}, {"31Dec08", 1}, {"03Jan09", 0}, {"05Jan09", 0}, {"???????", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(NextFileIndex(files, 3, c.listDate), c.next) << c.listDate;
    EXPECT_EQ(NextFileIndex({}, 3, "05Jan09"), -1);
    // Without a date style every file of the extension, by name.
    EXPECT_EQ(ListSourceFiles(home_.Sub("down"), "C", 0).size(), 4u);
}

TEST_F(ListPriceReaderTest, TheNewestFilesComeOldestFirst) {
    const std::vector<std::string> files = {"e", "d", "c", "b", "a"};
    EXPECT_EQ(NewestFiles(files, 3), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(NewestFiles(files, 0), std::vector<std::string>{"e"});
    EXPECT_EQ(NewestFiles(files, 9).size(), 5u);
    EXPECT_TRUE(NewestFiles({}, 3).empty());
}
