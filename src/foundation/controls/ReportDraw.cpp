#include "ReportDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "DesktopFonts.h"
#include "QtText.h"

namespace {

constexpr int LastCellWidth = 255;
constexpr int ItalicShift = 1; // pixels an italic text is moved left

// A title of size 0 has no size of its own; it takes the normal text's.
int TitlePoints(const TMyReport& report) {
    return report.TitleSize > 0 ? report.TitleSize : report.NormalSize();
}

// The report's face, or the desktop's where that face is not installed.
QFont FamilyFont(const TFontSpec& spec) {
    return QFont(InstalledFamily(spec.Name));
}

QFont PointFont(QFont font, int points) {
    font.setPointSize(std::max(1, points));
    return font;
}

// A font whose character cell (ascent plus descent) is the given height on the device.
QFont CellHeightFont(QFont font, int cellHeight, const QPaintDevice* device) {
    const int wanted = std::max(1, cellHeight);
    font.setPixelSize(wanted);
    const int measured = QFontMetrics(font, device).height();
    if (measured > 0)
        font.setPixelSize(std::max(1, RoundPosition(double(wanted) * wanted / measured)));
    return font;
}

QFont TitleStyle(QFont font, const TMyReport& report) {
    font.setBold(true);
    font.setUnderline(report.TitleUnderline);
    return font;
}

void Measure(TReportMetrics& m, const QPaintDevice* device) {
    m.TitleHeight = QFontMetrics(m.TitleFont, device).height();
    const QFontMetrics normal(m.NormalFont, device);
    m.LineHeight = std::max(1, RoundPosition(normal.height() * 1.1));
    m.CharWidth = std::max(1, normal.horizontalAdvance(QStringLiteral("88888888")) / 8);
    m.SmallMargin = m.CharWidth / 5;
    m.TitleLines = RoundPosition(double(m.TitleHeight) / m.LineHeight * 1.5) + 1;
}

bool IsRightAligned(char kind) {
    return kind == 'r' || kind == 'R' || kind == 'M';
}

bool IsDateKind(char kind) {
    return kind == 'd' || kind == 'e' || kind == 'g';
}

bool UsesBodyColumns(TReportSection section) {
    return section == TReportSection::Heading || section == TReportSection::Body;
}

QFont CellFont(const TLineCanvas& canvas, const TDrawnCell& cell) {
    QFont font = canvas.Metrics->NormalFont;
    font.setBold(cell.Bold);
    font.setItalic(cell.Italic);
    return font;
}

int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text) {
    return QFontMetrics(font, device).horizontalAdvance(text);
}

// A figure: digits with the signs, separators and currency marks numbers are written with. Part
// of a figure reads as another figure, so a figure is drawn whole or not at all.
bool IsFigure(const QString& text) {
    static const QString Marks = QStringLiteral(" .,-+()%/:\u00A3$\u20AC");
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!Marks.contains(c))
            return false;
    }
    return digit;
}

// Where the ink of a text lies when it starts at x: blanks at either end take no room.
std::pair<int, int> InkSpan(const QFontMetrics& metrics, const QString& text, int x) {
    int first = 0, last = static_cast<int>(text.size());
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    const int left = x + metrics.horizontalAdvance(text.left(first));
    return {left, left + metrics.horizontalAdvance(text.mid(first, last - first))};
}

// A text that the visible part of its box [left, right) cannot hold whole: a figure is left
// out; any other text is cut with an ellipsis on the side where it runs out of sight. False
// when nothing is left to draw.
bool FitText(TDrawItem& item, const QFontMetrics& metrics, int left, int right) {
    const auto [inkLeft, inkRight] = InkSpan(metrics, item.Text, item.X);
    if (inkLeft >= left && inkRight <= right) return true;
    if (IsFigure(item.Text)) return false;
    const QString text = item.Text.trimmed();
    if (inkLeft < left && inkRight <= right) {
        item.Text = metrics.elidedText(text, Qt::ElideLeft, inkRight - left);
        item.X = inkRight - metrics.horizontalAdvance(item.Text);
    } else {
        item.X = std::max(inkLeft, left);
        item.Text = metrics.elidedText(text, Qt::ElideRight, right - item.X);
    }
    return !item.Text.isEmpty();
}

