/*
 * Checks how the presentation settings travel between the global records (ReportFonts,
 * ChartDefaults, ScreenSave and others) and the sections of an ini file. WritePresSetup turns the
 * records into sections, and ReadPresSetup fills them again, with presets for what the file lacks.
 * LoadPresets reads an empty ini to bring the records to a known state, IniOf parses hand-written
 * text, and SectionText flattens a section so that one comparison covers keys, values and order.
 * The records are globals shared by the tests, so a test sets the ones it relies on before it
 * reads or writes.
 */
#include "PresentationSettings.h"

#include <gtest/gtest.h>

#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "TempHome.h"

namespace {

// The section's lines "key=value" in file order.
std::string SectionText(const TIniFile& ini, const std::string& section) {
    std::string text;
    // KeyNames gives the order, so a key that moves fails a comparison just as a changed value
    // does. An empty value still gives a line, such as "Comp name=".
    for (const std::string& key : ini.KeyNames(section))
        text += key + "=" + ini.ReadString(section, key, "?") + "\n";
    return text;
}

// Compares field by field so that a failure names the field; EXPECT_EQ goes on after a mismatch,
// so one run shows every difference.
void ExpectFont(const TFontSpec& expected, const TFontSpec& actual) {
    EXPECT_EQ(expected.Name, actual.Name);
    EXPECT_EQ(expected.Color, actual.Color);
    EXPECT_EQ(expected.Size, actual.Size);
    EXPECT_EQ(expected.Bold, actual.Bold);
    EXPECT_EQ(expected.Italic, actual.Italic);
    EXPECT_EQ(expected.Underline, actual.Underline);
}

// Loads the presets by reading a file without any key.
void LoadPresets() {
    // Besides filling the records, this raises CompaniesCloseOnly when no companies file is open.
    ReadPresSetup(TIniFile());
}

TIniFile IniOf(const std::string& text) {
    TIniFile ini;
    ini.LoadFromText(text);
    return ini;
}

} // namespace

TEST(PresentationSettings, PresetsAreWrittenWithTheirExactKeysInFileOrder) {
    LoadPresets();
    TIniFile ini;
    WritePresSetup(ini);

    // Comparing the whole list catches a section that is missing, extra or out of place. Chart
    // Defaults is long and has its text checked in a test of its own.
    const std::vector<std::string> sections = {"Report Fonts",   "Report Margins",
                                               "Chart Defaults", "Chart Design",
                                               "Screen Save",    "Presentation Miscell"};
    EXPECT_EQ(sections, ini.SectionNames());

    // Colours are stored as decimal numbers with blue in the highest byte: 16711680 is 255 *
    // 65536, pure blue.
    EXPECT_EQ("Name=Tahoma\nColor=0\nSize=10\nUnderline=1\nTitle size=18\n"
              "Title color=16711680\nHeading color=16711680\nZoom=100\n",
              SectionText(ini, "Report Fonts"));
    EXPECT_EQ("Page size=1\nPage width=21.0\nPage height=29.7\nLeft margin=2.0\n"
              "Right margin=0.7\nTop margin=2.0\nBottom margin=0.8\nUnderline=1\n"
              "Value digits=6\nName chars=16\nShow commas=1\nDate header=1\nFile header=1\n",
              SectionText(ini, "Report Margins"));
    EXPECT_EQ("Method=0\nPeriod=4\nLog scale=1\nPrice basis=0\nComparator name=\n"
              "Comparator code=\nDates locked=1\nSecond date=0\nFull header=0\n"
              "Detailed header=1\nLine width=1\n",
              SectionText(ini, "Chart Design"));
    // The five screens are written even when they are empty. Their keys count from 1 while the
    // arrays count from 0, so ScreenFile[0] goes under "Screen file 1".
    EXPECT_EQ("Screen file 1=\nScreen desc 1=\nButton text 1=\n"
              "Screen file 2=\nScreen desc 2=\nButton text 2=\n"
              "Screen file 3=\nScreen desc 3=\nButton text 3=\n"
              "Screen file 4=\nScreen desc 4=\nButton text 4=\n"
              "Screen file 5=\nScreen desc 5=\nButton text 5=\n",
              SectionText(ini, "Screen Save"));
    // The last six keys come from PresentationFont, not from MiscPres, although both share this
    // section.
    EXPECT_EQ("Hint=1\nTotal=1\nStop=1\nShow Spouse=1\nShow FID=0\nScroll=1\n"
              "All Securities=0\nSlices=50\nReturn Min Days=30\nTool Bar=0\nFile Bar=0\n"
              "System colors=0\nLarge WatchDog=0\nFont name=Tahoma\nFont color=16711680\n"
              "Font size=16\nFont bold=0\nFont italic=0\nFont underline=0\n",
              SectionText(ini, "Presentation Miscell"));
}

