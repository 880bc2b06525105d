/*
 * Puts a row of clickable buttons over the grid's column titles while sort mode is on, and turns a
 * click into one OnSortTable call. AdjustSortButtons matches the number of buttons to the columns,
 * LayOutSortButtons places and captions them, and ShowSortButtons switches the mode. SortMode and
 * SortButtons are shared by these steps, so a change of columns during sort mode lays the buttons
 * out again. With themes active the panel stays hidden and only the header cells are repainted.
 */
#include "DataGrid.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "Numbers.h"
#include "QtText.h"

namespace {

constexpr int MostSortButtons = 100;

} // namespace

TSortButton::TSortButton(int column, QWidget* parent) : QAbstractButton(parent), Column(column) {
    // Without focus of its own, a clicked button leaves the keyboard where it was.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnSortBtnClick) OnSortBtnClick(this, Column);
    });
}

void TSortButton::SetGlyph(const QPixmap& glyph) {
    GlyphPicture = glyph;
    update();
}

void TSortButton::SetSpacing(int spacing) {
    GlyphSpacing = spacing;
    update();
}

// The caption, the spacing, then the glyph Margin() pixels inside the right edge.
void TSortButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
    // Everything is placed from the right edge: at width 100, margin 4 and glyph width 16 the
    // glyph starts at 80.
    const int glyphLeft = width() - Margin() - GlyphPicture.width();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int textLeft = glyphLeft - GlyphSpacing - textWidth;
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(textLeft, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
    if (!GlyphPicture.isNull())
        p.drawPixmap(glyphLeft, (height() - GlyphPicture.height()) / 2, GlyphPicture);
}

// One button per column, at most MostSortButtons.
void TDataGrid::AdjustSortButtons() {
    // With 120 columns only the first 100 get a button.
    const size_t wanted = static_cast<size_t>(std::min(ColumnCount, MostSortButtons));
    while (SortButtons.size() > wanted) {
        // A button may be the one whose click changed the columns.
        SortButtons.back()->hide();
        SortButtons.back()->deleteLater();
        SortButtons.pop_back();
    }
    while (SortButtons.size() < wanted) {
        const int col = static_cast<int>(SortButtons.size());
        auto* button = new TSortButton(col, SortPanel);
        button->setObjectName(QStringLiteral("SortButton%1").arg(col));
        button->OnSortBtnClick = [this](QObject* sender, int column) {
            SortButtonClick(sender, column);
        };
        SortButtons.push_back(button);
    }
    if (SortMode && !ThemesActive()) LayOutSortButtons();
}

void TDataGrid::LayOutSortButtons() {
    const int count = std::min(ColumnCount, static_cast<int>(SortButtons.size()));
    const int titleRow = HeaderRows == 1 ? 0 : 1;
    const int top = HeaderRows == 1 ? 0 : RowHeight(1) + 1;
    const int height = HeaderRows == 1 ? RowHeight(0) + 2 : RowHeight(1) + 2;
    int left = 0;
    for (int col = 0; col < count; ++col) {
        TSortButton* button = SortButtons[static_cast<size_t>(col)];
        // The grid line belongs to the button, so the next one starts exactly at its own column.
        const int width = ColWidth(col) + LineWidth;
        button->setGeometry(left, top, width, height);
        left += width;

        const std::string caption = TrimLeadingBlanks(SplitCellText(Cell(col, titleRow)).Display);
        // The tip is built from the whole caption, since the button may show a shortened one.
        button->setToolTip(ToQString(SortButtonHint(caption)));
        const QPixmap& glyph = ColumnType(col) == 'S' ? GlyphABC() : Glyph123();
        button->SetGlyph(glyph);
        const QFontMetrics metrics = button->fontMetrics();
        auto measure = [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(ToQString(text));
        };
        const std::string fitted =
            FitCaption(caption, width - button->Margin() - glyph.width() - 2, measure);
        button->setText(ToQString(fitted));
        // Cancels out in paintEvent so that the caption starts 4 pixels from the left. At width
        // 100, margin 4, glyph 16 and text 40 the spacing is 36, and 80 - 36 - 40 gives 4.
        button->SetSpacing(width - button->Margin() - glyph.width() - measure(fitted) - 4);
        // A hidden button has still added its width to left, which keeps later buttons over their
        // columns.
        button->setVisible(IsColumnSortable(col));
    }
}

void TDataGrid::ShowSortButtons(bool on) {
    SortMode = on;
    if (ThemesActive()) {
        // The header itself tracks the mouse and takes the clicks.
        SortPanel->hide();
        for (int col = 0; col < ColumnCount; ++col)
            InvalidateCell(col, 0);
        return;
    }
    SortPanel->setGeometry(0, -1, viewport()->width() - 1, (RowHeight(0) + 1) * HeaderRows);
    if (on) LayOutSortButtons();
    SortPanel->setVisible(on);
}

void TDataGrid::SortButtonClick(QObject*, int col) {
    // Sort mode ends before the handler runs, so if the handler changes the columns,
    // AdjustSortButtons finds SortMode off and lays nothing out.
    ShowSortButtons(false);
    if (OnSortTable) OnSortTable(this, col);
}
