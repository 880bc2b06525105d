/*
 * Paints a date axis or its vertical grid lines, in one row or two. A painter picks a date step
 * from the shown span, the pixel width and the width of a sample label, then walks the candidate
 * dates of that step and turns them into x pixels. A scale gets axis lines, ticks and labels from
 * this walk and a grid only vertical lines, so both land on the same dates as long as their area,
 * font and date style agree.
 */
#include <algorithm>
#include <string>

#include "ChartCanvas.h"
#include "ChartRound.h"
#include "Dates.h"
#include "GridScale.h"
#include "Numbers.h"
#include "PixelPatterns.h"

namespace {

// The candidate dates of a date axis: the first at or before the axis's first date, aligned
// to the step, then one step after another.
class TDateCandidates {
public:
    TDateCandidates(double first, const TDateStep& step, bool rereadParts) : step_(step) {
        reread_ = rereadParts;
        DayToDMY(first, Day, Month, Year);
        if (step.Days == 0) Day = 1;
        if (step.Years != 0) Month = 1;
        // Day steps start about one step early; the painters skip candidates before the first
        // date.
        if (step.Days != 0) Day -= step.Days;
        // Align gives the first month of the period: month 8 at step 3 becomes 3 * (10 / 3) - 3 +
        // 1 = 7.
        if (step.Months != 0) Month = Align(Month, step.Months);
        if (step.Years != 0) Year = Align(Year, step.Years);
        // The borrow is a flat 31 days: 3 July less 14 gives day -11, which becomes 20 June.
        if (Day <= 0) {
            Day += 31;
            --Month;
        }
        if (Month <= 0) {
            Month += 12;
            --Year;
        }
        Date = DMYToDay(Day, Month, Year);
    }

    // A month or year step rebuilds the date from its parts, so it stays on the first of a month
    // whatever the month lengths; a day step adds to the date itself. Without reread_ a day step
    // leaves Day, Month and Year behind, which suits a caller that reads only Date.
    void Next() {
        Month += step_.Months;
        Year += step_.Years;
        if (Month > 12) {
            Month -= 12;
            ++Year;
        }
        if (step_.Days != 0) {
            Date += step_.Days;
            if (reread_) DayToDMY(Date, Day, Month, Year);
        } else {
            Date = DMYToDay(Day, Month, Year);
        }
    }

    double Date = 0;
    int Day = 0;
    int Month = 0;
    int Year = 0; // two digits, or three for years from 2000 reached by stepping

private:
    // The first month (or year) of the step's period holding it.
    static int Align(int value, int step) { return step * ((step + value - 1) / step) - step + 1; }

    TDateStep step_;
    bool reread_ = false;
};

// Days between minor ticks of a one-row axis; 0 for none.
double MinorStep(const TDateStep& s) {
    // Steps of 5 or 10 years get yearly ticks, 2 years half-yearly ones, and 1 year or several
    // months monthly ones of about 30.4 days.
    if (s.Years == 5 || s.Years == 10) return 365;
    if (s.Years == 2) return 182.5;
    if (s.Months == 2 || s.Months == 3 || s.Months == 6 || s.Years == 1) return 365.0 / 12;
    if (s.Days == 14) return 7;
    if (s.Days == 2 || s.Days == 7) return 1;
    return 0;
}

// A year stepped past 99 keeps counting, so 106 means 2006.
int FourDigitYear(int year) {
    return year >= 100 ? 1900 + year : FullYear(year);
}

} // namespace

// Linear from FirstDate at Left to LastDate at Right: with dates 100 to 200 on pixels 50 to 450,
// date 150 falls at 250. The two dates must differ, which both painters check first.
int TChartGridScale::DateX(double date) const {
    const TPlotArea& a = Area;
    return RoundPixel((date - a.FirstDate) / (a.LastDate - a.FirstDate) * (a.Right - a.Left) +
                      a.Left);
}

void TChartGridScale::PaintDates() {
    if (!LabelsShown)
        PaintOneRow(false);
    else if (DateStyle == 1)
        PaintOneRow(true);
    else
        PaintTwoRows();
}

void TChartGridScale::PaintOneRow(bool labels) {
    const TPlotArea& a = Area;
    if (!a.Valid || a.FirstDate + 1 >= a.LastDate) return;
    TChartCanvas& canvas = *a.Canvas;
    canvas.SetPen(penColour_, a.PenWidth, psSolid);
    const bool scale = Kind == ScaleKindScale;
    if (scale) Line(a.Left, a.Bottom, a.Right, a.Bottom);
    if (!labels) return;
    DateStep = ChooseDateStep(a.LastDate - a.FirstDate, a.Right - a.Left,
                              canvas.TextWidth("29Dec09") + 3, false);
    const double minor = MinorStep(DateStep);
    const int digitWidth = std::max(canvas.TextWidth("8"), 1);
    TDateCandidates c(a.FirstDate, DateStep, false);
    while (c.Date <= a.LastDate) {
        const double at = c.Date;
        // Advancing before the date is used lets each continue below move on, and leaves the
        // following candidate in c.Date as the limit for the minor ticks.
        c.Next();
        if (at < a.FirstDate) continue;
        if (!scale) {
            if (at > a.FirstDate && at < a.LastDate) PaintGridDate(DateX(at));
            continue;
        }
        std::string label = DayToText(at);
        const int width = canvas.TextWidth(label);
        const int labelLeft = std::max(DateX(at) - width / 2, 2);
        // A label too long for the room left is cut, not dropped: with Right 400, labelLeft 370
        // and digits 7 wide, 27 / 7 rounds to 4 characters.
        const int chars = RoundPixel(static_cast<double>(a.Right - labelLeft - 3) / digitWidth);
        label.resize(static_cast<size_t>(std::clamp(chars, 0, static_cast<int>(label.size()))));
        canvas.TextOut(labelLeft, a.Bottom + 5, label, penColour_);
        // Uses the uncut width, so the tick stays on its date; only a label held at pixel 2 takes
        // its tick along.
        const int centre = labelLeft + width / 2;
        Line(centre, a.Bottom, centre, a.Bottom + 7);
        Line(centre, a.Top, centre, a.Top - 2);
        // With a step of 0 the loop below would never advance.
        if (minor <= 0) continue;
        // Stopping half a minor step early keeps a tick from crowding the next labelled one: over
        // the 90 days from 1 January to 1 April, ticks fall at 30.4 and 60.8 but not at 91.25.
        for (double m = at + minor; m <= c.Date - minor / 2 && m <= a.LastDate; m += minor) {
            if (m < a.FirstDate) continue;
            const int x = DateX(m);
            Line(x, a.Bottom, x, a.Bottom + 4);
            Line(x, a.Top, x, a.Top - 1);
        }
    }
}

