/*
 * Keeps the report and chart settings in global records and moves them to and from six sections of
 * a settings file. Each section has a ForEach template pairing key names with fields, so a single
 * list serves both TSectionReader and TSectionWriter and the two directions cannot drift apart.
 * ReadPresSetup fills a local record with presets, lets the reader lay the stored keys over them
 * and then assigns the record to its global. WritePresSetup hands the globals to the writer. The
 * chart design goes through two extra ints, as its method is stored in another form than it is
 * held.
 */
#include "PresentationSettings.h"

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "SettingsSection.h"

TFontSpec ReportFont{"Tahoma", 0, 10};
TOptReportFonts ReportFonts;
TOptReportMargins ReportMargins;
TOptChartDefaults ChartDefaults;
TOptChartDesign ChartDesign;
TOptScreenSave ScreenSave;
TOptMiscPres MiscPres;
// The false here lasts at most until the first ReadPresSetup that finds no companies file open,
// which sets it to true.
bool CompaniesCloseOnly = false;

namespace {

// Section names belong to the file format, as do the key texts below. After a rename, the values
// in existing files are no longer found and the presets apply instead.
const char* const SecReportFonts = "Report Fonts";
const char* const SecReportMargins = "Report Margins";
const char* const SecChartDefaults = "Chart Defaults";
const char* const SecChartDesign = "Chart Design";
const char* const SecScreenSave = "Screen Save";
const char* const SecMiscPres = "Presentation Miscell";

// Every stored key of "Chart Defaults" with its field, in file order. `f` is called as
// f(key, field) and serves reading and writing alike.
template <class F> void ForEachChartKey(TOptChartDefaults& d, F&& f) {
    // A new stored field needs a line here and a preset in its struct; a field left out, such as
    // RSI, is neither read nor written. Because f is a forwarding reference, callers can pass a
    // temporary reader or writer, which then serves the whole list.
    f("Back color", d.BackColor);
    f("Back strength", d.BackStrength);
    f("Logo color", d.LogoColor);
    f("Logo strength", d.LogoStrength);
    f("Logo always", d.LogoAlways);
    f("Scale color", d.ScaleColor);
    f("Scale pos", d.ScalePos);
    f("Date style", d.DateStyle);
    f("Date always", d.DateAlways);
    f("Grid color", d.GridColor);
    f("Grid style", d.GridStyle);
    f("Grid always", d.GridAlways);
    f("Text color", d.TextColor);
    f("Text style", d.TextStyle);
    f("Text same color", d.TextSameColor);

    f("Hi trig text", d.HiTrigText);
    f("Lo trig text", d.LoTrigText);
    f("Hi trig color", d.HiTrigColor);
    f("Lo trig color", d.LoTrigColor);
    f("Hi trig style", d.HiTrigStyle);
    f("Lo trig style", d.LoTrigStyle);
    f("Use ind hi color", d.UseIndHiColor);
    f("Use ind lo color", d.UseIndLoColor);

    f("Buy line text", d.BuyLineText);
    f("Sell line text", d.SellLineText);
    f("Buy line color", d.BuyLineColor);
    f("Sell line color", d.SellLineColor);
    f("Buy line style", d.BuyLineStyle);
    f("Sell line style", d.SellLineStyle);

    f("Price color", d.PriceColor);
    f("Price style", d.PriceStyle);
    f("OCHL type", d.OCHLType);
    f("OCHL up color", d.OCHLUpColor);
    f("OCHL dn color", d.OCHLDnColor);
    f("Candle Line up color", d.CandleLineUpColor);
    f("Candle Line dn color", d.CandleLineDnColor);
    f("Candle Fill up color", d.CandleFillUpColor);
    f("Candle Fill dn color", d.CandleFillDnColor);

    // Keys count from 1 and the arrays from 0: n = 3 pairs "Ave of " and the number 3 with
    // AveOf[2], whose preset is 20. The twelve keys of one average stand together before the next
    // average begins.
    for (int n = 1; n <= AverageCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        f(NumberedKey("Ave of ", n), d.AveOf[i]);
        f(NumberedKey("Ave pos ", n), d.AvePos[i]);
        f(NumberedKey("Ave type ", n), d.AveType[i]);
        f(NumberedKey("Ave color ", n), d.AveColor[i]);
        f(NumberedKey("Ave style ", n), d.AveStyle[i]);
        f(NumberedKey("Ave show bands ", n), d.AveShowBands[i]);
        f(NumberedKey("Ave band type ", n), d.AveBandType[i]);
        f(NumberedKey("Ave with ", n), d.AveWith[i]);
        f(NumberedKey("Ave band SD ", n), d.AveBandSD[i]);
        f(NumberedKey("Ave band PC ", n), d.AveBandPC[i]);
        f(NumberedKey("Ave band color ", n), d.AveBandColor[i]);
        f(NumberedKey("Ave band style ", n), d.AveBandStyle[i]);
    }

    f("High from", d.HighFrom);
    f("High color", d.HighColor);
    f("High style", d.HighStyle);
    f("Low from", d.LowFrom);
    f("Low color", d.LowColor);
    f("Low style", d.LowStyle);
    // The miscellaneous section has a "Stop" key too, there for a bool. The section name given to
    // the reader or writer keeps them apart.
    f("Stop", d.Stop);
    f("Stop color", d.StopColor);
    f("Stop style", d.StopStyle);
    f("Comp name", d.CompName);
    f("Comp code", d.CompCode);
    f("Comp color", d.CompColor);
    f("Comp style", d.CompStyle);

    f("ROC period", d.ROCPeriod);
    f("ROC color", d.ROCColor);
    f("ROC style", d.ROCStyle);
    f("ROC show hi trig", d.ROCShowHiTrig);
    f("ROC show lo trig", d.ROCShowLoTrig);
    f("ROC hi trig", d.ROCHiTrig);
    f("ROC lo trig", d.ROCLoTrig);
    f("ROC hi trig color", d.ROCHiTrigColor);
    f("ROC hi trig style", d.ROCHiTrigStyle);
    f("ROC lo trig color", d.ROCLoTrigColor);
    f("ROC lo trig style", d.ROCLoTrigStyle);

    f("Mom period", d.MomPeriod);
    f("Mom average", d.MomAverage);
    f("Mom position", d.MomPosition);
    f("Mom color", d.MomColor);
    f("Mom style", d.MomStyle);
    f("Mom show hi trig", d.MomShowHiTrig);
    f("Mom show lo trig", d.MomShowLoTrig);
    f("Mom hi trig", d.MomHiTrig);
    f("Mom lo trig", d.MomLoTrig);
    f("Mom hi trig color", d.MomHiTrigColor);
    f("Mom hi trig style", d.MomHiTrigStyle);
    f("Mom lo trig color", d.MomLoTrigColor);
    f("Mom lo trig style", d.MomLoTrigStyle);

    f("MACD average 1", d.MACDAverage1);
    f("MACD average 2", d.MACDAverage2);
    f("MACD position", d.MACDPosition);
    f("MACD type", d.MACDType);
    f("MACD color", d.MACDColor);
    f("MACD style", d.MACDStyle);
    f("MACD show trig", d.MACDShowTrig);
    f("MACD trig ave", d.MACDTrigAve);
    f("MACD trig color", d.MACDTrigColor);
    f("MACD trig style", d.MACDTrigStyle);

    f("Money Flow period", d.MoneyFlowPeriod);
    f("Money Flow color", d.MoneyFlowColor);
    f("Money Flow style", d.MoneyFlowStyle);
    f("Money show hi trig", d.MoneyShowHiTrig);
    f("Money show lo trig", d.MoneyShowLoTrig);
    f("Money Flow high trig", d.MoneyFlowHighTrig);
    f("Money Flow low trig", d.MoneyFlowLowTrig);
    f("Money hi trig color", d.MoneyHiTrigColor);
    f("Money hi trig style", d.MoneyHiTrigStyle);
    f("Money lo trig color", d.MoneyLoTrigColor);
    f("Money lo trig style", d.MoneyLoTrigStyle);

    f("Force period", d.ForcePeriod);
    f("Force color", d.ForceColor);
    f("Force style", d.ForceStyle);
    f("Volume up color", d.VolumeUpColor);
    f("Volume down color", d.VolumeDownColor);

    f("PAF step", d.PAFStep);
    f("PAF boxes", d.PAFBoxes);
    f("PAF step PC", d.PAFStepPC);
    f("PAF style", d.PAFStyle);
    f("PAF up color", d.PAFUpColor);
    f("PAF down color", d.PAFDownColor);
    f("Kagi step", d.KagiStep);
    f("Kagi step PC", d.KagiStepPC);
    f("Kagi thick", d.KagiThick);
    f("Kagi up color", d.KagiUpColor);
    f("Kagi down color", d.KagiDownColor);

    f("Line color", d.LineColor);
    f("Trend color", d.TrendColor);
    // Printing choices rather than chart items: they are stored with the rest, yet
    // PresetChartDefaults leaves them alone.
    f("Landscape", d.Landscape);
    f("Color", d.Color);
}

// ---- Report Fonts, Report Margins ----

template <class F> void ForEachReportFontKey(TFontSpec& font, TOptReportFonts& r, F&& f) {
    // The first three keys go to the font and the others to the title record. "Underline" is the
    // underline of the title, not font.Underline; "Report Margins" has an "Underline" of its own.
    f("Name", font.Name);
    f("Color", font.Color);
    f("Size", font.Size);
    f("Underline", r.TitleUnderline);
    f("Title size", r.TitleSize);
    f("Title color", r.TitleColor);
    f("Heading color", r.HeadingColor);
    f("Zoom", r.Zoom);
}

template <class F> void ForEachMarginKey(TOptReportMargins& m, F&& f) {
    f("Page size", m.PageSize);
    f("Page width", m.PageWidth);
    f("Page height", m.PageHeight);
    f("Left margin", m.LeftMargin);
    f("Right margin", m.RightMargin);
    f("Top margin", m.TopMargin);
    f("Bottom margin", m.BottomMargin);
    f("Underline", m.Underline);
    f("Value digits", m.ValueDigits);
    f("Name chars", m.NameChars);
    f("Show commas", m.ShowCommas);
    f("Date header", m.DateHeader);
    f("File header", m.FileHeader);
}

// ---- Chart Design ----

// "Method" and "Price basis" go through their stored forms `method` and `basis`.
template <class F> void ForEachDesignKey(TOptChartDesign& d, int& method, int& basis, F&& f) {
    // Ints take the place of the two std::uint8_t fields so that a value can be translated or
    // range-checked on its way. WriteChartDesign fills them before the visit, and ReadChartDesign
    // copies them back after it.
    f("Method", method);
    f("Period", d.Period);
    f("Log scale", d.LogScale);
    f("Price basis", basis);
    f("Comparator name", d.ComparatorName);
    f("Comparator code", d.ComparatorCode);
    f("Dates locked", d.DatesLocked);
    f("Second date", d.SecondDate);
    f("Full header", d.FullHeader);
    f("Detailed header", d.DetailedHeader);
    f("Line width", d.LineWidth);
}

// The method is 0 or 1 in the file but 0 or 2 in memory: a stored 1 is read as 2, and
// WriteChartDesign turns that 2 into 1 again.
void ReadChartDesign(const TIniFile& ini) {
    TOptChartDesign design;
    DefaultChartDesign(design);
    // Both start at 0, the preset of either field, so an absent key means all dates and price
    // basis 0, not the basis in use.
    int method = 0;
    int basis = 0;
    ForEachDesignKey(design, method, basis, TSectionReader(ini, SecChartDesign));
    // Any method other than "all dates" is the period method.
    design.Method = method == 0 ? 0 : 2;
    // An unknown price basis keeps the one in use.
    design.PriceBasis =
        basis >= 0 && basis <= 2 ? static_cast<std::uint8_t>(basis) : ChartDesign.PriceBasis;
    // Anything but 1 counts as the wider line: a stored 0 or 7 becomes 2.
    if (design.LineWidth != 1) design.LineWidth = 2;
    // This has to come last, since the price basis test above still reads the old ChartDesign.
    ChartDesign = design;
}

// The stored forms are built in locals, so ChartDesign itself keeps its method of 0 or 2 while the
// file gets 0 or 1.
void WriteChartDesign(TIniFile& ini) {
    int method = ChartDesign.Method == 0 ? 0 : 1;
    int basis = ChartDesign.PriceBasis;
    ForEachDesignKey(ChartDesign, method, basis, TSectionWriter(ini, SecChartDesign));
}

// ---- Screen Save ----

template <class F> void ForEachScreenKey(TOptScreenSave& s, F&& f) {
    // The three keys of a screen stand together; n = 2 pairs them with entry 1 of each array.
    for (int n = 1; n <= ScreenSaveCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        f(NumberedKey("Screen file ", n), s.ScreenFile[i]);
        f(NumberedKey("Screen desc ", n), s.Description[i]);
        f(NumberedKey("Button text ", n), s.ButtonText[i]);
    }
}

// ---- Presentation Miscell ----

template <class F> void ForEachMiscKey(TOptMiscPres& m, TFontSpec& font, F&& f) {
    f("Hint", m.Hint);
    f("Total", m.Total);
    f("Stop", m.Stop);
    f("Show Spouse", m.ShowSpouse);
    f("Show FID", m.ShowFID);
    f("Scroll", m.Scroll);
    f("All Securities", m.AllSecurities);
    f("Slices", m.Slices);
    f("Return Min Days", m.ReturnMinDays);
    f("Tool Bar", m.ToolBarStyle);
    f("File Bar", m.FileBarPosition);
    f("System colors", m.SystemColors);
    f("Large WatchDog", m.LargeWatchDog);
    // Unlike the report font, the title font is stored with its bold, italic and underline flags.
    f("Font name", font.Name);
    f("Font color", font.Color);
    f("Font size", font.Size);
    f("Font bold", font.Bold);
    f("Font italic", font.Italic);
    f("Font underline", font.Underline);
}

} // namespace

