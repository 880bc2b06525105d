/*
 * Fills one holdings record from either of two sources, the portfolio open in memory or a file
 * read through SecondPortfolio, and gives it the same form in both cases. Both sources number
 * their securities from 1, while the copies land in a vector that starts at 0. The listing
 * function supplies names that the reader accepts together with the same folder.
 */
#include "PortfolioHoldings.h"

#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Portfolio.h"
#include "TextCompare.h"

bool ReadPortfolioHoldings(const std::string& folder, const std::string& fileName,
                           TPortfolioHoldings& holdings) {
    holdings = TPortfolioHoldings();
    if (IsOpenFileName(KindPortfolio, fileName)) {
        const TSecurities& open = *CurrentPortfolio.Securities;
        holdings.Description = FileDescription[KindPortfolio];
        holdings.Locked = FileLocked[KindPortfolio];
        for (int i = 1; i <= open.Count; ++i)
            holdings.Securities.push_back(open.Records[static_cast<size_t>(i)]);
        return true;
    }
    if (!IsPlainFileName(fileName)) return false;
    std::vector<TSecurityRec> buffer;
    int count = 0;
    const std::string path = AddBackslash(folder) + fileName;
    if (!SecondPortfolio.ReadFileHeader(path, holdings.Description, count, buffer, holdings.Locked))
        return false;
    // Slot 0 of the buffer is skipped, and the second bound holds if the header's count exceeds
    // the buffer: a count of 5 with a buffer of 4 records takes records 1 to 3.
    for (int i = 1; i <= count && i < static_cast<int>(buffer.size()); ++i)
        holdings.Securities.push_back(buffer[static_cast<size_t>(i)]);
    return true;
}

std::vector<std::string> PortfolioFileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : FilesWithExtension(folder, KindsTable.Extension[KindPortfolio]))
        names.push_back(TidyPathCase(name));
    return names;
}
