/*
 * Manages the numbered slots that hold a pane's drawn objects: lines, Fibonacci, Gann and speed
 * lines, trends, buy/sell lines and triggers. Slots count from 1, and 0 means none. Usually a free
 * slot is found, its points are filled from pixels, it is made current in Settings, and the draw
 * function copies it into the one plot item its kind shares. Erasing takes an object off the chart
 * but keeps its slot, while deleting closes the gap by moving the later slots down. Labels are
 * separate texts, found again by caption.
 */
#include "ChartCanvas.h"
#include "ChartPane.h"
#include "PaneItems.h"

namespace {

// Returns a slot number counted from 1, so 0 is free to mean that all slots are taken.
template <class TSlots> int FirstFree(const TSlots& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].Shown) return static_cast<int>(i) + 1;
    return 0;
}

// Moves the later slots down one and resets the last with `reset`.
template <class TSlot, class TReset>
void DeleteSlot(std::vector<TSlot>& slots, int n, TReset reset) {
    // The test also rejects an empty list, for which back() would be undefined. The number of
    // slots stays the same: deleting 2 from A, B, C, D leaves A, C, D and a cleared slot. A stored
    // number from n upwards then refers to another object.
    if (n < 1 || n > static_cast<int>(slots.size())) return;
    for (size_t i = static_cast<size_t>(n - 1); i + 1 < slots.size(); ++i)
        slots[i] = slots[i + 1];
    reset(slots.back());
}

} // namespace

// ---- Finding ----

int TChartData::FindFreeLine() const {
    return FirstFree(lines_);
}

int TChartData::FindFreeFib() const {
    return FirstFree(fibs_);
}

int TChartData::FindFreeGann() const {
    return FirstFree(ganns_);
}

int TChartData::FindFreeSpeed() const {
    return FirstFree(speeds_);
}

int TChartData::FindFreeText() const {
    // A text slot counts as free when its caption is empty, not by a Shown flag as in the other
    // kinds.
    for (int n = 1; n <= TextSlots; ++n)
        if (Text(n).Caption.empty()) return n;
    return 0;
}

int TChartData::FindFreeTrend(int name) const {
    if (name < 1 || name > PaneNames) return 0;
    return FirstFree(PlotName(name).Trends);
}

int TChartData::FindFreeBuySell(int name) const {
    if (name < 1 || name > PaneNames) return 0;
    return FirstFree(PlotName(name).BuySells);
}

// ---- Filling from pixels ----

namespace {

// Converts with the current scales, so these must be set before any points are stored. Colour,
// style and Shown are left as they were.
void FromPixels(const TChartData& pane, TLineRecord& slot, int x1, int y1, int x2, int y2) {
    slot.FirstDate = pane.XToDate(x1);
    slot.FirstPrice = pane.YToPrice(y1);
    slot.LastDate = pane.XToDate(x2);
    slot.LastPrice = pane.YToPrice(y2);
}

} // namespace

void TChartData::SetLinePoints(int n, int x1, int y1, int x2, int y2) {
    // The points are kept in the order given, so a line may run backwards in time; SetTrendPoints
    // sorts its own.
    if (n >= 1 && n <= LineSlots) FromPixels(*this, Line(n), x1, y1, x2, y2);
}

void TChartData::SetFibPoints(int n, int x1, int y1, int x2, int y2) {
    if (n >= 1 && n <= FibSlots) FromPixels(*this, Fib(n), x1, y1, x2, y2);
}

void TChartData::SetGannPoints(int n, int x1, int y1, int x2, int y2) {
    if (n >= 1 && n <= GannSlots) FromPixels(*this, Gann(n), x1, y1, x2, y2);
}

void TChartData::SetSpeedPoints(int n, int x1, int y1, int x2, int y2) {
    if (n >= 1 && n <= SpeedSlots) FromPixels(*this, Speed(n), x1, y1, x2, y2);
}

