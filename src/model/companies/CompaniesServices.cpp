#include "CompaniesServices.h"

#include "NameIndex.h"
#include "PriceDataList.h"

namespace {

TCompSwitchServices defaultCompSwitch;
TPortfolioCopyServices defaultPortfolioCopy;
TCompSwitchServices* compSwitch = nullptr;
TPortfolioCopyServices* portfolioCopy = nullptr;

} // namespace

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

void SetCompSwitch(TCompSwitchServices* services) {
    compSwitch = services;
}
TCompSwitchServices& CompSwitch() {
    return compSwitch ? *compSwitch : defaultCompSwitch;
}

void SetPortfolioCopyServices(TPortfolioCopyServices* services) {
    portfolioCopy = services;
}
TPortfolioCopyServices& PortfolioCopyServices() {
    return portfolioCopy ? *portfolioCopy : defaultPortfolioCopy;
}
