/*
 * Turns entry numbers into grid rows and scroll offsets with pure functions; PlaceEntry relies on
 * LimitTopOffset to stay within the last page.
 */
#include "DataGridPaging.h"

#include <algorithm>

int LimitTopOffset(int topOffset, int entryCount, int headerRows, int rowCount) {
    return std::max(std::min(topOffset, entryCount + headerRows - rowCount), 0);
}

TEntryPlace PlaceEntry(int n, int entryCount, int topOffset, int rowCount, int headerRows) {
    n = std::max(std::min(n, entryCount), 1);
    if (n <= topOffset) topOffset = n - 1;
    // The offset moves just far enough to put the entry on the last row: n 8 at offset 0 with 6
    // rows and 1 header gives offset 3, row 5.
    if (n > topOffset + rowCount - headerRows) topOffset = n - rowCount + headerRows;
    topOffset = LimitTopOffset(topOffset, entryCount, headerRows, rowCount);
    return {topOffset, n - topOffset + headerRows - 1};
}

int RowAfterScroll(int row, int oldTopOffset, int newTopOffset, int rowCount) {
    return std::max(std::min(row + oldTopOffset - newTopOffset, rowCount - 1), 1);
}

TScrollBarSetup ScrollBarSetupFor(int visibleRows, bool hideWhenAllFit, int entryCount) {
    TScrollBarSetup setup;
    if (visibleRows >= entryCount) {
        setup.Visible = !hideWhenAllFit;
        return setup;
    }
    setup.Enabled = setup.Visible = setup.Configure = true;
    // 20 entries over 5 rows end at position 19 - 5 + 1 = 15, the greatest offset.
    setup.Maximum = entryCount < 2 ? 1 : entryCount - 1;
    setup.PageSize = visibleRows;
    setup.LargeStep = visibleRows < 2 ? 1 : visibleRows - 1;
    return setup;
}
