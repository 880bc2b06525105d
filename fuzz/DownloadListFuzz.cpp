// Download lists: opening one, reading, searching, sorting and resorting its records.

#include "DataSources.h"
#include "DownloadList.h"
#include "FuzzTarget.h"

namespace {

void ReadDownloadList(std::string_view bytes) {
    const std::string folder = FuzzFolder() + "/down";
    // One list object serves every input, so it is closed before the next bytes replace its file.
    static TDownloadList list;
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Source";
    MasterFiles.Source(1).Folder = folder;
    MasterFiles.Source(1).ListFile = "list";
    list.SelectList(1);
    list.CloseFile();
    FuzzFile(bytes, folder + "/list.ms3");
    list.OpenList(1);
    list.LoadPriceIndex();
    const int count = list.EntryCount();
    list.GetListDate();
    list.IsSorted();
    // Entries count from 1, so this also asks for one before the first and one after the last: 0
    // to 4 for three entries.
    for (int n = 0; n <= count + 1; ++n)
        list.GetEntry(n);
    list.FindCode("CODE");
    list.FindName("Name");
    int position = count / 2;
    list.SearchCode("c", position);
    // Called for an empty list too, where there is no entry 1 and position is 0.
    list.ResortEntry(1);
    list.SortEntries(position);
    FuzzCheck(list.EntryCount() == count, "a sort keeps every entry");
    list.CloseFile();
}

} // namespace

Q4_FUZZ_TARGET("download_list", ReadDownloadList);
