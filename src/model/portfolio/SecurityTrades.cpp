/*
 * Looks a security up in one portfolio and steps through its transactions one call at a time. A
 * caller starts with a position of 0 and passes the same variable back until the answer is false.
 * The walk follows the record numbers, not either of the order lists.
 */
#include "SecurityTrades.h"

#include "Portfolio.h"

bool PortfolioHoldsSecurity(const TPortfolio& portfolio, const std::string& name,
                            const std::string& code, bool byCode) {
    const TSecurities& securities = *portfolio.Securities;
    if (byCode) return securities.IndexOfCode(code, "") > 0;
    return securities.IndexOfName(name, "") > 0;
}

bool NextSecurityTrade(const TPortfolio& portfolio, const std::string& name,
                       const std::string& code, bool byCode, int& position, TSecurityTrade& trade) {
    const TTransactions& trans = *portfolio.Transactions;
    const TSecurities& securities = *portfolio.Securities;
    const bool matchCode = byCode && !code.empty();
    while (position < trans.Count) {
        // Stepping first skips record 0, which is scratch space, and still reaches record Count.
        ++position;
        const TTransactionRec& rec = trans.Records[static_cast<size_t>(position)];
        if (!securities.Valid(rec.SecurityNo)) continue;
        const TSecurityRec& security = securities.Records[static_cast<size_t>(rec.SecurityNo)];
        if (matchCode ? security.Code.Str() == code : security.Name.Str() == name) {
            trade.TypeLetter = rec.TypeLetter;
            trade.DateText = rec.DateText.Str();
            trade.Day = rec.DateValue;
            return true;
        }
    }
    return false;
}
