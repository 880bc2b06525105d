#pragma once

// A data file copied over by a restore may be open in the program: a document, a notes window,
// a download list, the settings, a chart screen the AutoPlot window keeps, the watch list or an
// index table. Left alone, the program would show the old data and write it back over the
// restored file at the next save, unasked. So each holder lets the file go before the copy and
// takes the restored file after it. Unsaved changes to the file are given up only when the user
// says so; otherwise the restore stops. Holders are known by the paths of their files only: a
// file of the same kind elsewhere (a backup being written) concerns none of them.

#include <string>
#include <vector>

class TRestoreOverOpenFiles {
public:
    // Before the file at the target is replaced; false when the user kept the unsaved changes
    // to the file, or a window keeping it stayed open: the file is then left as it is.
    bool Release(const std::string& target);
    // After the file at the target was replaced: what holds it takes the file as restored.
    void Take(const std::string& target);
    // After the last file: what depends on all the files restored follows them.
    void Finish();

private:
    bool companies_ = false;
    bool settings_ = false;
    // The download settings were restored: every list may now be another.
    bool allLists_ = false;
    // The list in use, and the sources whose list windows, had a file that was replaced.
    bool listInUse_ = false;
    std::vector<int> listWindows_;
};
