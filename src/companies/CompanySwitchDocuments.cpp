// The company switch's operations on documents: the watch file, and the companies file of the
// active name.

#include "CompanySwitch.h"

#include "Dates.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "WatchFile.h"

void TCompSwitch::AddToWatchFile() {
    if (CurrentSecurity.Name.empty()) return;
    TWatchEntry entry;
    TWatchFile::ClearEntry(entry);
    entry.Name = CurrentSecurity.Name.substr(0, 24);
    entry.Date = TodayText();
    // The list in memory may be older than the file another window or run wrote.
    WatchList.Load();
    if (WatchList.NameInUse(entry.Name, "")) {
        ShowTaskMessage(entry.Name, entry.Name + " is already in the Watch file.", true, mbOK,
                        mtWarning);
        return;
    }
    WatchList.AddEntry(entry);
    ShowTaskMessage(entry.Name, entry.Name + " has been added to the Watch file.", true, mbOK,
                    mtInformation);
}

bool TCompSwitch::OpenFileOfCurrentSecurity() {
    const std::string& name = CurrentSecurity.Name;
    const std::string& code = CurrentSecurity.Code;
    const std::string file = CompanyNameIndex.FileOfSecurity(name, code);
    if (file.empty()) {
        const bool byCode = MiscDown.UpdateByCode && !code.empty();
        ShowTaskMessage("Cannot Find Companies File",
                        "Cannot find Companies file for " + (byCode ? code : name), true, mbOK,
                        mtWarning);
        return false;
    }
    if (IsOpenFileNamed(KindCompanies, file)) return true;
    // The general switch first offers to save a modified open file.
    return GenSwitch().OpenNamedFile(KindCompanies, CompaniesFilePath(file));
}

// The active name is taken first: opening its file may change it.
void TCompSwitch::EditActiveNamePrices() {
    const TCurrentSecurityID id = CurrentSecurity;
    if (!OpenFileOfCurrentSecurity()) return;
    OpenCompanyPrices();
    GotoPricesName(id.Name, id.Code);
}

void TCompSwitch::EditActiveNameNames() {
    const TCurrentSecurityID id = CurrentSecurity;
    if (!OpenFileOfCurrentSecurity()) return;
    OpenCompanyNames();
    GotoNamesName(id.Name, id.Code);
}
