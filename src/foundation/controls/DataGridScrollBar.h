#pragma once

// The vertical scroll bar that a grid window keeps beside its TDataGrid.

class QScrollBar;

// Shows the bar, enabled, while the entries outnumber the visible rows, so that its positions
// run from 0 to the last top offset and a click in the track pages by visibleRows - 1;
// otherwise disables it and shows it only when hideWhenAllFit is off.
void SetupScrollBar(QScrollBar* bar, int visibleRows, bool hideWhenAllFit, int entryCount);

// Lowers the position to the bar's last position (its maximum less its page size plus 1).
void ClampScrollPos(QScrollBar* bar, int& position);
