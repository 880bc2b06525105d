/*
 * Keeps a scrollable report on screen by turning its lines and the widget's size into a layout,
 * and that layout into bar ranges and painted rows. A pending layout is run by the next paint, key
 * press or print, and a resize lays out again at once when none is pending. Keys and the wheel
 * only move the scroll bars; the bars' valueChanged signals update Scroll and request a repaint of
 * the part that moved. Painting then reads layout_, metrics_ and Scroll, so these must be current
 * before a canvas is built. Scroll counts from 1, while bar values and report rows count from 0.
 */
#include "ReportView.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "Numbers.h"
#include "PresentationSettings.h"
#include "ReportPrint.h"
#include "WindowPlace.h"

namespace {

constexpr int PanelSize = 19;    // at 96 dots per inch
constexpr int CornerWidth = 18;  // the box at the right end of the bottom panel
constexpr int PaperStrip = 75;   // white paper beyond the text on each side
constexpr int MinimumWidth = 80; // characters of a laid-out report
constexpr int WheelNotch = 120;  // eighths of a degree
constexpr TColor Grey = 0x808080;

// PaintRow walks these in order, below the title and above the body, so the order here is the
// order on screen.
constexpr std::array<TReportSection, 4> FixedSections = {
    TReportSection::Header1, TReportSection::Header2, TReportSection::Header3,
    TReportSection::Heading};

} // namespace

// Both bars are children of the view, so Qt deletes them with it. They stay hidden until ApplyBars
// shows the ones the layout asks for.
TReportView::TReportView(QWidget* parent)
    : QWidget(parent), vertBar_(new QScrollBar(Qt::Vertical, this)),
      horzBar_(new QScrollBar(Qt::Horizontal, this)) {
    vertBar_->setObjectName(QStringLiteral("VertScrollBar"));
    horzBar_->setObjectName(QStringLiteral("HorzScrollBar"));
    vertBar_->hide();
    horzBar_->hide();
    // Every pixel of the page and its margins is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets the view take focus by Tab or by a click, which it needs to receive key presses.
    setFocusPolicy(Qt::StrongFocus);
    connect(vertBar_, &QScrollBar::valueChanged, this, &TReportView::VertMoved);
    connect(horzBar_, &QScrollBar::valueChanged, this, &TReportView::HorzMoved);
}

// The fonts are measured at once, but rows and bars are worked out only when the requested repaint
// reaches EnsureLayout.
void TReportView::LayoutAndPaint() {
    TMyReport::LayoutAndPaint();
    MeasureScreen();
    update();
}

void TReportView::ChangeSmartScroll(bool on) {
    const bool pending = LayoutPending;
    TMyReport::ChangeSmartScroll(on);
    // A pending layout will read the new setting when it runs, so nothing is laid out here.
    if (pending) return;
    Relayout();
    update();
}

void TReportView::ApplyPresentationOptions() {
    ChangeNormalFont(ReportFont);
    ChangeTitleColor(ReportFonts.TitleColor);
    TitleSize = ReportFonts.TitleSize;
    TitleUnderline = ReportFonts.TitleUnderline;
    ChangeHeadingColor(ReportFonts.HeadingColor);
    ChangeZoom(ReportFonts.Zoom);
    ShowCommas = ReportMargins.ShowCommas;
    // Comes last because it can lay out at once, and the options above are set by then.
    ChangeSmartScroll(MiscPres.Scroll);
}

// Measuring comes first because Relayout takes the character width, line height and title lines
// from metrics_.
void TReportView::EnsureLayout() {
    if (!LayoutPending) return;
    MeasureScreen();
    Relayout();
    LayoutPending = false;
}

void TReportView::MeasureScreen() {
    metrics_ = ScreenReportMetrics(*this, this);
    Measures = ReportMeasuresOf(*this, metrics_, this);
}

int TReportView::TitleRows() const {
    return NoHeading ? 0 : metrics_.TitleLines;
}

