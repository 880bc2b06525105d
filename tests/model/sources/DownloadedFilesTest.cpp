/*
 * Tables of cases pin down the helpers that split a line into fields, read a price, judge a price
 * line, capitalise a name and take a date from a file name. The fixture tests then go through the
 * whole parser: bytes are written to a file in a temporary home, parsed as source 1, and the
 * resulting tab-separated entries and date are compared. The column layout lives in the shared
 * source table, so a test that needs another layout must change it before it parses. The last
 * tests give the parser missing, unsuitable and random input.
 */
#include "DownloadedFiles.h"

#include <climits>
#include <random>

#include <gtest/gtest.h>

#include "DataSources.h"
#include "Dates.h"
#include "Fixtures.h"
#include "InputFile.h"
#include "TempHome.h"

namespace {

using Lines = std::vector<std::string>;

class DownloadedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests use source 1 as the one configured source; numbers outside the table, such as
        // 0 and 6, are tried further down and give an empty list.
        sources_.SourceCount = 1;
        TMasterFile& s = sources_.Source(1);
        TMasterFiles::PresetCorvantaClose(s);
    }

    // Parses a file of the given name and bytes as source 1.
    Lines Parse(const std::string& name, const std::string& bytes, int kind) {
        // The name matters as much as the bytes, since the parser may take the date from it:
        // 120316.c gives 16Mar12.
        const std::string path = home_.Sub(name);
        WriteFixture(path, bytes);
        // True does not mean that anything was read: a missing file also returns true, so callers
        // must look at the lines. The list is returned as a copy, which a later parse leaves
        // alone.
        EXPECT_TRUE(ParseDownloadedFile(sources_, path, kind, 1, date_));
        return sources_.ParsedLines;
    }

    TTempHome home_;
    TMasterFiles sources_;
    std::string date_;
};

} // namespace

