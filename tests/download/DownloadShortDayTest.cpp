// A day's price file that is not the whole day (cut short while the service still wrote it, or
// published short) on every road that reads one: the unattended run, Complete update, Update
// list/files, Update list and Load prices. A list of 500 names priced on 27Mar24; the service
// serves the days after it, Good Friday and Easter Monday without a file. Every stored price is
// compared with the feed.

#include <optional>
#include <set>

#include <QListWidget>
#include <QTest>

#include "DownloadUpdatesKit.h"

using namespace updates_kit;

namespace {

constexpr int FeedNames = 500;

std::string FeedCode(int i) {
    const std::string digits = std::to_string(i);
    return "C" + std::string(3 - digits.size(), '0') + digits;
}
std::string FeedName(int i) {
    const std::string digits = std::to_string(i);
    return "Name " + std::string(3 - digits.size(), '0') + digits;
}
// The close of name i on a day of the month, in whole pence so that no range rounds it.
double PriceOn(int i, int day) {
    return 100 + 2 * i + day;
}

// What a day's file lacks of the whole day.
struct TShort {
    int Lines = FeedNames;      // only the first lines: the file cut while it was written
    int Blank = 0;              // closes left blank, from the second name on, every 25th
    std::set<int> Missing = {}; // names the file does not give (suspended shares)
    std::string Tail = "";      // what the file ends with after its lines, as served
};

// The held securities of the portfolio "held".
const int Held[] = {2, 250, 499};

class DownloadFeedTest : public DownloadDaysTest {
protected:
    DownloadFeedTest() {
        for (const char* day : {"240327", "240328", "240402", "240403", "240404"})
            fs::remove(home.Sub("served/" + std::string(day) + ".c"));
        for (int day : {28, 2, 3, 4})
            ServeFeed(day);
        StartAt27();
    }

