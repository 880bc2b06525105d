#pragma once

// The builders that turn an open document into the items of a bar and pie chart. They read
// the documents and never change them.

#include <string>
#include <vector>

#include "PieBarData.h"

class TBankAccount;
class TPortfolio;

// The entry of a list at a 0-based index; empty outside it.
std::string ListText(const std::vector<std::string>& texts, int index);

// The choices of the portfolio's contents and divide lists, and of the bank's contents.
const std::vector<std::string>& PortfolioContentsTexts();
// "Security", "Type of security" and the names of the portfolio's two sector lists.
std::vector<std::string> PortfolioDivideTexts(const TPortfolio& portfolio);
const std::vector<std::string>& BankContentsTexts();

// Contents 0..8 ("Current value" .. "Dividends") divided 0 by security, 1 by type, 2 and 3 by
// the first and second sector list.
void BuildPortfolioData(TPieBarData& data, const TPortfolio& portfolio, int contents, int divide,
                        const TPieBarOptions& options);
// Contents 0 all entries, 1 debits only, 2 credits only: the signed total of each category in
// display order, then "Unclassified" when it is not 0.
void BuildBankData(TPieBarData& data, const TBankAccount& account, int contents,
                   const TPieBarOptions& options);
