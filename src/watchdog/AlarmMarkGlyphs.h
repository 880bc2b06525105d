#pragma once

// The pictures of the share watch's alarm marks: "H" for a price above its high alarm, in green,
// and "L" for a price below its low alarm, in red. They take the place of the stop-loss
// triangles in the grid's marker slots, so that a rise never looks like a fall.

class TDataGrid;

// Gives the grid the "H" picture as its first marker and the "L" picture as its second, drawn in
// the grid's font.
void UseAlarmMarkGlyphs(TDataGrid& grid);