// Assigning a fresh record applies the member initialisers as presets, so a new field needs no
// line here. The two printing choices are put aside first, because the assignment would set both
// to 1.
void PresetChartDefaults(TOptChartDefaults& defaults) {
    const int landscape = defaults.Landscape;
    const int color = defaults.Color;
    defaults = TOptChartDefaults{};
    defaults.Landscape = landscape;
    defaults.Color = color;
}

// The struct's member initialisers are the presets, so this also empties the comparator's name and
// code.
void DefaultChartDesign(TOptChartDesign& design) {
    design = TOptChartDesign{};
}

// Sets three fields instead of assigning a fresh TFontSpec, which would lose the style the
// caller's font has.
void DefaultReportFont(TFontSpec& font) {
    font.Name = "Tahoma";
    font.Color = 0;
    font.Size = 10;
}

void DefaultMiscPres(TOptMiscPres& misc) {
    misc = TOptMiscPres{};
}

// Replaces the whole font, so an earlier style is dropped, unlike in DefaultReportFont. The colour
// has its blue byte highest, hence 0xFF0000 for blue.
void DefaultPresFont(TFontSpec& font) {
    font = TFontSpec{"Tahoma", 0xFF0000, 16};
}

// May be called again to reload. Changes not yet written are then lost: apart from the report
// font's style, the price basis kept in place of an unknown one and the flag below, nothing of the
// old values survives.
void ReadPresSetup(const TIniFile& ini) {
    // Until a companies file is opened or made, the companies side shows closing prices only.
    // An open file keeps the flag its header gave it: settings read again (a restore) must not
    // change how its prices show, nor what its next save writes.
    if (!FileOpen[KindCompanies]) CompaniesCloseOnly = true;

    // The report font keeps its style; only its name, colour and size are stored.
    TFontSpec reportFont = ReportFont;
    // Copying the current font first and presetting it afterwards keeps its style, while an absent
    // name, colour or size takes its preset rather than the current value.
    DefaultReportFont(reportFont);
    TOptReportFonts reportFonts;
    ForEachReportFontKey(reportFont, reportFonts, TSectionReader(ini, SecReportFonts));
    ReportFont = reportFont;
    ReportFonts = reportFonts;

    TOptReportMargins margins;
    ForEachMarginKey(margins, TSectionReader(ini, SecReportMargins));
    ReportMargins = margins;

    TOptChartDefaults defaults;
    PresetChartDefaults(defaults);
    // PresetChartDefaults leaves these two as it finds them, so their presets are set here:
    // landscape and in colour.
    defaults.Landscape = 1;
    defaults.Color = 1;
    ForEachChartKey(defaults, TSectionReader(ini, SecChartDefaults));
    // This replaces the items without a stored key as well, so the RSI and Aroon values are back
    // at their presets after each read.
    ChartDefaults = defaults;

    ReadChartDesign(ini);

    TOptScreenSave screens;
    ForEachScreenKey(screens, TSectionReader(ini, SecScreenSave));
    // Going by reference changes the local record in place, so ScreenSave receives names that have
    // already passed through StoredFileName.
    for (std::string& file : screens.ScreenFile)
        file = StoredFileName(DataPaths[KindScreen], file, KindsTable.Extension[KindScreen]);
    ScreenSave = screens;

    TOptMiscPres misc;
    DefaultMiscPres(misc);
    TFontSpec font;
    DefaultPresFont(font);
    ForEachMiscKey(misc, font, TSectionReader(ini, SecMiscPres));
    MiscPres = misc;
    // The title font shares its section with the miscellaneous options, so it is read and replaced
    // together with them.
    PresentationFont = font;
}

// Writes the globals as they stand, in the order in which ReadPresSetup reads the sections. Only
// the chart design needs translating first, hence its own function.
void WritePresSetup(TIniFile& ini) {
    ForEachReportFontKey(ReportFont, ReportFonts, TSectionWriter(ini, SecReportFonts));
    ForEachMarginKey(ReportMargins, TSectionWriter(ini, SecReportMargins));
    ForEachChartKey(ChartDefaults, TSectionWriter(ini, SecChartDefaults));
    WriteChartDesign(ini);
    ForEachScreenKey(ScreenSave, TSectionWriter(ini, SecScreenSave));
    ForEachMiscKey(MiscPres, PresentationFont, TSectionWriter(ini, SecMiscPres));
}
