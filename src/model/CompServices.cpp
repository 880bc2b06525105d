#include "CompServices.h"

namespace {

TCompSwitchServices defaultCompSwitch;
TDownloadListServices defaultDownloadList;
TPortfolioCopyServices defaultPortfolioCopy;
TCompSwitchServices* compSwitch = nullptr;
TDownloadListServices* downloadList = nullptr;
TPortfolioCopyServices* portfolioCopy = nullptr;

} // namespace

void SetCompSwitch(TCompSwitchServices* services) {
    compSwitch = services;
}
TCompSwitchServices& CompSwitch() {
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
