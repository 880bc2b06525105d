#pragma once

// Connects the WatchDog to the rest of the program: the general switch opens the window and
// its chooser, and prints, saves and e-mails its report and chart, through what this installs.

#include <string>

void InstallWatchDog();
void RemoveWatchDog();

// Opens the window modally on a page (below 0: the page used last), the search page on the
// name; returns when it closed.
void ShowWatchDog(int page, const std::string& searchName = "");
