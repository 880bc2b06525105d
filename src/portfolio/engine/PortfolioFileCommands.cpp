/*
 * Looks up securities by exact text and carries a data file's new name into the references that
 * portfolios keep to it. RenameInPortfolioFiles loads the portfolio files of the folder one after
 * another into the global CurrentPortfolio, has RenameReferences change what matches, and saves a
 * file only when that reports a change.
 */
#include "PortfolioFileCommands.h"

#include <vector>

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LinkedFileName.h"
#include "Portfolio.h"
#include "PriceUpdate.h"
#include "SwitchServices.h"
#include "TextCompare.h"

int FindSecurity(const TPortfolio& portfolio, std::string_view name, std::string_view code) {
    const TSecurities& s = *portfolio.Securities;
    for (int i = 1; i <= s.Count; ++i) {
        const TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        // Code or name is chosen afresh for each record. Looking for code "ABC", a record with
        // code "XYZ" is passed over even if its name matches, while a record without a code is
        // still compared by name.
        const bool byCode = !code.empty() && !rec.Code.empty();
        if (byCode ? rec.Code.View() == code : rec.Name.View() == name) return i;
    }
    return 0;
}

double PortfolioPrice(const TPortfolio& portfolio, std::string_view name) {
    const TSecurities& s = *portfolio.Securities;
    for (int i = 1; i <= s.Count; ++i)
        if (s.Records[static_cast<size_t>(i)].Name.View() == name)
            return s.Records[static_cast<size_t>(i)].Price;
    // A price of 0 can be a held value, so a missing security needs a result below it.
    return -1;
}

namespace {

template <typename Text>
bool Follow(Text& reference, const std::string& oldName, const std::string& newName) {
    // A link never holds a name cut short: it would name another file, or none.
    if (!SameTextNoCase(reference.View(), oldName) || !FitsLinkedFileName(newName)) return false;
    // Reached only when the link is really rewritten. A new name of 17 bytes leaves the old link
    // in place and does not count as a change.
    reference = newName;
    return true;
}

bool FollowFiles(TAssocFiles& files, const std::string& oldName, const std::string& newName) {
    bool changed = false;
    for (int i = 1; i <= files.Count; ++i) {
        // This name is a std::string, not a field of fixed size, so the length limit of Follow is
        // not applied.
        std::string& file = files.Entries[static_cast<size_t>(i)].FileName;
        if (!SameTextNoCase(file, oldName)) continue;
        file = newName;
        changed = true;
    }
    return changed;
}

} // namespace

bool RenameReferences(TPortfolio& portfolio, int kind, const std::string& oldName,
                      const std::string& newName) {
    bool changed = false;
    if (kind == KindBank) {
        TTransactions& t = *portfolio.Transactions;
        // Follow stands before the || so that it runs for every entry. With changed first, the
        // loop would stop renaming after the first match.
        for (int i = 1; i <= t.Count; ++i)
            changed = Follow(t.At(i).BankFile, oldName, newName) || changed;
        TDividends& d = *portfolio.Dividends;
        for (int i = 1; i <= d.Count; ++i)
            changed = Follow(d.At(i).BankFile, oldName, newName) || changed;
        changed = FollowFiles(*portfolio.BankFiles, oldName, newName) || changed;
    }
    if (kind == KindPortfolio) changed = FollowFiles(*portfolio.PortFiles, oldName, newName);
    return changed;
}

void RenameInPortfolioFiles(int kind, const std::string& oldName, const std::string& newName,
                            TPriceUpdateHost& host) {
    // Every file is loaded in place of the open portfolio: its changes are saved first or
    // given up knowingly, once; Cancel stops before anything changes.
    if (!host.AskSaveOpenPortfolio()) return;
    // The other windows come back and the box goes however the visit ends.
    struct TRestore {
        TPriceUpdateHost& Host;
        ~TRestore() {
            Host.DisableTaskWindows(false);
            Host.HideProgress();
        }
    } restore{host};
    host.DisableTaskWindows(true);
    host.ShowProgress("Update " + std::string(KindsTable.FolderName[KindPortfolio]) + " files");
    const std::string folder = DataPaths[KindPortfolio];
    const std::vector<std::string> files =
        FilesWithExtension(folder, KindsTable.Extension[KindPortfolio]);
    const int count = static_cast<int>(files.size());
    // A cancel left over from an earlier run would otherwise end the loop before its first file.
    UpdateCancelled = false;
    for (int i = 1; i <= count && !UpdateCancelled; ++i) {
        // Lets a click on Cancel come through. The flag is tested at the head of the loop, so the
        // file in hand is still finished.
        host.ProcessMessages();
        const std::string& name = files[static_cast<size_t>(i - 1)];
        host.ShowFileProgress(std::to_string(i) + " of " + std::to_string(count), name);
        if (!CurrentPortfolio.LoadFromFile(AddBackslash(folder) + name)) continue;
        FilesReloaded = true;
        const bool changed = RenameReferences(CurrentPortfolio, kind, oldName, newName);
        if (i == count) host.RefreshPortfolioWindows();
        // A file with nothing to follow is left as it is, and so is its backup copy.
        if (changed) GenSwitch().SaveFile(KindPortfolio);
    }
    GenSwitch().UpdateFileBar(KindPortfolio);
}
