// The mouse over the screen: dragging a line or its ends, picking a drawn line with Ctrl,
// starting a line with Shift, the cross-hair, magnify and date bands, the dividers between
// stacked charts, the header buttons and the choice of the active chart. What is being placed
// is drawn over the image on the panel, so moving it never draws a pane again.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "LineItems.h"

namespace {

// Reach for gripping lines and the dividers between stacked charts.
constexpr int NearPixels = 5;
// Reach for the cross-hair and the quarter lines.
constexpr int SplitPixels = 4;

// The distance from the point to the infinite line through a and b; to a itself when a and b
// are the same point.
double DistanceToLine(QPoint p, QPoint a, QPoint b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    // Avoids dividing by zero below for a line just begun, whose ends coincide.
    if (length == 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
    // Cross product over length: for a (0, 0), b (10, 0) and p (4, 3) it is |0 * 4 - 10 * 3| / 10
    // = 3. A point at (40, 3) gives 3 as well, since the ends do not count.
    return std::abs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / length;
}

} // namespace

int TScreenData::PaneAt(QPoint p) const {
    // Quarters are numbered by row: 1 and 2 on top, 3 and 4 below. A point on a split belongs to
    // the left or upper quarter, and 0 is not returned in this layout.
    if (settings_.Quarters) {
        const bool right = p.x() > width() * settings_.SplitAcross / 100;
        const bool below = p.y() > height() * settings_.SplitDown / 100;
        return 1 + (right ? 1 : 0) + (below ? 2 : 0);
    }
    for (int n = 1; n <= settings_.ChartCount; ++n) {
        const TChartData& pane = Pane(n);
        // Both bounds are strict, so a point exactly on the edge between two stacked charts
        // belongs to neither.
        if (pane.PaneTop < p.y() && p.y() < pane.PaneTop + pane.PaneHeight) return n;
    }
    return 0;
}

// Divider i is the lower edge of chart i, from 1 to ChartCount - 1. When several are within reach,
// as after charts were pushed together, the last one wins; 0 means none.
int TScreenData::DividerAt(int y) const {
    if (settings_.Quarters) return 0;
    int found = 0;
    for (int i = 1; i < settings_.ChartCount; ++i)
        if (std::abs(DividerY(i) - y) <= NearPixels) found = i;
    return found;
}

int TScreenData::DividerY(int i) const {
    // Division is a percentage of the widget's height: 25 of 600 pixels gives 150.
    return static_cast<int>(std::lround(height() * Division(i) / 100));
}

// ---- Hit tests on the line being placed and on the drawn lines ----

int TScreenData::HandleAt(QPoint p, QLine line) const {
    // The grip is a square reaching just under fontSize_ pixels each way, matching the arms of the
    // cross that DrawTool puts on each end.
    const auto on = [&](QPoint handle) {
        return std::abs(p.x() - handle.x()) < fontSize_ && std::abs(p.y() - handle.y()) < fontSize_;
    };
    // The second end is tested first, so it is the one gripped where the two overlap.
    if (on(line.p2())) return 2;
    return on(line.p1()) ? 1 : 0;
}

// The distance is to the endless line, so a press beyond the ends counts too, as long as it is in
// the active chart.
bool TScreenData::NearLine(QPoint p, QLine line) const {
    return PaneAt(p) == settings_.ActivePane &&
           DistanceToLine(p, line.p1(), line.p2()) < NearPixels;
}

// Slots hold dates and prices; the pixels depend on the active pane's present scale and have to be
// worked out for each use.
QLine TScreenData::LineInPixels(const TLineRecord& line) const {
    const TChartData& pane = ActivePaneData();
    return QLine(pane.DateToX(line.FirstDate), pane.PriceToY(line.FirstPrice),
                 pane.DateToX(line.LastDate), pane.PriceToY(line.LastPrice));
}

// A shown line, Fibonacci, Gann or speed tool of the active chart near the point becomes the
// current one and is taken off the chart to be placed again.
bool TScreenData::PickTool(QPoint p) {
    TChartData& pane = ActivePaneData();
    // One row per kind of tool, so that a single search serves all four. The functions capture
    // nothing, which lets them be plain function pointers, and so take the pane as an argument.
    struct TKind {
        bool* Mode;
        int Slots;
        TLineData& (*Slot)(TChartData&, int);
        void (*Pick)(TChartData&, int);
    };
    const TKind kinds[] = {
        {&Modes.Line, LineSlots, [](TChartData& c, int n) -> TLineData& { return c.Line(n); },
         [](TChartData& c, int n) {
             c.SetCurrentLine(n);
             c.RemoveLine();
         }},
        {&Modes.Fib, FibSlots, [](TChartData& c, int n) -> TLineData& { return c.Fib(n); },
         [](TChartData& c, int n) {
             c.SetCurrentFib(n);
             c.RemoveFib();
         }},
        {&Modes.Gann, GannSlots, [](TChartData& c, int n) -> TLineData& { return c.Gann(n); },
         [](TChartData& c, int n) {
             c.SetCurrentGann(n);
             c.RemoveGann();
         }},
        {&Modes.Speed, SpeedSlots, [](TChartData& c, int n) -> TLineData& { return c.Speed(n); },
         [](TChartData& c, int n) {
             c.SetCurrentSpeed(n);
             c.RemoveSpeed();
         }},
    };
    // Lines are searched before Fibonacci, Gann and speed tools, and low slots before high ones;
    // the first one near enough is taken.
    for (const TKind& kind : kinds)
        for (int n = 1; n <= kind.Slots; ++n) {
            TLineData& slot = kind.Slot(pane, n);
            if (!slot.Shown || !NearLine(p, LineInPixels(slot))) continue;
            // The pixels are taken before Pick removes the tool from the chart.
            tool_ = LineInPixels(slot);
            kind.Pick(pane, n);
            slot.Shown = false;
            // DrawToolRays chooses fan, levels or arcs by Modes.FibKind, so the kind stored with
            // the slot has to be put back.
            if (kind.Mode == &Modes.Fib) Modes.FibKind = slot.Value2;
            *kind.Mode = true;
            DisplayScreenBitmap();
            // Needs the mode on and the slot current, so it comes after both.
            ShowToolReadOut();
            if (OnToolPicked) OnToolPicked();
            return true;
        }
    return false;
}

// ---- Mouse events ----

void TScreenData::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Passing false means that a click, a dropped text and a dropped chart are not carried
        // out.
        FinishDrags(event->position().toPoint(), false);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    TMouseState& m = mouse_;
    // Down stays at the press while Last moves on; starting them equal makes the first move's step
    // count from the press.
    m.Down = m.Last = event->position().toPoint();
    m.Ctrl = event->modifiers() & Qt::ControlModifier;
    m.Shift = event->modifiers() & Qt::ShiftModifier;
    m.Pressed = true;
    m.Moved = false;
    const bool overActive = PaneAt(m.Down) == settings_.ActivePane;
    // A tool in hand takes the press even when it misses the tool: Handle stays 0 and no other
    // drag starts. Handles 1 and 2 are the ends, 3 the whole line.
    if (HasToolLine()) {
        m.Handle = HandleAt(m.Down, tool_);
        if (m.Handle == 0 && NearLine(m.Down, tool_)) m.Handle = 3;
    } else if (HasDateTool()) {
        if (Modes.Percent) PlacePercentPoints();
        m.Handle = DateHandleAt(m.Down);
        if (m.Handle == 0 && NearLine(m.Down, tool_)) m.Handle = 3;
    } else if (Modes.Find && overActive) {
        // The vertical line is tried first, so a press on the crossing drags it sideways. The
        // horizontal line cannot be gripped while it follows the price.
        if (std::abs(m.Down.x() - cross_.x()) <= SplitPixels)
            m.CrossDrag = 1;
        else if (!Modes.FollowPrice && std::abs(m.Down.y() - cross_.y()) <= SplitPixels)
            m.CrossDrag = 2;
    } else if (m.Ctrl && !Modes.AnyDrawing() && !editing_ && overActive) {
        PickAt(m.Down);
    } else {
        StartDrag(overActive);
    }
}

