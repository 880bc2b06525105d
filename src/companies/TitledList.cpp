/*
 * Builds the one-row title grid over a two-column list and paints the list's items to match. The
 * delegate lets the style draw everything but the text, then hands the item's string to the
 * derived class's DrawTexts, which can place each part with DrawText.
 */
#include "TitledList.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>

#include "DataGrid.h"
#include "WindowPlace.h"

TDataGrid* MakeTitleGrid(QWidget* parent) {
    auto* titles = new TDataGrid(parent);
    titles->setObjectName(QStringLiteral("TitleGrid"));
    titles->setFocusPolicy(Qt::NoFocus);
    titles->SetColCount(2);
    titles->SetFixedCols(0);
    titles->SetRowCount(1);
    return titles;
}

void SetTitleColumns(TDataGrid& titles, const char* first, const char* second, int firstWidth,
                     int width) {
    // At 96 dots per inch, a firstWidth of 100 in a width of 400 gives columns of 100 and 400 -
    // 100 - 5 = 295 pixels. The second never falls below 10.
    const int firstPixels = ScaledPixels(titles, firstWidth);
    titles.SetStringColumn(0, 8, first, 'L');
    titles.SetStringColumn(1, 8, second, 'L');
    titles.SetColWidth(0, firstPixels);
    titles.SetColWidth(1, std::max(width - firstPixels - 5, 10));
}

TTitledItemDelegate::TTitledItemDelegate(QObject* parent, const TDataGrid& titles, int itemHeight)
    : QStyledItemDelegate(parent), titles_(titles), itemHeight_(itemHeight) {}

QSize TTitledItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (itemHeight_ > 0) size.setHeight(itemHeight_);
    return size;
}

void TTitledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With its text cleared, the style still paints the background and selection, and the text is
    // not drawn twice.
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    // The pen set here must not carry over to the next item.
    painter->save();
    painter->setPen(option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    DrawTexts(*painter, option.rect, index.data().toString());
    painter->restore();
}

void TTitledItemDelegate::DrawText(QPainter& painter, const QRect& r, int left,
                                   const QString& text) {
    painter.drawText(r.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}
