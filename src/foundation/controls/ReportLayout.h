#pragma once

// Where the report view puts its page and scroll bars, whether it scrolls smartly (title,
// header blocks, column headings and leading columns kept in place) and how far each bar
// scrolls. Plain arithmetic over the control's size and the report's metrics, so that it can be
// checked without a screen.

#include <vector>

#include "Report.h"

// A scroll bar as the layout sets it. Positions run from 0 to Last(); position p shows row or
// column p + 1 first.
struct TScrollBarSetting {
    bool Shown = false;
    int Maximum = 0;  // the range less 1
    int PageSize = 0; // rows or columns visible
    int LargeStep = 1;
    // The highest position the bar or the keys may reach.
    int Last() const { return Shown ? Maximum - PageSize + 1 : 0; }
};

// A bar for a visible count and a range: shown while the count is less than the range.
TScrollBarSetting ScrollBarFor(int visible, int range);

struct TReportLayoutInput {
    int Width = 0; // the control, pixels
    int Height = 0;
    int RightPanelWidth = 19;
    int BottomPanelHeight = 19;
    int CharWidth = 7;
    int LineHeight = 16;
    int FixedLines = 0; // title block, header blocks and headings; 0 without heading
    int BodyLines = 0;
    int TotalLines = 0;  // every row the screen shows, the closing blank row included
    int ReportWidth = 0; // characters
    std::vector<int> BodyWidths;
    int FrozenColumns = 1;
    bool SmartScroll = true;
};

struct TReportLayout {
    bool HorzNeeded = false; // the bottom panel is shown
    bool VertNeeded = false; // the right panel is shown
    bool TooSmall = false;   // the fixed part of the report does not fit
    bool Smart = false;      // smart scrolling is in effect
    int FixedLines = 0;

    int HorzBarLeft = 0; // in the bottom panel
    int HorzBarWidth = 0;
    int VertBarTop = 0; // in the right panel
    int VertBarHeight = 0;

    int PageLeft = 0; // the text area: report width plus one character
    int PageRight = 0;
    int PageHeight = 0;
    int PanelRight = 0; // where the right panel starts: the control's width when it is hidden

    TScrollBarSetting Horz;
    TScrollBarSetting Vert;
};

TReportLayout LayOutReport(const TReportLayoutInput& in);

// Holds the positions of the layout's mode to what its bars can reach, and returns those of a
// direction whose bar is hidden to the first row or column.
void LimitScroll(const TReportLayout& layout, TReportScroll& scroll);
