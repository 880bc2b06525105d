/*
 * Keeps fixed-size lists of recent files in which an empty FileName marks a free place. The
 * functions taking a position n count from 1, so entry n lies at index n - 1. Adding and renaming
 * flag the operation settings as changed, while removing and swapping only alter the list passed
 * in.
 */
#include "RecentFiles.h"

#include <vector>

#include "FileKinds.h"
#include "FileUtil.h"
#include "SetupFile.h"

// The pointer leads into the global LastFiles, so edits made through it change the kept list
// itself.
TLastFileList* LastFileListOfKind(int kind) {
    switch (kind) {
    case KindPortfolio:
        return &LastFiles.Portfolio;
    case KindCompanies:
        return &LastFiles.Companies;
    case KindBank:
        return &LastFiles.Bank;
    case KindTips:
        return &LastFiles.Tips;
    case KindClub:
        return &LastFiles.Club;
    default:
        return nullptr;
    }
}

void AddToLastFiles(TLastFileList& list, const std::string& path) {
    int found = -1;
    for (int i = 0; i < LastFileCount; ++i)
        if (list[static_cast<size_t>(i)].FileName == path) found = i;
    if (found < 0) {
        // With the first five places taken the new path goes into the last one, replacing what
        // stood there.
        found = LastFileCount - 1;
        for (int i = 0; i < LastFileCount - 1; ++i)
            if (list[static_cast<size_t>(i)].FileName.empty()) {
                found = i;
                break;
            }
        list[static_cast<size_t>(found)] = TLastFile{path, false};
    }
    if (!list[static_cast<size_t>(found)].Pinned) {
        // The unpinned positions from the top down to the entry's own.
        std::vector<size_t> free;
        // The entry's own position is included, so this list is never empty and size() - 1 below
        // cannot wrap round.
        for (int i = 0; i <= found; ++i)
            if (!list[static_cast<size_t>(i)].Pinned) free.push_back(static_cast<size_t>(i));
        // The copy is needed because the shift overwrites the entry's place first. With index 1
        // pinned and the entry at 3, the free places are 0, 2, 3: 2 goes to 3, 0 to 2, and the
        // entry to 0.
        const TLastFile entry = list[static_cast<size_t>(found)];
        for (size_t k = free.size() - 1; k > 0; --k)
            list[free[k]] = list[free[k - 1]];
        list[free.front()] = entry;
    }
    SetupFile.Changed[SetupPartOper] = true;
}

void RenameInLastFiles(TLastFileList& list, const std::string& oldPath,
                       const std::string& newPath) {
    bool renamed = false;
    for (TLastFile& entry : list)
        if (!entry.FileName.empty() && IsSameFile(entry.FileName, oldPath)) {
            entry.FileName = newPath;
            renamed = true;
        }
    if (!renamed) return;
    // A file replaced by the rename is gone: an entry of the new name stands once, where it
    // stands first.
    for (int i = LastFileCount; i >= 2; --i)
        for (int j = 1; j < i; ++j)
            if (list[static_cast<size_t>(i - 1)].FileName ==
                    list[static_cast<size_t>(j - 1)].FileName &&
                !list[static_cast<size_t>(i - 1)].FileName.empty()) {
                // Working from the bottom, the entries that move up into place i were already
                // compared, so the search can go on with i - 1.
                RemoveRecentFileEntry(list, i);
                break;
            }
    SetupFile.Changed[SetupPartOper] = true;
}

void RemoveRecentFileEntry(TLastFileList& list, int n) {
    if (n < 1 || n > LastFileCount) return;
    for (int i = n - 1; i < LastFileCount - 1; ++i)
        list[static_cast<size_t>(i)] = list[static_cast<size_t>(i + 1)];
    // Without this the last entry would stand twice after the shift; for n = 6 it is the only
    // step.
    list[LastFileCount - 1] = TLastFile{};
}

bool SwapRecentFileEntries(TLastFileList& list, int n, int step) {
    const int target = n + step;
    if (n < 1 || n > LastFileCount || target < 1 || target > LastFileCount) return false;
    TLastFile& a = list[static_cast<size_t>(n - 1)];
    TLastFile& b = list[static_cast<size_t>(target - 1)];
    // Trading places with an empty entry would leave a gap inside the list.
    if (a.FileName.empty() || b.FileName.empty()) return false;
    // The whole entry is exchanged, so a pin moves with its file.
    std::swap(a, b);
    return true;
}

int LastFilledPosition(const TLastFileList& list) {
    // The loop stops before position 1, so an empty list and a list with one file both give 1.
    for (int n = LastFileCount; n > 1; --n)
        if (!list[static_cast<size_t>(n - 1)].FileName.empty()) return n;
    return 1;
}
