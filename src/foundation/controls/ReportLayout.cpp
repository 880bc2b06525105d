/*
 * Turns the control's size and the report's metrics into visible bars, page edges and scroll
 * ranges, and holds scroll positions to those ranges. A layout is filled in three steps whose
 * order matters: the bars and smart mode are chosen first, the geometry depends on them, and the
 * ranges are counted from that geometry. The finished layout then limits the scroll positions.
 */
#include "ReportLayout.h"

#include <algorithm>

namespace {

// Columns count from 1, and one outside the list is 0 wide, so sums may run past the last column.
int ColumnWidth(const std::vector<int>& widths, int column) {
    if (column < 1 || column > static_cast<int>(widths.size())) return 0;
    return widths[static_cast<size_t>(column - 1)];
}

int SumOfColumns(const std::vector<int>& widths, int count) {
    int sum = 0;
    for (int c = 1; c <= count; ++c)
        sum += ColumnWidth(widths, c);
    return sum;
}

// Which bars the control needs and whether smart scrolling fits.
void ChooseBars(const TReportLayoutInput& in, TReportLayout& out) {
    const int reportPixels = (in.ReportWidth + 4) * in.CharWidth;
    const int totalHeight = in.TotalLines * in.LineHeight;
    // Each bar takes room from the other. A report of 96 characters at 7 pixels needs 700: a
    // control 700 wide assumes no horizontal bar, but if the rows overflow, a right panel of 19
    // leaves 681 and both are shown.
    const bool horzAssumed = in.Width < reportPixels;
    out.VertNeeded = in.Height - (horzAssumed ? in.BottomPanelHeight : 0) < totalHeight;
    out.HorzNeeded = reportPixels > in.Width - (out.VertNeeded ? in.RightPanelWidth : 0);
    out.FixedLines = in.FixedLines;

    const int rowsNeeded = in.FixedLines + (out.HorzNeeded ? 3 : 2);
    const int charsNeeded = 2 + SumOfColumns(in.BodyWidths, in.FrozenColumns + 2);
    out.TooSmall =
        in.Height < rowsNeeded * in.LineHeight + 2 || in.Width < charsNeeded * in.CharWidth;
    out.Smart = in.SmartScroll && !out.TooSmall;
}

void PlaceBarsAndPage(const TReportLayoutInput& in, TReportLayout& out) {
    const int frozenWidth = SumOfColumns(in.BodyWidths, in.FrozenColumns);
    out.HorzBarLeft = out.Smart ? (frozenWidth + (frozenWidth > 0 ? 1 : 0)) * in.CharWidth : 0;
    out.HorzBarWidth = in.Width - out.HorzBarLeft;
    if (out.HorzNeeded && out.VertNeeded) out.HorzBarWidth -= in.RightPanelWidth - 1;
    out.HorzBarWidth -= 2;

    const int panelHeight = in.Height - (out.HorzNeeded ? in.BottomPanelHeight : 0);
    // Smart mode keeps the fixed rows still, so the vertical bar spans only the rows beneath them,
    // subject to a minimum length.
    int span = out.Smart ? panelHeight - in.FixedLines * in.LineHeight : panelHeight;
    span = std::max(span, RoundPosition(2.2 * in.RightPanelWidth));
    out.VertBarTop = std::max(0, panelHeight - span);
    out.VertBarHeight = span - 1;

    out.PanelRight = in.Width - (out.VertNeeded ? in.RightPanelWidth : 0);
    const int pageWidth = (in.ReportWidth + 1) * in.CharWidth;
    out.PageLeft = std::max(0, (out.PanelRight - pageWidth) / 2);
    out.PageRight = std::min(out.PageLeft + pageWidth, out.PanelRight);
    out.PageHeight = panelHeight;
}

// In smart scrolling the bar counts the scrolling columns that fit beside the frozen ones.
TScrollBarSetting SmartColumnsBar(const TReportLayoutInput& in, const TReportLayout& out) {
    const int bodyColumns = static_cast<int>(in.BodyWidths.size());
    const int room = out.PanelRight - 2 * in.CharWidth;
    int total = 2 + SumOfColumns(in.BodyWidths, in.FrozenColumns);
    int counted = 0;
    // Only whole columns count. With 7-pixel characters, a room of 286, 10 frozen characters and
    // columns of 12, the totals run 24, 36, 48; 48 × 7 = 336 does not fit, so two count.
    for (int c = in.FrozenColumns + 1; c <= bodyColumns; ++c) {
        total += ColumnWidth(in.BodyWidths, c);
        if (total * in.CharWidth >= room) break;
        ++counted;
    }
    TScrollBarSetting bar = ScrollBarFor(std::max(1, counted), bodyColumns - in.FrozenColumns);
    if (bar.Shown) bar.LargeStep = 1;
    return bar;
}

void SetBarRanges(const TReportLayoutInput& in, TReportLayout& out) {
    if (out.HorzNeeded) {
        if (out.Smart && !in.BodyWidths.empty())
            out.Horz = SmartColumnsBar(in, out);
        else
            out.Horz = ScrollBarFor(out.HorzBarWidth / in.CharWidth, in.ReportWidth + 2);
    }
    if (out.VertNeeded) {
        if (out.Smart) {
            const int rowsUnderFixed =
                (out.PageHeight - in.FixedLines * in.LineHeight) / in.LineHeight;
            out.Vert = ScrollBarFor(rowsUnderFixed - 1, in.BodyLines + 1);
        } else {
            out.Vert =
                ScrollBarFor(out.PageHeight / in.LineHeight, in.FixedLines + in.BodyLines + 1);
        }
    }
}

int Limited(int position, const TScrollBarSetting& bar) {
    if (!bar.Shown) return 1;
    // A shown bar has fewer visible than its range, so Last() is at least 1 and the bounds cannot
    // cross.
    return std::clamp(position, 1, bar.Last() + 1);
}

} // namespace

TScrollBarSetting ScrollBarFor(int visible, int range) {
    TScrollBarSetting bar;
    if (visible >= range) return bar;
    bar.Shown = true;
    // For 10 visible of 30, Maximum is 29 and Last() is 20, which shows rows 21 to 30; the large
    // step of 9 keeps one row in view.
    bar.Maximum = std::max(range - 1, 1);
    bar.PageSize = visible;
    bar.LargeStep = std::max(visible - 1, 1);
    return bar;
}

TReportLayout LayOutReport(const TReportLayoutInput& in) {
    TReportLayout out;
    ChooseBars(in, out);
    PlaceBarsAndPage(in, out);
    SetBarRanges(in, out);
    return out;
}

void LimitScroll(const TReportLayout& layout, TReportScroll& scroll) {
    if (layout.Smart) {
        scroll.FirstScrollColumn = Limited(scroll.FirstScrollColumn, layout.Horz);
        scroll.FirstBodyRow = Limited(scroll.FirstBodyRow, layout.Vert);
    } else {
        scroll.FirstColumn = Limited(scroll.FirstColumn, layout.Horz);
        scroll.FirstRow = Limited(scroll.FirstRow, layout.Vert);
    }
    // A hidden bar resets both modes' positions, whereas the clamping above touches only the
    // current mode's.
    if (!layout.Horz.Shown) scroll.FirstColumn = scroll.FirstScrollColumn = 1;
    if (!layout.Vert.Shown) scroll.FirstRow = scroll.FirstBodyRow = 1;
}
