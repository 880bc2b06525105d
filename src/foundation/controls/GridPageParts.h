#pragma once

// What the pages of a grid of rows share (the name checks and list of companies, the WatchDog
// pages): the tool bar centred in its panel under the title, the grid as wide as its columns
// and coloured by the presentation options, the sunken panels under it and the panel of the
// highlighted entry's number.

class QLabel;
class QToolBar;
class QWidget;
class TDataGrid;

// The page's tool bar, alone in its panel, with its commands as text.
struct TPageToolBar {
    QWidget* Panel;
    QToolBar* Bar;
};
TPageToolBar MakePageToolBar(QWidget* page);
// The page's main grid: as wide as it is fitted, as high as the page lets it be.
TDataGrid* MakePageGrid(QWidget* page);
// A sunken panel under the grid.
QLabel* MakeSunkenPanel(QWidget* parent, const char* name);
// The grid as wide as its columns; called after they are set.
void FitGridToColumns(TDataGrid& grid);
// The rows of the grid's height that fit, from 2 to `most`.
int RowsThatFit(const TDataGrid& grid, int most);
// The grid's colour (the system's, or pale yellow) and the title's font from the presentation
// options.
void ApplyPageLooks(TDataGrid& grid, QLabel& title);
// The number panel under a grid: "entry:count" with its hint, changed only when it differs.
void ShowEntryNumber(QLabel& panel, int entry, int count);
