#pragma once

// The WatchDog's two sizes and the page it opens on.

struct TWatchSize {
    int Width = 0;
    int Height = 0;
};

// The small size is 680 x 466; the large one 780 wide (at most the screen's width) and 300
// less than the screen high, never below the small size.
TWatchSize WatchDogSize(bool large, int screenWidth, int screenHeight);

// Where a resized window goes so that its centre stays: the new left (or top) edge.
int KeepCentre(int oldStart, int oldExtent, int newExtent);

// The client area is kept at least this large.
constexpr int WatchMinClientWidth = 600;
constexpr int WatchMinClientHeight = 300;

// The page a new window opens on: the one used last in the run, or, for the first window of
// the run (last page -1), the share watch when the watch list has entries, else the movers.
int StartWatchPage(int lastPage, int watchEntries);
