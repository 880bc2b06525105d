/*
 * Draws the three kinds of table beside a chart, all on one grid helper that places columns,
 * headings and rows. Each drawing function measures its columns with the painter's current font,
 * so the font must be set before the call. It then clips to the area and walks the visible rows,
 * turning a row into a position in the list and, through the list's order, into an item. Items,
 * positions and rows count from 1, columns from 0. The painter's state is saved and restored
 * around the drawing.
 */
#include "PieTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetrics>

#include "PieBarData.h"
#include "PieItems.h"
#include "PresentationSettings.h"
#include "QtText.h"

namespace {

// One column of the grid: its width in dots is settled by the caller from sample texts, before the
// grid decides whether the columns fit.
struct TColumn {
    QString Heading;
    int Width = 0;
    bool Right = false; // figures stand right, a negative one followed by " -"
};

// Columns side by side: centred in the area when they fit, else from its left edge with one
// column narrowed to make room. The heading row and the rows have fixed places by line.
class TTableGrid {
public:
    // The index "shrink" names the column that gives way and must be a valid one. With an area 300
    // wide and columns of 40, 220 and 80, the total is 340: the second column drops to 180 and the
    // left edges stand at 0, 40 and 220 from the area's edge.
    TTableGrid(QPainter& painter, const QRect& area, std::vector<TColumn> columns, int shrink)
        : painter_(painter), metrics_(painter.font()), area_(area), columns_(std::move(columns)) {
        int total = 0;
        for (const TColumn& c : columns_)
            total += c.Width;
        int left = area.left() + (area.width() - total) / 2;
        if (total > area.width()) {
            left = area.left();
            int& narrowed = columns_[static_cast<size_t>(shrink)].Width;
            // Stops at 0; if the other columns alone are too wide, the rest runs over the right
            // edge and is cut by the caller's clip.
            narrowed = std::max(narrowed - (total - area.width()), 0);
        }
        for (const TColumn& c : columns_) {
            lefts_.push_back(left);
            left += c.Width;
        }
    }

    int Line() const { return metrics_.height(); }
    int Rows() const { return ShareTableVisibleRows(area_, Line()); }
    // Baselines of the heading row and of row r (from 1).
    int HeadingY() const { return area_.top() + 2 * Line() + 4; }
    // Row 1 has its baseline four lines down, below the heading. With lines of 15 dots in a height
    // of 300 there are 20 - 5 = 15 rows, the last at 18 * 15 = 270.
    int RowY(int row) const { return area_.top() + (row + 3) * Line(); }
    int Right(int column) const {
        return lefts_[static_cast<size_t>(column)] + columns_[static_cast<size_t>(column)].Width;
    }
    int Left(int column) const { return lefts_[static_cast<size_t>(column)]; }
    int MinusWidth() const { return metrics_.horizontalAdvance(QStringLiteral(" -")); }

    void DrawHeadings() {
        for (size_t c = 0; c < columns_.size(); ++c) {
            const TColumn& column = columns_[c];
            if (column.Right)
                RightText(Right(static_cast<int>(c)), HeadingY(), column.Heading);
            else
                Cell(static_cast<int>(c), HeadingY(), column.Heading);
        }
    }

    // Text in a left column is shortened to fit; a figure is drawn at full length. The "negative"
    // flag counts only in right columns.
    void Cell(int column, int y, const QString& text, bool negative = false) {
        const TColumn& c = columns_[static_cast<size_t>(column)];
        if (!c.Right) {
            // A text too long for a narrowed column ends in "…", a blank short of the next.
            const int room = c.Width - metrics_.horizontalAdvance(QLatin1Char(' '));
            painter_.drawText(QPoint(Left(column), y),
                              metrics_.elidedText(text, Qt::ElideRight, std::max(room, 0)));
            return;
        }
        // Room for the minus is kept on every figure, negative or not, so that the digits of all
        // rows end at the same place.
        const int right = Right(column) - MinusWidth();
        RightText(right, y, text);
        if (negative) painter_.drawText(QPoint(right, y), QStringLiteral(" -"));
    }

