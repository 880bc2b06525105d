#pragma once

// Lines of a file named for the user, as messages about rows left out of an import name them.

#include <string>
#include <vector>

// "line 3", "lines 3, 7 and 12".
std::string LineNumbersText(const std::vector<int>& lines);
