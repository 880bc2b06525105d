#include "ReportDraw.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

TColumnWidths Widths(std::initializer_list<int> widths) {
    TColumnWidths table(20);
    for (int w : widths)
        table.Record(w);
    table.Fix();
    return table;
}

struct TBox {
    std::string Text;
    int X, Width;
    bool operator==(const TBox&) const = default;
};

std::vector<TBox> Boxes(const std::string& line, TReportSection section, TLineView view) {
    std::vector<TBox> boxes;
    for (const TDrawnCell& cell : PlaceDrawnCells(line, Widths({10, 12, 8, 9}), section, view))
        boxes.push_back({cell.Text, cell.X, cell.Width});
    return boxes;
}

void PrintTo(const TBox& box, std::ostream* os) {
    *os << "{" << box.Text << " " << box.X << " " << box.Width << "}";
}

} // namespace

TEST(ReportDraw, CellsTakeTheirColumnsAndTheLastRunsToTheEdge) {
    struct TCase {
        const char* Name;
        std::string Line;
        TReportSection Section;
        TLineView View;
        std::vector<TBox> Expected;
    };
    const std::string four = "|l a|l b|n c|l d";
    const TCase cases[] = {
        {"normal",
         four,
         TReportSection::Body,
         {},
         {{"a", 1, 10}, {"b", 11, 12}, {"c", 23, 8}, {"d", 31, 255}}},
        {"fewer cells than columns",
         "|l a|l b",
         TReportSection::Body,
         {},
         {{"a", 1, 10}, {"b", 11, 255}}},
        {"right-aligned last cell keeps its column",
         "|l a|r b",
         TReportSection::Body,
         {},
         {{"a", 1, 10}, {"b", 11, 12}}},
        {"signed last cell keeps its column",
         "|l a|M b",
         TReportSection::Heading,
         {},
         {{"a", 1, 10}, {"b", 11, 12}}},
        {"two columns",
         "|2 ab|l c|l d",
         TReportSection::Body,
         {},
         {{"ab", 1, 22}, {"c", 23, 8}, {"d", 31, 255}}},
        {"normal scrolling shifts the line",
         four,
         TReportSection::Body,
         {false, 5, 1},
         {{"a", -3, 10}, {"b", 7, 12}, {"c", 19, 8}, {"d", 27, 255}}},
        // Smart scrolling at position 3 hides the two columns after the frozen one.
        {"smart hides columns 2 and 3",
         four,
         TReportSection::Body,
         {true, 3, 1},
         {{"a", 1, 10}, {"d", 11, 255}}},
        {"smart hides heading columns too",
         four,
         TReportSection::Heading,
         {true, 2, 2},
         {{"a", 1, 10}, {"b", 11, 12}, {"d", 23, 255}}},
        {"smart leaves header blocks whole",
         four,
         TReportSection::Header2,
         {true, 3, 1},
         {{"a", 1, 10}, {"b", 11, 12}, {"c", 23, 8}, {"d", 31, 255}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Boxes(c.Line, c.Section, c.View), c.Expected) << c.Name;
}

namespace {

struct TCanvasFixture {
    QImage Device{10, 10, QImage::Format_RGB32};
    TReportMetrics Metrics;
    TLineCanvas Canvas;

    explicit TCanvasFixture(const TReportMetrics& metrics) : Metrics(metrics) {
        Canvas.Device = &Device;
        Canvas.Metrics = &Metrics;
        Canvas.HeadingColour = Qt::blue;
        Canvas.Clip = QRect(0, 0, 2000, 1000);
    }
};

TReportMetrics RuleMetrics() {
    TReportMetrics m;
    m.LineHeight = 20;
    m.CharWidth = 8;
    m.SmallMargin = 1;
    return m;
}

} // namespace

TEST(ReportDraw, RulesAreStrokedAQuarterLineDownOneCharacterIn) {
    TCanvasFixture f(RuleMetrics());
    const TColumnWidths widths = Widths({10, 10});
    // Pen 20 / 10 = 2; spacing 20 / 4 = 5; first stroke 5 + 5 below the top, 2 higher when double.
    const auto single = ReportLineItems(f.Canvas, "|- ", 100, widths, TReportSection::Body);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(single[0].Rule);
    EXPECT_EQ(single[0].Stroke, QLine(16, 110, 87, 110));
    EXPECT_EQ(single[0].PenWidth, 2);
    EXPECT_EQ(single[0].Colour, QColor(Qt::blue));

    // The short double rule stops one more character before the right edge of column 2.
    const auto twice = ReportLineItems(f.Canvas, "|l x|# ", 100, widths, TReportSection::Body);
    ASSERT_EQ(twice.size(), 3u);
    EXPECT_EQ(twice[1].Stroke, QLine(96, 108, 159, 108));
    EXPECT_EQ(twice[2].Stroke, QLine(96, 113, 159, 113));

    // Nothing is drawn below the page.
    f.Canvas.Clip = QRect(0, 0, 2000, 109);
    EXPECT_EQ(ReportLineItems(f.Canvas, "|= ", 100, widths, TReportSection::Body).size(), 1u);
}

TEST(ReportDraw, NumbersAlignOnTheirDecimalPoint) {
    TMyReport report;
    report.ChangeNormalFont({"DejaVu Sans", 0, 10});
    QImage device(10, 10, QImage::Format_RGB32);
    TCanvasFixture f(ScreenReportMetrics(report, &device));
    const TColumnWidths widths = Widths({10, 10});
    const auto pointEnd = [&](const std::string& line, int cell) {
        const TDrawItem item = ReportLineItems(f.Canvas, line, 0, widths,
                                               TReportSection::Body)[static_cast<size_t>(cell)];
        const QString text = item.Text;
        const int length = text.contains('.') ? text.indexOf('.') + 1 : text.size() - 1;
        return item.X + QFontMetrics(item.Font, &f.Device).horizontalAdvance(text.left(length));
    };
    const int cw = f.Metrics.CharWidth;
    // A column of prices: the part up to the point ends at character 8 of the cell, less the
    // margin.
    const int expected = 8 * cw + 1 * cw - f.Metrics.SmallMargin;
    EXPECT_EQ(pointEnd("|n    1234.50|l x", 0), expected);
    EXPECT_EQ(pointEnd("|n      11.25|l x", 0), expected);
    // Signed numbers align on their last digit, ahead of the sign or blank.
    EXPECT_EQ(pointEnd("|l x|n    41.50-", 1), pointEnd("|l x|n  1117.00 ", 1));
}

namespace {

// Lines drawn in DejaVu Sans on an image, the page starting at x 0.
struct TPageFixture : TCanvasFixture {
    TMyReport Report;
    int Cw = 1;

    TPageFixture() : TCanvasFixture(TReportMetrics{}) {
        Report.ChangeNormalFont({"DejaVu Sans", 0, 10});
        Metrics = ScreenReportMetrics(Report, &Device);
        Cw = Metrics.CharWidth;
        Canvas.NormalColour = Qt::black;
    }

    std::vector<TDrawItem> Items(const std::string& line, TReportSection section,
                                 const TColumnWidths& widths, int pageChars, TLineView view = {}) {
        Canvas.Clip = QRect(0, 0, pageChars * Cw, 1000);
        Canvas.View = view;
        return ReportLineItems(Canvas, line, 0, widths, section);
    }

    static std::vector<std::string> Texts(const std::vector<TDrawItem>& items) {
        std::vector<std::string> texts;
        for (const TDrawItem& item : items)
            texts.push_back(item.Text.toStdString());
        return texts;
    }

    // The text's ink lies inside the part of its box the page shows.
    bool Inside(const TDrawItem& item) const {
        const int width = QFontMetrics(item.Font, &Device).horizontalAdvance(item.Text.trimmed());
        return item.X >= item.Box.left() && item.X + width <= item.Box.right() + 1;
    }
};

} // namespace

// A figure cut at the page's edge would read as another figure ("3,94" for 3,940.00): the
// headings and body stop at the edge of the last column the page holds whole.
TEST(ReportDraw, ThePageCutsTheBodyAtAColumnEdge) {
    TPageFixture f;
    const TColumnWidths widths = Widths({10, 10, 10});
    const std::string line = "|l Buy|r 3,940.00|r 12.70-";
    const struct {
        int PageChars;
        TLineView View;
        std::vector<std::string> Expected;
    } cases[] = {
        {40, {}, {"Buy", "3,940.00", "12.70-"}},
        {26, {}, {"Buy", "3,940.00"}},
        {16, {}, {"Buy"}},
        // Smart scrolling past column 2 brings column 3 next to the frozen column.
        {26, {true, 2, 1}, {"Buy", "12.70-"}},
    };
    for (const auto& c : cases) {
        const auto items = f.Items(line, TReportSection::Body, widths, c.PageChars, c.View);
        EXPECT_EQ(TPageFixture::Texts(items), c.Expected) << c.PageChars;
        for (const TDrawItem& item : items)
            EXPECT_TRUE(f.Inside(item)) << item.Text.toStdString();
    }
    f.Canvas.View = {};
    f.Canvas.Clip = QRect(0, 0, 26 * f.Cw, 1000);
    EXPECT_EQ(ColumnEdge(f.Canvas, widths), 21 * f.Cw);
}

// Outside the columns (header blocks, a last cell running on), a figure the page cuts is left
// out and a text shows an ellipsis on the side where it runs out of sight.
TEST(ReportDraw, ACutTextShowsAnEllipsisAndACutFigureIsLeftOut) {
    TPageFixture f;
    const TColumnWidths header = Widths({12, 40});
    const QString ellipsis = QStringLiteral("\u2026");

    auto items =
        f.Items("|l Security:|l Example Holdings plc", TReportSection::Header1, header, 22);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, "Security:");
    EXPECT_TRUE(items[1].Text.startsWith("Example") && items[1].Text.endsWith(ellipsis))
        << items[1].Text.toStdString();
    EXPECT_TRUE(f.Inside(items[1]));

    EXPECT_EQ(
        TPageFixture::Texts(f.Items("|l Value:|l 12,345.67", TReportSection::Header1, header, 18)),
        std::vector<std::string>{"Value:"});

    // Scrolled five characters: the label keeps its place and shows its end.
    items = f.Items("|l Security:|l Example", TReportSection::Header1, header, 60, {false, 6, 1});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].Text.startsWith(ellipsis) && items[0].Text.endsWith("y:"))
        << items[0].Text.toStdString();
    EXPECT_TRUE(f.Inside(items[0]));
    EXPECT_EQ(items[1].X, (13 - 5) * f.Cw);
}