    void RightText(int right, int baseline, const QString& text) {
        painter_.drawText(QPoint(right - metrics_.horizontalAdvance(text), baseline), text);
    }

private:
    QPainter& painter_;
    QFontMetrics metrics_;
    QRect area_;
    std::vector<TColumn> columns_;
    std::vector<int> lefts_;
};

int Width(const QFontMetrics& metrics, const QString& sample) {
    return metrics.horizontalAdvance(sample);
}

int LabelWidth(const QFontMetrics& m) {
    return Width(m, QStringLiteral("AAA:"));
}

// As wide as the sample or the widest name shown (cut to that many characters), with a letter
// to spare.
int NamesWidth(const QFontMetrics& m, const QString& sample, const TPieItems& items,
               int chars = -1) {
    // Measuring starts from the sample, so short names do not make the column jump in width. A
    // count of -1 makes left() return the whole name.
    int widest = Width(m, sample);
    for (int item = 1; item <= items.Count; ++item)
        widest = std::max(widest,
                          Width(m, ToQString(items.Names[static_cast<size_t>(item)]).left(chars)));
    return widest + Width(m, QStringLiteral("A"));
}

// A name of the report's name width, or wider for a name that needs it.
int NameWidth(const QFontMetrics& m, const TPieItems& items, int chars = -1) {
    return NamesWidth(m, QStringLiteral("AaaaaaaaaaaaAaaaaaaaaaaa").left(ReportMargins.NameChars),
                      items, chars);
}

int DateWidth(const QFontMetrics& m) {
    return Width(m, QStringLiteral("23Feb80A"));
}

int AmountWidth(const QFontMetrics& m, int decimals) {
    return Width(m, decimals > 0 ? QStringLiteral("123456.789-") : QStringLiteral("1234567890-"));
}

// Gives the size only; the sign is passed to Cell apart. A value of -12.34 with one decimal
// becomes "12.3", and Cell adds " -" behind it.
QString Figure(double value, int decimals) {
    return QString::number(std::fabs(value), 'f', std::max(decimals, 0));
}

// Turns a place in the shown order into the item's own number, which indexes the names and values.
int ItemAt(const TPieItems& items, int position) {
    return items.Order[static_cast<size_t>(position)];
}

double ValueOf(const TPieItems& items, int item) {
    return items.Values[static_cast<size_t>(item)];
}

// The letter comes from the item's full position, not from the row, so scrolling does not change
// it.
QString LabelOf(const TPieItems& items, int item) {
    return ToQString(ItemLetter(items.FullPosition(item))) + QLatin1Char(':');
}

QString NameOf(const TPieItems& items, int item) {
    return ToQString(items.Names[static_cast<size_t>(item)]);
}

QString PriceHeading(int kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("Price");
    case 1:
        return QStringLiteral("Gain");
    case 2:
        return QStringLiteral("Gain [%]");
    default:
        return QStringLiteral("Gain [% pa]");
    }
}

} // namespace

int ShareTableVisibleRows(const QRect& area, int lineHeight) {
    // A height of 300 with lines of 15 gives 15 rows. A line height of 0 is taken as 1 to avoid
    // dividing by it, and a low area gives 0 rows, not a negative count.
    return std::max(area.height() / std::max(lineHeight, 1) - 5, 0);
}

void DrawShareTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                    bool namesWhole) {
    // Shares are divided by this total, so with nothing to share the table stays blank, headings
    // included.
    const double total = items.AbsoluteTotal();
    if (total == 0) return;
    const QFontMetrics m(painter.font());
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::black);
    const int nameChars = namesWhole ? -1 : ReportMargins.NameChars;
    TTableGrid grid(painter, area,
                    {{QString(), LabelWidth(m)},
                     {QStringLiteral("Name"), NameWidth(m, items, nameChars)},
                     {QStringLiteral("[%]"), Width(m, QStringLiteral("100.0-")), true}},
                    1);
    grid.DrawHeadings();
    const int ruleLeft = grid.Left(2) + 4;
    const int ruleRight = grid.Right(2);
    for (int r = 1; r <= grid.Rows(); ++r) {
        // Three positions follow the last item: a rule, the total and a double rule, and they
        // scroll with the list. With 10 items and first row 4, row 1 shows position 4, row 8 the
        // rule, row 9 the total and row 10 the double rule.
        const int p = r + firstRow - 1;
        const int y = grid.RowY(r);
        if (p <= items.Count) {
            const int item = ItemAt(items, p);
            const QString name = NameOf(items, item).left(nameChars);
            const double value = ValueOf(items, item);
            grid.Cell(0, y, LabelOf(items, item));
            grid.Cell(1, y, name);
            // A value of -10 in a total of 40 is shown as "25.0 -".
            grid.Cell(2, y, Figure(value / total * 100, 1), value < 0);
        } else if (p == items.Count + 1) {
            painter.drawLine(ruleLeft, y - grid.Line() / 2, ruleRight, y - grid.Line() / 2);
        } else if (p == items.Count + 2) {
            grid.Cell(1, y, QStringLiteral("Total:"));
            grid.Cell(2, y, QStringLiteral("100.0"));
        } else if (p == items.Count + 3) {
            for (const int dy : {-grid.Line() / 2 - 1, -grid.Line() / 2 + 1})
                painter.drawLine(ruleLeft, y + dy, ruleRight, y + dy);
        }
    }
    painter.restore();
}

void DrawPricesTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                     const TPieTableFlags& flags) {
    const QFontMetrics m(painter.font());
    const bool byName = flags.Method == PricesByName;
    // Value kind 0 lists prices, and only then is there a fourth column for the gain; the other
    // kinds are gains themselves.
    const bool withGain = flags.ValueKind == 0;
    std::vector<TColumn> columns = {
        {QString(), LabelWidth(m)},
        {byName ? QStringLiteral("Date") : QStringLiteral("Name"),
         byName ? DateWidth(m) : NameWidth(m, items)},
        {PriceHeading(flags.ValueKind), AmountWidth(m, flags.Decimals), true}};
    if (withGain)
        columns.push_back(
            {QStringLiteral("Gain [%]"), Width(m, QStringLiteral("0100.0- [%]A")), true});
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::black);
    TTableGrid grid(painter, area, columns, 1);
    grid.DrawHeadings();
    // The gains are to the base date's price, the last item.
    const int last = items.Count;
    // Relies on the builder having put the base date at the end of the items. The guard keeps an
    // empty list from being indexed.
    const double basePrice = last > 0 ? ValueOf(items, last) : 0;
    for (int r = 1; r <= grid.Rows(); ++r) {
        // By name the positions are read backwards: of 9 items, row 1 takes position 9 and row 9
        // takes position 1.
        const int p = r + firstRow - 1;
        if (p > items.Count) break;
        // By name the base date stands on top.
        const int item = ItemAt(items, byName ? items.Count + 1 - p : p);
        const double value = ValueOf(items, item);
        const int y = grid.RowY(r);
        grid.Cell(0, y, LabelOf(items, item));
        grid.Cell(1, y, NameOf(items, item));
        grid.Cell(2, y, Figure(value, flags.Decimals), value < 0);
        if (!withGain) continue;
        // The base date has no gain to itself, and a price of 0 stands for a missing one and would
        // be a divisor below.
        if (item == last || value == 0) {
            grid.Cell(3, y, QStringLiteral("-"));
        } else {
            // The gain is measured from the row's own price: 80 against a base of 100 gives 25.0,
            // and 125 gives "20.0 -".
            const double gain = (basePrice - value) / value * 100;
            grid.Cell(3, y, Figure(gain, 1), gain < 0);
        }
    }
    painter.restore();
}

void DrawResultsTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                      const TPieTableFlags& flags) {
    const QFontMetrics m(painter.font());
    // One result set lists its items by name; otherwise one item is listed over the dates, and the
    // second column needs only a date's width.
    const bool one = flags.Method == ResultsOne;
    painter.save();
    painter.setClipRect(area);
    painter.setPen(Qt::black);
    TTableGrid grid(
        painter, area,
        {{QString(), LabelWidth(m)},
         {one ? QStringLiteral("Item") : QStringLiteral("Date"),
          one ? NamesWidth(m, QStringLiteral("Operating profit  "), items) : DateWidth(m)},
         {QStringLiteral("Amount"), AmountWidth(m, flags.Decimals), true}},
        1);
    grid.DrawHeadings();
    for (int r = 1; r <= grid.Rows(); ++r) {
        const int p = r + firstRow - 1;
        if (p > items.Count) break;
        const int item = ItemAt(items, p);
        const double value = ValueOf(items, item);
        const int y = grid.RowY(r);
        grid.Cell(0, y, LabelOf(items, item));
        grid.Cell(1, y, NameOf(items, item));
        grid.Cell(2, y, Figure(value, flags.Decimals), value < 0);
    }
    painter.restore();
}
