#include "EntryDialog.h"

#include <algorithm>

int TEntryDialog::ShowModeTitle(const QString& what) {
    static const char* const words[] = {"Add", "Edit", "Delete"};
    const int mode = std::clamp(Mode, 0, 2);
    setWindowTitle(QString::fromLatin1(words[mode]) + what);
    return mode;
}