// Fields count from 1, and a number outside the line gives an empty field. Blanks around a field
// and its enclosing quotes are dropped, and a separator inside quotes does not split. A quote that
// is not closed is kept as text and takes the rest of the line, which is why field 3 of that line
// is empty.
TEST(DelimitedField, TakesQuotedAndPlainFields) {
    struct TCase {
        const char* Line;
        int Number;
        const char* Field;
    };
    const TCase cases[] = {
        {"ABC,12.5,300", 1, "ABC"},
        {"ABC,12.5,300", 3, "300"},
        {"ABC,12.5,300", 4, ""},
        {"ABC,12.5,300", 0, ""},
        {"ABC,12.5,300", -1, ""},
        {"\"ABC\",\"ABC HOLDINGS, INC\"", 2, "ABC HOLDINGS, INC"},
        {"ABC,\"ABC HOLDINGS, INC\",9", 3, "9"},
        {"ABC, \"ABC HOLDINGS, INC\" ,9", 2, "ABC HOLDINGS, INC"},
        {"  ABC  ,  x y  ", 2, "x y"},
        {"ABC,,7", 2, ""},
        {"ABC,", 2, ""},
        {"ABC,\"open quote, runs on", 2, "\"open quote, runs on"},
        {"ABC,\"open quote, runs on", 3, ""},
        {"\"\"", 1, ""},
        {"\"", 1, "\""},
        {"", 1, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Field, DelimitedField(c.Line, c.Number, ',')) << c.Line << " #" << c.Number;
    // With a tab as the separator a comma is ordinary text, so field 2 is "b,c".
    EXPECT_EQ("b,c", DelimitedField("a\tb,c\td", 2, '\t'));
}

// A dash or slash between numbers separates whole units from 32nds: 98-16 is 98 + 16/32 = 98.5,
// and 1/16 is 1 + 16/32 = 1.5, not a sixteenth. A whole part that does not read counts as 0, so
// x-8 is 8/32 = 0.25, while a dash with nothing after it is a minus sign. Text that does not read
// gives 0, the same as a real zero.
TEST(DownloadedPrice, ReadsDecimalsAnd32nds) {
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {" 1,234.5 ", 1234.5}, {"98-16", 98.5}, {"98/16", 98.5}, {"1/16", 1.5},
        {"n/a", 0},     {"x-8", 0.25},         {"abc", 0},      {"", 0},         {"5-", -5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(value, DownloadedPrice(text)) << text;
}

// A price line has a code and a close that reads as a price; a file whose every line lacks
// either (a service's error page, bytes of nothing) holds no prices, however the parser takes it.
TEST(IsPriceLine, NeedsACodeAndACloseThatReadsInTheSourcesLayout) {
    TMasterFile close, ochlv;
    TMasterFiles::PresetCorvantaClose(close);
    TMasterFiles::PresetCorvantaOCHLV(ochlv);
    // This is a copy, so the fixed columns set below leave the comma layout of the close cases
    // untouched.
    TMasterDetails fixed = close.PriceFile;
    fixed.Layout = LayoutFixed;
    // Columns count from 1 and include both ends: in "ACM   101.50" columns 1 to 4 hold the code
    // and 5 to 12 the close, whose last digit stands in column 12.
    fixed.NameFrom = 1, fixed.NameTo = 4;
    fixed.PriceFrom = 5, fixed.PriceTo = 12;
    struct TCase {
        const TMasterDetails& Layout;
        int Kind;
        const char* Line;
        bool Price;
    };
    // A colon passes as a decimal point in a delimited close, but digits followed by other text,
    // as in "10 minutes</p>", do not make a price. A control character spoils the code, and a name
    // file has no price lines even when the line would pass as a close. In the OCHLV layout a
    // readable open of 100 does not make up for an unreadable close.
    const TCase cases[] = {
        {close.PriceFile, FileOfClose, "ACM,101.5", true},
        {close.PriceFile, FileOfClose, "  ACM , 1234.5\r", true},
        {close.PriceFile, FileOfClose, "\"ACM\",\"98-16\"", true},
        {close.PriceFile, FileOfClose, "ACM,12:5", true},
        {close.PriceFile, FileOfClose, "ACM,n/a", false},
        {close.PriceFile, FileOfClose, "ACM,", false},
        {close.PriceFile, FileOfClose, "ACM", false},
        {close.PriceFile, FileOfClose, ",101", false},
        {close.PriceFile, FileOfClose, "15/03/2012", false},
        {close.PriceFile, FileOfClose, "<html><head><title>Down for maintenance</title>", false},
        {close.PriceFile, FileOfClose, "<p>Back at 6pm, 10 minutes</p>", false},
        {close.PriceFile, FileOfClose, "A\x01C,101", false},
        {close.PriceFile, FileOfNames, "ACM,101", false},
        {ochlv.PriceFile, FileOfOCHLV, "ACM,100,101,102,99,5000", true},
        {ochlv.PriceFile, FileOfOCHLV, "ACM,100,n/a", false},
        {fixed, FileOfClose, "ACM   101.50", true},
        {fixed, FileOfClose, "ACM   closed", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Price, IsPriceLine(c.Layout, c.Kind, c.Line)) << c.Line;
    // The same line passes under the comma layout, so the missing layout alone makes it fail.
    TMasterDetails none = close.PriceFile;
    none.Layout = 0;
    EXPECT_FALSE(IsPriceLine(none, FileOfClose, "ACM,101"));
}

// The fixes depend on position: "UK" keeps its capitals after a first word but not as the first
// word, and a closing "PLC" becomes "plc". A letter after an apostrophe stays small, while one
// after a digit is a capital unless it belongs to an ending such as 21st or 2nd.
TEST(CapitaliseName, CapitalsStartWordsAndFixesCommonWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"MARKS & SPENCER GROUP PLC", "Marks & Spencer Group plc"},
        {"SMITH'S NEWS", "Smith's News"},
        {"ABC HOLDINGS, INC", "Abc Holdings, Inc"},
        {"UK COMMERCIAL PROPERTY", "Uk Commercial Property"},
        {"BT UK", "Bt UK"},
        {"SKY TV PLC", "Sky TV plc"},
        {"3I GROUP", "3I Group"},
        {"21ST CENTURY 2ND FUND", "21st Century 2nd Fund"},
        {"1ST GROUP", "1St Group"}, // not at the start
        {"ROYAL BANK (RBS)", "Royal Bank (RBS)"},
        {"ALLIANCE IT. TRUST", "Alliance IT. Trust"},
        {"DUKE UK", "Duke Uk"}, // only the first "uk" is looked at
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(shown, CapitaliseName(name)) << name;
}

// The style fixes the order and width of the parts: 1 is day, month, year; 4 is year, month, day;
// 3 and 6 are the same orders with a four-digit year. Styles 2 and 5 carry one more digit before
// the year, so 1503112 splits into 15, 03, 1 and 12. Folders in the path are ignored, and an
// unknown style gives an empty date.
TEST(DateOfFileName, ReadsEachStyle) {
    struct TCase {
        int Style;
        const char* Name;
        const char* Date;
    };
    const TCase cases[] = {
        {1, "150312.c", "15Mar12"}, {2, "1503112.c", "15Mar12"}, {3, "/data/15032012.c", "15Mar12"},
        {4, "120315.c", "15Mar12"}, {5, "1120315.m", "15Mar12"}, {6, "20120315.ocv", "15Mar12"},
        {4, "991231.c", "31Dec99"}, {6, "201203.c", ""}, // too short for its style
        {3, "150312.c", ""},                             // too short for its style
        {1, "15031x.c", ""},                             // a part that does not read
        {1, "310212.c", ""},                             // no such day
        {0, "150312.c", ""},                             // no date in the name
        {7, "150312.c", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Date, DateOfFileName(c.Name, c.Style)) << c.Style << " " << c.Name;
}

TEST_F(DownloadedFilesTest, CloseFileTakesItsDateFromAHeaderLine) {
    const Lines lines = Parse("120316.c",
                              "15/03/2012\r\n"
                              "ABC,12:5\r\n"
                              "\r\n"
                              ",99\r\n"
                              "  XYZ , 98-16 ,extra\r\n"
                              "BAD,n/a\n"
                              "LAST,1,234",
                              FileOfClose);
    EXPECT_EQ("15Mar12", date_);
    EXPECT_EQ((Lines{"ABC\t12.5", "XYZ\t98.5", "BAD\t0", "LAST\t1"}), lines);
    EXPECT_EQ(FileDateText(home_.Sub("120316.c")), sources_.Source(1).Updated);
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(sources_.Source(1).Updated.empty());
}

TEST_F(DownloadedFilesTest, OnlyTheFirstLineBeforeAnyEntryCanBeAHeader) {
    const Lines lines = Parse("120316.c", "ABC,10\n15/03/2012\n", FileOfClose);
    // With no header taken, the date falls back to the file name: 120316 is year 12, month 03, day
    // 16.
    EXPECT_EQ("16Mar12", date_);
    // Not a header after an entry, the date line is a line without a close: a cut one.
    EXPECT_EQ((Lines{"ABC\t10"}), lines);
}

TEST_F(DownloadedFilesTest, OchlvFileTakesItsDateFromItsNameAlone) {
    TMasterFiles::PresetCorvantaOCHLV(sources_.Source(1));
    // The leading date line neither sets the date nor becomes an entry, as it has no close.
    const Lines lines = Parse("120316.ocv",
                              "15/03/2012\n"
                              "ABC,1,2.5,3,0.5,1000\n"
                              "ABC2,1\n",
                              FileOfOCHLV);
    EXPECT_EQ("16Mar12", date_);
    // ABC2 lacks the columns after its open: a cut line.
    EXPECT_EQ((Lines{"ABC\t1\t2.5\t3\t0.5\t1000"}), lines);
    // An OCHLV file leaves this empty, where the close file above filled it in.
    EXPECT_TRUE(sources_.Source(1).Updated.empty());
}

TEST_F(DownloadedFilesTest, NameFileQuotedOrNotGivesTheSameEntry) {
    // The last line shows that a key which looks like a date is still an ordinary entry in a name
    // file and leaves the date empty.
    const Lines lines = Parse("namelist.csv",
                              "\"ABC\",\"ABC HOLDINGS, INC\"\n"
                              "ABC,\"ABC HOLDINGS, INC\"\n"
                              "15/03/2012,DATE LIKE KEY\n",
                              FileOfNames);
    EXPECT_EQ("", date_);
    EXPECT_EQ(
        (Lines{"ABC\tAbc Holdings, Inc", "ABC\tAbc Holdings, Inc", "15/03/2012\tDate Like Key"}),
        lines);
}

// A service's file saved as UTF-8, with a byte-order mark, reads as the same codes and names;
// a name the download list cannot hold leaves its line out rather than go in as another.
TEST_F(DownloadedFilesTest, AUtf8FileReadsAsItsCodesAndNames) {
    // The literals are split because a hex escape runs on over every hex digit after it: without
    // the breaks, the A of ABC and the D of the second name would be swallowed by the escape
    // before them.
    const Lines lines = Parse("namelist.csv",
                              "\xEF\xBB\xBF"
                              "ABC,CAF\xC3\x89 HOLDINGS\r\n"
                              "DEF,\xC5\x81\xC3\x93"
                              "D\xC5\xB9 FUND\r\n"
                              "GHI,GHI PLC\r\n",
                              FileOfNames);
    // This has to stop the test, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    // The mark must not stick to the first code, or this line would not start with ABC.
    EXPECT_EQ(lines[0].substr(0, 4), "ABC\t");
    EXPECT_EQ(lines[1], "GHI\tGhi plc");
}

TEST_F(DownloadedFilesTest, TabDelimitedCloseAndVolume) {
    TMasterDetails& layout = sources_.Source(1).PriceFile;
    layout.Layout = LayoutTab;
    layout.VolumeFrom = 3;
    // Commas are dropped from the volume, giving 1500000. DEF reaches its third column, though it
    // is empty, and gets volume 0; GHI ends before that column and is left out.
    const Lines lines =
        Parse("120316.c", "ABC\t1.25\t1,500,000\nDEF\t3\t\nGHI\t3\n", FileOfCloseVolume);
    EXPECT_EQ((Lines{"ABC\t1.25\t1500000", "DEF\t3\t0"}), lines);
}

// A price line that ends before a column of the layout was cut while the file was written: it
// gives nothing, rather than a close cut to its first digits. A line that reaches its last
// column is whole as far as can be told, with or without a line end; a name file's lines are
// not judged.
TEST_F(DownloadedFilesTest, APriceLineEndingBeforeAColumnOfItsLayoutGivesNothing) {
    struct TCase {
        const char* What;
        int Layout;
        int Kind;
        std::string Bytes;
        Lines Parsed;
    };
    // Only the columns that the kind of file uses are judged: "AB,1" is whole as a close file
    // although a volume column is set. A trailing comma counts as reaching the next column, so the
    // line cut after the low is kept with volume 0. A cut inside the last column cannot be seen,
    // which is why "FU,39" gives 39.
    const TCase cases[] = {
        {"OCHLV, cut inside the close", LayoutComma, FileOfOCHLV, "FU,390.3,39", {}},
        {"OCHLV, cut inside the close, line end", LayoutComma, FileOfOCHLV, "FU,390.3,39\r\n", {}},
        {"OCHLV, cut after the low's comma",
         LayoutComma,
         FileOfOCHLV,
         "FU,390.3,391.01,392,389,",
         {"FU\t390.3\t391.01\t392\t389\t0"}},
        {"OCHLV, cut inside the volume",
         LayoutComma,
         FileOfOCHLV,
         "FU,390.3,391.01,392,389,12",
         {"FU\t390.3\t391.01\t392\t389\t12"}},
        {"OCHLV, quoted separator", LayoutComma, FileOfOCHLV, "\"F,U\",1,2,3", {}},
        {"close and volume, cut after the close",
         LayoutComma,
         FileOfCloseVolume,
         "AB,1,5\r\nFU,391.01",
         {"AB\t1\t5"}},
        {"close, cut inside the close",
         LayoutComma,
         FileOfClose,
         "AB,1\nFU,39",
         {"AB\t1", "FU\t39"}},
        {"close, cut inside the code", LayoutComma, FileOfClose, "AB,1\nF", {"AB\t1"}},
        {"close, tab delimited", LayoutTab, FileOfClose, "AB\t1\nF\n", {"AB\t1"}},
        {"fixed, ending before the close", LayoutFixed, FileOfClose, "AB   1\nFU  ", {"AB  \t1"}},
        {"fixed, ending inside the close",
         LayoutFixed,
         FileOfClose,
         "AB   1\nFU   3",
         {"AB  \t1", "FU  \t3"}},
        {"names", LayoutComma, FileOfNames, "AB\nFU,FU PLC", {"AB\t", "FU\tFu plc"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Both layouts get the same columns, so a case works whether its kind reads the price
        // layout or the name layout. Each is reset first, so that nothing from the preset or an
        // earlier case, such as a fixed end column, carries over.
        for (TMasterDetails* layout :
             {&sources_.Source(1).PriceFile, &sources_.Source(1).NameFile}) {
            *layout = {};
            layout->Layout = c.Layout;
            if (c.Layout == LayoutFixed) {
                layout->NameFrom = 1;
                layout->NameTo = 4;
                layout->PriceFrom = 6;
                layout->PriceTo = 12;
                // Goes on to the other layout, keeping the delimited column numbers below from
                // overwriting the fixed ones.
                continue;
            }
            // Code, close, volume; or code, open, close, high, low, volume.
            layout->NameFrom = 1;
            layout->PriceFrom = c.Kind == FileOfOCHLV ? 3 : 2;
            layout->VolumeFrom = c.Kind == FileOfOCHLV ? 6 : 3;
            layout->OpenFrom = 2;
            layout->HighFrom = 4;
            layout->LowFrom = 5;
        }
        EXPECT_EQ(c.Parsed, Parse("120316.c", c.Bytes, c.Kind));
    }
}

TEST_F(DownloadedFilesTest, FixedColumnsAreTakenAsTheyStand) {
    TMasterDetails& names = sources_.Source(1).NameFile;
    names.Layout = LayoutFixed;
    names.NameFrom = 1;
    names.NameTo = 4;
    // In a name file the price columns hold the name. Fixed names are not capitalised, and codes
    // keep their padding, so "ABC " stays four characters long.
    names.PriceFrom = 6;
    names.PriceTo = 30;
    TMasterDetails& prices = sources_.Source(1).PriceFile;
    prices.Layout = LayoutFixed;
    prices.NameFrom = 1;
    prices.NameTo = 4;
    // Column 5 belongs to neither field, so the X in LONGX7 is skipped and the close is 7. For "DE
    // 12:50" columns 6 to 12 hold "2:50", which gives 0: a colon is not taken as a decimal point
    // in this layout.
    prices.PriceFrom = 6;
    prices.PriceTo = 12;

    EXPECT_EQ((Lines{"ABC \tABC HOLDINGS PLC", " XY \tsmith's", "Z\t"}),
              Parse("names.csv", "ABC  ABC HOLDINGS PLC\r\n XY  smith's\nZ\n\n", FileOfNames));
    // The line "Q" ends before the close's column: a cut line gives nothing.
    EXPECT_EQ((Lines{"ABC \t12.5", "DE  \t0", "LONG\t7"}),
              Parse("120316.c", "ABC    12.5\nDE  12:50\nLONGX7       tail\nQ", FileOfClose));
}

TEST_F(DownloadedFilesTest, NothingToReadGivesAnEmptyList) {
    // Old values are put in first, so that the checks prove the parser clears both the list and
    // the date even when there is no file.
    sources_.ParsedLines = {"old"};
    date_ = "01Jan12";
    EXPECT_TRUE(ParseDownloadedFile(sources_, home_.Sub("missing.c"), FileOfClose, 1, date_));
    EXPECT_TRUE(sources_.ParsedLines.empty());
    EXPECT_EQ("", date_);
    EXPECT_TRUE(ParseDownloadedFile(sources_, "", FileOfClose, 1, date_));

    // This file is good, so the empty lists below can only come from the source number or the
    // kind.
    WriteFixture(home_.Sub("120316.c"), "ABC,1\n");
    for (int source : {0, 6, -1}) {
        EXPECT_TRUE(
            ParseDownloadedFile(sources_, home_.Sub("120316.c"), FileOfClose, source, date_));
        EXPECT_TRUE(sources_.ParsedLines.empty()) << source;
    }
    EXPECT_TRUE(ParseDownloadedFile(sources_, home_.Sub("120316.c"), 4, 1, date_));
    EXPECT_TRUE(sources_.ParsedLines.empty());

    // A FIFO under a price file's name is not waited on; a file beyond any price file is not
    // read.
    MakeFifoFixture(home_.Sub("120317.c"));
    // One byte over the limit is enough for the file to be refused as a whole, with no entry taken
    // from the good line it is given.
    GrowFixture(home_.Sub("120318.c"), "ABC,1\n", MaxImportFileBytes + 1);
    for (const char* name : {"120317.c", "120318.c"}) {
        EXPECT_TRUE(ParseDownloadedFile(sources_, home_.Sub(name), FileOfClose, 1, date_));
        EXPECT_TRUE(sources_.ParsedLines.empty()) << name;
    }
}

// The member function is another way into the same parsing: it fills its own object's list and
// hands back the date.
TEST_F(DownloadedFilesTest, ReadSourceFileParsesTheFile) {
    const std::string path = home_.Sub("120316.c");
    WriteFixture(path, "ABC,2\n");
    std::string date;
    EXPECT_TRUE(sources_.ReadSourceFile(path, FileOfClose, 1, date));
    EXPECT_EQ("16Mar12", date);
    EXPECT_EQ((Lines{"ABC\t2"}), sources_.ParsedLines);
}

TEST_F(DownloadedFilesTest, GarbageAndWildColumnsNeverReadPastALine) {
    // The fixed seed makes the generator give the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // The set holds a zero byte of its own, so its length must come from sizeof, less the closing
    // zero; strlen would stop early and lose the last two characters.
    static constexpr char Alphabet[] = "\"\",\t :/-0123456789aZ\r\0\xff";
    std::string bytes;
    for (int line = 0; line < 300; ++line) {
        // Lines are 0 to 39 bytes long, so columns 39, 40 and 41 below fall on and just past the
        // end of the longest.
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            bytes += Alphabet[random() % (sizeof Alphabet - 1)];
        bytes += '\n';
    }
    // The extreme values would overflow an int in careless column sums, such as one less than
    // INT_MIN or one more than INT_MAX.
    const int columns[] = {INT_MIN, -1, 0, 1, 2, 3, 39, 40, 41, INT_MAX};
    for (int layout = 0; layout <= 4; ++layout)
        for (int kind = FileOfNames; kind <= FileOfOCHLV; ++kind)
            for (int from : columns) {
                TMasterDetails& l = kind == FileOfNames ? sources_.Source(1).NameFile
                                                        : sources_.Source(1).PriceFile;
                l.Layout = layout;
                l.NameFrom = l.OpenFrom = l.PriceFrom = l.HighFrom = l.LowFrom = l.VolumeFrom =
                    from;
                l.NameTo = l.OpenTo = l.PriceTo = l.HighTo = l.LowTo = l.VolumeTo = INT_MAX;
                // The entries are not compared. The parser has to return true and get through each
                // layout, kind and column; a read out of bounds would show as a crash or in a
                // memory checker.
                Parse("120316.c", bytes, kind);
            }
}
