// The screen's six names: putting them into the panes, choosing the active one, and taking
// fresh prices for them from the companies files.

#include "ChartScreen.h"

#include "ChartNameChoice.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Globals.h"
#include "PriceIndexes.h"
#include "TextCompare.h"

namespace {

// Prices from these two come from the index tables and not from a companies file; see
// NameFromOpenFile.
bool IsIndexFile(const std::string& file) {
    return SameNameNoCase(file, "rpi") || SameNameNoCase(file, "cpi");
}

bool IsOpenCompaniesFile(const std::string& file) {
    return IsOpenFileNamed(KindCompanies, file);
}

} // namespace

// Slots run from 1 to ComparisonNameSlot. A name that is empty or just a dash counts as none.
bool TScreenData::HasName(int slot) const {
    if (slot < 1 || slot > ComparisonNameSlot) return false;
    const std::string& name = ScreenName(slot).Record().Name;
    return !name.empty() && name != "-";
}

void TScreenData::SetScreenName(int slot, const TNameData& name) {
    if (slot < 1 || slot > ComparisonNameSlot) return;
    ScreenName(slot).Assign(name);
    for (auto& pane : panes_) {
        pane->Name(slot).Assign(name);
        // Slots above PaneNames are stored in the pane but are not made its active name.
        if (slot > PaneNames) continue;
        const int active = pane->Settings.ActiveName;
        // A pane showing another name keeps it; one showing none takes this name.
        if (active != 0 && active != slot) continue;
        // Selecting the name again decodes its new prices into the pane.
        pane->SetActiveName(0);
        pane->SetActiveName(slot);
    }
}

void TScreenData::CopyNamesToPanes() {
    for (auto& pane : panes_) {
        for (int slot = 1; slot <= ComparisonNameSlot; ++slot)
            pane->Name(slot).Assign(ScreenName(slot));
        // Remembered because the selection goes through 0 and back to make the pane take in the
        // new prices. A pane without a name ends at 0 again.
        const int active = pane->Settings.ActiveName;
        pane->SetActiveName(0);
        pane->SetActiveName(active);
    }
}

// 0 clears the choice in every pane. Any other number goes to the active pane and to panes that
// have no name yet; the rest keep theirs.
void TScreenData::SelectName(int n) {
    if (n == 0) {
        for (auto& pane : panes_)
            pane->SetActiveName(0);
        return;
    }
    ActivePaneData().SetActiveName(n);
    for (auto& pane : panes_)
        if (pane->Settings.ActiveName == 0) pane->SetActiveName(n);
}

int TScreenData::ActiveName() const {
    return ActivePaneData().Settings.ActiveName;
}

std::string TScreenData::ActiveCode() const {
    const int n = ActiveName();
    if (n < 1 || n > PaneNames) return {};
    // A code shorter than four characters is returned whole.
    return ActivePaneData().Name(n).Record().Code.substr(0, 4);
}

std::string TScreenData::ActiveSecurityName() const {
    const int n = ActiveName();
    if (n < 1 || n > PaneNames) return {};
    return ActivePaneData().Name(n).Record().Name;
}

// Exchanges the contents through a third copy and leaves the number of the active pane alone, so
// DropPane sets it afterwards to stay with the dragged chart.
void TScreenData::SwapPanes(int a, int b) {
    if (a == b || a < 1 || b < 1 || a > MaxPanes || b > MaxPanes) return;
    TChartData held;
    held.Assign(Pane(a));
    Pane(a).Assign(Pane(b));
    Pane(b).Assign(held);
    SetMainChartDates();
}

std::string TScreenData::ShownItemsText() const {
    struct TItemName {
        TPlotKind Kind;
        const char* Text;
    };
    // Two lists, because the averages are named between the price and everything else.
    static const TItemName before[] = {{pkPrice, "Price"}};
    static const TItemName after[] = {{pkHigh, "High"},
                                      {pkLow, "Low"},
                                      {pkStopLoss, "StopLoss"},
                                      {pkIchimoku, "Ichimoku"},
                                      {pkRateOfChange, "ROC"},
                                      {pkMomentum, "Momentum"},
                                      {pkRSI, "RSI"},
                                      {pkMACD, "MACD"},
                                      {pkMeisels, "Meisels"},
                                      {pkTrix, "Trix"},
                                      {pkWilliams, "Williams"},
                                      {pkStochastic, "Stochastic"},
                                      {pkMoneyFlow, "Money Flow"},
                                      {pkAroon, "Aroon"},
                                      {pkAccumDist, "Accumulation / Distribution"},
                                      {pkForceIndex, "Force Index"},
                                      {pkChaikinMoney, "ChaikinMoney"},
                                      {pkOCHL, "OCHL"},
                                      {pkCandle, "Candle"},
                                      {pkPointFigure, "PAF"},
                                      {pkKagi, "Kagi"},
                                      {pkVolume, "Volume"}};
    std::string text;
    const auto add = [&text](const char* item) {
        if (!text.empty()) text += "; ";
        text += item;
    };
    const int shown = ShownPaneCount();
    // Only the first plot name and the first slot of each tool are looked at. A chart with price,
    // average and volume above one with RSI gives "Price; Ave; Volume; RSI"; an item shown in two
    // charts is named twice.
    for (int n = 1; n <= shown; ++n) {
        const TChartData& pane = Pane(n);
        const TPlotNameData& p = pane.PlotName(1);
        for (const TItemName& item : before)
            if (p.Shows(item.Kind)) add(item.Text);
        if (p.AnyAverageShown()) add("Ave");
        for (const TItemName& item : after)
            if (p.Shows(item.Kind)) add(item.Text);
        if (p.Trend(1).Shown) add("Trend");
        if (pane.Fib(1).Shown) add("Fib");
        if (pane.Gann(1).Shown) add("Gann");
        if (pane.Speed(1).Shown) add("Speed");
    }
    return text;
}