// Collects the sizes in pixels and characters, has LayOutReport place everything, then brings
// Scroll within the new limits before the bars are set from it. A report narrower than 80
// characters is widened for good: 60 becomes 80, while 132 stays.
void TReportView::Relayout() {
    ReportWidth = std::max(ReportWidth, MinimumWidth);
    const TColumnWidths& body = Widths(TReportSection::Body);
    TReportLayoutInput in;
    in.Width = width();
    in.Height = height();
    in.RightPanelWidth = ScaledPixels(*this, PanelSize);
    in.BottomPanelHeight = PanelSize;
    in.CharWidth = metrics_.CharWidth;
    in.LineHeight = metrics_.LineHeight;
    in.FixedLines = FixedReportLines(*this, metrics_.TitleLines);
    in.BodyLines = static_cast<int>(BodyLines().size());
    // One row more than the report has lines: 6 fixed and 100 body lines give 107, and PaintRow
    // leaves the last one blank.
    in.TotalLines = 1 + in.FixedLines + in.BodyLines;
    in.ReportWidth = ReportWidth;
    // Columns count from 1, but BodyWidths starts at 0, so column 1 lands at index 0.
    for (int c = 1; c <= body.Count(); ++c)
        in.BodyWidths.push_back(body.Width(c));
    in.FrozenColumns = FrozenColumns;
    in.SmartScroll = SmartScroll();
    layout_ = LayOutReport(in);

    // Crossing between smart and normal scrolling starts again from the top left.
    if (SmartScroll() && layout_.TooSmall != wasTooSmall_) Scroll = TReportScroll{};
    wasTooSmall_ = layout_.TooSmall;
    LimitScroll(layout_, Scroll);
    ApplyBars();
}

void TReportView::ApplyBars() {
    const int panelWidth = ScaledPixels(*this, PanelSize);
    const auto apply = [](QScrollBar* bar, const TScrollBarSetting& s, int position) {
        bar->setRange(0, s.Last());
        bar->setPageStep(s.LargeStep);
        bar->setSingleStep(1);
        bar->setValue(position - 1);
        bar->setEnabled(s.Shown);
        bar->setVisible(s.Shown);
    };
    // Changing a bar's range or value emits valueChanged. Without this flag VertMoved and
    // HorzMoved would take a value clamped midway for a user's scroll and overwrite Scroll.
    settingBars_ = true;
    apply(vertBar_, layout_.Vert, layout_.Smart ? Scroll.FirstBodyRow : Scroll.FirstRow);
    apply(horzBar_, layout_.Horz, layout_.Smart ? Scroll.FirstScrollColumn : Scroll.FirstColumn);
    settingBars_ = false;
    vertBar_->setGeometry(layout_.PanelRight, layout_.VertBarTop, panelWidth - 3,
                          layout_.VertBarHeight);
    horzBar_->setGeometry(layout_.HorzBarLeft, layout_.PageHeight + 1, layout_.HorzBarWidth,
                          PanelSize - 2);
}

// ---- Scrolling ----

void TReportView::VertMoved(int value) {
    if (settingBars_) return;
    // The reference picks the position that the current mode scrolls by, so the code below serves
    // both modes. Bar value 4 stands for row 5.
    int& row = layout_.Smart ? Scroll.FirstBodyRow : Scroll.FirstRow;
    if (row == value + 1) return;
    row = value + 1;
    if (!layout_.Smart) return update();
    // The fixed lines stay put in smart scrolling, so only the body below them is repainted: 6
    // lines of 16 pixels make it start at 96.
    const int top = layout_.FixedLines * metrics_.LineHeight;
    update(QRect(0, top, layout_.PanelRight, layout_.PageHeight - top));
}

void TReportView::HorzMoved(int value) {
    if (settingBars_) return;
    int& column = layout_.Smart ? Scroll.FirstScrollColumn : Scroll.FirstColumn;
    if (column == value + 1) return;
    column = value + 1;
    if (!layout_.Smart) return update();
    const int headings = static_cast<int>(HeadingLines().size());
    // Column headings move sideways with the body, so they are repainted too: with 6 fixed lines,
    // 1 of them a heading, and 16 pixels a line, the area starts at 80.
    const int top = (layout_.FixedLines - headings) * metrics_.LineHeight;
    update(QRect(0, top, layout_.PanelRight, layout_.PageHeight - top));
}

// QScrollBar clamps the value to its range, so a step past either end stops there. The view
// follows through the valueChanged signal.
void TReportView::MoveBar(QScrollBar* bar, int by) {
    bar->setValue(bar->value() + by);
}