    // The list, a companies file of the 500 names and a portfolio holding three of them, as
    // they stand on 27Mar24; nothing downloaded.
    void StartAt27() {
        window_.reset();
        DownloadList.Deselect();
        ResetDocuments();
        std::string records = ListRecord("27Mar24", "F", 1);
        std::vector<std::string> names;
        for (int i = 1; i <= FeedNames; ++i) {
            records += ListRecord(FeedCode(i), FeedName(i), PriceOn(i, 27));
            names.push_back(FeedName(i));
        }
        WriteFixture(home.Sub("down/list.ms3"), records);
        MakeFile("feed", names, {"27Mar24"});
        SecondPortfolio.InitEmpty();
        TSecurities& s = *SecondPortfolio.Securities;
        for (int i : Held) {
            s.InsertEntry(s.Count + 1);
            s.Records[static_cast<size_t>(s.Count)].Name = FeedName(i);
            s.Records[static_cast<size_t>(s.Count)].Price = PriceOn(i, 27);
            s.Records[static_cast<size_t>(s.Count)].NumberHeld = 10;
        }
        SecondPortfolio.PriceDate = "27Mar24";
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath("held")));
        for (const auto& entry : fs::directory_iterator(home.Sub("down")))
            if (entry.path().filename() != "list.ms3") fs::remove(entry.path());
        Companies.NewFile();
    }
    // The day's file of the month's day as the service serves it: whole, or short.
    void ServeFeed(int day, const TShort& cut = {}) {
        std::string text;
        for (int i = 1; i <= cut.Lines; ++i) {
            if (cut.Missing.contains(i)) continue;
            const bool blank = i >= 2 && (i - 2) % 25 == 0 && (i - 2) / 25 < cut.Blank;
            text += FeedCode(i) + "," +
                    (blank ? "" : std::to_string(static_cast<int>(PriceOn(i, day)))) +
                    (volumes_ ? "," + std::to_string(VolumeOf(i)) : "") + "\r\n";
        }
        WriteFixture(home.Sub("served/" + DayFile(day)), text + cut.Tail);
    }
    static int VolumeOf(int i) { return 1000 * i; }
    // The source gives each name's close and volume: code, close, volume.
    void UseVolumes() {
        volumes_ = true;
        TMasterFile& source = MasterFiles.Source(1);
        source.DataFeed = FeedCloseVolume;
        source.PriceFile.VolumeFrom = source.PriceFile.VolumeTo = 3;
        for (int day : {28, 2, 3, 4})
            ServeFeed(day);
    }
    static std::string DayFile(int day) {
        return (day > 20 ? "2403" : "2404") + std::string(day < 10 ? "0" : "") +
               std::to_string(day) + ".c";
    }
    static std::string DayText(int day) {
        return (day < 10 ? "0" : "") + std::to_string(day) + (day > 20 ? "Mar24" : "Apr24");
    }
    // The list, the companies file and the portfolio as saved.
    std::vector<std::string> Files() {
        return {ReadFixture(home.Sub("down/list.ms3")), ReadFixture(CompaniesPath("feed")),
                ReadFixture(PortfolioPath("held"))};
    }
    // Every price the list, the companies file and the portfolio hold after the days read, as
    // the feed gave it: on each day every name's close, 0 for the names a day lacked.
    void ExpectTheFeed(const std::vector<int>& days, int lastDay,
                       const std::set<int>& lackedOn28 = {}) {
        TDownloadList list;
        list.SelectList(1);
        EXPECT_EQ(list.GetListDate(), DayText(lastDay));
        ASSERT_EQ(list.EntryCount(), FeedNames);
        int wrong = 0;
        for (int i = 1; i <= FeedNames && wrong < 5; ++i)
            if (list.GetClose(i) != PriceOn(i, lastDay)) {
                ++wrong;
                ADD_FAILURE() << "list " << FeedCode(i) << " " << list.GetClose(i);
            }
        list.CloseFile();
        Open("feed");
        for (int day : days)
            for (int i = 1; i <= FeedNames && wrong < 5; ++i) {
                const double expected = day == 28 && lackedOn28.contains(i) ? 0 : PriceOn(i, day);
                if (Close(FeedName(i), DayText(day)) != expected) {
                    ++wrong;
                    ADD_FAILURE() << FeedName(i) << " on " << DayText(day) << ": "
                                  << Close(FeedName(i), DayText(day)) << " for " << expected;
                }
            }
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("held")));
        EXPECT_EQ(SecondPortfolio.PriceDate.Str(), DayText(lastDay));
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(SecondPortfolio.Securities->Records[static_cast<size_t>(n)].Price,
                      PriceOn(Held[n - 1], lastDay));
    }
    // The list's date and close of name i as saved.
    std::pair<std::string, double> Listed(int i) {
        TDownloadList list;
        list.SelectList(1);
        std::pair<std::string, double> listed = {list.GetListDate(), list.GetClose(i)};
        list.CloseFile();
        return listed;
    }

    bool volumes_ = false;
};

} // namespace