// Ctrl-click: a line or tool, a placed text, then a trend line; nothing picked keeps the
// current slots as they were.
void TScreenData::PickAt(QPoint p) {
    TMouseState& m = mouse_;
    if (PickTool(p)) {
        // The picked tool is held as a whole at once, so the same press can go on to move it.
        m.Handle = 3;
        return;
    }
    m.Text = PlacedTextAt(p);
    if (m.Text == 0 && PickTrend(p)) m.Handle = 3;
}

// What a press with no tool in hand starts: a band, the text entry, a divider, a line drawn
// with Shift, or the active chart dragged onto another.
void TScreenData::StartDrag(bool overActive) {
    TMouseState& m = mouse_;
    // The order of these tests settles what a press means when several would fit: the modes come
    // first, then a divider, then Shift, and dragging the chart last.
    if (Modes.Magnify && overActive) {
        m.Band = QRect(m.Down, m.Down);
        m.RubberBand = true;
    } else if (Modes.Text && !editing_ && overActive) {
        ActivePaneData().SetCurrentText(0);
        // Before the entry exists its height is taken as two font sizes. The box is centred on the
        // press: height 24 at y 100 starts at 88.
        const int height = entry_ ? entry_->sizeHint().height() : fontSize_ * 2;
        OpenEntry(QPoint(m.Down.x() - 2, m.Down.y() - height / 2), 120, height, "");
    } else if (Modes.SelectDates && overActive) {
        m.Band = QRect(m.Down, m.Down);
        m.DateBand = true;
    } else if (!m.DoubleClick && DividerAt(m.Down.y()) > 0) {
        // A double click arrives here through mousePressEvent with DoubleClick set, which keeps it
        // from starting a divider or chart drag.
        m.Divider = DividerAt(m.Down.y());
    } else if (m.Shift && !Modes.AnyDrawing() && overActive) {
        // Must be set before SetLineMode, which reads it to put both ends at the press.
        Modes.StartAtMouse = true;
        SetLineMode(true);
        // With every slot in use the mode is on but no line is in hand, so this stays false and
        // mouseMoveEvent does not act on Handle.
        Modes.ShiftDrawing = HasToolLine();
        m.Handle = 1;
        if (OnToolPicked) OnToolPicked();
    } else if (overActive && settings_.ChartCount > 1 && !Modes.Any() && !m.Ctrl &&
               !m.DoubleClick && !editing_) {
        m.PaneDrag = true;
    }
}

