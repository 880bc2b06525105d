/*
 * Shows a source's list window, reads its saved codes back and clears the global state that
 * documents and updates share.
 */
#include "DownloadTestKit.h"

#include "Companies.h"
#include "CompaniesUpdate.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PriceUpdate.h"

std::unique_ptr<TEnterMaster> ShowListWindow(int source, bool afterWizard) {
    auto window = std::make_unique<TEnterMaster>();
    window->resize(1000, 600);
    window->SetSource(source);
    window->AfterWizard = afterWizard;
    window->show();
    window->ShowList();
    return window;
}

std::vector<std::string> SavedListCodes(int source) {
    // Entries count from 1, so a list without entries gives an empty vector.
    TDownloadList list;
    list.SelectList(source);
    std::vector<std::string> codes;
    for (int n = 1; n <= list.EntryCount(); ++n)
        codes.push_back(list.GetCode(n));
    list.CloseFile();
    return codes;
}

void ResetDocuments() {
    CurrentPortfolio.InitEmpty();
    for (int kind : {KindPortfolio, KindCompanies}) {
        const size_t k = static_cast<size_t>(kind);
        FileOpen[k] = false;
        // With no file open there is nothing unsaved, hence true here beside false for open.
        FileSaved[k] = true;
        FileShortName[k].clear();
        FilePath[k].clear();
    }
    // RunCutShortAt throws out of a running update and then calls this, so the flags are cleared
    // here instead of relying on the update to finish.
    Companies.Building = false;
    UpdatePortPrices().OnWindow = false;
    UpdateCompPrices().UseWindow = false;
    UpdateCancelled = false;
}