// The unattended run refuses a day cut after any number of its 500 lines, or with 20 closes
// blank: the list, the companies file and the portfolio stay byte for byte, the file is kept
// aside and asked for again, and the log says what it lacks, which later days were downloaded
// and wait, and how to go on. Once the whole file is served, every stored price is the feed's.
TEST_F(DownloadFeedTest, TheUnattendedRunRefusesADayCutShortUntilTheWholeDayComes) {
    const struct {
        const char* What;
        TShort Day;
        int Given;
    } cases[] = {
        {"cut after 1 line", {.Lines = 1}, 1},        {"cut after 240 lines", {.Lines = 240}, 240},
        {"cut after 260 lines", {.Lines = 260}, 260}, {"cut after 450 lines", {.Lines = 450}, 450},
        {"cut after 485 lines", {.Lines = 485}, 485}, {"20 closes blank", {.Blank = 20}, 480},
    };
    const std::vector<std::string> before = Files();
    TScriptedMessageBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ServeFeed(28, c.Day);
        RunUnattended();
        EXPECT_TRUE(Files() == before) << "the list and the files are unchanged";
        EXPECT_FALSE(fs::exists(home.Sub("down/240328.c")));
        EXPECT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));
        const std::string log = Log();
        const size_t refusal = log.rfind("\r\nNot a Day's Prices: ");
        ASSERT_NE(refusal, std::string::npos) << log;
        EXPECT_NE(log.find("File:     240328.c\r\nError:   Refused: the file gives prices for " +
                               std::to_string(c.Given) + " of the 500 names priced on 27Mar24\r\n",
                           refusal),
                  std::string::npos)
            << log.substr(refusal);
        EXPECT_NE(log.find("These later days were downloaded and wait until this day is read:"
                           "\r\n02Apr24   240402.c\r\n03Apr24   240403.c\r\n04Apr24   240404.c\r\n",
                           refusal),
                  std::string::npos)
            << log.substr(refusal);
        EXPECT_NE(log.find("Update list/files starts at it", refusal), std::string::npos);
        for (int day : {2, 3, 4})
            EXPECT_TRUE(fs::exists(home.Sub("down/" + DayFile(day))));
    }
    EXPECT_EQ(box.Count(), 0u);

    ServeFeed(28);
    RunUnattended();
    ExpectTheFeed({28, 2, 3, 4}, 4);
    EXPECT_FALSE(fs::exists(home.Sub("down/240328.c.not-prices")));
    EXPECT_EQ(Asked("240328.c"), 7);
    EXPECT_EQ(box.Count(), 0u);
}

