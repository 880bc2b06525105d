#pragma once

// The recent-file lists of the portfolio, bank and companies kinds (six entries each, position 1
// at the top), kept in the operation settings: how an opened or saved file enters its list, and
// how the user pins, removes and moves entries.

#include <string>

#include "OperationSettings.h"

// The list of a file kind (1 portfolio, 2 companies, 3 bank, 4 tips, 5 club); nullptr for others.
TLastFileList* LastFileListOfKind(int kind);

// The path's entry (the last one when several hold it, else the first empty one of positions 1
// to 5, else position 6 unpinned) moves up to the topmost unpinned position, the unpinned
// entries between moving down one place; a pinned entry stays where it is. Marks the operation
// settings changed.
void AddToLastFiles(TLastFileList& list, const std::string& path);
// The entries of a file renamed from the old path name it by the new one, in their places; a
// second entry of the new path goes. Marks the operation settings changed when one did.
void RenameInLastFiles(TLastFileList& list, const std::string& oldPath, const std::string& newPath);
// Entries n + 1 to 6 move up one place; entry 6 becomes empty and unpinned. n is 1 to 6.
void RemoveRecentFileEntry(TLastFileList& list, int n);
// Swaps entries n and n + step when both lie in 1..6 and hold a file; false when nothing moved.
bool SwapRecentFileEntries(TLastFileList& list, int n, int step);
// The position of the last entry that holds a file, counting down from 6; at least 1.
int LastFilledPosition(const TLastFileList& list);
