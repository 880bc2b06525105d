#pragma once

// How a row of a chart default list is drawn: its text columns, then samples of the item's
// colours and lines on a cream ground (on the scales list, on the default chart background).
// Columns start where the list's layout puts them, further right where a longer text needs it.

#include <QStyledItemDelegate>

#include "ChartDefaultRows.h"

class QListWidget;

class TDefaultsRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDefaultsRowDelegate(TDefaultsList list, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Left edges of the text columns and of the sample area, in pixels from the row's left.
    std::vector<int> Columns(const QAbstractItemModel& model, const QFontMetrics& metrics,
                             double scale) const;

private:
    TDefaultsList list_;
};

// 15 pixels at 96 dots per inch, or the font's height when that is more.
int DefaultsRowHeight(const QListWidget& list);
// Wide enough for every column and the samples.
int DefaultsRowWidth(TDefaultsList list, const QListWidget& view);
