#pragma once

// The page of a WatchDog tab, made for the window that hosts it.

class TWatchDog;
class TWatchPage;

// Null for an index outside the five pages.
TWatchPage* MakeWatchPage(int index, TWatchDog* host);