void TScreenData::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    TMouseState& m = mouse_;
    // The step since the last event, not since the press, because DragTool adds it to points that
    // have already moved.
    const QPoint delta = p - m.Last;
    m.Last = p;
    // Once set it stays set, so a mouse brought back to where it was pressed still counts as
    // moved.
    if (m.Pressed && (p - m.Down).manhattanLength() > 0) m.Moved = true;
    paneUnderMouse_ = PaneAt(p);
    if (m.Handle != 0 && HasToolLine()) {
        DragTool(delta);
    } else if (m.Handle != 0 && HasDateTool()) {
        DragDates(delta);
    } else if (m.CrossDrag != 0) {
        DragCrossHair(p);
    } else if (m.RubberBand || m.DateBand) {
        // The band ends at the plot's edge even when the mouse leaves it. A date band always
        // covers the full height, so only its width matters.
        const QPoint end = KeptInPlot(p);
        m.Band = QRect(m.Band.topLeft(), m.DateBand ? QPoint(end.x(), PlotRect().bottom()) : end);
        if (m.DateBand) m.Band.setTop(PlotRect().top());
        update();
    } else if (m.Divider != 0) {
        DragDivider(m.Divider, p.y());
    } else if (m.Text != 0 || m.PaneDrag) {
        // Nothing is changed during these two drags: DrawOverlays shifts the outline by Last -
        // Down, and the drop happens on release.
        update();
    }
    UpdateCursor(p);
}

void TScreenData::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FinishDrags(event->position().toPoint(), true);
}

void TScreenData::mouseDoubleClickEvent(QMouseEvent* event) {
    // Stays set until FinishDrags resets the mouse state on release.
    mouse_.DoubleClick = true;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QPoint p = event->position().toPoint();
    if (ctrl && !Modes.Any() && event->button() == Qt::LeftButton && settings_.Quarters) {
        // Ctrl-double-click on a quarter line puts it back in the middle.
        if (std::abs(p.x() - width() * settings_.SplitAcross / 100) <= SplitPixels)
            settings_.SplitAcross = 50;
        else if (std::abs(p.y() - height() * settings_.SplitDown / 100) <= SplitPixels)
            settings_.SplitDown = 50;
        UpdateScreen();
    } else if (ctrl && !Modes.AnyDrawing() && !editing_ && PaneAt(p) == settings_.ActivePane &&
               PlacedTextAt(p) != 0) {
        EditTextAt(p);
        // Returns without the press, which would otherwise start a drag under the text being
        // edited.
        return;
    }
    mousePressEvent(event);
}

