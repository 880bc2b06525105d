#pragma once

// The program's own mouse cursors by number, installed at start-up from the program's resources
// (cursor 3 is the column-sort cursor the data grids show over their sort buttons).

#include <QCursor>

constexpr int crSortColumns = 3;

void SetScreenCursor(int number, const QCursor& cursor);
// The installed cursor; the arrow when none is installed under the number.
QCursor ScreenCursor(int number);
// Frees the installed cursors; called before the application ends.
void ClearScreenCursors();
