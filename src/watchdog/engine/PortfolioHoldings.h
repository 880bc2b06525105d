#pragma once

// The securities of a portfolio file as the WatchDog's pages read them: the open portfolio's
// own when the file is the open one (so that unsaved changes count), else those stored in the
// file.

#include <string>
#include <vector>

#include "Securities.h"

struct TPortfolioHoldings {
    std::string Description;
    bool Locked = false;
    std::vector<TSecurityRec> Securities; // from 0
};

// The file is a name with its extension in the folder. False, with no securities, when the
// file cannot be read.
bool ReadPortfolioHoldings(const std::string& folder, const std::string& fileName,
                           TPortfolioHoldings& holdings);

// The portfolio files of the folder (names with extension, in name order), case-tidied.
std::vector<std::string> PortfolioFileNames(const std::string& folder);