// ---- Fresh prices ----

void TScreenData::RefreshNames() {
    // Prices come first because the scales are worked out from them. Panes with a fixed scale,
    // such as one zoomed with Magnify, keep their range.
    TakeFreshPrices();
    for (auto& pane : panes_)
        if (pane->Settings.ScalesValid && !pane->Settings.FixedIndicatorScale)
            pane->ComputeScales();
    RefreshScreen();
}

void TScreenData::TakeFreshPrices() {
    bool fromOpenFile = false;
    for (int slot = 1; slot <= ComparisonNameSlot; ++slot) {
        if (!HasName(slot)) continue;
        // A reference into the screen's own record, so the new values are gathered in a separate
        // fresh and assigned at the end, when rec is no longer needed.
        const TNameRecord& rec = ScreenName(slot).Record();
        // Names from the open companies file and the indexes are only noted here;
        // RefreshNamesFromOpenFile deals with them after the loop.
        if (IsOpenCompaniesFile(rec.CompaniesFile) || IsIndexFile(rec.CompaniesFile)) {
            fromOpenFile = true;
            continue;
        }
        TChartNameChoice& choice = ChartNameChoice();
        choice.SelectName(rec.CompaniesFile, rec.Name, rec.Code);
        const TNameRecord& read = choice.Chosen.Record();
        // A companies file that is gone or no longer holds the name leaves the prices the
        // screen file kept.
        if (read.Count <= 0) continue;
        // The record keeps where it was chosen; only the prices are new.
        TNameData fresh;
        fresh.SetRecord(rec);
        // Count, decimals, factors and series are replaced together, since they describe the same
        // set of prices.
        fresh.Record().Count = read.Count;
        fresh.Record().PriceDecimals = read.PriceDecimals;
        fresh.Record().PriceFactor = read.PriceFactor;
        fresh.Record().VolumeDecimals = read.VolumeDecimals;
        fresh.Record().VolumeFactor = read.VolumeFactor;
        fresh.Record().Series = read.Series;
        ScreenName(slot).Assign(fresh);
    }
    // Done once after the loop, because each copy makes every pane select its name again.
    CopyNamesToPanes();
    if (fromOpenFile) RefreshNamesFromOpenFile();
}

// Fills name with prices held in memory and tells whether it could; on false the name is
// unchanged.
bool TScreenData::NameFromOpenFile(TNameData& name) {
    TNameRecord& rec = name.Record();
    if (IsIndexFile(rec.CompaniesFile)) {
        // IsIndexFile has let through only the two index names, so what is not cpi is rpi.
        name.SetIndexPrices(
            IndexTable(SameNameNoCase(rec.CompaniesFile, "cpi") ? IndexKindCpi : IndexKindRpi));
        return true;
    }
    if (!IsOpenCompaniesFile(rec.CompaniesFile)) return false;
    const TDatePrices& prices = Companies.Prices;
    // Companies are numbered from 1. The name must match exactly, upper and lower case included,
    // and the first match is used.
    for (int c = 1; c <= prices.CompanyCount; ++c) {
        const TCompanyRec& company = prices.Company[static_cast<size_t>(c)];
        if (company.Name != rec.Name) continue;
        name.SetPrices(company, prices.Dates, prices.DateCount);
        return true;
    }
    return false;
}

bool TScreenData::RefreshNamesFromOpenFile() {
    bool changed = false;
    for (int slot = 1; slot <= ComparisonNameSlot; ++slot) {
        if (!HasName(slot)) continue;
        // Filled as a copy, so that the old series and count are still there to compare with.
        TNameData fresh;
        fresh.Assign(ScreenName(slot));
        if (!NameFromOpenFile(fresh)) continue;
        changed = changed || fresh.Record().Series != ScreenName(slot).Record().Series ||
                  fresh.Record().Count != ScreenName(slot).Record().Count;
        ScreenName(slot).Assign(fresh);
    }
    // The panes are refreshed only when some series or count differs, which spares them the work
    // when nothing is new.
    if (changed) CopyNamesToPanes();
    return changed;
}

// Takes the last date before the first, in the order ZoomActivePane passes them. Does nothing
// unless the setting is on.
void TScreenData::LockDates(double lastDate, double firstDate) {
    if (!settings_.LockDates) return;
    const int shown = ShownPaneCount();
    for (int n = 1; n <= shown; ++n) {
        // The active pane already has these dates and has been painted by ZoomActivePane.
        if (n == settings_.ActivePane) continue;
        TChartData& pane = Pane(n);
        pane.SetFirstDate(firstDate);
        pane.SetLastDate(lastDate);
        // Marks the dates as fixed, as ZoomActivePane does for the active pane.
        pane.Settings.DateMethod = DatesFixed;
        pane.KeepTextsInside();
        pane.RepaintChart();
    }
}