// A text in its cell's box: moved left by the small margin but never out of the box, and a
// leading "W" kept one pixel off the box's edge. The box is the cell's own, not the part of it
// the page shows, so a cell scrolled partly out of sight keeps its place.
void TextInBox(const TLineCanvas& canvas, const QFont& font, QColor colour, const QString& text,
               int x, const QRect& cellBox, int top, std::vector<TDrawItem>& items) {
    TDrawItem item;
    item.Text = text;
    item.Font = font;
    item.Colour = colour;
    item.Box = cellBox & canvas.Clip;
    if (item.Box.isEmpty()) return;
    item.X = std::max(x - canvas.Metrics->SmallMargin, cellBox.left());
    if (text.startsWith(QLatin1Char('W')) && item.X <= cellBox.left()) ++item.X;
    const QFontMetrics metrics(font, canvas.Device);
    item.Baseline = top + metrics.ascent();
    if (FitText(item, metrics, item.Box.left(), item.Box.right() + 1)) items.push_back(item);
}

// The day, month and year of a seven-character date in aligned parts; "e" right-aligns the
// date in a ten-character field, "g" adds a colon. A date the page shows only in part is left
// out, as a figure is.
void DateItems(const TLineCanvas& canvas, const TDrawnCell& cell, const QFont& font, QColor colour,
               const QRect& cellBox, int top, std::vector<TDrawItem>& items) {
    const TReportMetrics& m = *canvas.Metrics;
    const int shift = cell.Italic ? ItalicShift : 0;
    std::string text = cell.Text;
    if (text.size() < 7) text.resize(7, ' ');
    const QFontMetrics metrics(font, canvas.Device);
    const int digit = metrics.horizontalAdvance(QStringLiteral("8"));
    const int month =
        RoundPosition(metrics.horizontalAdvance(QStringLiteral("May")) + m.CharWidth / 2.0);
    const int day = 2 * (digit + shift);
    int pad = 0, x = cellBox.left();
    if (cell.Kind == 'e') {
        pad = std::max(0, 10 * m.CharWidth - month - 2 * day - shift);
        x -= m.SmallMargin;
    }
    const int dayLeft = x + pad;
    const int monthLeft = dayLeft + day;
    const int yearLeft = monthLeft + month;
    const QString year = ToQString(text.substr(5, 2) + (cell.Kind == 'g' ? ":" : ""));
    const int inkLeft = dayLeft - shift;
    const int inkRight = yearLeft - shift + metrics.horizontalAdvance(year);
    if (inkLeft < canvas.Clip.left() || inkRight > canvas.Clip.right() + 1) return;

    const auto part = [&](const QString& t, int left, int right, bool centred) {
        const int start = centred ? left + (right - left - metrics.horizontalAdvance(t)) / 2 : left;
        TDrawItem item;
        item.Text = t;
        item.Font = font;
        item.Colour = colour;
        item.Box =
            QRect(QPoint(left, top), QPoint(right - 1, top + m.LineHeight - 1)) & canvas.Clip;
        item.X = start - shift;
        item.Baseline = top + metrics.ascent();
        if (!item.Box.isEmpty()) items.push_back(item);
    };
    part(ToQString(text.substr(0, 2)), dayLeft, monthLeft, false);
    part(ToQString(text.substr(2, 3)), monthLeft, yearLeft, true);
    part(year, yearLeft, cellBox.right() + 1, false);
}

