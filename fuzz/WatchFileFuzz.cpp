// The watch file. The list it gives must save and read back with as many entries.

#include "FileKinds.h"
#include "Folders.h"
#include "FuzzTarget.h"
#include "WatchFile.h"

namespace {

void ReadWatchFile(std::string_view bytes) {
    FuzzFolder();
    FuzzFile(bytes, WatchFilePath());
    const int count = WatchList.EntryCount();
    TWatchEntry entry;
    for (int i = -1; i <= count; ++i)
        WatchList.GetEntry(i, entry);
    WatchList.NameInUse("Name", "");
    WatchList.Save();
    FuzzCheck(WatchList.EntryCount() == count, "a saved watch file reads back whole");
}

} // namespace

Q4_FUZZ_TARGET("watch", ReadWatchFile);
