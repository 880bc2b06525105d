#pragma once

// The arithmetic of paging a grid's data rows over its owner's entries, and of the vertical
// scroll bar that grid windows keep beside the grid. No Qt here.

// The first entry the grid can show lies at offset 0; the last page ends on the last row.
int LimitTopOffset(int topOffset, int entryCount, int headerRows, int rowCount);

// Where the grid goes to show entry n (limited to 1..entryCount): its new offset and the row.
struct TEntryPlace {
    int TopOffset = 0;
    int Row = 0;
};
TEntryPlace PlaceEntry(int n, int entryCount, int topOffset, int rowCount, int headerRows);

// The row that keeps the same entry selected after the offset changed, held to 1..rowCount-1.
int RowAfterScroll(int row, int oldTopOffset, int newTopOffset, int rowCount);

// A scroll bar beside a grid of visibleRows data rows over entryCount entries, in the terms of
// a bar whose last position is Maximum - PageSize + 1.
struct TScrollBarSetup {
    bool Enabled = false;
    bool Visible = false;
    bool Configure = false; // range, page and step are set only while the bar is enabled
    int Minimum = 0;
    int Maximum = 0;
    int PageSize = 0;
    int LargeStep = 0;
};
TScrollBarSetup ScrollBarSetupFor(int visibleRows, bool hideWhenAllFit, int entryCount);
