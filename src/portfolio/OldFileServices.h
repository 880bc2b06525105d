#pragma once

// What reading an accounts file of an older edition asks of the portfolio windows: the name
// and description of each bank file its accounts move into, and the associated bank files
// shown or closed around the conversion. The program installs it at start-up.

#include "OldPortfolioFiles.h"

class TPortOldFileServices : public TOldFileServices {
public:
    bool AskBankFileName(std::string& fileName, std::string& description) override;
    void ShowAssocBankFiles() override;
    void CloseAssocFiles() override;
};

TPortOldFileServices& PortOldFileServices();