void TScreenData::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    paneUnderMouse_ = 0;
    setCursor(Qt::ArrowCursor);
}

void TScreenData::FinishDrags(QPoint p, bool released) {
    TMouseState& m = mouse_;
    // A click is a press that gripped nothing and never moved. PaneDrag is not tested, since
    // pressing the active chart sets it and its header buttons must still answer.
    const bool click = released && m.Pressed && !m.Moved && m.Handle == 0 && m.CrossDrag == 0 &&
                       !m.RubberBand && !m.DateBand && m.Divider == 0 && m.Text == 0;
    if (click) ClickAt(p);
    if (released && m.Moved && m.Text != 0 && !editing_) DropText(p);
    if (released && m.Moved && m.PaneDrag) DropPane(p);
    // A band is a rectangle from the press to the mouse: it moved when its corners differ.
    const QRect band = m.Band.normalized();
    const bool across = band.left() != band.right();
    const bool down = band.top() != band.bottom();
    // Zooming needs a band with some width and height; a date band needs width alone.
    if (m.RubberBand && across && down) ZoomActivePane(band, true);
    if (m.DateBand && across) ZoomActivePane(band, false);
    if (m.Divider != 0 && m.Moved) UpdateScreen();
    // Drops every grip and flag together. It has to follow the tests above, which read the same
    // state through m.
    m = TMouseState();
    update();
}

void TScreenData::DragTool(QPoint delta) {
    const int handle = mouse_.Handle;
    // Each end is held inside the plot on its own. With the left edge at 0, ends at x 10 and 50
    // moved by -20 come to 0 and 30.
    if (handle == 1 || handle == 3) tool_.setP1(KeptInPlot(tool_.p1() + delta));
    if (handle == 2 || handle == 3) tool_.setP2(KeptInPlot(tool_.p2() + delta));
    StoreToolLine();
    ShowToolReadOut();
    update();
}

void TScreenData::DragCrossHair(QPoint p) {
    // 1 is the vertical line, whose move changes the date and perhaps the price with it; otherwise
    // the horizontal line moves and the date stays.
    if (mouse_.CrossDrag == 1) {
        cross_.setX(KeptInPlot(p).x());
        crossDate_ = ActivePaneData().XToDate(cross_.x());
        FollowCrossDate();
    } else {
        cross_.setY(KeptInPlot(p).y());
        ShowCrossReadOut();
    }
    update();
}

// Divider i follows the mouse, never leaving a chart lower than its header; the dividers
// beyond are pushed along.
void TScreenData::DragDivider(int i, int y) {
    const int charts = settings_.ChartCount;
    const int header = std::max(Pane(1).Header().HeaderHeight(), 1);
    const int h = std::max(height(), 1);
    // Leaves a header's height for each of the i charts above and the others below: with three
    // charts, header 20 and height 600, divider 1 may go from 20 to 560.
    y = std::clamp(y, i * header, h - (charts - i) * header);
    std::array<int, MaxPanes + 1> edges{};
    for (int k = 0; k <= charts; ++k)
        edges[static_cast<size_t>(k)] = k == charts ? h : DividerY(k);
    edges[static_cast<size_t>(i)] = y;
    // Dividers above are pushed up only as far as needed to keep one header between neighbours,
    // working outwards from divider i.
    for (int k = i - 1; k >= 1; --k)
        edges[static_cast<size_t>(k)] =
            std::min(edges[static_cast<size_t>(k)], edges[static_cast<size_t>(k + 1)] - header);
    // With dividers at 200 and 400 and header 20, dragging the first to 390 moves the second to
    // max(400, 410) = 410.
    for (int k = i + 1; k < charts; ++k)
        edges[static_cast<size_t>(k)] =
            std::max(edges[static_cast<size_t>(k)], edges[static_cast<size_t>(k - 1)] + header);
    // Stored as percentages, so the layout scales with the widget. The pushed places are stored
    // too, so those dividers do not spring back when the mouse returns.
    for (int k = 1; k < charts; ++k)
        SetDivision(k, 100.0 * edges[static_cast<size_t>(k)] / h);
    UpdateScreen();
}

// ---- Clicks: the header buttons and the active chart ----