// Digits are wider than the average character the columns are counted in: a figure that fills
// its column moves left within its own cell rather than vanish, wherever the page lets it show.
TEST(ReportDraw, AFigureThatFillsItsColumnStaysInItsCell) {
    TPageFixture f;
    // A face whose digits are a pixel wider than the character the columns are counted in.
    f.Metrics.CharWidth =
        QFontMetrics(f.Metrics.NormalFont, &f.Device).horizontalAdvance(QLatin1Char('8')) - 1;
    f.Cw = f.Metrics.CharWidth;
    const TColumnWidths widths = Widths({10, 10, 10});
    // A line's cell is its kind, its style character and its text: each text is ten wide.
    for (const char* line :
         {"|n     138.00|n     999.99|n       0.00", "|n    1234.50|n  88888.88|n       8.88"}) {
        SCOPED_TRACE(line);
        const auto items = f.Items(line, TReportSection::Body, widths, 60);
        ASSERT_EQ(items.size(), 3u);
        for (const TDrawItem& item : items)
            EXPECT_TRUE(f.Inside(item)) << item.Text.toStdString();
    }
}

// Scrolled sideways, a date partly out of sight is left out, and what follows keeps its place:
// nothing is drawn between the page's edge and the next column's text.
TEST(ReportDraw, ADateScrolledPartlyOutOfSightIsNotDrawnOverTheNextColumn) {
    TPageFixture f;
    const TColumnWidths widths = Widths({10, 20});
    const std::string line = "|d 05Aug24|l Purchase of";
    const auto inkColumns = [&](int horzPosition) {
        QImage page(40 * f.Cw, f.Metrics.LineHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        f.Canvas.Device = &page;
        f.Canvas.Clip = page.rect();
        f.Canvas.View = {false, horzPosition, 1};
        QPainter painter(&page);
        DrawReportLine(painter, f.Canvas, line, 0, widths, TReportSection::Body);
        painter.end();
        std::vector<bool> ink(static_cast<size_t>(page.width()), false);
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (qGray(page.pixel(x, y)) < 128) ink[static_cast<size_t>(x)] = true;
        f.Canvas.Device = &f.Device;
        return ink;
    };
    const auto firstInk = [](const std::vector<bool>& ink) {
        return static_cast<int>(std::find(ink.begin(), ink.end(), true) - ink.begin());
    };
    // Unscrolled, the date starts at its column; scrolled by three characters the first ink is
    // the next column's text, at its own place.
    EXPECT_LE(firstInk(inkColumns(1)), 2 * f.Cw);
    const int purchase = 11 - 3;
    const int first = firstInk(inkColumns(4));
    EXPECT_GE(first, purchase * f.Cw - f.Metrics.SmallMargin);
    EXPECT_LE(first, (purchase + 1) * f.Cw);
}
