/*
 * Checks the import of prices from text files into a TPriceImport buffer, by both of its ways in.
 * ImportDelimitedFile is told which columns hold the text, the date and the values, and keeps the
 * rows in file order; ImportTextFile reads lines that begin with a date in one of nine numbered
 * layouts and keeps them in date order, one per date. Both fill the same rows, counted from 1,
 * with five values: open, close, high, low and volume. The remaining tests cover guessing the
 * layout and the decimals and texts of the preview.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Dates.h"
#include "Fixtures.h"
#include "InputFile.h"
#include "PriceImport.h"
#include "TempHome.h"

namespace {

class PriceImport : public ::testing::Test {
protected:
    // Each call overwrites the same file, so a path from an earlier call reads the newest lines.
    std::string File(const std::vector<std::string>& lines) {
        const std::string path = home.Sub("prices.txt");
        WriteLinesCrLf(path, lines);
        return path;
    }

    std::array<double, 5> Values(int row) const {
        return buffer.Row[static_cast<size_t>(row)].Values;
    }
    // Made from the row's day number, not from its Date text.
    std::string Date(int row) const { return DayToText(buffer.Row[static_cast<size_t>(row)].Day); }

    TTempHome home;
    TPriceImport buffer;
};

} // namespace

TEST_F(PriceImport, DelimitedLinesNeedADateAndAValue) {
    const std::string path =
        File({"Name,Close,Date,Volume", "\"ABC\",12.5,\"15/03/2012\",1000", "ABC,13,15 Mar 12,",
              "ABC,0,16/03/2012,0", "ABC,1,234.5-,31/02/2012", "XYZ,7.25-,17-03-2012"});
    // The arguments after the path are the separator (1 comma, 2 tab, 0 space), the text column,
    // the date column and the five value columns, where 0 means there is none. Of the six lines
    // only the second and third give rows: the first is a heading, the fourth has only zeros, the
    // fifth has "234.5-" in the date column, and the sixth has a close of -7.25.
    buffer.ImportDelimitedFile(path, 1, 1, 3, {0, 2, 0, 0, 4});
    EXPECT_EQ(buffer.LinesRead, 6);
    ASSERT_EQ(buffer.ImportRowCount, 2);
    EXPECT_EQ(buffer.RowsStored, 2);
    EXPECT_EQ(buffer.Row[1].Text, "\"ABC\"");
    EXPECT_EQ(buffer.Row[1].Date, "15Mar12");
    EXPECT_EQ(buffer.Row[1].Day, TextToDay("15Mar12"));
    EXPECT_EQ(Values(1), (std::array<double, 5>{0, 12.5, 0, 0, 1000}));
    EXPECT_EQ(buffer.Row[2].Date, "15Mar12"); // the same date again, kept in file order
    EXPECT_EQ(Values(2), (std::array<double, 5>{0, 13, 0, 0, 0}));
    // The most values found in one row: the first has a close and a volume.
    EXPECT_EQ(buffer.ImportMaxValues, 2);

    // Tab-separated, with a trailing minus read as a sign: no value above 0, so no row.
    buffer.ImportDelimitedFile(File({"01Apr12\t-\t3.5-"}), 2, 0, 1, {0, 3, 0, 0, 0});
    EXPECT_EQ(buffer.ImportRowCount, 0);
    buffer.ImportDelimitedFile(File({"01Apr12 x 3.5"}), 0, 0, 1, {0, 3, 0, 0, 0});
    EXPECT_EQ(buffer.ImportRowCount, 1);
    EXPECT_EQ(buffer.ImportMaxValues, 1);
    // The single row left is the one from the import before, which this call does not clear.
    buffer.ImportDelimitedFile(path, 1, 1, 0, {0, 2, 0, 0, 0});
    EXPECT_EQ(buffer.ImportRowCount, 1); // no date column: nothing happens
}

// Every line that held data but gives no close to copy is named by its line; a blank line, a
// heading or a note held none and is not named, wherever it stands.
TEST_F(PriceImport, LinesThatHeldDataButGiveNoCloseAreNamedByTheirLines) {
    const struct {
        std::vector<std::string> lines;
        std::vector<int> leftOut;
        std::vector<int> withoutClose;
    } cases[] = {
        {{"Date,Open,Close", "02Jan24,240,250", "", "03Jan24,251,x", "xx/01/2024,1,2", ",,",
          "04Jan24,,", "05Jan24,1,3", "Source: the exchange,,"},
         {5, 7},
         {4, 5, 7}},
        {{"", "\"Date\",\"Open\",\"Close (GBP)\"", "02Jan24,240,250"}, {}, {}},
        // A damaged first line is data, not a heading.
        {{"xx/01/2024,1,2", "02Jan24,240,250"}, {1}, {1}},
        {{"32Jan24,,", "02Jan24,240,250"}, {1}, {1}},
    };
    for (const auto& c : cases) {
        buffer.ImportDelimitedFile(File(c.lines), 1, 0, 1, {2, 3, 0, 0, 0});
        EXPECT_EQ(buffer.LinesLeftOut, c.leftOut) << c.lines.front();
        EXPECT_EQ(buffer.LinesWithoutClose(), c.withoutClose) << c.lines.front();
    }
}

TEST_F(PriceImport, NeitherAFifoNorAFileBeyondAnyExportIsRead) {
    MakeFifoFixture(home.Sub("fifo.txt"));
    // One byte over the limit, with a good first line, so only the size can be the reason for
    // refusing it.
    GrowFixture(home.Sub("large.txt"), "ABC,12.5,15/03/2012\r\n", MaxImportFileBytes + 1);
    for (const char* name : {"fifo.txt", "large.txt"}) {
        // A good file is read first, so the zeros below show that a refused file also clears what
        // was there.
        buffer.ImportDelimitedFile(File({"ABC,1,01/03/2012"}), 1, 0, 3, {0, 2, 0, 0, 0});
        buffer.ImportDelimitedFile(home.Sub(name), 1, 0, 3, {0, 2, 0, 0, 0});
        EXPECT_EQ(buffer.LinesRead, 0) << name;
        EXPECT_EQ(buffer.ImportRowCount, 0) << name;
        buffer.ImportTextFile(home.Sub(name), 1);
        EXPECT_EQ(buffer.LinesRead, 0) << name;
    }
}

TEST_F(PriceImport, DatedLinesReadInEveryLayout) {
    // A single number is the close, while two or more start at the open. Five numbers fill every
    // value, three give only open and close, and an unreadable one ends the line's values. Month
    // names must be written as "Mar", and a month of 13 skips the line, which tells the day-first
    // layouts from the month-first ones.
    const struct {
        int layout;
        const char* line;
        const char* date; // empty: the line is skipped
        std::array<double, 5> values;
    } cases[] = {
        {1, "15Mar12,1234.5", "15Mar12", {0, 1234.5, 0, 0, 0}},
        {1, "  \"15Mar12\",10,11,12,9,50000", "15Mar12", {10, 11, 12, 9, 50000}},
        {1, "15Mar12 10 11 12", "15Mar12", {10, 11, 0, 0, 0}},
        {1, "15Mar12,10,abc,12", "15Mar12", {10, 0, 0, 0, 0}},
        {1, "15MAR12,5", "", {}},
        {1, "15Mar12", "", {}},
        {2, "15-Mar-12 99.5", "15Mar12", {0, 99.5, 0, 0, 0}},
        {3, "15-03-12,7", "15Mar12", {0, 7, 0, 0, 0}},
        {4, "150312 99.5", "15Mar12", {0, 99.5, 0, 0, 0}},
        {5, "03-15-12,7", "15Mar12", {0, 7, 0, 0, 0}},
        {6, "031512,7", "15Mar12", {0, 7, 0, 0, 0}},
        {7, "12-03-15,7", "15Mar12", {0, 7, 0, 0, 0}},
        {8, "120315,7", "15Mar12", {0, 7, 0, 0, 0}},
        {8, "121315,7", "", {}},
        {9, "5/3/2012,7", "05Mar12", {0, 7, 0, 0, 0}},
        {9, "15/3/12,7", "15Mar12", {0, 7, 0, 0, 0}},
        {9, "5/13/2012,7", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        buffer.ImportTextFile(File({c.line}), c.layout);
        if (*c.date == '\0') {
            EXPECT_EQ(buffer.ImportRowCount, 0);
            continue;
        }
        ASSERT_EQ(buffer.ImportRowCount, 1);
        EXPECT_EQ(Date(1), c.date);
        EXPECT_EQ(Values(1), c.values);
    }
}

// A price file saved as UTF-8 with a byte-order mark reads from its first line, in both kinds
// of import; its names read as the documents hold them.
TEST_F(PriceImport, AFileWithAByteOrderMarkReadsFromItsFirstLine) {
    const std::string delimited = home.Sub("utf8.csv");
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the date starts with digits.
    WriteFixture(delimited, "\xEF\xBB\xBF" "15/03/2012,Caf\xC3\xA9,12.5\r\n16/03/2012,Caf\xC3\xA9,13\r\n");
    buffer.ImportDelimitedFile(delimited, 1, 2, 1, {0, 3, 0, 0, 0});
    ASSERT_EQ(buffer.ImportRowCount, 2);
    EXPECT_EQ(buffer.Row[1].Date, "15Mar12");
    // The two UTF-8 bytes of the accented letter become the single byte E9.
    EXPECT_EQ(buffer.Row[1].Text, "Caf\xE9");
    EXPECT_TRUE(buffer.LinesLeftOut.empty());

    const std::string dated = home.Sub("utf8.dat");
    WriteFixture(dated, "\xEF\xBB\xBF" "15Mar12,1234.5\r\n16Mar12,1240\r\n");
    buffer.ImportTextFile(dated, 1);
    ASSERT_EQ(buffer.ImportRowCount, 2);
    EXPECT_EQ(Date(1), "15Mar12");
    EXPECT_EQ(Values(1), (std::array<double, 5>{0, 1234.5, 0, 0, 0}));
}

TEST_F(PriceImport, DatedLinesAreKeptInDateOrderAndTheLatestWin) {
    // 16Mar12 comes twice: four lines are stored, three rows remain, and the later 3 replaces the
    // 2.
    buffer.ImportTextFile(File({"16Mar12,2", "14Mar12,1", "16Mar12,3", "15Mar12,4"}), 1);
    ASSERT_EQ(buffer.ImportRowCount, 3);
    EXPECT_EQ(buffer.RowsStored, 4);
    EXPECT_EQ(Date(1) + Date(2) + Date(3), "14Mar1215Mar1216Mar12");
    EXPECT_EQ(Values(3)[1], 3);

    std::vector<std::string> lines;
    const double first = TextToDay("01Jan01");
    // One date more than the buffer holds, so the oldest, first, is dropped. The older line added
    // after the loop then pushes out first + 1, which is why row 2 is first + 2.
    for (int i = 0; i <= MaxPriceImportRows; ++i)
        lines.push_back(DayToText(first + i) + ",1");
    lines.push_back(DayToText(first - 1) + ",9"); // older than all: takes the dropped place
    buffer.ImportTextFile(File(lines), 1);
    ASSERT_EQ(buffer.ImportRowCount, MaxPriceImportRows);
    EXPECT_EQ(buffer.Row[1].Day, first - 1);
    EXPECT_EQ(buffer.Row[2].Day, first + 2);
    EXPECT_EQ(buffer.Row[MaxPriceImportRows].Day, first + MaxPriceImportRows);
}

TEST_F(PriceImport, TheLayoutThatReadsTheMostRowsIsDetected) {
    // Starts at -1 so that a count of 0 must have been set by the call.
    int rows = -1;
    EXPECT_EQ(buffer.DetectImportLayout(File({"15-Mar-12,1", "16-Mar-12,2", "junk"}), rows), 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(buffer.DetectImportLayout(File({"nothing here"}), rows), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(buffer.DetectImportLayout(home.Sub("missing.txt"), rows), 0);
}

TEST_F(PriceImport, DecimalsAndPreviewTextsFollowTheValues) {
    buffer.ImportTextFile(File({"15Mar12,9.5,500,1,1,70000", "16Mar12,2.25,1,1,1,6400001"}), 1);
    // The largest value in a column decides: 9.5 gives 3 decimals, 500 gives 1, and a volume of
    // 6400001 gives -3, whatever the smaller values are.
    const std::pair<int, int> decimals[] = {{1, 3}, {2, 1}, {3, 3}, {5, -3}};
    for (const auto& [column, expected] : decimals)
        EXPECT_EQ(buffer.ImportColumnDecimals(column), expected) << column;

    const struct {
        double largest;
        int decimals;
    } steps[] = {{64000001, -4}, {6400001, -3}, {640001, -2}, {64001, -1},
                 {6401, 0},      {10.5, 1},     {10, 3},      {0, 3}};
    // Most of these values lie just above a step, and 10 beside 10.5 shows that a limit itself
    // still belongs to the finer side. The row is filled by hand; column 2 is Values[1], as
    // columns count from 1.
    for (const auto& s : steps) {
        buffer.Clear();
        buffer.ImportRowCount = 1;
        buffer.Row[1].Values[1] = s.largest;
        EXPECT_EQ(buffer.ImportColumnDecimals(2), s.decimals) << s.largest;
    }

    buffer.ImportTextFile(File({"15Mar12,10,1234.5,12,9,50000"}), 1);
    // Row 0 is the heading. The first argument chooses the columns, 0 for the close alone and 2
    // for all five, and a row past the last gives an empty text.
    EXPECT_EQ(buffer.ImportRowText(0, 0), " Date      Close   ");
    EXPECT_EQ(buffer.ImportRowText(2, 0),
              " Date       Open        Close         High          Low       Volume   ");
    EXPECT_EQ(buffer.ImportRowText(0, 1), "15Mar12     1234.5  ");
    EXPECT_EQ(buffer.ImportRowText(2, 1),
              "15Mar12       10         1234.5         12            9        50000    ");
    EXPECT_EQ(buffer.ImportRowText(0, 2), "");
}
