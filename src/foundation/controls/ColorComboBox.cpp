/*
 * Ties the rows of a combo box to colour values by position alone: row i is entry i of
 * ChartColorTable for the drawing and for both lookups. One drawing routine serves the open list,
 * through the delegate, and the closed box, through its paint event. A box without rows is filled
 * from the table when it gets the focus or when a colour is set, and rows added earlier by a form
 * keep that from happening.
 */
#include "ColorComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "NamedColors.h"
#include "ReportDraw.h"
#include "WindowPlace.h"

namespace {

constexpr int SwatchRoom = 30; // the swatch and the gap before the name
constexpr int StandardColours = 16;  // the lists leave out the table's last colour, cream
constexpr int ColourItemHeight = 13; // pixels at 96 dots per inch
constexpr int ColourBoxWidth = 104;

// False for -1 too, Qt's index for no selection, so callers can pass currentIndex() unchecked.
bool InTable(int index) {
    return index >= 0 && index < static_cast<int>(ChartColorTable.size());
}

// One item: its background, a black-edged swatch of the table colour and the name after it.
void DrawColorItem(QPainter& painter, const QRect& rect, int index, const QString& name,
                   const QPalette& palette, bool selected) {
    painter.fillRect(rect, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if (InTable(index)) {
        // The colour is painted over the black one pixel smaller on each side, which leaves the
        // edge. A QRect made from two points includes both, so the swatch covers offsets 3 to 25
        // and ends before the name at 30.
        painter.fillRect(QRect(QPoint(rect.left() + 3, rect.top() + 1),
                               QPoint(rect.left() + 25, rect.bottom() - 1)),
                         Qt::black);
        painter.fillRect(QRect(QPoint(rect.left() + 4, rect.top() + 2),
                               QPoint(rect.left() + 24, rect.bottom() - 2)),
                         ToQColor(ChartColorTable[static_cast<size_t>(index)].Value));
    }
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(rect.adjusted(SwatchRoom, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
}

class TColorItemDelegate : public QStyledItemDelegate {
public:
    explicit TColorItemDelegate(TColorComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        DrawColorItem(*painter, option.rect, index.row(), index.data().toString(), option.palette,
                      option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base width covers the name but not the swatch. The height is asked of the box each
        // time, so SetItemHeight needs no new delegate.
        return {QStyledItemDelegate::sizeHint(option, index).width() + SwatchRoom,
                box_->ItemHeight()};
    }

private:
    TColorComboBox* box_;
};

} // namespace

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TColorItemDelegate(this));
    resize(sizeHint());
}

int TColorComboBox::CurrentColor() {
    // Not a pure read: selecting row 0 emits the box's index change signals.
    if (currentIndex() < 0 && count() > 0) setCurrentIndex(0);
    const int index = currentIndex();
    return InTable(index) ? ChartColorTable[static_cast<size_t>(index)].Value : clBlack;
}

void TColorComboBox::SetCurrentColor(int colour) {
    // The search runs over the rows, not the table, so they must exist first. With the sixteen
    // rows of StandardColourBox, cream is past the last row and nothing is selected.
    FillWhenEmpty();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (InTable(i) && ChartColorTable[static_cast<size_t>(i)].Value == colour) found = i;
    setCurrentIndex(found);
}

void TColorComboBox::SetItemHeight(int pixels) {
    itemHeight_ = std::max(1, pixels);
}

// 21 pixels high, or as high as the desktop's font needs; wide enough for the swatch in front of
// the longest name.
QSize TColorComboBox::sizeHint() const {
    const QSize plain = QComboBox::sizeHint();
    return {plain.width() + SwatchRoom, std::max(21, plain.height())};
}

void TColorComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // While the list is open the highlight is left to its rows.
    if (currentIndex() >= 0)
        DrawColorItem(painter, field, currentIndex(), currentText(), palette(),
                      hasFocus() && !view()->isVisible());
}

void TColorComboBox::focusInEvent(QFocusEvent* event) {
    FillWhenEmpty();
    QComboBox::focusInEvent(event);
}

void TColorComboBox::FillWhenEmpty() {
    if (count() > 0) return;
    // Qt makes the first item added to an empty box current, so filling also selects row 0.
    for (const TNamedColor& colour : ChartColorTable)
        addItem(QString::fromLatin1(colour.Name));
}

TColorComboBox* StandardColourBox(const QWidget& host, const char* objectName) {
    // Made without a parent: the caller must place it in a layout or give it one, which then owns
    // it.
    auto* box = new TColorComboBox;
    box->setObjectName(QString::fromLatin1(objectName));
    for (int i = 0; i < StandardColours; ++i)
        box->addItem(QString::fromLatin1(ChartColorTable[static_cast<size_t>(i)].Name));
    box->SetItemHeight(ScaledPixels(host, ColourItemHeight));
    box->setMinimumWidth(ColourBoxWidth);
    return box;
}
