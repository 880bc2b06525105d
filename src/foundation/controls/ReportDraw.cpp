#include "ReportDraw.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "QtText.h"

namespace {

constexpr int LastCellWidth = 255;
constexpr int ItalicShift = 1; // pixels an italic text is moved left

// A title of size 0 has no size of its own; it takes the normal text's.
int TitlePoints(const TMyReport& report) {
    return report.TitleSize > 0 ? report.TitleSize : report.NormalSize();
}

QFont FamilyFont(const TFontSpec& spec) {
    QFont font(ToQString(spec.Name));
    font.setStyleHint(QFont::SansSerif);
    return font;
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

// A text in its box: moved left by the small margin but never out of the box, and a leading
// "W" kept one pixel off the box's edge.
TDrawItem TextInBox(const TLineCanvas& canvas, const QFont& font, QColor colour,
                    const QString& text, int x, const QRect& box, int top) {
    TDrawItem item;
    item.Text = text;
    item.Font = font;
    item.Colour = colour;
    item.Box = box;
    item.X = std::max(x - canvas.Metrics->SmallMargin, box.left());
    if (text.startsWith(QLatin1Char('W')) && item.X <= box.left()) ++item.X;
    item.Baseline = top + QFontMetrics(font, canvas.Device).ascent();
    return item;
}

// The day, month and year of a seven-character date in aligned parts; "e" right-aligns the
// date in a ten-character field, "g" adds a colon.
void DateItems(const TLineCanvas& canvas, const TDrawnCell& cell, const QFont& font, QColor colour,
               const QRect& box, const QRect& clip, int top, std::vector<TDrawItem>& items) {
    const TReportMetrics& m = *canvas.Metrics;
    const int shift = cell.Italic ? ItalicShift : 0;
    std::string text = cell.Text;
    if (text.size() < 7) text.resize(7, ' ');
    const int digit = TextWidth(font, canvas.Device, QStringLiteral("8"));
    const int month =
        RoundPosition(TextWidth(font, canvas.Device, QStringLiteral("May")) + m.CharWidth / 2.0);
    const int day = 2 * (digit + shift);
    int pad = 0, x = box.left();
    if (cell.Kind == 'e') {
        pad = std::max(0, 10 * m.CharWidth - month - 2 * day - shift);
        x -= m.SmallMargin;
    }
    const auto part = [&](const std::string& t, int left, int right, bool centred) {
        const QString q = ToQString(t);
        const int start =
            centred ? left + (right - left - TextWidth(font, canvas.Device, q)) / 2 : left;
        TDrawItem item;
        item.Text = q;
        item.Font = font;
        item.Colour = colour;
        item.Box = QRect(QPoint(left, top), QPoint(right - 1, top + m.LineHeight - 1)) & clip;
        item.X = start - shift;
        item.Baseline = top + QFontMetrics(font, canvas.Device).ascent();
        if (!item.Box.isEmpty()) items.push_back(item);
    };
    const int dayLeft = x + pad;
    const int monthLeft = dayLeft + day;
    const int yearLeft = monthLeft + month;
    part(text.substr(0, 2), dayLeft, monthLeft, false);
    part(text.substr(2, 3), monthLeft, yearLeft, true);
    part(text.substr(5, 2) + (cell.Kind == 'g' ? ":" : ""), yearLeft, box.right() + 1, false);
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

    const QRect box = QRect(left, top, right - left, m.LineHeight) & canvas.Clip;
    if (box.isEmpty()) return;
    const QFont font = CellFont(canvas, cell);
    if (IsDateKind(cell.Kind))
        return DateItems(canvas, cell, font, colour, box, canvas.Clip, top, items);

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
    }
    if (cell.Italic) x -= ItalicShift;
    items.push_back(TextInBox(canvas, font, colour, text, x, box, top));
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

std::vector<TDrawItem> ReportLineItems(const TLineCanvas& canvas, const std::string& line, int top,
                                       const TColumnWidths& widths, TReportSection section) {
    std::vector<TDrawItem> items;
    for (const TDrawnCell& cell : PlaceDrawnCells(line, widths, section, canvas.View))
        CellItems(canvas, cell, top, items);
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
    item.Baseline = top + m.LineHeight + QFontMetrics(m.TitleFont, canvas.Device).ascent();
    return item;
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
