#pragma once

// Lines of a file named for the user, as messages about rows left out of an import name them.

#include <string>
#include <vector>

// "line 3", "lines 3, 7 and 12"; a run of three or more lines in a row is named by its first
// and last ("lines 3 to 7 and 12"), and beyond ten such names the rest are counted ("... and 40
// other lines"), so that a message stays one a person can read. The lines come in order.
std::string LineNumbersText(const std::vector<int>& lines);