void TChartGridScale::PaintTwoRows() {
    const TPlotArea& a = Area;
    if (!a.Valid || a.FirstDate + 1 >= a.LastDate) return;
    TChartCanvas& canvas = *a.Canvas;
    canvas.SetPen(penColour_, a.PenWidth, psSolid);
    const bool scale = Kind == ScaleKindScale;
    const int h = TextHeight123() + a.PenWidth;
    if (scale) {
        Line(a.Left, a.Bottom, a.Right, a.Bottom);
        Line(a.Right, a.Bottom + h, a.Left, a.Bottom + h);
        Line(a.Right, a.Bottom + 2 * h, a.Left, a.Bottom + 2 * h);
        Line(a.Left, a.Bottom, a.Left, a.Bottom + 2 * h);
        Line(a.Right, a.Bottom, a.Right, a.Bottom + 2 * h);
        // The bottom and left lines both end at this corner, so it is set on its own in case a
        // line leaves out its end point.
        canvas.SetPixel(a.Left, a.Bottom + 2 * h, penColour_);
    }
    DateStep =
        ChooseDateStep(a.LastDate - a.FirstDate, a.Right - a.Left, canvas.TextWidth("2006 "), true);
    int lastMonth = 0;
    int lastYear = 0;
    // The rows are labelled from day, month and year, so these must be reread after a day step,
    // and copied below before Next changes them.
    TDateCandidates c(a.FirstDate, DateStep, true);
    while (c.Date <= a.LastDate) {
        const double at = c.Date;
        const int day = c.Day;
        const int month = c.Month;
        const int year = c.Year;
        c.Next();
        if (at < a.FirstDate) continue;
        const int e = DateX(at);
        if (!scale) {
            if (at > a.FirstDate && at < a.LastDate) PaintGridDate(e);
            continue;
        }
        // A label that would reach the right edge is left out whole; its separator and top tick
        // are still drawn.
        auto text = [&](int top, const std::string& s) {
            if (e + 2 + canvas.TextWidth(s) < a.Right - 1)
                canvas.TextOut(e + 2, top, s, penColour_);
        };
        auto lowerRow = [&](const std::string& s) {
            text(a.Bottom + h + 1, s);
            Line(e, a.Bottom + h, e, a.Bottom + 2 * h);
            Line(e, a.Top, e, a.Top - 2);
        };
        auto upperRow = [&](const std::string& s) {
            text(a.Bottom + 1, s);
            Line(e, a.Bottom, e, a.Bottom + h);
            Line(e, a.Top, e, a.Top - 1);
        };
        const std::string monthName(MonthName(month));
        if (DateStep.Days != 0) {
            // lastMonth starts at 0, so the first shown date names its month. Steps under 8 days
            // add a two-digit year; with longer ones only January and July carry a year, in four
            // digits.
            if (month != lastMonth) {
                std::string label = monthName;
                if (DateStep.Days < 8)
                    label += " " + TwoDigits(year % 100);
                else if (month == 1 || month == 7)
                    label += " " + std::to_string(FourDigitYear(year));
                lowerRow(label);
                lastMonth = month;
            }
            upperRow(TwoDigits(day));
        } else {
            if (FourDigitYear(year) > lastYear) {
                lastYear = FourDigitYear(year);
                lowerRow(std::to_string(lastYear));
                // Makes the month appear again for a new year. With yearly steps it is January
                // each time and would otherwise be written only once.
                lastMonth = 0;
            }
            if (month != lastMonth) {
                upperRow(monthName);
                lastMonth = month;
            }
        }
    }
}

void TChartGridScale::PaintGridDate(int x) {
    const TPlotArea& a = Area;
    const int width = std::max(a.PenWidth, 1);
    if (GridPenStyle == GridDottedPen) {
        a.Canvas->SetPen(penColour_, 1, psDot);
        // A dotted Windows pen works only at width 1, so a thicker line is built from neighbours
        // to the left: width 3 at x 100 covers 98 to 100.
        for (int k = 0; k < width; ++k)
            Line(x - k, a.Bottom - 4, x - k, a.Top + width - 1);
        a.Canvas->SetPen(penColour_, a.PenWidth, psSolid);
    } else if (GridPenStyle == GridPixelBlocks) {
        PixelDots(*a.Canvas, x, a.Bottom - 4, x, a.Top + width - 1, width, penColour_);
    }
}
