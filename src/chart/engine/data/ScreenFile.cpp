/*
 * Turns the bytes of a screen file into a record and a record back into lines. Both directions
 * walk the same order: description, screen settings, name flag, names, then pane by pane through
 * ReadPane or WritePane. Nothing in these walks labels a value, so it is known only by its
 * position and the two must change together. Damage found on the way is gathered in the reader and
 * judged once, at the end.
 */
#include "ScreenFile.h"

#include "PlotSections.h"
#include "ScreenText.h"

namespace {

void ReadPane(TScreenReader& in, TScreenPaneRecord& pane) {
    ReadPaneSettings(in, pane.Settings);
    for (int n = 0; n < ScreenFilePaneNames; ++n) {
        const auto i = static_cast<std::size_t>(n);
        ReadPlotNameSettings(in, pane.PlotNames[i]);
        for (TAverageRecord& average : pane.Averages[i])
            ReadAverageSettings(in, average);
        for (TTrendRecord& trend : pane.Trends[i])
            ReadTrendSettings(in, trend);
    }
    // The vectors already have their slots from the TScreenPaneRecord constructor; reading fills
    // them and adds none, so their sizes decide how many lines are consumed.
    for (auto* tools : {&pane.Lines, &pane.Fibs, &pane.Ganns, &pane.Speeds})
        for (TLineRecord& line : *tools)
            ReadLineSettings(in, line);
    for (TTextRecord& text : pane.Texts)
        ReadTextSettings(in, text);
}

void WritePane(TScreenWriter& out, const TScreenPaneRecord& pane) {
    WritePaneSettings(out, pane.Settings);
    for (int n = 0; n < ScreenFilePaneNames; ++n) {
        const auto i = static_cast<std::size_t>(n);
        WritePlotNameSettings(out, pane.PlotNames[i]);
        for (const TAverageRecord& average : pane.Averages[i])
            WriteAverageSettings(out, average);
        for (const TTrendRecord& trend : pane.Trends[i])
            WriteTrendSettings(out, trend);
    }
    for (const auto* tools : {&pane.Lines, &pane.Fibs, &pane.Ganns, &pane.Speeds})
        for (const TLineRecord& line : *tools)
            WriteLineSettings(out, line);
    for (const TTextRecord& text : pane.Texts)
        WriteTextSettings(out, text);
}

} // namespace

TScreenPaneRecord::TScreenPaneRecord()
    : Lines(LineSlots), Fibs(FibSlots), Ganns(GannSlots), Speeds(SpeedSlots),
      Texts(TextSlots, TTextData()) {
    // The fresh settings of a pane's names, as the chart defaults give them.
    const TPlotNameData fresh;
    for (TPlotNameRecord& plot : PlotNames)
        fresh.GetRecord(plot);
}

bool ReadScreenFile(std::string_view bytes, TScreenFileRecord& record) {
    // A refusal here leaves the record as it was; a later one leaves it partly filled, so use it
    // only after true.
    if (bytes.size() < MinScreenFileBytes || bytes.size() > MaxScreenFileBytes) return false;
    TScreenReader in(bytes);
    record.Description = in.Text(24);
    ReadScreenSettings(in, record.Settings);
    record.WithoutFirstName = in.Flag();
    for (TNameRecord& name : record.Names) {
        TNameData data;
        data.ReadFromText(in);
        data.GetRecord(name);
    }
    // The block of name 1 is read in full above even with the flag set, which keeps the panes
    // behind it in step; only then is it emptied.
    if (record.WithoutFirstName) ClearNameRecord(record.Names[0]);
    for (TScreenPaneRecord& pane : record.Panes)
        ReadPane(in, pane);
    return in.Ok() && !in.Overran() && in.AtEnd();
}

void WriteScreenFile(std::ostream& out, const TScreenFileRecord& record) {
    TScreenWriter w(out);
    w.Line(record.Description.substr(0, 24));
    WriteScreenSettings(w, record.Settings);
    w.Flag(record.WithoutFirstName);
    for (int n = 0; n < ScreenFileNames; ++n) {
        TNameData data;
        if (n > 0 || !record.WithoutFirstName)
            data.SetRecord(record.Names[static_cast<std::size_t>(n)]);
        data.WriteToText(w);
    }
    for (const TScreenPaneRecord& pane : record.Panes)
        WritePane(w, pane);
}
