// Transaction and dividend import files. The first bytes choose the separator and the columns
// of the fields, as the import dialogs would; the rest is the file. With bit 3 of the first byte
// set, the layout is found as the import dialog finds it and the rows are filed into an empty
// portfolio.

#include "FuzzTarget.h"
#include "ImportLayouts.h"
#include "Portfolio.h"
#include "PortfolioLimits.h"

namespace {

void DetectAndFile(const std::string& path) {
    CurrentPortfolio.InitEmpty();
    DetectImportLayout(CurrentPortfolio, ImportTransactionsMode, path);
    GuessPriceUnit(*CurrentPortfolio.Import);
    CopyImportedTransactions(CurrentPortfolio, "fuzz", true);
    DetectImportLayout(CurrentPortfolio, ImportDividendsMode, path);
    CopyImportedDividends(CurrentPortfolio, "fuzz");
    FuzzCheck(CurrentPortfolio.Securities->Count <= MaxSecurities, "securities within their limit");
}

void ReadImportFile(std::string_view bytes) {
    FuzzFolder();
    if (bytes.size() < 10) return;
    const auto column = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) % 17; };
    const int separator = static_cast<unsigned char>(bytes[0]) % 3;
    const bool separateNames = (static_cast<unsigned char>(bytes[0]) & 4) != 0;
    const std::string path = FuzzFile(bytes.substr(10), "fuzz.txt");
    CurrentPortfolio.ImportTransactions(path, separator, separateNames, column(1), column(2),
                                        column(3), column(4), column(5), column(6), column(7),
                                        column(8), column(9));
    CurrentPortfolio.ImportDividends(path, separator, separateNames, column(9), column(8),
                                     column(7), column(6), column(5), column(4), column(3),
                                     column(2));
    for (int row = 0; row <= CurrentPortfolio.Import->TransCount; ++row)
        CurrentPortfolio.ImportTransactionText(true, row);
    for (int row = 0; row <= CurrentPortfolio.Import->DivCount; ++row)
        CurrentPortfolio.ImportDividendText(true, row);
    if ((static_cast<unsigned char>(bytes[0]) & 8) != 0) DetectAndFile(path);
}

} // namespace

Q4_FUZZ_TARGET("import", ReadImportFile);
