#pragma once

// Deleting a file the way the desktop does: it goes to the desktop's trash (the freedesktop
// trash in $XDG_DATA_HOME/Trash, with its .trashinfo record), from where the user can restore
// it.

#include <string>

// Asks whether to move the file to the trash, then moves it. True when it went; false when the
// user declined or it could not be moved (said in a message).
bool RecycleFile(const std::string& path);
