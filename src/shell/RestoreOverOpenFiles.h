#pragma once

// A data file copied over by a restore may be open in the program: a document, a notes window,
// a download list, the settings, a chart screen the AutoPlot window keeps, the watch list or an
// index table. Left alone, the program would show the old data and write it back over the
// restored file at the next save, unasked. So each holder lets the file go before the copy (the
// question about unsaved changes first, as when the file is closed) and takes the restored file
// after it.

#include <string>

class TRestoreOverOpenFiles {
public:
    // Before the file at the target is replaced; false when the user cancelled the question
    // about a changed file, or a window keeping it stayed open: the file is then left as it is.
    bool Release(const std::string& target);
    // After the file at the target was replaced: what holds it takes the file as restored.
    void Take(const std::string& target);
    // After the last file: what depends on all the files restored follows them.
    void Finish();

private:
    bool companies_ = false;
    bool settings_ = false;
    bool downloadLists_ = false;
};
