#pragma once

// The open portfolio as the target of a copy of names from another companies file: with the
// companies document's copy-to-portfolio flag set, each name copied becomes a security of
// CurrentPortfolio, appended at the end of its orders, and the portfolio is marked changed.
// Installed for the companies document at start-up (ModelStartUp).

#include <string>

#include "CompaniesServices.h"

class TCopyIntoPortfolio : public TPortfolioCopyServices {
public:
    int SecurityCount() override;
    bool SecurityNameInUse(const std::string& name) override;
    // Nothing when no portfolio is open, the name is in use or the portfolio is full.
    void AppendSecurity(const std::string& name, const std::string& code) override;
    // Nothing when no portfolio is open or none of its securities has the old name.
    void RenameSecurity(const std::string& oldName, const std::string& newName) override;
};

TCopyIntoPortfolio& CopyIntoPortfolio();