void TReportView::ScrollByKey(int key, Qt::KeyboardModifiers shift) {
    (void)shift;
    // Ranges and page steps come from the layout, so a pending one must run before the bars are
    // moved.
    EnsureLayout();
    // isHidden tells whether the bar itself was hidden, even while the window around it is not yet
    // shown; isVisible would be false then.
    const bool vertShown = !vertBar_->isHidden();
    switch (key) {
    case Qt::Key_PageUp:
        if (vertShown && vertBar_->value() > 0) MoveBar(vertBar_, -vertBar_->pageStep());
        break;
    case Qt::Key_PageDown:
        if (vertShown && vertBar_->value() < vertBar_->maximum())
            MoveBar(vertBar_, vertBar_->pageStep());
        break;
    case Qt::Key_End:
        if (!horzBar_->isHidden()) horzBar_->setValue(horzBar_->maximum());
        if (layout_.VertNeeded) vertBar_->setValue(vertBar_->maximum());
        break;
    case Qt::Key_Home:
        horzBar_->setValue(0);
        vertBar_->setValue(0);
        break;
    case Qt::Key_Left:
        MoveBar(horzBar_, -1);
        break;
    case Qt::Key_Right:
        MoveBar(horzBar_, 1);
        break;
    case Qt::Key_Up:
        MoveBar(vertBar_, -1);
        break;
    case Qt::Key_Down:
        MoveBar(vertBar_, 1);
        break;
    default:
        break;
    }
}

void TReportView::WheelDown(Qt::KeyboardModifiers shift, QPoint position) {
    (void)shift, (void)position;
    if (!vertBar_->isHidden() && vertBar_->value() < vertBar_->maximum())
        MoveBar(vertBar_, QApplication::wheelScrollLines());
}

void TReportView::WheelUp(Qt::KeyboardModifiers shift, QPoint position) {
    (void)shift, (void)position;
    if (!vertBar_->isHidden() && vertBar_->value() > 0)
        MoveBar(vertBar_, -QApplication::wheelScrollLines());
}

void TReportView::keyPressEvent(QKeyEvent* event) {
    ScrollByKey(event->key(), event->modifiers());
    // The base class ignores the event, so the parent widget still gets the key after the view has
    // scrolled.
    QWidget::keyPressEvent(event);
}

void TReportView::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels send less than a notch at a time, so turns add up here. Two events of 80
    // make 160: one WheelUp, with 40 kept for the next event.
    wheelTurn_ += event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    for (; wheelTurn_ >= WheelNotch; wheelTurn_ -= WheelNotch)
        WheelUp(event->modifiers(), at);
    for (; wheelTurn_ <= -WheelNotch; wheelTurn_ += WheelNotch)
        WheelDown(event->modifiers(), at);
    event->accept();
}

void TReportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A pending layout reads the size when it runs, so it need not be done here.
    if (!LayoutPending) Relayout();
}

// ---- Painting ----

TLineCanvas TReportView::Canvas() const {
    // The canvas points at this view and its metrics_ rather than holding copies, so it must not
    // outlive the view. It is built after the layout, whose page edges it takes.
    TLineCanvas canvas;
    canvas.Device = this;
    canvas.Metrics = &metrics_;
    canvas.NormalColour = ToQColor(NormalColor());
    canvas.HeadingColour = ToQColor(HeadingColor());
    canvas.OriginX = layout_.PageLeft;
    canvas.Clip =
        QRect(layout_.PageLeft, 0, layout_.PageRight - layout_.PageLeft, layout_.PageHeight);
    canvas.View.Smart = layout_.Smart;
    canvas.View.HorzPosition = layout_.Smart ? Scroll.FirstScrollColumn : Scroll.FirstColumn;
    canvas.View.FrozenColumns = FrozenColumns;
    return canvas;
}

// Row r of the report counts from 0 at the title block; rows past the body are blank.
void TReportView::PaintRow(QPainter& painter, const TLineCanvas& canvas, int row, int top) {
    // Each section's line count is taken off until the row falls inside one. With 2 title rows and
    // 3 lines in Header1, row 4 becomes 2, the third line of Header1; row 6 becomes 1 in Header2.
    // With headings shown, the row must not lie in the title, as it would turn into a negative
    // index.
    row -= TitleRows();
    for (TReportSection section : FixedSections) {
        if (NoHeading) break;
        const auto& lines = Lines(section);
        if (row < static_cast<int>(lines.size()))
            return DrawReportLine(painter, canvas, lines[static_cast<size_t>(row)], top,
                                  Widths(section), section);
        row -= static_cast<int>(lines.size());
    }
    if (row >= 0 && row < static_cast<int>(BodyLines().size()))
        return DrawReportLine(painter, canvas, BodyLines()[static_cast<size_t>(row)], top,
                              Widths(TReportSection::Body), TReportSection::Body);
    ClearReportRows(painter, canvas, top, 1);
}

