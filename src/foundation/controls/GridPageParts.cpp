/*
 * Makes the widgets of a grid page and keeps their size, colours and entry number up to date. A
 * page creates its parts once, sets the columns and then fits the grid's width to them; looks and
 * numbers can be applied again whenever they change.
 */
#include "GridPageParts.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "DataGrid.h"
#include "OptionPage.h"
#include "PresentationSettings.h"

TPageToolBar MakePageToolBar(QWidget* page) {
    TPageToolBar tools{new QWidget(page), nullptr};
    tools.Panel->setObjectName(QStringLiteral("ButtonPanel"));
    tools.Bar = new QToolBar(tools.Panel);
    tools.Bar->setObjectName(QStringLiteral("Toolbar"));
    tools.Bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* row = new QHBoxLayout(tools.Panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tools.Bar);
    return tools;
}

TDataGrid* MakePageGrid(QWidget* page) {
    auto* grid = new TDataGrid(page);
    grid->setObjectName(QStringLiteral("MainGrid"));
    // The width is left to FitGridToColumns, while the height follows the page's layout.
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return grid;
}

QLabel* MakeSunkenPanel(QWidget* parent, const char* name) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

void FitGridToColumns(TDataGrid& grid) {
    // Frame on both sides plus a line after each column: a frame of 1 and three columns of 100
    // with lines of 1 give 2 + 303 = 305.
    int width = 2 * grid.frameWidth();
    for (int col = 0; col < grid.ColCount(); ++col)
        width += grid.ColWidth(col) + grid.GridLineWidth();
    grid.setFixedWidth(width);
}

int RowsThatFit(const TDataGrid& grid, int most) {
    const int line = grid.GridLineWidth();
    // Row 0 is the heading and is taken off with its line and the frame. For a height of 300,
    // frame and line of 1, heading of 20 and rows of 19, room is 277 and 277 / 20 gives 13 rows.
    // most must be at least 2, as std::clamp needs ordered limits.
    const int room = grid.height() - 2 * grid.frameWidth() - line - grid.RowHeight(0);
    return std::clamp(room / (grid.DefaultRowHeight() + line), 2, most);
}

void ApplyPageLooks(TDataGrid& grid, QLabel& title) {
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, MiscPres.SystemColors
                                         ? QApplication::palette().color(QPalette::Base)
                                         : QColor(255, 255, 223));
    grid.setPalette(palette);
    ApplyPresentationFont(title);
}

void ShowEntryNumber(QLabel& panel, int entry, int count) {
    const QString text = QStringLiteral("%1:%2").arg(entry).arg(count);
    // The text holds both numbers, so when it is the same the tip is right too and nothing needs
    // repainting.
    if (panel.text() == text) return;
    panel.setText(text);
    panel.setToolTip(
        QStringLiteral("Highlighted row is %1; number of entries is %2").arg(entry).arg(count));
}
