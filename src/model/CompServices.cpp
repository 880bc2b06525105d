/*
 * Keeps one replaceable pointer for each of three services; each getter returns the installed
 * object, or a static default while the pointer is null. The default methods here forward to the
 * shared name index, download list and download options. The pointers do not own their objects, so
 * a service must be uninstalled with nullptr before it is destroyed.
 */
#include "CompServices.h"

#include "NameIndex.h"
#include "SetupDown.h"
#include "VarsAll.h"
#include "VarsDown.h"
#include "VarsMast.h"

namespace {

TCompSwitchServices defaultCompSwitch;
TDownloadListServices defaultDownloadList;
TPortfolioCopyServices defaultPortfolioCopy;
TCompSwitchServices* compSwitch = nullptr;
TDownloadListServices* downloadList = nullptr;
TPortfolioCopyServices* portfolioCopy = nullptr;

} // namespace

// The leading :: picks the free function; without it the call would find this method and recurse
// without end.
void TCompSwitchServices::AddToNameIndex(const std::string& fileShortName, const std::string& name,
                                         const std::string& code, const std::string& dateText,
                                         double value1, double value2) {
    ::AddToNameIndex(fileShortName, name, code, dateText, value1, value2);
}

void TCompSwitchServices::ResortNameIndex() {
    ::ResortNameIndex();
}

int TCompSwitchServices::NameIndexOf(const std::string& fileShortName, const std::string& name) {
    return CompanyNameIndex.IndexOfFileAndName(fileShortName, name);
}

void TCompSwitchServices::DeleteNameIndexEntry(int entry) {
    CompanyNameIndex.Delete(entry);
}

bool TDownloadListServices::SelectCurrentSourceList() {
    const int current = MasterFiles.CurrentSource;
    // Tested before SelectList, so a false result leaves the list's selection as it was.
    if (!MasterFiles.Holds(current)) return false;
    DownloadList.SelectList(current);
    return true;
}

std::string TDownloadListServices::CodeOfName(const std::string& name) {
    return DownloadList.CodeOfName(name);
}

std::string TDownloadListServices::NameOfCode(const std::string& code) {
    return DownloadList.NameOfCode(code);
}

bool TDownloadListServices::UpdateByCode() {
    return MiscDown.UpdateByCode;
}

void SetCompSwitch(TCompSwitchServices* services) {
    compSwitch = services;
}
TCompSwitchServices& CompSwitch() {
    // Chosen afresh on each call, so a reference kept by a caller does not follow a later
    // SetCompSwitch.
    return compSwitch ? *compSwitch : defaultCompSwitch;
}

void SetDownloadListServices(TDownloadListServices* services) {
    downloadList = services;
}
TDownloadListServices& DownloadListServices() {
    return downloadList ? *downloadList : defaultDownloadList;
}

void SetPortfolioCopyServices(TPortfolioCopyServices* services) {
    portfolioCopy = services;
}
TPortfolioCopyServices& PortfolioCopyServices() {
    return portfolioCopy ? *portfolioCopy : defaultPortfolioCopy;
}
