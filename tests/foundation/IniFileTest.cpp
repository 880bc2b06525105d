/*
 * Covers TIniFile from writing and saving to loading, reading and erasing. Sections and keys are
 * found without regard to case but keep their first spelling and their order, and Text gives the
 * whole content with CrLf line ends. Reading is forgiving: bad lines are skipped, and a missing or
 * unusable value gives the caller's default. A failed load empties the object, so old settings
 * can't be taken for those of the file.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "IniFile.h"
#include "TempHome.h"

using namespace std::string_literals;

TEST(IniFile, WritesSectionsAndKeysInOrderWithTheirSpellingAndCrLf) {
    TIniFile ini;
    ini.WriteString("Main Form", "Form max", "1");
    ini.WriteInteger("Main Form", "Form left", -40);
    ini.WriteBool("Operation Miscell", "AutoLoad", false);
    // The number of decimals comes before the value, so this writes 20 with up to three decimals
    // and gives 20.0.
    ini.WriteReal("Port Stop Loss", "Amount", 3, 20);
    // A later write finds the key without regard to case and keeps the first spelling.
    ini.WriteBool("MAIN FORM", "FORM MAX", false);
    // Two other sections were added in the meantime, yet the key joins the first one. An empty
    // value is still written, as "Form top=".
    ini.WriteString("main form", "Form top", "");

    const std::string text = "[Main Form]\r\nForm max=0\r\nForm left=-40\r\nForm top=\r\n"
                             "[Operation Miscell]\r\nAutoLoad=0\r\n"
                             "[Port Stop Loss]\r\nAmount=20.0\r\n";
    EXPECT_EQ(ini.Text(), text);

    TIniFile again;
    // Loading the text and writing it out again must change nothing, or settings would drift with
    // each save.
    again.LoadFromText(text);
    EXPECT_EQ(again.Text(), text);
    EXPECT_EQ(again.SectionNames(),
              (std::vector<std::string>{"Main Form", "Operation Miscell", "Port Stop Loss"}));
    EXPECT_EQ(again.KeyNames("main FORM"),
              (std::vector<std::string>{"Form max", "Form left", "Form top"}));
}

TEST(IniFile, SavesThroughTheFileAndReadsItBack) {
    TTempHome home;
    const std::string path = home.Sub("a.ini");
    TIniFile ini;
    ini.WriteString("S", "Name", "Tahoma");
    // The value is written with a point and without padding, so 29.7 is not stored as 29.700.
    ini.WriteReal("S", "Page height", 3, 29.7);
    ASSERT_TRUE(ini.SaveToFile(path));
    EXPECT_EQ(ReadFixture(path), "[S]\r\nName=Tahoma\r\nPage height=29.7\r\n");

    TIniFile back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.ReadString("s", "NAME", "x"), "Tahoma");
    EXPECT_DOUBLE_EQ(back.ReadReal("S", "Page height", 0), 29.7);

    EXPECT_FALSE(back.LoadFromFile(home.Sub("missing.ini")));
    EXPECT_FALSE(back.SectionExists("S")); // a failed load leaves the object empty
    // A FIFO would hold the start up for ever; a file beyond any settings file is not read.
    MakeFifoFixture(home.Sub("fifo.ini"));
    // One byte more than the limit, with a valid beginning, so only its size can be the reason to
    // refuse it.
    GrowFixture(home.Sub("large.ini"), "[S]\r\nName=Tahoma\r\n", MaxSettingsFileBytes + 1);
    for (const char* name : {"fifo.ini", "large.ini"}) {
        // The good file is loaded again before each bad one; otherwise section S would be gone
        // already and its absence would prove nothing.
        ASSERT_TRUE(back.LoadFromFile(path));
        EXPECT_FALSE(back.LoadFromFile(home.Sub(name))) << name;
        EXPECT_FALSE(back.SectionExists("S")) << name;
    }
    // Saving doesn't create missing folders, it reports the failure.
    EXPECT_FALSE(ini.SaveToFile(home.Sub("no/such/folder/a.ini")));
}

TEST(IniFile, ReadsLikeTheWindowsProfileFiles) {
    TIniFile ini;
    // The s at the end of the literal makes a std::string of full length. As a C string it would
    // end at the NUL, and the lines after it would never be put to the test.
    ini.LoadFromText("orphan=1\n" // before any section: ignored
                     "  [ Report Fonts ]  trailing\n"
                     "  Name  =  Arial Narrow  \r\n"
                     "junk line without equals\r\n"
                     "; comment=1\n"
                     "=no key\n"
                     "Size=10\n"
                     "size=12\n" // a repeated key: the first one counts
                     "Empty=\n"
                     "[Report Fonts]\n" // a repeated section: the first one counts
                     "Zoom=50\n"
                     "[Other]\n"
                     "Cut=ab\0cd\nLost=1\n"s); // a NUL byte ends the text
    EXPECT_FALSE(ini.ValueExists("", "orphan"));
    // Blanks around the section name, the key and the value are dropped, as is the text after the
    // bracket, while the blank inside "Arial Narrow" stays.
    EXPECT_EQ(ini.ReadString("REPORT FONTS", "name", "?"), "Arial Narrow");
    EXPECT_EQ(ini.ReadInteger("Report Fonts", "Size", 0), 10);
    // A key that is present but empty gives the empty text. The default is only for keys that are
    // absent.
    EXPECT_EQ(ini.ReadString("Report Fonts", "Empty", "preset"), "");
    // Zoom stands in the second [Report Fonts], which isn't looked at, so the default of 100 comes
    // back and not 50.
    EXPECT_EQ(ini.ReadInteger("Report Fonts", "Zoom", 100), 100);
    EXPECT_FALSE(ini.ValueExists("Report Fonts", "junk line without equals"));
    EXPECT_FALSE(ini.ValueExists("Report Fonts", "; comment"));
    EXPECT_EQ(ini.ReadString("Other", "Cut", "?"), "ab");
    EXPECT_FALSE(ini.ValueExists("Other", "Lost"));
    EXPECT_EQ(ini.ReadString("Missing", "Name", "preset"), "preset");
}

TEST(IniFile, ReadsNumbersAndFlagsOrGivesTheDefault) {
    struct Case {
        const char* text;
        int integer; // read with default -9
        bool flag;   // read with default true
        double real; // read with default -9.5
    };
    // The whole text has to be a number, so 12x gives the default and not 12. 20.0 is a real but
    // no integer, and 99999999999 is too large for an int but fits a double.
    const Case cases[] = {
        {"12", 12, true, 12},
        {"0", 0, false, 0},
        {"-3", -3, true, -3},
        {"+5", 5, true, 5},
        {"2", 2, true, 2},
        {"20.0", -9, true, 20},
        {"0.5", -9, true, 0.5},
        {"1e2", -9, true, 100},
        {"2,5", -9, true, -9.5},
        {"12x", -9, true, -9.5},
        {"true", -9, true, -9.5},
        {"", -9, true, -9.5},
        {"99999999999", -9, true, 99999999999.0},
        {"nan", -9, true, -9.5},
        {"+-1", -9, true, -9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TIniFile ini;
        ini.LoadFromText(std::string("[S]\r\nK=") + c.text + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", -9), c.integer);
        // Of these texts only 0 gives false. With a default of true, other integers and unreadable
        // texts both come out as true.
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.flag);
        EXPECT_DOUBLE_EQ(ini.ReadReal("S", "K", -9.5), c.real);
    }
    TIniFile ini;
    ini.LoadFromText("[S]\r\nK=0\r\n");
    EXPECT_FALSE(ini.ReadBool("S", "K", true));
    EXPECT_FALSE(ini.ReadBool("S", "Absent", false));
}

TEST(IniFile, RealTextDropsTrailingZerosButKeepsOneDecimal) {
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    // 0.0625 lies exactly halfway and is rounded away from zero to 0.063, where printf would
    // normally give 0.062. -0.0001 rounds to nothing and loses its minus sign. With 0 decimals
    // there is no point either.
    const Case cases[] = {
        {3, 0.5, "0.5"},      {3, 20, "20.0"},        {3, 0, "0.0"},
        {3, 29.7, "29.7"},    {3, 0.1234, "0.123"},   {3, 2.0006, "2.001"},
        {3, -1.5, "-1.5"},    {3, -0.0001, "0.0"},    {1, 3, "3.0"},
        {0, 20, "20"},        {0, 20.6, "21"},        {2, 1234567.891, "1234567.89"},
        {3, 0.0625, "0.063"}, {3, -0.0625, "-0.063"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniRealText(c.decimals, c.value), c.text) << c.value;
}

TEST(IniFile, ErasesSectionsAndKeysWithoutRegardToCase) {
    TIniFile ini;
    ini.LoadFromText("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Deleting x leaves y and the section in place, while erasing B takes its heading and its
    // keys.
    ini.DeleteKey("a", "X");
    ini.EraseSection("b");
    EXPECT_EQ(ini.Text(), "[A]\r\ny=2\r\n");
}
