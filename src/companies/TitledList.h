#pragma once

// A list under a one-row grid of column titles (the name picker's names, the Open Web Page
// dialog's pages): the title grid, its two columns, and the drawing of an item's texts each
// from the left of its column.

#include <QStyledItemDelegate>

class TDataGrid;

// The grid of two column titles over a list, without the focus.
TDataGrid* MakeTitleGrid(QWidget* parent);
// The two titles; the first column firstWidth pixels at 96 dots per inch, the second the rest
// of the width.
void SetTitleColumns(TDataGrid& titles, const char* first, const char* second, int firstWidth,
                     int width);

// Draws a list item as the style does, but for its text, which the dialog draws in the item
// text colour through DrawTexts; itemHeight 0 keeps the style's item height.
class TTitledItemDelegate : public QStyledItemDelegate {
public:
    TTitledItemDelegate(QObject* parent, const TDataGrid& titles, int itemHeight = 0);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    virtual void DrawTexts(QPainter& painter, const QRect& r, const QString& item) const = 0;
    // The text from `left` pixels into the item, at its left and centred in its height.
    static void DrawText(QPainter& painter, const QRect& r, int left, const QString& text);

    const TDataGrid& titles_;

private:
    int itemHeight_;
};
