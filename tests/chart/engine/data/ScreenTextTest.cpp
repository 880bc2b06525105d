#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ScreenText.h"

namespace {

TEST(ScreenReaderTest, ReadsEachValueForm) {
    // Lines end at CR, an LF after it is part of the line end; a whole number is the next word
    // after any blanks and empty lines, the rest of its line dropped.
    TScreenReader in("  42 tail\r\n\r\n\r\n-7\r2.50\r\nTRUE\r\ntrue\r\nABCDEFGH\r\n1e3\r\n");
    EXPECT_EQ(in.Whole(), 42);
    EXPECT_EQ(in.Whole(), -7);
    EXPECT_DOUBLE_EQ(in.Real(), 2.5);
    EXPECT_TRUE(in.Flag());
    EXPECT_FALSE(in.Flag());
    EXPECT_EQ(in.Text(4), "ABCD");
    EXPECT_DOUBLE_EQ(in.Real(), 1000);
    EXPECT_TRUE(in.AtEnd());
    // Past the end: numbers 0, texts empty, flags false, and no damage.
    EXPECT_EQ(in.Whole(), 0);
    EXPECT_EQ(in.Line(), "");
    EXPECT_FALSE(in.Flag());
    EXPECT_TRUE(in.Ok());
}

TEST(ScreenReaderTest, AWordThatIsNoNumberMarksTheFileDamaged) {
    for (const char* bytes : {"x12\r\n", "12x\r\n", "nan\r\n", "99999999999\r\n"}) {
        TScreenReader in(bytes);
        EXPECT_EQ(in.Whole(), 0) << bytes;
        EXPECT_FALSE(in.Ok()) << bytes;
    }
    TScreenReader real("inf\r\n");
    real.Real();
    EXPECT_FALSE(real.Ok());
}

TEST(ScreenReaderTest, HeldNumbersStayInTheirRange) {
    TScreenReader in("9999\r\n-324\r\n5\r\n1e300\r\n");
    EXPECT_EQ(in.Whole(0, 2600), 2600);
    EXPECT_EQ(in.Whole(-4, 3), -4);
    EXPECT_EQ(in.Whole(1, 8), 5);
    EXPECT_DOUBLE_EQ(in.Real(-1e6, 1e6), 1e6);
}

TEST(ScreenReaderTest, RowsAreBytesUpToTheCarriageReturn) {
    // A row of packed codes may hold an LF, a NUL or bytes from 128 up; only CR ends it.
    std::string row(104, '\x01');
    row[0] = '\n';
    row[3] = '\xFF';
    row[50] = '\0';
    row[103] = '\n';
    std::string bytes;
    for (int r = 0; r < 50; ++r)
        bytes += row + "\r\n";
    bytes += "\r\n\r\n7\r\n";
    TScreenReader in(bytes);
    TCodeRows block{};
    in.Rows(block);
    EXPECT_EQ(std::string(block.data(), 104), row);
    EXPECT_EQ(std::string(block.data() + 49 * 104, 104), row);
    EXPECT_EQ(in.Whole(), 7);
}

TEST(ScreenWriterTest, WritesEachValueForm) {
    std::ostringstream out;
    TScreenWriter w(out);
    w.Whole(-5);
    w.Real(80, 2);
    w.Real(-0.00001, 4);
    w.Real(1.23456, 4);
    w.Flag(true);
    w.Flag(false);
    w.Line("text");
    w.Blank(2);
    EXPECT_EQ(out.str(), "-5\r\n80.00\r\n0.0000\r\n1.2346\r\nTRUE\r\nFALSE\r\ntext\r\n\r\n\r\n");
}

TEST(ScreenWriterTest, StoreRowCopiesWholeCodesOnly) {
    TCodeRows block;
    block.fill('.');
    StoreRow(block, 1, "ABC");
    EXPECT_EQ(std::string(block.data() + 104, 4), "AB..");
    StoreRow(block, 50, "ZZ"); // outside the block: nothing
    EXPECT_EQ(block[0], '.');
}

} // namespace
