// The portfolio's total value kept as a price series in a companies file.

#include "PortfolioTotal.h"

#include "Companies.h"
#include "CompaniesServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "Portfolio.h"
#include "SwitchServices.h"
#include "Win1252.h"

std::string TotalName(const TPortfolio& portfolio) {
    // The entry is a name in a companies file: its text is Windows-1252, so is the file's name in
    // it.
    return (TotalPrefix() + FileNameDocumentText(portfolio.FileState().ShortName)).substr(0, 24);
}

std::string TotalFilePath(const TPortfolio& portfolio) {
    return CompaniesFilePath(portfolio.TotalFile.Str());
}

namespace {

// The companies file of the total, opened when it is not the open one; false when it was not
// opened. A cancel at the question to save the open companies file is the user's answer, not a
// failure to report.
bool OpenTotalFile(const std::string& path, bool ask) {
    if (Companies.IsOpenFile(path)) return true;
    if (const TOpenOutcome opened = GenSwitch().OpenNamedFileOutcome(KindCompanies, path);
        opened != TOpenOutcome::Opened) {
        if (ask && opened == TOpenOutcome::Failed)
            ShowTaskMessage("Cannot Open File", "Cannot open file " + FileNameText(path), true,
                            mbOK, mtWarning);
        return false;
    }
    CompSwitch().RefreshAll();
    GenSwitch().UpdateFileBar(KindCompanies);
    GenSwitch().UpdateCommands();
    return true;
}

// The record of the total entry, added when missing; 0 when there is none.
int TotalRecord(const TPortfolio& p, const std::string& path, bool ask) {
    const std::string name = TotalName(p);
    const std::string totalFile = p.TotalFile.Str();
    int record = Companies.IndexOfName(name);
    if (record > 0) return record;
    const std::string missing = "Cannot find the Portfolio Total entry [" + name +
                                "] in the Companies file " + FileNameText(path) + " ." + "\r\r";
    if (Companies.Prices.CompanyCount >= MaxCompanies) {
        if (ask)
            ShowTaskMessage("Cannot Find Portfolio Total Entry",
                            missing +
                                "That Companies file is full so the entry cannot be added to it." +
                                " Select another Companies file for the Portfolio Total entry" +
                                " in Options | File Information.",
                            true, mbOK, mtWarning);
        return 0;
    }
    if (ask && ShowTaskMessage(
                   "Cannot Find Portfolio Total",
                   missing + "Do you want to add the Portfolio Total entry to that Companies file?",
                   true, mbYesNo, mtConfirmation) != mrYes)
        return 0;
    if (!CompSwitch().AddNameToCompaniesFile(totalFile, name, 100000)) {
        if (ask)
            ShowTaskMessage("Cannot Add Portfolio Total",
                            "Cannot add the Portfolio Total entry [" + name +
                                "] to the Companies file " + FileNameText(path) + " .",
                            true, mbOK, mtWarning);
        return 0;
    }
    return Companies.IndexOfName(name);
}

} // namespace

void TPortfolio::CheckPortfolioTotal(bool ask) {
    const std::string totalFile = TotalFile.Str();
    // The total file comes from the portfolio file; it must name a file of the folder.
    if (totalFile.empty() || totalFile == "-" || !IsPlainFileName(totalFile)) return;
    CalcTotals();
    const std::string path = TotalFilePath(*this);
    if (!OpenTotalFile(path, ask) || FileLocked[KindCompanies]) return;
    const int dateIndex = Companies.Prices.AddDate(PriceDate.Str());
    if (dateIndex == 0) return;
    const int record = TotalRecord(*this, path, ask);
    if (record == 0) return;
    double value = TotalValue;
    Companies.Prices.SetPrice(SeriesClose, record, value, dateIndex);
    GenSwitch().FileChanged(KindCompanies);
    GenSwitch().SaveFile(KindCompanies);
}