TEST(PresentationSettings, ChartDefaultsAreWrittenWithTheirExactKeysInFileOrder) {
    LoadPresets();
    TIniFile ini;
    WritePresSetup(ini);

    std::string averages;
    // Each array holds one property for averages 1 to 5. The second entries give "Ave of 2=13",
    // "Ave color 2=9", "Ave show bands 2=0" and "Ave band color 2=10"; the other keys have the
    // same value for all five.
    const char* const of[] = {"5", "13", "20", "50", "20"};
    const char* const color[] = {"2", "9", "14", "13", "10"};
    const char* const bands[] = {"0", "0", "0", "0", "1"};
    const char* const bandColor[] = {"9", "10", "13", "12", "9"};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        averages += "Ave of " + n + "=" + of[i] + "\nAve pos " + n + "=1\nAve type " + n +
                    "=0\nAve color " + n + "=" + color[i] + "\nAve style " + n +
                    "=0\nAve show bands " + n + "=" + bands[i] + "\nAve band type " + n +
                    "=0\nAve with " + n + "=1\nAve band SD " + n + "=2.0\nAve band PC " + n +
                    "=3.0\nAve band color " + n + "=" + bandColor[i] + "\nAve band style " + n +
                    "=0\n";
    }
    // The block of 60 average lines (5 averages of 12 keys) stands between the candle colours and
    // the "High from" key, and the two print choices, Landscape and Color, close the section.
    const std::string expected =
        "Back color=11\nBack strength=10\nLogo color=11\nLogo strength=25\nLogo always=1\n"
        "Scale color=0\nScale pos=0\nDate style=1\nDate always=0\n"
        "Grid color=8\nGrid style=0\nGrid always=1\n"
        "Text color=0\nText style=0\nText same color=1\n"
        "Hi trig text=B\nLo trig text=S\nHi trig color=2\nLo trig color=9\n"
        "Hi trig style=0\nLo trig style=0\nUse ind hi color=1\nUse ind lo color=1\n"
        "Buy line text=B\nSell line text=S\nBuy line color=2\nSell line color=9\n"
        "Buy line style=0\nSell line style=0\n"
        "Price color=12\nPrice style=0\n"
        "OCHL type=0\nOCHL up color=2\nOCHL dn color=9\n"
        "Candle Line up color=0\nCandle Line dn color=0\n"
        "Candle Fill up color=11\nCandle Fill dn color=9\n" +
        averages +
        "High from=13\nHigh color=2\nHigh style=0\nLow from=9\nLow color=13\nLow style=0\n"
        "Stop=20\nStop color=9\nStop style=0\n"
        "Comp name=\nComp code=\nComp color=2\nComp style=0\n"
        "ROC period=14\nROC color=12\nROC style=0\nROC show hi trig=1\nROC show lo trig=1\n"
        "ROC hi trig=80\nROC lo trig=20\nROC hi trig color=2\nROC hi trig style=0\n"
        "ROC lo trig color=9\nROC lo trig style=0\n"
        "Mom period=52\nMom average=4\nMom position=1\nMom color=12\nMom style=0\n"
        "Mom show hi trig=1\nMom show lo trig=1\nMom hi trig=60\nMom lo trig=-60\n"
        "Mom hi trig color=2\nMom hi trig style=0\nMom lo trig color=9\nMom lo trig style=0\n"
        "MACD average 1=26\nMACD average 2=12\nMACD position=1\nMACD type=1\n"
        "MACD color=12\nMACD style=0\nMACD show trig=1\nMACD trig ave=9\n"
        "MACD trig color=9\nMACD trig style=0\n"
        "Money Flow period=14\nMoney Flow color=12\nMoney Flow style=0\n"
        "Money show hi trig=1\nMoney show lo trig=1\nMoney Flow high trig=80\n"
        "Money Flow low trig=20\nMoney hi trig color=2\nMoney hi trig style=0\n"
        "Money lo trig color=9\nMoney lo trig style=0\n"
        "Force period=13\nForce color=12\nForce style=0\n"
        "Volume up color=2\nVolume down color=9\n"
        "PAF step=1\nPAF boxes=3\nPAF step PC=1\nPAF style=0\nPAF up color=2\n"
        "PAF down color=9\n"
        "Kagi step=1\nKagi step PC=1\nKagi thick=1\nKagi up color=2\nKagi down color=9\n"
        "Line color=12\nTrend color=9\nLandscape=1\nColor=1\n";
    EXPECT_EQ(expected, SectionText(ini, "Chart Defaults"));
}

