// The names, letters and figures of a bar and pie picture read whole, down to the window's least
// size: a text that has no room is cut with "…", never at an edge or under another text.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QPainter>

#include "DrawnTexts.h"
#include "PieDrawing.h"
#include "PieItems.h"
#include "PieScreenData.h"
#include "PieTables.h"
#include "PresentationSettings.h"

namespace {

const QString Ellipsis = QStringLiteral("\u2026");

TPieItems Named(const std::vector<std::pair<std::string, double>>& entries) {
    TPieItems items;
    items.NameWidth = 24;
    int n = 0;
    for (const auto& [name, value] : entries)
        items.Set(++n, name, value);
    items.SetCount(n);
    return items;
}

// The picture of a window of that width: its font, and its title band above the chart's part
// (60 % of the width, or all of it when centred) and the table's.
struct TPicture {
    TPicture(int width, int height, bool centred = false)
        : Size(width, height), Font(QApplication::font()) {
        Font.setPointSize(PieFontPoints(width));
        TTextRecorder probe(Size);
        QPainter painter(&probe);
        painter.setFont(Font);
        TitleHeight = painter.fontMetrics().height() + 3;
        const int chartWidth = centred ? width : width * 6 / 10;
        Plot = QRect(0, TitleHeight, chartWidth, height - TitleHeight);
        Table = QRect(chartWidth, TitleHeight, width - chartWidth, height - TitleHeight);
    }
    QSize Size;
    QFont Font;
    int TitleHeight = 0;
    QRect Plot;
    QRect Table;
};

constexpr int LeastWidth = 150; // the window is never smaller

// The texts a drawing writes on the picture, in its font.
template <class Draw> std::vector<TDrawnText> TextsOf(const TPicture& picture, Draw draw) {
    TTextRecorder device(picture.Size);
    QPainter painter(&device);
    painter.setFont(picture.Font);
    draw(painter);
    painter.end();
    return device.Texts();
}

// Each name is there whole, or its start followed by "…".
::testing::AssertionResult NamesShown(const QStringList& drawn,
                                      const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const QString whole = QString::fromStdString(name);
        bool found = false;
        for (const QString& text : drawn)
            found =
                found || text == whole ||
                (text.endsWith(Ellipsis) && text.size() > 1 && whole.startsWith(text.chopped(1)));
        if (!found)
            return ::testing::AssertionFailure()
                   << name << " is not among " << drawn.join(" | ").toStdString();
    }
    return ::testing::AssertionSuccess();
}

class PieTextsTest : public ::testing::Test {
protected:
    ~PieTextsTest() override { ReportMargins = savedMargins; }
    TOptReportMargins savedMargins = ReportMargins;
};

TEST_F(PieTextsTest, TheTableKeepsANameApartFromItsShareAtTheLeastSize) {
    const TPicture picture(LeastWidth, LeastWidth);
    const TPieItems items = Named({{"Bolt Finance plc", 5}});
    const auto texts =
        TextsOf(picture, [&](QPainter& p) { DrawShareTable(p, picture.Table, items, 1, false); });
    EXPECT_TRUE(TextsReadWhole(texts, picture.Table));
    EXPECT_TRUE(NamesShown(TextStrings(texts), {"Bolt Finance plc", "Total:"}));
    EXPECT_TRUE(TextStrings(texts).contains("100.0"));
}

// The name column is as wide as the names of the report's width need, not as a sample of
// small letters.
TEST_F(PieTextsTest, TheTableShowsANameWholeWhenItHasRoom) {
    ReportMargins.NameChars = 16;
    const TPicture picture(900, 500);
    const TPieItems items = Named({{"MOWBRAY WARWICKS", 1}, {"Tavistock Estate", 2}});
    const auto texts =
        TextsOf(picture, [&](QPainter& p) { DrawShareTable(p, picture.Table, items, 1, false); });
    EXPECT_TRUE(TextsReadWhole(texts, picture.Table));
    for (const char* name : {"MOWBRAY WARWICKS", "Tavistock Estate"})
        EXPECT_TRUE(TextStrings(texts).contains(name)) << name;
}

TEST_F(PieTextsTest, PieLabelsStayInsideTheChartAtTheLeastSize) {
    const struct {
        const char* Case;
        bool Centred; // names beside the slices
        bool ThreeD;
        std::vector<std::pair<std::string, double>> Entries;
    } cases[] = {
        {"one slice, letters, 3D", false, true, {{"Bolt Finance plc", 5}}},
        {"one slice, letters, flat", false, false, {{"Bolt Finance plc", 5}}},
        {"one slice, names", true, true, {{"Bolt Finance plc", 5}}},
        {"three slices, names",
         true,
         true,
         {{"Tavistock Estate", 1}, {"Bolt Finance plc", 2}, {"Acme", 3}}},
        {"three slices, names, flat",
         true,
         false,
         {{"Tavistock Estate", 1}, {"Bolt Finance plc", 2}, {"Acme", 3}}},
    };
    for (const auto& c : cases) {
        const TPicture picture(LeastWidth, LeastWidth, c.Centred);
        TPieDrawStyle style;
        style.ThreeD = c.ThreeD;
        style.NamesMode = c.Centred;
        const auto texts = TextsOf(
            picture, [&](QPainter& p) { DrawPieChart(p, picture.Plot, Named(c.Entries), style); });
        EXPECT_TRUE(TextsReadWhole(texts, picture.Plot)) << c.Case;
        std::vector<std::string> labels;
        for (size_t i = 0; i < c.Entries.size(); ++i)
            labels.push_back(c.Centred ? c.Entries[i].first : ItemLetter(static_cast<int>(i + 1)));
        EXPECT_TRUE(NamesShown(TextStrings(texts), labels)) << c.Case;
    }
}

// A name beside the pie that has the room is never cut: the one below the pie has the whole
// width, and the pie leaves those beside it the room they need.
TEST_F(PieTextsTest, PieNamesWithRoomReadWhole) {
    const std::vector<std::pair<std::string, double>> entries = {
        {"Tavistock Estate", 1}, {"Bolt Finance plc", 2}, {"Acme", 3}};
    for (const bool threeD : {true, false}) {
        const TPicture picture(330, 230, true);
        TPieDrawStyle style;
        style.ThreeD = threeD;
        style.NamesMode = true;
        const auto texts = TextsOf(
            picture, [&](QPainter& p) { DrawPieChart(p, picture.Plot, Named(entries), style); });
        EXPECT_TRUE(TextsReadWhole(texts, picture.Plot)) << threeD;
        for (const auto& [name, value] : entries)
            EXPECT_TRUE(TextStrings(texts).contains(QString::fromStdString(name)))
                << name << " among " << TextStrings(texts).join(" | ").toStdString();
    }
}

TEST_F(PieTextsTest, ALongTitleEndsInACueAtTheLeastSize) {
    const TPicture picture(LeastWidth, LeastWidth);
    const std::string title = "Chart of historic proceeds for each type of security";
    const auto texts = TextsOf(picture, [&](QPainter& p) {
        DrawTitleBand(p, LeastWidth, picture.TitleHeight, title, false);
    });
    EXPECT_TRUE(TextsReadWhole(texts, QRectF(0, 0, LeastWidth, picture.TitleHeight)));
    EXPECT_TRUE(NamesShown(TextStrings(texts), {title}));
}

} // namespace