// A day lacking three names (suspended shares) is the day: taken that same night, those three
// at 0 on it, and every name it lacked noted in the log.
TEST_F(DownloadFeedTest, ADayLackingAFewNamesIsTakenAndTheNamesNoted) {
    ServeFeed(28, {.Missing = {7, 250, 431}});
    TScriptedMessageBox box;
    RunUnattended();
    ExpectTheFeed({28, 2, 3, 4}, 4, {7, 250, 431});
    EXPECT_FALSE(fs::exists(home.Sub("down/240328.c.not-prices")));
    const std::string log = Log();
    EXPECT_NE(log.find("\r\nDay read: "), std::string::npos) << log;
    EXPECT_NE(log.find("File:     240328.c\r\nThe file gives prices for 497 of the 500 names "
                       "priced on 27Mar24; these 3 names have no price (0) on 28Mar24:\r\n"
                       "C007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(box.Count(), 0u);
}

// A day taken with names lacking is asked of the service once more by the next night's run,
// after the days it reads: the names the file now gives fill the day, the names priced already
// keep their prices whatever the file now says, and the names still missing stay at 0 and are
// named in the log. A file that does not come (none on the service, or a server error) leaves
// the day as it was: the run goes on, and it is no day without prices. The day is asked once.
TEST_F(DownloadFeedTest, ADayTakenWithNamesLackingIsAskedAgainOnce) {
    const std::set<int> lacking = {7, 250, 431};
    const struct {
        const char* What;
        std::optional<std::set<int>> Again; // what the file served again lacks; none: no file
        bool ServerError;
        std::set<int> Left;
        std::string Noted;
    } cases[] = {
        {"the whole file",
         std::set<int>{},
         false,
         {},
         "was asked of the service again.\r\nThese 3 names now have their prices on 28Mar24:"
         "\r\nC007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n"},
        {"one name still lacking",
         std::set<int>{250},
         false,
         {250},
         "was asked of the service again.\r\nThese 2 names now have their prices on 28Mar24:"
         "\r\nC007 Name 007\r\nC431 Name 431\r\nThis name still has no price (0) on "
         "28Mar24:\r\nC250 Name 250\r\n"},
        {"every name still lacking", lacking, false, lacking,
         "was asked of the service again.\r\nThese 3 names still have no price (0) on "
         "28Mar24:\r\nC007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n"},
        {"no file on the service", std::nullopt, false, lacking,
         "was asked of the service again, but did not come.\r\nThese 3 names still have no "
         "price (0) on 28Mar24:\r\nC007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n"},
        {"a server error", std::set<int>{}, true, lacking,
         "was asked of the service again, but did not come.\r\nThese 3 names still have no "
         "price (0) on 28Mar24:\r\nC007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n"},
    };
    TScriptedMessageBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        StartAt27();
        fs::remove(home.Sub("down/download.log"));
        const int askedBefore = Asked("240328.c");
        SetDay(28, 3);
        ServeFeed(28, {.Missing = lacking});
        RunUnattended();
        ASSERT_EQ(Listed(7), (std::pair<std::string, double>{"28Mar24", 0}));

        // Served again, the names priced on the day are at other prices: they are not taken.
        std::string again;
        for (int i = 1; c.Again && i <= FeedNames; ++i)
            if (!c.Again->contains(i))
                again += FeedCode(i) + "," +
                         std::to_string(static_cast<int>(PriceOn(i, 28)) +
                                        (lacking.contains(i) ? 0 : 1)) +
                         "\r\n";
        if (c.Again)
            WriteFixture(home.Sub("served/240328.c"), again);
        else
            fs::remove(home.Sub("served/240328.c"));
        if (c.ServerError) Fail("240328.c", TFault::ServerError);
        SetDay(2, 4);
        RunUnattended();
        Fail("240328.c", std::nullopt);
        const std::string log = Log();
        EXPECT_NE(log.find("\r\nDay asked again: "), std::string::npos) << log;
        EXPECT_NE(log.find("File:     240328.c\r\nThe day, taken with names lacking, " + c.Noted),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("28Mar24   240328.c"), std::string::npos) << log;
        // The log keeps the run's own events: the day it read, the days without prices.
        EXPECT_NE(log.find("Web: Download file 1: 240329.c"), std::string::npos) << log;
        EXPECT_NE(log.find("29Mar24   240329.c"), std::string::npos) << log;
        SetDay(3, 4);
        RunUnattended();
        ExpectTheFeed({28, 2, 3}, 3, c.Left);
        EXPECT_EQ(Asked("240328.c") - askedBefore, 2);
        for (const char* left :
             {"down/240328.c.lacking", "down/240328.c.again", "down/240328.c.again.not-prices"})
            EXPECT_FALSE(fs::exists(home.Sub(left))) << left;
        ServeFeed(28);
    }
    EXPECT_EQ(box.Count(), 0u);
}

// A short day read as it is at the user's word is asked again as well: the whole file served
// the next night fills every name it lacked.
TEST_F(DownloadFeedTest, ADayReadAsItIsIsAskedAgain) {
    SetDay(28, 3);
    ServeFeed(28, {.Lines = 300});
    TScriptedMessageBox box({mrYes});
    OpenList().Edit_UpdateAllClick();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Not a Day's Prices"});
    window_.reset();

    ServeFeed(28);
    SetDay(2, 4);
    RunUnattended();
    ExpectTheFeed({28, 2}, 2);
    EXPECT_NE(Log().find("File:     240328.c\r\nThe day, taken with names lacking, was asked of "
                         "the service again.\r\nThese 200 names now have their prices on "
                         "28Mar24:\r\nC301 Name 301\r\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(box.AnswersLeft(), 0u);
    EXPECT_EQ(box.Count(), 1u);
}

// A line cut inside its numbers lacks the columns after the cut: it gives no price, and the day
// is judged as lacking its name, which is noted in the log; a day otherwise whole is taken. A
// whole last line without a line end is a price, and so is one cut inside its last column,
// which cannot be told from a whole one.
TEST_F(DownloadFeedTest, ALineCutInsideItsNumbersGivesNoPrice) {
    const struct {
        const char* What;
        std::string Last;
        bool Priced;
    } cases[] = {
        {"cut inside the close, with a line end", "C500,11\r\n", false},
        {"cut inside the close", "C500,11", false},
        {"cut after the close's comma", "C500,", false},
        {"cut after the close", "C500,1128", false},
        {"cut inside the code", "C5", false},
        {"whole, without a line end", "C500,1128,500000", true},
        {"cut inside the volume", "C500,1128,50", true},
    };
    TScriptedMessageBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        StartAt27();
        UseVolumes();
        ServeFeed(28, {.Lines = 499, .Tail = c.Last});
        RunUnattended();
        ExpectTheFeed({28, 2, 3, 4}, 4, c.Priced ? std::set<int>{} : std::set<int>{500});
        const std::string noted = "File:     240328.c\r\nThe file gives prices for 499 of the 500 "
                                  "names priced on 27Mar24; this name has no price (0) on "
                                  "28Mar24:\r\nC500 Name 500\r\n";
        EXPECT_EQ(Log().find(noted) != std::string::npos, !c.Priced) << Log();
        EXPECT_FALSE(fs::exists(home.Sub("down/240328.c.not-prices")));
    }
    EXPECT_EQ(box.Count(), 0u);
}

// A day is judged against the names priced on recent whole days, so that the names one day may
// lack do not lower the bar for the next. Of four nights cut after 490, 481, 472 and 463 of the
// 500 lines, the first is taken (10 lacking) and the second refused (19 lacking, of the names
// priced on the first or the whole day before it); once whole files come the list goes on.
TEST_F(DownloadFeedTest, NamesADayLacksStillCountForTheNextDay) {
    const std::pair<int, int> nights[] = {{28, 490}, {2, 481}, {3, 472}, {4, 463}};
    TScriptedMessageBox box;
    for (const auto& [day, lines] : nights) {
        SetDay(day, day > 20 ? 3 : 4);
        ServeFeed(day, {.Lines = lines});
        RunUnattended();
    }
    EXPECT_EQ(Listed(490), (std::pair<std::string, double>{"28Mar24", PriceOn(490, 28)}));
    EXPECT_EQ(Listed(491).second, 0);
    EXPECT_FALSE(fs::exists(home.Sub("down/240402.c")));
    const std::string log = Log();
    EXPECT_NE(log.find("File:     240402.c\r\nError:   Refused: the file gives prices for 481 of "
                       "the 500 names priced on 28Mar24 or the whole days before it\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("File:     240402.c\r\nThe file gives prices"), std::string::npos) << log;

    for (int day : {2, 3, 4})
        ServeFeed(day);
    RunUnattended();
    std::set<int> lacked;
    for (int i = 491; i <= FeedNames; ++i)
        lacked.insert(i);
    ExpectTheFeed({28, 2, 3, 4}, 4, lacked);
    EXPECT_EQ(box.Count(), 0u);
}

// A short day read as it is at the user's word does not lower the bar either: the next night's
// file, as short, is refused by the unattended run, and the whole one is taken.
TEST_F(DownloadFeedTest, ADayReadAsItIsDoesNotLowerTheBar) {
    SetDay(28, 3);
    ServeFeed(28, {.Lines = 300});
    TScriptedMessageBox box({mrYes});
    OpenList().Edit_UpdateAllClick();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Not a Day's Prices"});
    EXPECT_EQ(Listed(300), (std::pair<std::string, double>{"28Mar24", PriceOn(300, 28)}));
    window_.reset();

    SetDay(2, 4);
    ServeFeed(2, {.Lines = 300});
    RunUnattended();
    EXPECT_EQ(Listed(300).first, "28Mar24");
    EXPECT_TRUE(fs::exists(home.Sub("down/240402.c.not-prices")));
    EXPECT_NE(Log().find("Refused: the file gives prices for 300 of the 500 names priced on "
                         "28Mar24 or the whole days before it\r\n"),
              std::string::npos)
        << Log();

    ServeFeed(2);
    RunUnattended();
    EXPECT_EQ(Listed(500), (std::pair<std::string, double>{"02Apr24", PriceOn(500, 2)}));
    EXPECT_EQ(box.AnswersLeft(), 0u);
    EXPECT_EQ(box.Count(), 1u);
}

// Names gone for good stop counting once five whole days went without them: three names missing
// from every day of the 500-name list, each day is taken, and they are noted as lacking on the
// five days after their last price, then no more.
TEST_F(DownloadFeedTest, NamesGoneForGoodStopCountingAfterFiveWholeDays) {
    const std::set<int> gone = {7, 250, 431};
    for (int day : {28, 2, 3, 4, 5, 8})
        ServeFeed(day, {.Missing = gone});
    SetDay(8, 4);
    TScriptedMessageBox box;
    RunUnattended();
    EXPECT_EQ(Listed(8), (std::pair<std::string, double>{"08Apr24", PriceOn(8, 8)}));
    EXPECT_EQ(Listed(7).second, 0);
    const std::string log = Log();
    const std::string names = "C007 Name 007\r\nC250 Name 250\r\nC431 Name 431\r\n";
    const struct {
        int Day;
        const char* Judged;
    } noted[] = {{28, "27Mar24"},
                 {2, "28Mar24 or the whole days before it"},
                 {3, "02Apr24 or the whole days before it"},
                 {4, "03Apr24 or the whole days before it"},
                 {5, "04Apr24 or the whole days before it"}};
    for (const auto& n : noted)
        EXPECT_NE(log.find("File:     " + DayFile(n.Day) +
                           "\r\nThe file gives prices for 497 of the 500 names priced on " +
                           n.Judged + "; these 3 names have no price (0) on " + DayText(n.Day) +
                           ":\r\n" + names),
                  std::string::npos)
            << n.Day << "\n"
            << log;
    EXPECT_EQ(log.find("File:     240408.c\r\nThe file gives"), std::string::npos) << log;
    EXPECT_EQ(box.Count(), 0u);
}

// A name given twice takes its first line in the file, however the numbers of the others spell;
// the others are left, and the names are noted in the log.
TEST_F(DownloadFeedTest, ANameGivenTwiceTakesItsFirstLine) {
    std::string again, names;
    for (int i = 1; i <= 20; ++i) {
        again += FeedCode(i) + ",9" + std::to_string(i) + "\r\n";
        names += "\r\n" + FeedCode(i) + " " + FeedName(i);
    }
    ServeFeed(28, {.Tail = again});
    TScriptedMessageBox box;
    RunUnattended();
    ExpectTheFeed({28, 2, 3, 4}, 4);
    EXPECT_NE(Log().find("File:     240328.c\r\nThe file gives these 20 names more than once: the "
                         "first line of each is its price, and the others were left:" +
                         names + "\r\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(box.Count(), 0u);
}

// At the program, Complete update asks about a short day: what it lacks, the later days that
// wait, and whether to read it as it is, with No focused. No reads nothing; Yes reads it as it
// is, the names it lacks at 0 for that day, and goes on with the days after it.
TEST_F(DownloadFeedTest, CompleteUpdateAsksWhetherToReadAShortDayAsItIs) {
    ServeFeed(28, {.Lines = 167});
    const std::vector<std::string> before = Files();
    TEnterMaster& window = OpenList();
    TScriptedMessageBox box({mrNo});
    window.Edit_UpdateAllClick();
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Not a Day's Prices"});
    const TTaskMessage& asked = box.Last();
    EXPECT_EQ(asked.Buttons, mbYesNo);
    EXPECT_EQ(asked.DefaultResult, mrNo);
    EXPECT_EQ(asked.Message.substr(0, asked.Message.find("\r\r")),
              "File:     240328.c\rError:   The file gives prices for 167 of the 500 names "
              "priced on 27Mar24");
    EXPECT_NE(asked.Message.find("\r02Apr24   240402.c\r03Apr24   240403.c\r04Apr24   240404.c"),
              std::string::npos)
        << asked.Message;
    EXPECT_NE(asked.Message.find("Do you want to read it as it is? The 333 names it lacks would "
                                 "have no price (0) on 28Mar24, in the list and in every file."),
              std::string::npos)
        << asked.Message;
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));

    box.Answer({mrYes});
    window.Edit_UpdateAllClick();
    std::set<int> lacked;
    for (int i = 168; i <= FeedNames; ++i)
        lacked.insert(i);
    ExpectTheFeed({28, 2, 3, 4}, 4, lacked);
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c")));
    EXPECT_FALSE(fs::exists(home.Sub("down/240328.c.not-prices")));
    EXPECT_NE(Log().find("\r\nRead as it is: "), std::string::npos);
    EXPECT_EQ(box.AnswersLeft(), 0u);
}

// After a refused day, Update list/files starts at it and shows it as refused: OK reads it
// first, asking; choosing a later first file passes it, and it is named as a day without
// prices. The unattended run of a source whose files the user fetches reads the refused day
// rather than pass it.
TEST_F(DownloadFeedTest, UpdateListAndFilesStartsAtTheRefusedDayOrPassesItWithAWord) {
    ServeFeed(28, {.Lines = 260});
    RunUnattended();
    const std::vector<std::string> before = Files();
    ASSERT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));

    TEnterMaster& window = OpenList();
    const auto chooseDays = [](int ups) {
        WhenModal<TDaysToUpdateDlg>([ups](TDaysToUpdateDlg* dialog) {
            auto* first = dialog->findChild<QComboBox*>("FirstFileBox");
            EXPECT_EQ(first->currentText(), "240328.c  (refused)");
            for (int k = 0; k < ups; ++k)
                QTest::keyClick(first, Qt::Key_Up);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
    };
    TScriptedMessageBox box({mrNo});
    chooseDays(0);
    window.Edit_UpdateListFilesClick();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Not a Day's Prices");
    EXPECT_NE(box.Last().Message.find("gives prices for 260 of the 500"), std::string::npos);
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));

    // Nobody at the program: the run reads the refused day, refuses it again, and waits.
    MasterFiles.Source(1).Method = MethodIndependent;
    TDownSwitch::Instance().RunAutomaticDownload(1, 2);
    Release(DownloadListTagBase + 1);
    EXPECT_TRUE(Files() == before);
    EXPECT_EQ(box.Count(), 1u);

    TEnterMaster& again = OpenList(MethodIndependent);
    box.Answer({mrOk});
    chooseDays(1);
    again.Edit_UpdateListFilesClick();
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Days Without Prices");
    EXPECT_NE(box.Last().Message.find("\r\r28Mar24   240328.c\r\r"), std::string::npos)
        << box.Last().Message;
    Open("feed");
    EXPECT_EQ(Close(FeedName(1), "28Mar24"), -1);
    ExpectTheFeed({2, 3, 4}, 4);
    EXPECT_NE(Log().find("\r\nDays Without Prices: "), std::string::npos);
}

// Update list (F5) judges the file it reads: the question names the later days of the folder
// that wait; No keeps it aside, and the next Update list offers it, shown as refused; Yes reads
// it as it is. A file handed to the program is asked about the same way and left where it is.
TEST_F(DownloadFeedTest, UpdateListAndAHandedFileAskBeforeReadingAShortDay) {
    ServeFeed(28, {.Lines = 20});
    for (const char* day : {"240328.c", "240402.c"})
        fs::copy_file(home.Sub("served/") + day, home.Sub("down/") + day);
    const std::vector<std::string> before = Files();
    TEnterMaster& window = OpenList();
    std::string offered;
    const auto takeNext = [&offered] {
        WhenModal<TDownloadNameDlg>([&offered](TDownloadNameDlg* dialog) {
            offered = dialog->findChild<QComboBox*>("FileBox")->currentText().toStdString();
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
    };
    TScriptedMessageBox box({mrNo});
    takeNext();
    window.Edit_UpdateListClick();
    EXPECT_EQ(offered, "240328.c");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().DefaultResult, mrNo);
    EXPECT_NE(box.Last().Message.find("gives prices for 20 of the 500 names priced on 27Mar24"),
              std::string::npos);
    EXPECT_NE(box.Last().Message.find("until this day is read:\r02Apr24   240402.c\r\r"),
              std::string::npos)
        << box.Last().Message;
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));

    const std::string handed = home.Sub("handed/240328.c");
    WriteFixture(handed, ReadFixture(home.Sub("served/240328.c")));
    box.Answer({mrNo});
    window.UpdateFromPriceFile(handed);
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_NE(box.Last().Message.find("No reads nothing of it: the file is left where it is."),
              std::string::npos);
    EXPECT_TRUE(Files() == before);
    EXPECT_TRUE(fs::exists(handed));

    box.Answer({mrYes});
    takeNext();
    window.Edit_UpdateListClick();
    EXPECT_EQ(offered, "240328.c  (refused)");
    TDownloadList list;
    list.SelectList(1);
    EXPECT_EQ(list.GetListDate(), "28Mar24");
    EXPECT_EQ(list.GetClose(20), PriceOn(20, 28));
    EXPECT_EQ(list.GetClose(21), 0);
    list.CloseFile();
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c")));
    EXPECT_FALSE(fs::exists(home.Sub("down/240328.c.not-prices")));
    EXPECT_EQ(box.AnswersLeft(), 0u);
}

// Load prices judges what it fetched: a short day is kept aside at once and the user told; the
// dialog then shows it as refused and chooses it, but not the days before the first file the
// service had.
TEST_F(DownloadFeedTest, LoadPricesKeepsAShortDayAsideAndOffersItAgain) {
    ServeFeed(28, {.Lines = 450});
    MasterFiles.Source(1).DaysAvailable = 10;
    TEnterMaster& window = OpenList();
    TScriptedMessageBox box({mrOk});
    std::vector<std::string> chosen;
    const auto load = [&chosen] {
        WhenModal<TLoadDaysDlg>([&chosen](TLoadDaysDlg* dialog) {
            chosen.clear();
            for (QListWidgetItem* item :
                 dialog->findChild<QListWidget*>("DaysBox")->selectedItems())
                chosen.push_back(item->text().toStdString());
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
    };
    load();
    window.Edit_LoadPricesClick();
    EXPECT_EQ(chosen, (std::vector<std::string>{"240404.c", "240403.c", "240402.c", "240401.c",
                                                "240329.c", "240328.c", "240327.c"}));
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Not a Day's Prices"});
    EXPECT_NE(box.Last().Message.find("gives prices for 450 of the 500"), std::string::npos);
    EXPECT_TRUE(fs::exists(home.Sub("down/240328.c.not-prices")));
    EXPECT_FALSE(fs::exists(home.Sub("down/240328.c")));

    box.Answer({mrOk});
    load();
    window.Edit_LoadPricesClick();
    EXPECT_EQ(chosen, (std::vector<std::string>{"240401.c", "240329.c", "240328.c  (refused)",
                                                "240327.c"}));
}

// A new user's first run asks for more days than the service has: the days before its first
// file are no days without prices. The holidays after it still are.
TEST_F(DownloadDaysTest, DaysBeforeTheServicesFirstFileAreNoDaysWithoutPrices) {
    WriteFixture(home.Sub("down/list.ms3"), ListRecord("???????", "F", 1) +
                                                ListRecord("ACM", "Acme", 0) +
                                                ListRecord("BOL", "Bolt", 0));
    TScriptedMessageBox box;
    RunUnattended();
    EXPECT_EQ(List(), (std::vector<std::string>{"04Apr24", "ACM 104.0", "BOL 504.0"}));
    const std::string log = Log();
    const size_t named = log.find("\r\nDays Without Prices\r\n");
    ASSERT_NE(named, std::string::npos) << log;
    EXPECT_NE(log.find("\r\n29Mar24   240329.c\r\n01Apr24   240401.c\r\n03Apr24   240403.c\r\n\r\n",
                       named),
              std::string::npos)
        << log.substr(named);
    EXPECT_EQ(log.find("26Mar24   240326.c"), log.rfind("26Mar24   240326.c"));
    const size_t before = log.find("Not on the web site, being older than its first file: ");
    ASSERT_NE(before, std::string::npos) << log;
    EXPECT_LT(before, named);
    EXPECT_NE(log.find("26Mar24   240326.c", before), std::string::npos);
    EXPECT_EQ(box.Count(), 0u);
}