// Fills the records with values that differ from the presets, writes them, resets the records and
// reads the text back.
TEST(PresentationSettings, WrittenFileReadsBackAsTheSameRecords) {
    ReportFont = {"Verdana", 255, 12, true, false, false};
    ReportFonts = {false, 24, 128, 32768, 125};
    // The presets need one decimal only, so 27.94 and 0.125 check that further decimals survive
    // the file too.
    ReportMargins = {9, 27.94, 43.18, 1.25, 1.5, 0.125, 3.0, false, 9, 24, false, false, true};
    // A default-constructed record already holds the presets, so just the fields changed below
    // differ from what LoadPresets gives.
    ChartDefaults = TOptChartDefaults{};
    ChartDefaults.BackStrength = 55;
    ChartDefaults.HiTrigText = "Up";
    ChartDefaults.AveOf = {3, 7, 30, 100, 40};
    ChartDefaults.AveShowBands = {true, false, true, false, false};
    ChartDefaults.AveBandSD = {1.5, 2.25, 2.0, 2.0, 2.875};
    ChartDefaults.MomShowHiTrig = false;
    ChartDefaults.MomLoTrig = -45;
    ChartDefaults.CompName = "Fenmoor Estates";
    ChartDefaults.Landscape = 0;
    ChartDefaults.Color = 0;
    // Method and line width are both 2 because reading turns other non-preset values into 2: a 3
    // as line width would not come back as 3.
    ChartDesign = {2, 6, false, 1, "Index Tracker", "IDX", false, true, true, false, 2};
    ScreenSave = TOptScreenSave{};
    // Index 4 is the last screen, so a loop that stopped one short would lose it.
    ScreenSave.ScreenFile[4] = "weekly";
    ScreenSave.Description[4] = "Weekly view";
    ScreenSave.ButtonText[4] = "Wk";
    MiscPres = {false, false, false, false, true, false, true, 20, 90, 1, 3, true, true};
    PresentationFont = {"Arial", 8421504, 12, true, true, true};

    TIniFile ini;
    WritePresSetup(ini);
    // The copies must be taken before LoadPresets overwrites the globals.
    const TFontSpec reportFont = ReportFont;
    const TOptReportFonts reportFonts = ReportFonts;
    const TOptReportMargins margins = ReportMargins;
    const TOptChartDefaults defaults = ChartDefaults;
    const TOptChartDesign design = ChartDesign;
    const TOptScreenSave screens = ScreenSave;
    const TOptMiscPres misc = MiscPres;
    const TFontSpec titleFont = PresentationFont;

    // Without this reset the records would still hold the expected values, and a read that did
    // nothing would pass.
    LoadPresets();
    ReadPresSetup(IniOf(ini.Text()));

    ExpectFont(reportFont, ReportFont);
    EXPECT_EQ(reportFonts, ReportFonts);
    EXPECT_EQ(margins, ReportMargins);
    EXPECT_EQ(defaults, ChartDefaults);
    EXPECT_EQ(design, ChartDesign);
    EXPECT_EQ(screens, ScreenSave);
    EXPECT_EQ(misc, MiscPres);
    ExpectFont(titleFont, PresentationFont);
}

TEST(PresentationSettings, MissingChartDefaultsSectionGivesExactlyThePresets) {
    ChartDefaults.BackColor = 3;
    ChartDefaults.AveOf = {1, 2, 3, 4, 5};
    ChartDefaults.Landscape = 0;
    ChartDefaults.Color = 0;

    // The file is not empty: another section is present, so the presets must come from the missing
    // section alone.
    ReadPresSetup(IniOf("[Chart Design]\r\nPeriod=2\r\n"));

    // Equality with a default-constructed record would still hold if a default changed, so the
    // literal values below pin some of the presets themselves.
    EXPECT_EQ(TOptChartDefaults{}, ChartDefaults);
    EXPECT_EQ(11, ChartDefaults.BackColor);
    EXPECT_EQ(10, ChartDefaults.BackStrength);
    EXPECT_EQ(12, ChartDefaults.PriceColor);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((TPerAverage<int>{5, 13, 20, 50, 20}), ChartDefaults.AveOf);
    EXPECT_EQ(1, ChartDefaults.Landscape);
    EXPECT_EQ(1, ChartDefaults.Color);
}

// PresetChartDefaults resets settings such as KagiThick and HiTrigText but keeps Landscape and
// Color. Reading a file without the section differs: there both return to 1.
TEST(PresentationSettings, PresetChartDefaultsLeavesThePrintChoices) {
    TOptChartDefaults d;
    d.Landscape = 0;
    d.Color = 0;
    d.KagiThick = false;
    d.HiTrigText = "X";
    PresetChartDefaults(d);
    EXPECT_EQ(0, d.Landscape);
    EXPECT_EQ(0, d.Color);
    EXPECT_TRUE(d.KagiThick);
    EXPECT_EQ("B", d.HiTrigText);
}