// Single or double strokes a quarter of a line below the row's top, one character in from the
// box's left and, for the short rules, one character short at its right.
void RuleItems(const TLineCanvas& canvas, const TDrawnCell& cell, QColor colour, int boxLeft,
               int boxRight, int top, std::vector<TDrawItem>& items) {
    const TReportMetrics& m = *canvas.Metrics;
    const bool twice = cell.Kind == '=' || cell.Kind == '#';
    const bool isShort = cell.Kind == '+' || cell.Kind == '#';
    const int pen = std::max(1, m.LineHeight / 10);
    const int spacing = std::max(m.LineHeight / 4, pen + 1);
    int y = top + RoundPosition(m.LineHeight / 4.0) - (twice ? spacing / 2 : 0) + spacing;
    const int left = boxLeft + m.CharWidth;
    const int right = boxRight - (isShort ? m.CharWidth : 0) - m.SmallMargin;
    for (int stroke = 0; stroke < (twice ? 2 : 1); ++stroke, y += spacing) {
        if (y > canvas.Clip.bottom()) break;
        TDrawItem item;
        item.Rule = true;
        item.Colour = colour;
        item.Box = canvas.Clip;
        item.Stroke = QLine(left, y, right, y);
        item.PenWidth = pen;
        items.push_back(item);
    }
}

void CellItems(const TLineCanvas& canvas, const TDrawnCell& cell, int top,
               std::vector<TDrawItem>& items) {
    const TReportMetrics& m = *canvas.Metrics;
    const int left = canvas.OriginX + cell.X * m.CharWidth;
    const int right = left + cell.Width * m.CharWidth;
    const QColor colour = cell.Bold ? canvas.HeadingColour : canvas.NormalColour;
    if (IsRuleKind(cell.Kind)) return RuleItems(canvas, cell, colour, left, right, top, items);

    const QRect cellBox(left, top, right - left, m.LineHeight);
    if ((cellBox & canvas.Clip).isEmpty()) return;
    const QFont font = CellFont(canvas, cell);
    if (IsDateKind(cell.Kind)) return DateItems(canvas, cell, font, colour, cellBox, top, items);

    const QString text = ToQString(cell.Text);
    int x = left;
    if (IsRightAligned(cell.Kind)) {
        const int extra = cell.Kind == 'M' ? m.CharWidth : 0;
        x = right - TextWidth(font, canvas.Device, text) - extra;
    } else if (cell.Kind == 'n') {
        // Numbers align where their text up to the decimal point would end in a fixed font.
        size_t length = cell.Text.find('.');
        if (length != std::string::npos) {
            ++length;
        } else {
            length = cell.Text.size();
            if (length > 0 && (cell.Text.back() == '-' || cell.Text.back() == ' ')) --length;
        }
        const QString part = ToQString(cell.Text.substr(0, length));
        x = canvas.OriginX + (cell.X + static_cast<int>(length)) * m.CharWidth -
            TextWidth(font, canvas.Device, part);
        // Digits can be wider than the average character the columns are counted in: a figure
        // that fills its column moves left to stay in its own cell, rather than vanish.
        const int ink = InkSpan(QFontMetrics(font, canvas.Device), text, 0).second;
        x = std::min(x, right + m.SmallMargin - ink);
    }
    if (cell.Italic) x -= ItalicShift;
    TextInBox(canvas, font, colour, text, x, cellBox, top, items);
}

} // namespace

