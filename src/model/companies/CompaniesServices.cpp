/*
 * Gives the companies code its way to the name index, to opening and saving files, and to the
 * portfolio. CompSwitch and PortfolioCopyServices return the installed object, or the default one
 * while the pointer is null. The pointers do not own what they point to, so an installed object
 * must live until another or nullptr is set. The default command switch forwards to the program's
 * one name index and adds names through the open document.
 */
#include "CompaniesServices.h"

#include "Companies.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "Win1252.h"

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

bool TCompSwitchServices::AddNameToCompaniesFile(const std::string& fileShortName,
                                                 const std::string& name, double typicalValue) {
    const std::string path = CompaniesFilePath(fileShortName);
    // The name is added through the open document, so this call can change which file is open, and
    // that file stays open afterwards.
    if (!Companies.IsOpenFile(path)) {
        // A cancel at the question to save the open companies file is no failure to report.
        const TOpenOutcome opened = GenSwitch().OpenNamedFileOutcome(KindCompanies, path);
        if (opened == TOpenOutcome::Failed)
            ShowTaskMessage("Cannot Open File", "Cannot open file " + FileNameText(path), true,
                            mbOK, mtWarning);
        if (opened != TOpenOutcome::Opened) return false;
    }
    TDatePrices& prices = Companies.Prices;
    // Tested after the opening, because the lock and the names must be those of the file that is
    // now the document.
    if (FileLocked[KindCompanies] || Companies.IndexOfName(name) != 0) return false;
    if (prices.CompanyCount >= MaxCompanies) {
        ShowTaskMessage("Companies File Full", "File is full.", true, mbOK, mtWarning);
        return false;
    }
    // InsertCompany does nothing on a full table, and the lines below would then overwrite the
    // last company. The count test above prevents that.
    prices.InsertCompany(prices.CompanyCount + 1);
    TCompanyRec& rec = prices.Company[static_cast<size_t>(prices.CompanyCount)];
    rec.Name = name.substr(0, 24);
    // A typical value of 50 gives 1 decimal, scale 10 and room up to 6,400. Without a positive
    // value the code is -1, which reaches 640,000.
    rec.PriceDecimals = ValueRangeCode(typicalValue, -1);
    rec.PriceScale = PowerOfTen(rec.PriceDecimals);
    GenSwitch().FileChanged(KindCompanies);
    GenSwitch().SaveFile(KindCompanies);
    return true;
}

std::string CompaniesFilePath(const std::string& fileShortName) {
    const std::string wanted = AddBackslash(DataPaths[KindCompanies]) + fileShortName + "." +
                               KindsTable.Extension[KindCompanies];
    const std::string found = FindFileNoCase(wanted);
    return found.empty() ? wanted : found;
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