TEST(PresentationSettings, ChartDesignReadingRules) {
    struct Case {
        const char* stored; // lines of the "Chart Design" section
        int method, writtenMethod, basis, lineWidth;
    };
    // Method 0 stays 0, while 1 and -4 both become 2, which is written back as 1. Line width 1
    // stays 1, while 0 and 3 become 2. A missing price basis gives the preset 0, unlike an unknown
    // one.
    const Case cases[] = {
        {"", 0, 0, 0, 1},
        {"Method=0\r\nPrice basis=2\r\nLine width=1\r\n", 0, 0, 2, 1},
        {"Method=1\r\nPrice basis=1\r\nLine width=3\r\n", 2, 1, 1, 2},
        {"Method=-4\r\nLine width=0\r\n", 2, 1, 0, 2},
        // An unknown price basis keeps the one in use (1 below).
        {"Price basis=3\r\n", 0, 0, 1, 1},
        {"Price basis=-1\r\n", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The value in use must differ from the preset 0, or a kept basis could not be told from a
        // reset one.
        ChartDesign.PriceBasis = 1;
        ReadPresSetup(IniOf(std::string("[Chart Design]\r\n") + c.stored));
        EXPECT_EQ(c.method, ChartDesign.Method);
        EXPECT_EQ(c.basis, ChartDesign.PriceBasis);
        EXPECT_EQ(c.lineWidth, ChartDesign.LineWidth);

        TIniFile written;
        WritePresSetup(written);
        // No case expects -99, so a Method key that was not written fails here instead of passing
        // as 0.
        EXPECT_EQ(c.writtenMethod, written.ReadInteger("Chart Design", "Method", -99));
    }
}

TEST(PresentationSettings, TitleFontStyleComesOnlyFromItsThreeKeys) {
    // All three styles start as true. The file names italic alone, so bold and underline must fall
    // to false, and the missing name and colour take their presets.
    PresentationFont = {"Arial", 0, 9, true, true, true};
    ReadPresSetup(IniOf("[Presentation Miscell]\r\nFont italic=1\r\nFont size=20\r\n"));
    ExpectFont({"Tahoma", 16711680, 20, false, true, false}, PresentationFont);
}

TEST(PresentationSettings, ReadingSwitchesCompaniesToCloseOnly) {
    CompaniesCloseOnly = false;
    // Raising the flag depends on FileOpen[KindCompanies] being false at this point.
    LoadPresets();
    EXPECT_TRUE(CompaniesCloseOnly);
}

// The close-only view is the one for no companies file at all: an open file keeps the flag its
// header gave it when the settings are read again, so its prices show and save as they were.
TEST(PresentationSettings, ReadingTheSettingsLeavesAnOpenCompaniesFilesCloseOnlyFlag) {
    const bool wasOpen = FileOpen[KindCompanies];
    for (const bool open : {false, true}) {
        FileOpen[KindCompanies] = open;
        // Cleared in each pass, so that true afterwards can only come from the read: it is raised
        // with no file open and stays false with one open.
        CompaniesCloseOnly = false;
        LoadPresets();
        EXPECT_EQ(CompaniesCloseOnly, !open) << open;
    }
    FileOpen[KindCompanies] = wasOpen;
}

// Screen files are named in the file system's bytes (UTF-8); an older version wrote their names
// as Windows-1252 text: read in their UTF-8 form, unless the file stands under those bytes.
TEST(PresentationSettings, OlderWindows1252ScreenFileNamesAreReadAsTheFileSystemsNames) {
    TTempHome home;
    const std::string saved = DataPaths[KindScreen];
    DataPaths[KindScreen] = home.Sub("Screens");
    // The file must exist before the settings are read, because its presence decides that the
    // second name keeps its single byte E9.
    WriteFixture(DataPaths[KindScreen] + "/caf\xe9." + KindsTable.Extension[KindScreen], "");
    ReadPresSetup(IniOf("[Screen Save]\r\nScreen file 1=\xe9t\xe9\r\nScreen file 2=caf\xe9\r\n"
                        "Screen file 3=\xd0\x96\r\n"));
    // No file has the first name, so each byte E9 becomes the UTF-8 pair C3 A9. The third name, D0
    // 96, is already valid UTF-8 and stays as it is.
    EXPECT_EQ(ScreenSave.ScreenFile[0], "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(ScreenSave.ScreenFile[1], "caf\xe9");
    EXPECT_EQ(ScreenSave.ScreenFile[2], "\xd0\x96");
    ScreenSave = TOptScreenSave();
    DataPaths[KindScreen] = saved;
}