QColor ToQColor(TColor colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

TReportMetrics ScreenReportMetrics(const TMyReport& report, const QPaintDevice* device) {
    const QFont family = FamilyFont(report.NormalFont());
    TReportMetrics m;
    m.TitleFont = TitleStyle(
        PointFont(family, RoundPosition(TitlePoints(report) * report.Zoom() / 100.0)), report);
    m.NormalFont = PointFont(family, RoundPosition(report.NormalSize() * report.Zoom() / 100.0));
    Measure(m, device);
    return m;
}

TReportMetrics PrinterReportMetrics(const TMyReport& report, const QPaintDevice* device,
                                    double scale) {
    const QFont family = FamilyFont(report.NormalFont());
    const auto cellHeight = [&](int points) {
        const int height = std::abs(RoundPosition(points * device->logicalDpiY() / 72.0));
        return static_cast<int>(height * scale);
    };
    TReportMetrics m;
    m.TitleFont =
        TitleStyle(CellHeightFont(family, cellHeight(TitlePoints(report)), device), report);
    m.NormalFont = CellHeightFont(family, cellHeight(report.NormalSize()), device);
    Measure(m, device);
    return m;
}

TReportMeasures ReportMeasuresOf(const TMyReport& report, const TReportMetrics& screen,
                                 const QPaintDevice* device) {
    const QFontMetricsF font(PointFont(FamilyFont(report.NormalFont()), report.NormalSize()),
                             device);
    TReportMeasures measures;
    measures.CharWidth = screen.CharWidth;
    measures.DigitWidth = font.horizontalAdvance(QLatin1Char('8'));
    measures.SingleRuleCharWidth = font.horizontalAdvance(QLatin1Char('-'));
    measures.DoubleRuleCharWidth = font.horizontalAdvance(QLatin1Char('='));
    return measures;
}

int FixedReportLines(const TMyReport& report, int titleLines) {
    if (report.NoHeading) return 0;
    return titleLines +
           static_cast<int>(report.Header1Lines().size() + report.Header2Lines().size() +
                            report.Header3Lines().size() + report.HeadingLines().size());
}

int PrintedReportLines(const TMyReport& report, int titleLines) {
    return FixedReportLines(report, titleLines) + static_cast<int>(report.BodyLines().size());
}

std::vector<TDrawnCell> PlaceDrawnCells(const std::string& line, const TColumnWidths& widths,
                                        TReportSection section, const TLineView& view) {
    const bool bodyColumns = UsesBodyColumns(section);
    const std::vector<TPlacedCell> placed =
        PlaceReportCells(ReadReportLine(line), widths, bodyColumns);
    std::vector<TDrawnCell> cells;
    int position = 1;
    for (size_t i = 0; i < placed.size(); ++i) {
        const TPlacedCell& p = placed[i];
        int width = p.Width;
        // The last cell runs to the report's edge, unless it keeps to the right of its column.
        if (i + 1 == placed.size() && !IsRightAligned(p.Kind) && !IsRuleKind(p.Kind))
            width = LastCellWidth;
        if (view.Smart && bodyColumns && p.Column > view.FrozenColumns &&
            p.Column < view.FrozenColumns + view.HorzPosition)
            width = 0;
        if (width > 0) {
            const int x = view.Smart ? position : position - (view.HorzPosition - 1);
            cells.push_back(
                {p.Kind, IsBoldKind(p.Cell.Kind), p.Cell.Italic, p.Cell.Text, x, width});
        }
        position += std::max(width, 0);
    }
    return cells;
}

int ColumnEdge(const TLineCanvas& canvas, const TColumnWidths& widths) {
    const TLineView& view = canvas.View;
    const int pageRight = canvas.Clip.right() + 1;
    int position = view.Smart ? 1 : 2 - view.HorzPosition;
    for (int column = 1; column <= widths.Count(); ++column) {
        const bool hidden = view.Smart && column > view.FrozenColumns &&
                            column < view.FrozenColumns + view.HorzPosition;
        if (hidden) continue;
        const int left = canvas.OriginX + position * canvas.Metrics->CharWidth;
        position += widths.Width(column);
        if (canvas.OriginX + position * canvas.Metrics->CharWidth > pageRight)
            return left > canvas.Clip.left() ? left : pageRight;
    }
    return pageRight;
}

std::vector<TDrawItem> ReportLineItems(const TLineCanvas& canvas, const std::string& line, int top,
                                       const TColumnWidths& widths, TReportSection section) {
    // The column headings and the body end at a column's edge: a column the page cuts is left
    // out whole, so the figures of one column are all shown or none.
    TLineCanvas cut = canvas;
    if (UsesBodyColumns(section)) cut.Clip.setRight(ColumnEdge(canvas, widths) - 1);
    std::vector<TDrawItem> items;
    for (const TDrawnCell& cell : PlaceDrawnCells(line, widths, section, cut.View))
        CellItems(cut, cell, top, items);
    return items;
}

TDrawItem ReportTitleItem(const TLineCanvas& canvas, const std::string& title, int top, int rows,
                          int reportWidth, QColor colour) {
    const TReportMetrics& m = *canvas.Metrics;
    TDrawItem item;
    item.Text = ToQString(title);
    item.Font = m.TitleFont;
    item.Colour = colour;
    item.Box =
        QRect(canvas.Clip.left(), top, canvas.Clip.width(), rows * m.LineHeight) & canvas.Clip;
    const int titleChars = TextWidth(m.TitleFont, canvas.Device, item.Text) / m.CharWidth;
    int x = std::max(1, RoundPosition((reportWidth - titleChars) / 2.0));
    if (!canvas.View.Smart) x -= canvas.View.HorzPosition - 1;
    item.X = canvas.OriginX + x * m.CharWidth;
    const QFontMetrics metrics(m.TitleFont, canvas.Device);
    item.Baseline = top + m.LineHeight + metrics.ascent();
    if (!FitText(item, metrics, canvas.Clip.left(), canvas.Clip.right() + 1)) item.Text.clear();
    return item;
}

namespace {

int ItemRight(const TDrawItem& item, const QPaintDevice* device) {
    if (item.Rule) return std::max(item.Stroke.x1(), item.Stroke.x2()) + 1;
    if (item.Text.isEmpty()) return 0;
    return InkSpan(QFontMetrics(item.Font, device), item.Text, item.X).second;
}

// The right edge of the first column whose edge is not left of the position; the position
// itself past the last column.
int ColumnRightAt(const TLineCanvas& canvas, const TColumnWidths& widths, int right) {
    int position = 1;
    for (int column = 1; column <= widths.Count(); ++column) {
        position += widths.Width(column);
        const int edge = canvas.OriginX + position * canvas.Metrics->CharWidth;
        if (edge >= right) return edge;
    }
    return right;
}

} // namespace

int ReportContentWidth(const TMyReport& report, const TReportMetrics& metrics,
                       const QPaintDevice* device) {
    TLineCanvas canvas;
    canvas.Device = device;
    canvas.Metrics = &metrics;
    // Nothing is cut: the clip reaches far past any line.
    canvas.Clip = QRect(0, 0, 1 << 24, std::max(1, metrics.TitleLines) * metrics.LineHeight);
    int reach = 0;
    const auto section = [&](TReportSection s) {
        const TColumnWidths& widths = report.Widths(s);
        for (const std::string& line : report.Lines(s))
            for (const TDrawItem& item : ReportLineItems(canvas, line, 0, widths, s)) {
                const int right = ItemRight(item, device);
                reach = std::max(reach, UsesBodyColumns(s) && right > 0
                                            ? ColumnRightAt(canvas, widths, right)
                                            : right);
            }
    };
    if (!report.NoHeading) {
        const TDrawItem title = ReportTitleItem(canvas, report.Title, 0, metrics.TitleLines,
                                                report.ReportWidth, QColor());
        reach = ItemRight(title, device);
        for (TReportSection s : {TReportSection::Header1, TReportSection::Header2,
                                 TReportSection::Header3, TReportSection::Heading})
            section(s);
    }
    section(TReportSection::Body);
    return reach;
}

void PaintItems(QPainter& painter, const std::vector<TDrawItem>& items) {
    painter.save();
    for (const TDrawItem& item : items) {
        painter.setClipRect(item.Box);
        if (item.Rule) {
            painter.setPen(QPen(item.Colour, item.PenWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.Stroke);
        } else {
            painter.setFont(item.Font);
            painter.setPen(item.Colour);
            painter.drawText(QPoint(item.X, item.Baseline), item.Text);
        }
    }
    painter.restore();
}

void ClearReportRows(QPainter& painter, const TLineCanvas& canvas, int top, int rows) {
    const QRect band =
        QRect(canvas.Clip.left(), top, canvas.Clip.width(), rows * canvas.Metrics->LineHeight) &
        canvas.Clip;
    if (!band.isEmpty()) painter.fillRect(band, Qt::white);
}

void DrawReportLine(QPainter& painter, const TLineCanvas& canvas, const std::string& line, int top,
                    const TColumnWidths& widths, TReportSection section) {
    ClearReportRows(painter, canvas, top, 1);
    PaintItems(painter, ReportLineItems(canvas, line, top, widths, section));
}

void DrawReportTitle(QPainter& painter, const TLineCanvas& canvas, const std::string& title,
                     int top, int rows, int reportWidth, QColor colour) {
    ClearReportRows(painter, canvas, top, rows);
    PaintItems(painter, {ReportTitleItem(canvas, title, top, rows, reportWidth, colour)});
}
