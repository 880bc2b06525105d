// Screen files: the whole screen written out, and read back only when the whole file is sound.

#include "ChartScreen.h"

#include <memory>
#include <sstream>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MappedFile.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "ScreenFile.h"
#include "Win1252.h"

namespace {

void ReportCorruptFile(const std::string& path) {
    ShowTaskMessage("Corrupt Screen File",
                    "File name: " + FileNameText(path) + "\r\r" +
                        "Either this is not a screen file or the data is corrupt." + "\r\r" +
                        "This screen cannot be loaded.",
                    true, mbOK, mtWarning);
}

// Copies the pane's settings and its name, average, trend, line, Fibonacci, Gann, speed and text
// slots into the record. Slots count from 1 and the arrays from 0, so average 2 of name 3 lands in
// Averages[2][1].
void GetPaneRecord(TChartData& pane, TScreenPaneRecord& rec) {
    pane.GetSettings(rec.Settings);
    for (int n = 1; n <= ScreenFilePaneNames; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        const TPlotNameData& plot = pane.PlotName(n);
        plot.GetRecord(rec.PlotNames[i]);
        for (int a = 1; a <= AveragesPerName; ++a)
            plot.Average(a).GetRecord(rec.Averages[i][static_cast<size_t>(a - 1)]);
        for (int t = 1; t <= TrendsPerName; ++t)
            plot.Trend(t).GetRecord(rec.Trends[i][static_cast<size_t>(t - 1)]);
    }
    for (int n = 1; n <= LineSlots; ++n)
        pane.Line(n).GetRecord(rec.Lines[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= FibSlots; ++n)
        pane.Fib(n).GetRecord(rec.Fibs[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= GannSlots; ++n)
        pane.Gann(n).GetRecord(rec.Ganns[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= SpeedSlots; ++n)
        pane.Speed(n).GetRecord(rec.Speeds[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= TextSlots; ++n)
        pane.Text(n).GetRecord(rec.Texts[static_cast<size_t>(n - 1)]);
}

// The mirror of GetPaneRecord: both must walk the same slots with the same index shift, or an item
// saved from one slot comes back in another.
void SetPaneRecord(TChartData& pane, const TScreenPaneRecord& rec) {
    TPaneSettings settings = rec.Settings;
    // Whatever the file holds in this flag, the pane starts with it off; the other settings pass
    // through unchanged.
    settings.Spare3 = false;
    pane.SetSettings(settings);
    for (int n = 1; n <= ScreenFilePaneNames; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        TPlotNameData& plot = pane.PlotName(n);
        plot.SetRecord(rec.PlotNames[i]);
        for (int a = 1; a <= AveragesPerName; ++a)
            plot.Average(a).SetRecord(rec.Averages[i][static_cast<size_t>(a - 1)]);
        for (int t = 1; t <= TrendsPerName; ++t)
            plot.Trend(t).SetRecord(rec.Trends[i][static_cast<size_t>(t - 1)]);
    }
    for (int n = 1; n <= LineSlots; ++n)
        pane.Line(n).SetRecord(rec.Lines[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= FibSlots; ++n)
        pane.Fib(n).SetRecord(rec.Fibs[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= GannSlots; ++n)
        pane.Gann(n).SetRecord(rec.Ganns[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= SpeedSlots; ++n)
        pane.Speed(n).SetRecord(rec.Speeds[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= TextSlots; ++n)
        pane.Text(n).SetRecord(rec.Texts[static_cast<size_t>(n - 1)]);
}

} // namespace

// The checks run from cheapest to last: path, name 1, disk space. Only then is the record filled,
// turned into bytes in memory and handed over in one piece.
int TScreenData::SaveToFile(const std::string& path, bool withoutFirstName) {
    if (path.empty()) return SaveFailed;
    // This changes the live panes, not just the saved copy, and happens even when a later check
    // ends the save.
    if (ChartType == AutoPlotChartType)
        for (int n = 1; n <= ShownPaneCount(); ++n)
            Pane(n).RemoveItemLabels(1);
    // Checked before anything is written, so a good screen file is never replaced by nothing.
    if (!HasName(1)) return SaveFailed;
    if (DiskIsFull(path)) return SaveDiscFull;
    auto record = std::make_unique<TScreenFileRecord>();
    record->Description = Description;
    record->Settings = settings_;
    record->WithoutFirstName = withoutFirstName;
    for (int n = 1; n <= ScreenFileNames; ++n)
        ScreenName(n).GetRecord(record->Names[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= MaxPanes; ++n)
        GetPaneRecord(Pane(n), record->Panes[static_cast<size_t>(n - 1)]);
    std::ostringstream out;
    WriteScreenFile(out, *record);
    return SaveFileBytes(path, out.str());
}

// An empty path, a file that does not open or one below the least size returns false without a
// message; only content that fails to read is reported.
bool TScreenData::LoadFromFile(const std::string& path) {
    if (path.empty()) return false;
    auto record = std::make_unique<TScreenFileRecord>();
    {
        // The view passed to ReadScreenFile points into this mapping, so it must not outlive the
        // block. The mapping is closed before the screen is rebuilt.
        const TMappedFile file(path, MaxScreenFileBytes);
        if (!file.IsOpen() || file.Size() < MinScreenFileBytes) return false;
        ClearInteraction();
        // The read fills the separate record, so a failure halfway leaves the names, panes and
        // settings as they were.
        if (!ReadScreenFile(std::string_view(file.Data(), file.Size()), *record)) {
            ReportCorruptFile(path);
            return false;
        }
    }
    ApplyScreenFile(*record);
    return true;
}

// The order matters: reset, settings, names, panes, prices, layout, scales, then locked dates.
void TScreenData::ApplyScreenFile(const TScreenFileRecord& record) {
    // Painting stays off while the screen is half loaded, and the caller's own choice is restored
    // before the final refresh.
    const bool painting = PaintingEnabled;
    PaintingEnabled = false;
    // Must come before the record is copied in, since it would wipe the loaded values.
    ResetScreen();
    Description = record.Description;
    settings_ = record.Settings;
    for (int n = 1; n <= ScreenFileNames; ++n)
        ScreenName(n).SetRecord(record.Names[static_cast<size_t>(n - 1)]);
    if (!HasName(1)) ScreenName(1).SetRecord(DefaultName);
    for (int n = 1; n <= MaxPanes; ++n) {
        SetPaneRecord(Pane(n), record.Panes[static_cast<size_t>(n - 1)]);
        for (int slot = 1; slot <= ComparisonNameSlot; ++slot)
            Pane(n).Name(slot).Assign(ScreenName(slot));
    }
    TakeFreshPrices();
    ApplyLoadedSettings();
    FitLoadedScales();
    // Read after the scales are fitted, so the dates handed to the other panes are the active
    // pane's final ones.
    const TChartData& active = ActivePaneData();
    LockDates(active.Settings.LastDate, active.Settings.FirstDate);
    PaintingEnabled = painting;
    RefreshScreen();
}

void TScreenData::ApplyLoadedSettings() {
    // A copy, so the file's values survive whatever the setters below do to settings_.
    const TScreenSettings s = settings_;
    ApplyBackColour();
    SetHeaderDetails(s.HeaderDetails);
    for (auto& pane : panes_) {
        pane->SetLineColour(s.LineColour);
        pane->SetLogoColour(s.LogoColour);
        pane->SetLogoStrength(s.LogoStrength);
        pane->SetScaleColour(s.ScaleColour);
        pane->SetScalePos(s.ScalePosition);
        pane->SetDateStyle(s.DateStyle);
        pane->SetActive(false);
    }
    SetChartCount(s.ChartCount);
    // Put back after SetChartCount, so the file's active pane holds whatever that call left here.
    settings_.ActivePane = s.ActivePane;
    SetActivePane(s.ActivePane);
    ApplyFullHeader();
    ApplyDatesOnSecondary();
    // Quarters use panes 1 to 4 only.
    for (int n = 1; n <= 4; ++n)
        Pane(n).Settings.QuarterLayout = settings_.Quarters;
    SetMainChartDates();
    LayoutPanes();
}

void TScreenData::FitLoadedScales() {
    for (int n = 1; n <= ShownPaneCount(); ++n) {
        TChartData& pane = Pane(n);
        TPaneSettings& s = pane.Settings;
        if (!s.ScalesValid) continue;
        // Fixed dates are kept, but need more than one day between them and a price range above
        // zero: dates 100 and 101 fail, 100 and 102 pass. Other date methods work the scales out
        // again.
        if (s.DateMethod == DatesFixed)
            pane.SetScalesValid(s.FirstDate + 1 < s.LastDate && s.MaxPrice > s.MinPrice);
        else
            pane.ComputeScales();
    }
}

// Quarters show four panes whatever the chart count: with a count of 2 the result is still 4.
int TScreenData::ShownPaneCount() const {
    return settings_.Quarters ? 4 : settings_.ChartCount;
}

// Resets the flags directly instead of through the mode setters, so a tool being placed is neither
// accepted nor cancelled.
void TScreenData::ClearInteraction() {
    const bool followPrice = Modes.FollowPrice;
    Modes = TScreenModes();
    Modes.FollowPrice = followPrice;
    mouse_ = TMouseState();
    SetReadOut("");
}
