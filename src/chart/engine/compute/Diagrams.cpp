#include "Diagrams.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ChartRound.h"

namespace {

constexpr double Tiny = 1e-9;

struct TDay {
    int Index = 0;
    double Close = 0;
    double Box = 1;
    double Up = 0;   // the box boundary at or below the close
    double Down = 0; // the boundary at or above it
};

// Calls `f` for each day of the walk: closes that are not 0, from the first date to the last.
template <class F>
void ForEachDay(const TCurrentData& w, double firstDate, double lastDate, int step, bool percent,
                F&& f) {
    step = std::max(step, 1);
    for (int j = 1; j <= w.Count; ++j) {
        const double v = w.Close[j];
        if (v == 0 || w.Dates[j] < firstDate) continue;
        if (w.Dates[j] > lastDate) break;
        const double b = DiagramBoxSize(v, step, percent);
        f(TDay{j, v, b, std::trunc(v / b) * b, (std::trunc((v - 0.00001) / b) + 1) * b});
    }
}

class TMarks {
public:
    void Box(int column, double level, bool rising) {
        marks_.push_back({TDiagramMark::Box, column, level, level, rising, 0});
        ++boxes_;
    }
    // Boxes added since the count was last taken.
    int TakeBoxCount() { return std::exchange(boxes_, 0); }
    void Label(int column, int day) {
        marks_.push_back({TDiagramMark::Label, column, 0, 0, false, day});
        labelled_ = true;
    }
    // The first column is labelled from the day its first box or line is drawn: a day that
    // moves the level by less than a box (the box size changes with the close in per-cent
    // mode) draws nothing there.
    void FirstLabel(int column, int day, bool drawn) {
        if (!labelled_ && drawn) Label(column, day);
    }
    void Vertical(int column, double from, double to, bool yang) {
        if (from == to) return;
        marks_.push_back({TDiagramMark::Vertical, column, from, to, yang, 0});
    }
    void Horizontal(int column, double level, bool yang) {
        marks_.push_back({TDiagramMark::Horizontal, column, level, level, yang, 0});
    }
    std::vector<TDiagramMark> Take() { return std::move(marks_); }

private:
    std::vector<TDiagramMark> marks_;
    bool labelled_ = false;
    int boxes_ = 0;
};

} // namespace

int DiagramBoxSize(double close, int step, bool percent) {
    const int size = percent ? RoundPixel(step * close / 100) : step;
    return size == 0 ? 1 : size;
}

std::vector<TDiagramMark> PointFigureWalk(const TCurrentData& w, double firstDate, double lastDate,
                                          int reversal, int step, bool percent) {
    TMarks marks;
    std::optional<double> level;
    int direction = 0;
    int column = 0;
    ForEachDay(w, firstDate, lastDate, step, percent, [&](const TDay& d) {
        if (!level) level = d.Up;
        if (direction == 0) direction = d.Close > *level ? 1 : d.Close < *level ? -1 : 0;
        const double b = d.Box;
        if (direction > 0) {
            if (*level < d.Up) {
                marks.TakeBoxCount();
                for (double v = *level + b; v <= d.Up + Tiny; v += b)
                    marks.Box(column, v, true);
                level = d.Up;
                marks.FirstLabel(column, d.Index, marks.TakeBoxCount() > 0);
            }
            if (*level - b * reversal >= d.Down - Tiny) {
                marks.Label(++column, d.Index);
                for (double v = *level - b; v >= d.Down - Tiny; v -= b)
                    marks.Box(column, v, false);
                level = d.Down;
                direction = -1;
            }
        } else if (direction < 0) {
            if (*level > d.Down) {
                marks.TakeBoxCount();
                for (double v = *level - b; v >= d.Down - Tiny; v -= b)
                    marks.Box(column, v, false);
                level = d.Down;
                marks.FirstLabel(column, d.Index, marks.TakeBoxCount() > 0);
            }
            if (*level + b * reversal <= d.Up + Tiny) {
                marks.Label(++column, d.Index);
                for (double v = *level + b; v <= d.Up + Tiny; v += b)
                    marks.Box(column, v, true);
                level = d.Up;
                direction = 1;
            }
        }
    });
    return marks.Take();
}

std::vector<TDiagramMark> KagiWalk(const TCurrentData& w, double firstDate, double lastDate,
                                   int step, bool percent) {
    TMarks marks;
    std::optional<double> level;
    std::optional<double> shoulder;
    std::optional<double> waist;
    int direction = 0;
    int column = 0;
    bool yang = true;
    // The line goes on to `to` in its direction; where it passes the last turn the other way,
    // it changes colour there.
    const auto extend = [&](int index, double to, double turn, bool passes, bool passedYang) {
        double from = *level;
        if (passes) {
            marks.Vertical(column, from, turn, yang);
            yang = passedYang;
            from = turn;
        }
        marks.Vertical(column, from, to, yang);
        level = to;
        marks.FirstLabel(column, index, true);
    };
    // The line turns at its level, which is kept as the turn, and runs the other way to `to`.
    const auto reverse = [&](int index, std::optional<double>& turn, double to, int towards) {
        turn = *level;
        marks.Horizontal(column, *level, yang);
        marks.Label(++column, index);
        marks.Vertical(column, *level, to, yang);
        level = to;
        direction = towards;
    };
    ForEachDay(w, firstDate, lastDate, step, percent, [&](const TDay& d) {
        if (!level) level = d.Up;
        if (direction == 0) direction = d.Close > *level ? 1 : d.Close < *level ? -1 : 0;
        if (!shoulder) shoulder = d.Up;
        if (!waist) waist = d.Down;
        const double b = d.Box;
        if (direction > 0) {
            if (*level < d.Up) extend(d.Index, d.Up, *shoulder, d.Up > *shoulder, true);
            if (*level - b >= d.Down - Tiny) reverse(d.Index, shoulder, d.Down, -1);
        } else if (direction < 0) {
            if (d.Down < *level) extend(d.Index, d.Down, *waist, d.Down < *waist, false);
            if (*level + b <= d.Up + Tiny) reverse(d.Index, waist, d.Up, 1);
        }
    });
    return marks.Take();
}
