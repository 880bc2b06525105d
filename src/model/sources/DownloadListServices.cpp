/*
 * Forwards the documents' questions to the global download list and settings, through an object
 * that can be replaced. Name and code lookups use the list selected last, so
 * SelectCurrentSourceList comes first.
 */
#include "DownloadListServices.h"

#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadSettings.h"

namespace {

TDownloadListServices defaultDownloadList;
TDownloadListServices* downloadList = nullptr;

} // namespace

bool TDownloadListServices::SelectCurrentSourceList() {
    const int current = MasterFiles.CurrentSource;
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

void SetDownloadListServices(TDownloadListServices* services) {
    // Only the pointer is kept, so the object must outlive its use; nullptr restores the default.
    downloadList = services;
}
TDownloadListServices& DownloadListServices() {
    return downloadList ? *downloadList : defaultDownloadList;
}
