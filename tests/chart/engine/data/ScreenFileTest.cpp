/*
 * Checks whole screen files: a record is written to bytes, read back, and compared as text and by
 * single fields. The fixture fills one record with values spread over the names and panes, and
 * each test changes what it needs before writing. The last test turns a good file into damaged
 * ones, which ReadScreenFile must refuse by returning false.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "PresentationSettings.h"
#include "ScreenFile.h"

namespace {

std::string Written(const TScreenFileRecord& record) {
    std::ostringstream out;
    WriteScreenFile(out, record);
    return out.str();
}

// The first line where the two files differ, "" when they are the same; a failure then names
// one line instead of printing two whole files.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // Lines are split at LF only, so a packed code holding an LF would break its row in two and
    // put the number ahead of the real line.
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, p));
        // Both streams are read before either result is used, so a file that is merely the start
        // of the other is reported as ending early and not taken as equal.
        if (more != static_cast<bool>(std::getline(y, q)))
            return "line " + std::to_string(line) + ": one file ends";
        if (!more) return {};
        if (p != q) return "line " + std::to_string(line) + ": " + p + " | " + q;
    }
}

class ScreenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        PresetChartDefaults(ChartDefaults);
        // Kept on the heap because of its size: the series of a single name take 6 * 50 * 104 =
        // 31200 characters.
        record = std::make_unique<TScreenFileRecord>();
        TScreenFileRecord& r = *record;
        r.Description = "Weekly miners";
        r.Settings.ChartCount = 3;
        r.Settings.ActivePane = 2;
        // The three charts lie between 0, 55.5, 80 and 100, and the remaining entries repeat 100.
        r.Settings.Divisions = {0, 55.5, 80, 100, 100, 100};
        r.Settings.ScalePosition = ScaleBoth;
        r.Names[0] = MakeName("Alpha Mining", CloseDays(Day("02Jan15"), {12, 12.5, 13})).Record();
        r.Names[0].CompaniesFile = "shares";
        r.Names[5] = MakeName("Index", CloseDays(Day("02Jan15"), {100, 101})).Record();
        // Slots well into their arrays are used, such as Trends[4][9] and Lines[209]. If a loop
        // over the slots stopped short or ran in another order, these values would be lost or turn
        // up elsewhere.
        TScreenPaneRecord& pane = r.Panes[1];
        pane.Settings.ChartType = ChartIndicator;
        pane.Settings.MinPrice = 0.5;
        pane.Settings.MaxPrice = 14.25;
        pane.PlotNames[0].Blocks[pkRSI].SetShown(true);
        pane.Averages[0][2].Period = 21;
        pane.Averages[0][2].Style = psDot;
        pane.Trends[4][9].Shown = true;
        // The values go by position: first and last date, first and last price, and further on the
        // colour, the style and whether it is shown. Reordering the fields of the record would
        // silently change their meaning.
        pane.Lines[209] = {Day("05Jan15"), Day("07Jan15"), 12.125, 13.5, 0, 0, 0xFF, psDash, true};
        pane.Fibs[0].Value2 = 3;
        pane.Texts[0].Caption = "Breakout";
        pane.Texts[0].Date = Day("06Jan15");
    }

    std::unique_ptr<TScreenFileRecord> record;
};

TEST_F(ScreenFileTest, AScreenRoundTripsByteForByte) {
    const std::string bytes = Written(*record);
    // Line ends can be counted this way as long as no code in the record holds an LF or CR.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), ScreenFileLines);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), ScreenFileLines);
    auto back = std::make_unique<TScreenFileRecord>();
    ASSERT_TRUE(ReadScreenFile(bytes, *back));
    EXPECT_EQ(FirstDifference(Written(*back), bytes), "");
    EXPECT_EQ(back->Description, "Weekly miners");
    EXPECT_EQ(back->Settings.ActivePane, 2);
    EXPECT_DOUBLE_EQ(back->Settings.Divisions[1], 55.5);
    EXPECT_EQ(back->Names[0].Series, record->Names[0].Series);
    EXPECT_EQ(back->Names[5].Name, "Index");
    const TScreenPaneRecord& pane = back->Panes[1];
    EXPECT_TRUE(pane.PlotNames[0].Blocks[pkRSI].Shown());
    EXPECT_EQ(pane.Averages[0][2].Style, psDot);
    EXPECT_EQ(pane.Lines[209].Style, psDash);
    // Line prices keep more than the two decimals of the pane settings, so 12.125 comes back
    // whole.
    EXPECT_DOUBLE_EQ(pane.Lines[209].FirstPrice, 12.125);
    EXPECT_EQ(pane.Fibs[0].Value2, 3);
    EXPECT_TRUE(pane.Trends[4][9].Shown);
    EXPECT_EQ(pane.Texts[0].Caption, "Breakout");
}

TEST_F(ScreenFileTest, PaneRealsKeepTwoDecimalsAndLongTextsAreCut) {
    record->Panes[0].Settings.MinPrice = 0.1234;
    record->Panes[0].Texts[3].Caption = std::string(70, 'x');
    record->Description = "A description longer than twenty-four";
    auto back = std::make_unique<TScreenFileRecord>();
    ASSERT_TRUE(ReadScreenFile(Written(*record), *back));
    EXPECT_DOUBLE_EQ(back->Panes[0].Settings.MinPrice, 0.12);
    EXPECT_EQ(back->Panes[0].Texts[3].Caption, std::string(60, 'x'));
    // Cut to 24 characters, the limit that also holds for names.
    EXPECT_EQ(back->Description, "A description longer tha");
}

TEST_F(ScreenFileTest, NameOneLeftOutComesBackEmpty) {
    record->WithoutFirstName = true;
    const std::string bytes = Written(*record);
    // Leaving the name out doesn't shorten the file: the number of lines stays the same, so what
    // follows keeps its place.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), ScreenFileLines);
    EXPECT_EQ(bytes.find("Alpha Mining"), std::string::npos);
    auto back = std::make_unique<TScreenFileRecord>();
    ASSERT_TRUE(ReadScreenFile(bytes, *back));
    EXPECT_TRUE(back->WithoutFirstName);
    EXPECT_TRUE(back->Names[0].Name.empty());
    EXPECT_EQ(back->Names[5].Name, "Index");
}

TEST_F(ScreenFileTest, OnlyAWholeSoundFileIsRead) {
    const std::string good = Written(*record);
    const size_t lastLines = good.size() - 40;
    std::string word = good;
    // The second line starts right after the first line end. Only its first character changes, so
    // the number of lines stays right and the word itself must cause the refusal.
    word.replace(word.find("\r\n") + 2, 1, "x"); // the active pane
    std::string binary(5000, '\0');
    // A fixed formula gives the same bytes, from 0 to 250, on each run, so a failure can be
    // repeated.
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7919 % 251);
    std::string lowerFlag = good;
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"99 bytes", good.substr(0, 99)},
        {"cut in the names", good.substr(0, good.size() / 3)},
        {"cut near the end", good.substr(0, lastLines)},
        {"last line end missing", good.substr(0, good.size() - 2)},
        {"a line more", good + "0\r\n"},
        {"a word where a number belongs", word},
        {"binary", binary},
        {"too large", good + std::string(MaxScreenFileBytes, '\n')},
    };
    // Cutting only the last line end loses no value and still has to fail, as does a single valid
    // line too many. A file must have exactly the expected lines, each one ended.
    for (const auto& c : cases) {
        // Each case reads into a new record, so nothing left by an earlier failed read can affect
        // it.
        auto back = std::make_unique<TScreenFileRecord>();
        EXPECT_FALSE(ReadScreenFile(c.Bytes, *back)) << c.What;
    }
}

} // namespace