void TScreenData::ClickAt(QPoint p) {
    const int shown = ShownPaneCount();
    for (int n = 1; n <= shown; ++n) {
        TPlotHeader& header = Pane(n).Header();
        // The buttons answer only with at least two charts and a full header.
        if (settings_.ChartCount < 2 || !header.FullHeader) continue;
        if (header.IsOnFirstButton(p.x(), p.y())) {
            // Removing the chart is left to the handler. The loop ends here, since the charts may
            // no longer be the same afterwards.
            if (OnDeletePane) OnDeletePane(n);
            return;
        }
        if (header.IsOnThirdButton(p.x(), p.y())) {
            CollapsePane(n);
            return;
        }
        if (header.IsOnSecondButton(p.x(), p.y())) {
            EnlargePane(n);
            return;
        }
    }
    const int n = PaneAt(p);
    if (Modes.AnyDrawing() || Modes.Text || n == 0 || settings_.ChartCount < 2 ||
        n == settings_.ActivePane)
        return;
    // Read before the switch, after which ActivePaneData is the new chart.
    const int previousType = ActivePaneData().Settings.ChartType;
    SetActivePane(n);
    if (OnActivePaneChanged) OnActivePaneChanged(previousType);
}

void TScreenData::CollapsePane(int n) {
    if (settings_.Quarters) return;
    // The header's share in whole percent: 20 of 600 pixels is 3.33, so 3.
    const double share = std::round(100.0 * Pane(n).Header().HeaderHeight() / height());
    // The first chart shrinks by raising its lower edge, which gives the room to the chart below.
    // Any other lowers its upper edge and gives it to the chart above.
    if (n == 1)
        SetDivision(1, share);
    else
        SetDivision(n - 1, Division(n) - share);
    UpdateScreen();
    if (OnPaneCollapsed) OnPaneCollapsed(n);
}

void TScreenData::EnlargePane(int n) {
    if (settings_.Quarters) return;
    const int charts = settings_.ChartCount;
    const double least = MinimumPanePercent(charts);
    const double before = Division(n) - Division(n - 1);
    // What is left when the others get the least: three charts at 10 percent leave 80. A chart
    // that already has that much is enlarged, so the second press restores the usual divisions.
    const double rest = 100 - least * (charts - 1);
    if (rest <= before) {
        ResetDivisions();
        UpdateScreen();
        return;
    }
    double edge = 0;
    for (int k = 1; k <= charts; ++k) {
        edge += k == n ? rest : least;
        // The last edge is set to exactly 100, so that adding up fractions cannot leave a gap. For
        // the second of three charts the edges become 10, 90 and 100.
        SetDivision(k, k == charts ? 100 : edge);
    }
    UpdateScreen();
}

void TScreenData::UpdateCursor(QPoint p) {
    const bool overActive = PaneAt(p) == settings_.ActivePane;
    Qt::CursorShape shape = Qt::ArrowCursor;
    // A divider being dragged keeps its cursor even when the mouse runs ahead of it.
    if (mouse_.Divider != 0 || (!Modes.Any() && DividerAt(p.y()) > 0))
        shape = Qt::SplitVCursor;
    else if (Modes.Magnify && overActive)
        shape = Qt::CrossCursor;
    else if (Modes.SelectDates && overActive)
        shape = Qt::SplitHCursor;
    else if (Modes.Find && overActive && std::abs(p.x() - cross_.x()) <= SplitPixels)
        shape = Qt::SplitHCursor;
    else if (Modes.Find && overActive && !Modes.FollowPrice &&
             std::abs(p.y() - cross_.y()) <= SplitPixels)
        shape = Qt::SplitVCursor;
    else if (HasDateTool() && overActive && DateHandleAt(p) != 0)
        shape = Qt::SplitHCursor;
    else if (Modes.Text && !editing_ && overActive)
        shape = Qt::IBeamCursor;
    if (cursor().shape() != shape) setCursor(shape);
}

// The active chart dropped on another: the two change places and the other becomes active.
void TScreenData::DropPane(QPoint p) {
    const int target = PaneAt(p);
    const int active = settings_.ActivePane;
    if (target == 0 || target == active) return;
    // Read before the swap, which puts other contents into the active pane.
    const int previousType = ActivePaneData().Settings.ChartType;
    SwapPanes(active, target);
    SetActivePane(target);
    UpdateScreen();
    if (OnActivePaneChanged) OnActivePaneChanged(previousType);
}

// ---- What is being placed, drawn over the image ----