void TChartData::SetTrendPoints(int n, int x1, int y1, int x2, int y2) {
    const int name = ActiveNameOrZero();
    if (name == 0 || n < 1 || n > TrendsPerName) return;
    // Puts the earlier date first and swaps the prices along with it, so each price stays with its
    // date. A drag from x = 300 to x = 120 is stored as 120 to 300.
    if (x1 >= x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    TTrendData& t = PlotName(name).Trend(n);
    t.FirstDate = XToDate(x1);
    t.FirstPrice = YToPrice(y1);
    t.LastDate = XToDate(x2);
    t.LastPrice = YToPrice(y2);
}

// ---- Drawing and erasing the current slot ----

void TChartData::DrawLineSlot(TPlotLine& item, TLineData& slot, bool draw) {
    // One plot item serves all slots of its kind and still holds the last one used, so the points
    // are copied for erasing as well as for drawing. Settings special to a kind, such as pen
    // style, mode or angles, must be set by the caller beforehand.
    item.Date1 = slot.FirstDate;
    item.Price1 = slot.FirstPrice;
    item.Date2 = slot.LastDate;
    item.Price2 = slot.LastPrice;
    item.Colour = slot.Colour;
    draw ? item.Draw() : item.Erase();
}

void TChartData::EraseLineSlot(TPlotLine& item, TLineData& slot) {
    slot.Shown = false;
    DrawLineSlot(item, slot, false);
    // The label is found by working out its growth text again. This matches only while the points
    // and the log setting are those the label was made with.
    DeleteTextByCaption(
        TrendGrowthText(slot.FirstDate, slot.FirstPrice, slot.LastDate, slot.LastPrice));
}

void TChartData::DrawLine() {
    const int n = Settings.CurrentLine;
    if (n < 1 || n > LineSlots) return;
    // Drawing is what marks the slot as taken; until then FindFreeLine would hand it out again.
    Line(n).Shown = true;
    items_->Line.PenStyle = Line(n).Style;
    DrawLineSlot(items_->Line, Line(n), true);
}

void TChartData::DrawFib() {
    const int n = Settings.CurrentFib;
    if (n < 1 || n > FibSlots) return;
    Fib(n).Shown = true;
    // The pen is set to solid each time, because the slot's own style is not used for this kind.
    items_->Fibonacci.PenStyle = psSolid;
    items_->Fibonacci.Mode = Fib(n).Value2;
    DrawLineSlot(items_->Fibonacci, Fib(n), true);
}

void TChartData::DrawGann() {
    const int n = Settings.CurrentGann;
    if (n < 1 || n > GannSlots) return;
    Gann(n).Shown = true;
    items_->Gann.PenStyle = psSolid;
    items_->Gann.Angles = Gann(n).Angles;
    DrawLineSlot(items_->Gann, Gann(n), true);
}

void TChartData::DrawSpeed() {
    const int n = Settings.CurrentSpeed;
    if (n < 1 || n > SpeedSlots) return;
    Speed(n).Shown = true;
    items_->Speed.PenStyle = psSolid;
    DrawLineSlot(items_->Speed, Speed(n), true);
}

void TChartData::EraseLine() {
    const int n = Settings.CurrentLine;
    if (n < 1 || n > LineSlots) return;
    items_->Line.PenStyle = Line(n).Style;
    EraseLineSlot(items_->Line, Line(n));
}

void TChartData::EraseFib() {
    const int n = Settings.CurrentFib;
    if (n < 1 || n > FibSlots) return;
    // The shared item may hold the mode of another slot, so it is set again to erase the same
    // figure that was drawn.
    items_->Fibonacci.Mode = Fib(n).Value2;
    EraseLineSlot(items_->Fibonacci, Fib(n));
}

void TChartData::EraseGann() {
    const int n = Settings.CurrentGann;
    if (n < 1 || n > GannSlots) return;
    items_->Gann.Angles = Gann(n).Angles;
    EraseLineSlot(items_->Gann, Gann(n));
}

void TChartData::EraseSpeed() {
    const int n = Settings.CurrentSpeed;
    if (n < 1 || n > SpeedSlots) return;
    EraseLineSlot(items_->Speed, Speed(n));
}

// Takes the line off the chart and redraws the rest. The slot keeps its points and the other
// numbers do not move, unlike in DeleteLine.
void TChartData::RemoveLine() {
    EraseLine();
    RedisplayChart();
}

void TChartData::RemoveFib() {
    EraseFib();
    RedisplayChart();
}

void TChartData::RemoveGann() {
    EraseGann();
    RedisplayChart();
}

void TChartData::RemoveSpeed() {
    EraseSpeed();
    RedisplayChart();
}

// ---- Deleting ----

void TChartData::DeleteLine(int n) {
    // Changes the stored slots alone. It neither erases the drawing nor removes a label, so that
    // has to happen first, while the slot still holds its points.
    DeleteSlot(lines_, n, [](TLineData& s) { s.ClearLine(); });
}

void TChartData::DeleteFib(int n) {
    DeleteSlot(fibs_, n, [](TFibData& s) { s.ClearLine(); });
}

void TChartData::DeleteGann(int n) {
    DeleteSlot(ganns_, n, [](TGannData& s) { s.Clear(); });
}

void TChartData::DeleteSpeed(int n) {
    DeleteSlot(speeds_, n, [](TSpeedData& s) { s.Clear(); });
}

void TChartData::DeleteTrend(int n) {
    // Trends belong to a name, so with no active name there is nothing to delete.
    const int name = ActiveNameOrZero();
    if (name == 0 || n < 1 || n > TrendsPerName) return;
    auto& trends = PlotName(name).Trends;
    // Slot i is at index i - 1, so each pass copies slot i + 1 into slot i. For n = TrendsPerName
    // the loop does nothing and the last slot is just cleared.
    for (int i = n; i < TrendsPerName; ++i)
        trends[static_cast<size_t>(i - 1)] = trends[static_cast<size_t>(i)];
    trends.back().Clear();
}

void TChartData::DeleteBuySell(int n) {
    const int name = ActiveNameOrZero();
    if (name == 0 || n < 1 || n > BuySellsPerName) return;
    auto& lines = PlotName(name).BuySells;
    for (int i = n; i < BuySellsPerName; ++i)
        lines[static_cast<size_t>(i - 1)] = lines[static_cast<size_t>(i)];
    lines.back().Clear();
}

// ---- Buy/sell and trigger lines ----

void TChartData::DrawVerticalLabelled(TPlotLine& item, TLineData& slot, const std::string& text,
                                      int tag, bool labelNeeded) {
    // Shared by buy/sell and trigger lines. Because Shown is set here, callers must work out
    // labelNeeded from its old value.
    slot.Shown = true;
    item.Date1 = slot.FirstDate;
    item.Date2 = slot.LastDate;
    // The item takes prices, so the line's ends, one pixel inside the top and bottom edges, are
    // converted back from pixels.
    item.Price1 = YToPrice(Settings.Top + 1);
    item.Price2 = YToPrice(Settings.Bottom - 1);
    item.Colour = slot.Colour;
    item.PenStyle = slot.Style;
    item.Draw();
    if (!labelNeeded) return;
    // Ends the text 2 pixels left of the line: a line at 200 and a text 50 wide start the text at
    // 148.
    const int x = DateToX(slot.FirstDate) - TextWidthOf(text) - 2;
    // The slot number is taken before the text is added, because the tag is written to that slot
    // afterwards. This relies on AddTextAtPoint using the same first free slot. A caption that
    // tidies to nothing is turned away, so that no empty slot gets a tag.
    const int n = FindFreeText();
    if (n == 0 || TidyCaption(text).empty()) return;
    AddTextAtPoint(text, x, slot.Colour, Settings.Top + 14);
    Text(n).OwnerTag = tag;
}

void TChartData::DrawBuySell() {
    const int name = ActiveNameOrZero();
    const int n = Settings.CurrentBuySell;
    if (name == 0 || n < 1 || n > BuySellsPerName) return;
    TBuySellData& b = PlotName(name).BuySell(n);
    // Read before the draw sets Shown, so that redrawing a visible line does not add a second
    // label.
    const bool labelNeeded = !b.Shown;
    b.UseBuyOrSell(b.Sell);
    DrawVerticalLabelled(items_->BuySell, b, b.Sell ? b.SellText : b.BuyText,
                         name + BuySellLabelTag, labelNeeded);
}

void TChartData::EraseBuySell() {
    const int name = ActiveNameOrZero();
    const int n = Settings.CurrentBuySell;
    if (name == 0 || n < 1 || n > BuySellsPerName) return;
    TBuySellData& b = PlotName(name).BuySell(n);
    b.Shown = false;
    TPlotBuySell& item = items_->BuySell;
    item.Date1 = b.FirstDate;
    item.PenStyle = b.Style;
    item.Erase();
    // The tag contains the name's number, so an equal text that belongs to another name is not
    // matched.
    DeleteTextByCaptionAndTag(b.Sell ? b.SellText : b.BuyText, name + BuySellLabelTag);
}

void TChartData::DrawTrigger() {
    const int n = Settings.CurrentTrigger;
    if (n < 1 || n > TriggerSlots) return;
    TTriggerData& t = Trigger(n);
    // Triggers belong to the pane, not to a name, so they are drawn without an active name too;
    // the tag is then TriggerLabelTag itself. The old Shown value is passed by value, before the
    // function sets it.
    DrawVerticalLabelled(items_->Trigger, t, t.Label, ActiveNameOrZero() + TriggerLabelTag,
                         !t.Shown);
}
