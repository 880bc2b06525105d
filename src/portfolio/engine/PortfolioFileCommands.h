#pragma once

// What the portfolio switch's file-wide commands compute: finding a security by its name and
// code, the price of a security by name, and following a data file's new name in the
// references a portfolio keeps to it.

#include <string>
#include <string_view>

class TPortfolio;
class TPriceUpdateHost;

// The first security (1 to the count) whose code equals the code when both have one (the names
// are then not looked at), or else whose name equals the name; both compared exactly. 0 when
// none.
int FindSecurity(const TPortfolio& portfolio, std::string_view name, std::string_view code);

// The current price of the first security whose name equals the name exactly; -1 when none.
double PortfolioPrice(const TPortfolio& portfolio, std::string_view name);

// The references of the portfolio to a file of the kind that got a new name (without regard to
// case; at most 16 characters): for a bank file the bank file of every transaction and dividend
// and the associated bank files, for a portfolio file the associated portfolio files. True when
// any changed.
bool RenameReferences(TPortfolio& portfolio, int kind, const std::string& oldName,
                      const std::string& newName);

// Every portfolio file of the portfolio folder opened in turn (before the first the open
// portfolio is offered for saving, once; Cancel stops) with its references to the renamed file
// followed; a file whose references changed is saved. The other windows are disabled and the
// progress box shows meanwhile; a Cancel there stops the visit. The last file opened stays open.
void RenameInPortfolioFiles(int kind, const std::string& oldName, const std::string& newName,
                            TPriceUpdateHost& host);
