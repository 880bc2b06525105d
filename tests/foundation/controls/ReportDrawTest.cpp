#include "ReportDraw.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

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
