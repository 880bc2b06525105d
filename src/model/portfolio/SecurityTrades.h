#pragma once

// The transactions of one security in a portfolio, in the portfolio's order: a security is
// matched by its code (when the download options match by code and a code is given) or else
// by its name.

#include <string>

class TPortfolio;

struct TSecurityTrade {
    char TypeLetter = 0;
    std::string DateText;
    double Day = 0;
};

bool PortfolioHoldsSecurity(const TPortfolio& portfolio, const std::string& name,
                            const std::string& code, bool byCode);
// The next transaction of the security after `position` (0 before the first); false when
// there is none. `position` moves to the transaction found.
bool NextSecurityTrade(const TPortfolio& portfolio, const std::string& name,
                       const std::string& code, bool byCode, int& position, TSecurityTrade& trade);