void TScreenData::DrawOverlays(QPainter& painter) {
    QPen pen(Qt::white, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // White in difference mode inverts what lies beneath, so the lines show on light and dark
    // charts alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    const TMouseState& m = mouse_;
    if (m.RubberBand || m.DateBand) painter.drawRect(m.Band.normalized());
    if (m.PaneDrag && m.Moved) {
        const TChartData& pane = ActivePaneData();
        // One pixel is taken off right and bottom because a rectangle drawn with a thin pen
        // reaches one pixel past its width and height.
        painter.drawRect(QRect(pane.PaneLeft, pane.PaneTop, pane.PaneWidth, pane.PaneHeight)
                             .translated(m.Last - m.Down)
                             .adjusted(0, 0, -1, -1));
    }
    if (m.Text != 0 && m.Moved) painter.drawRect(TextBox(m.Text).translated(m.Last - m.Down));
    // The clip starts only now: bands and outlines are drawn whole, while the tools are cut off at
    // the plot.
    painter.setClipRect(PlotRect());
    if (HasToolLine()) DrawTool(painter);
    if (HasDateTool()) DrawDateTool(painter);
    if (Modes.Find) DrawCrossHair(painter);
}

void TScreenData::DrawTool(QPainter& painter) {
    painter.drawLine(tool_);
    const int r = fontSize_;
    for (QPoint handle : {tool_.p1(), tool_.p2()}) {
        painter.drawLine(handle - QPoint(r, 0), handle + QPoint(r, 0));
        painter.drawLine(handle - QPoint(0, r), handle + QPoint(0, r));
    }
    DrawToolRays(painter);
}

// The rays and arcs the tool will have: Fibonacci arcs, fan or levels, Gann angles, speed
// lines.
void TScreenData::DrawToolRays(QPainter& painter) {
    const QRect plot = PlotRect();
    TPlotArea area;
    area.Left = plot.left();
    area.Right = plot.right();
    area.Top = plot.top();
    area.Bottom = plot.bottom();
    const TPixelPoint p1{tool_.x1(), tool_.y1()};
    const TPixelPoint p2{tool_.x2(), tool_.y2()};
    const auto ray = [&painter](const TPixelRay& r) {
        painter.drawLine(r.Start.X, r.Start.Y, r.End.X, r.End.Y);
    };
    if (Modes.Fib && Modes.FibKind == FibFan)
        for (double level : {38.2, 50.0, 61.8})
            ray(ComputeFanRay(p1, p2, level, area));
    if (Modes.Fib && Modes.FibKind == FibLevels)
        for (double level : {0.0, 38.2, 50.0, 61.8, 100.0})
            ray(ComputeLevelLine(p1, p2, level, area));
    if (Modes.Fib && Modes.FibKind == FibArcs) {
        const double distance = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
        for (double level : {38.2, 50.0, 61.8}) {
            // The radius is a share of the tool's length: 100 pixels give arcs of 38, 50 and 62.
            const int r = static_cast<int>(std::lround(distance * level / 100));
            // Towards the first point: the lower half when the second lies higher.
            painter.drawArc(QRect(p2.X - r, p2.Y - r, 2 * r, 2 * r), p2.Y < p1.Y ? 180 * 16 : 0,
                            180 * 16);
        }
    }
    if (Modes.Gann)
        for (double factor : {8.0, 4.0, 3.0, 2.0, 1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2})
            ray(ComputeGannRay(p1, p2, factor, area));
    if (Modes.Speed)
        for (double level : {33.3, 66.7})
            ray(ComputeSpeedRay(p1, p2, level, area));
}

void TScreenData::DrawCrossHair(QPainter& painter) {
    // The vertical line is drawn in the other charts too, outside the active plot, so the clip has
    // to go.
    painter.setClipping(false);
    const int shown = ShownPaneCount();
    for (int n = 1; n <= shown; ++n) {
        const TChartData& pane = Pane(n);
        const TPaneSettings& s = pane.Settings;
        if (!s.ScalesValid) continue;
        // The other charts show the same date on their own scale. The active one uses the pixel
        // itself, which keeps the line under the mouse instead of taking it through the date and
        // back.
        const int x = n == settings_.ActivePane ? cross_.x() : pane.DateToX(crossDate_);
        if (x >= s.Left && x <= s.Right) painter.drawLine(x, s.Top, x, s.Bottom);
    }
    const QRect plot = PlotRect();
    painter.drawLine(plot.left(), cross_.y(), plot.right(), cross_.y());
}