void TReportView::PaintNormal(QPainter& painter, const TLineCanvas& canvas, const QRect& dirty) {
    const int lineHeight = metrics_.LineHeight;
    const int first = Scroll.FirstRow - 1;
    const int titleRows = TitleRows();
    // The title is drawn as one block, starting above the page when partly scrolled off: FirstRow
    // 2 with 16-pixel lines puts its top at -16.
    if (first < titleRows)
        DrawReportTitle(painter, canvas, Title, -first * lineHeight, titleRows, ReportWidth,
                        ToQColor(TitleColor()));
    // Starts below the title, which is already drawn, and includes a last row that only partly
    // fits.
    for (int row = std::max(first, titleRows); (row - first) * lineHeight < layout_.PageHeight;
         ++row) {
        const int top = (row - first) * lineHeight;
        if (dirty.intersects(QRect(dirty.left(), top, dirty.width(), lineHeight)))
            PaintRow(painter, canvas, row, top);
    }
}

void TReportView::PaintSmart(QPainter& painter, const TLineCanvas& canvas, const QRect& dirty) {
    const int lineHeight = metrics_.LineHeight;
    const int titleRows = TitleRows();
    const auto isDirty = [&](int top, int rows) {
        return dirty.intersects(QRect(dirty.left(), top, dirty.width(), rows * lineHeight));
    };
    if (titleRows > 0 && isDirty(0, titleRows))
        DrawReportTitle(painter, canvas, Title, 0, titleRows, ReportWidth, ToQColor(TitleColor()));
    for (int row = titleRows; row < layout_.FixedLines; ++row)
        if (isDirty(row * lineHeight, 1)) PaintRow(painter, canvas, row, row * lineHeight);
    // Maps the first screen row under the fixed lines to a report row. With 6 fixed lines and
    // FirstBodyRow 11 this is 16, which PaintRow reduces to body index 10, the eleventh line.
    const int firstBody = layout_.FixedLines + Scroll.FirstBodyRow - 1;
    for (int row = layout_.FixedLines; row * lineHeight < layout_.PageHeight; ++row)
        if (isDirty(row * lineHeight, 1))
            PaintRow(painter, canvas, firstBody + row - layout_.FixedLines, row * lineHeight);
}

// The grey side panels, the white paper beside the text, and the scroll-bar panels.
void TReportView::PaintMargins(QPainter& painter, const QRect& dirty) {
    painter.setClipRect(dirty);
    const QRect beside(0, 0, layout_.PanelRight, layout_.PageHeight);
    painter.fillRect(beside, ToQColor(TintColor(Grey, 8)));
    // One character wider than the report: 80 characters of 8 pixels give 648, and the strips on
    // both sides make the paper 798. Intersecting with the page area keeps it off the bar panels.
    const int pageWidth = (ReportWidth + 1) * metrics_.CharWidth;
    painter.fillRect(
        QRect(layout_.PageLeft - PaperStrip, 0, pageWidth + 2 * PaperStrip, layout_.PageHeight) &
            beside,
        Qt::white);
    const QBrush panel = palette().window();
    if (layout_.VertNeeded)
        painter.fillRect(
            QRect(layout_.PanelRight, 0, width() - layout_.PanelRight, layout_.PageHeight), panel);
    if (layout_.HorzNeeded) {
        const QRect bottom(0, layout_.PageHeight, width(), height() - layout_.PageHeight);
        painter.fillRect(bottom, panel);
        painter.setPen(Qt::black);
        const int cornerLeft = width() - CornerWidth;
        painter.drawLine(cornerLeft, bottom.top(), cornerLeft, bottom.bottom());
    }
    painter.setClipping(false);
}

void TReportView::paintEvent(QPaintEvent* event) {
    EnsureLayout();
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The background goes first because it fills the whole page area and would cover the lines.
    PaintMargins(painter, dirty);
    const TLineCanvas canvas = Canvas();
    if (layout_.Smart)
        PaintSmart(painter, canvas, dirty);
    else
        PaintNormal(painter, canvas, dirty);
}

// ---- Printing ----

bool TReportView::Print(int copies) {
    // Printing may be asked for before the first paint, so a pending layout is run here. The view
    // serves both as the report and as the window to repaint meanwhile.
    EnsureLayout();
    return PrintReport(*this, Printer(), copies, this);
}
