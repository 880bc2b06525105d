/*
 * Gathers one value for each portfolio and bank file and sums them up. ComputeValuations clears
 * both outputs, fetches each file's summary and hands it to AddValuation, which keeps the total
 * and its currency in step with the rows. Sorting comes last because portfolios and banks are
 * added in two runs. PadNumber stands apart and turns a number into cell text.
 */
#include "Valuations.h"

#include "BankAccount.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"

void AddValuation(TAllData& rows, TValuationTotal& total, char kind, const std::string& file,
                  const std::string& description, const std::string& symbol, double value,
                  bool zero) {
    // Leaving here also keeps the file's currency out of the total, so a file worth 0 in another
    // currency does not turn the symbol into "?".
    if (value == 0 && !zero) return;
    TAllDataRow row;
    row.Code = TidyPathCase(file);
    row.Name = description;
    row.Text[0] = symbol.substr(0, 4);
    row.Text[1] = std::string(1, kind);
    row.Value[0] = value;
    rows.AddEntry(row);
    total.Total += value;
    // The symbol is read back from the row, so the comparison sees the shortened text and a longer
    // symbol does not differ from its own cut form.
    const std::string shown = row.Text[0].Str();
    if (total.Currency.empty())
        total.Currency = shown;
    else if (total.Currency != shown)
        total.Currency = "?";
}

void ComputeValuations(int files, bool zero, TAllData& rows, TValuationTotal& total) {
    rows.Clear();
    total = TValuationTotal();
    if (files == ValuePortfolios || files == ValueAll) {
        const std::string folder = DataPaths[KindPortfolio];
        for (const std::string& name :
             FilesWithExtension(folder, KindsTable.Extension[KindPortfolio])) {
            // These are declared inside the loop, so no value of the file before can carry over.
            std::string description, currency, symbol;
            double value = 0, cost = 0;
            bool locked = false;
            const std::string file = FileNameNoExt(name);
            TPortfolio::ReadFileSummary(file, description, currency, symbol, value, cost, locked);
            AddValuation(rows, total, 'P', file, description, symbol, value, zero);
        }
    }
    if (files == ValueBanks || files == ValueAll) {
        const std::string folder = DataPaths[KindBank];
        for (const std::string& name : FilesWithExtension(folder, KindsTable.Extension[KindBank])) {
            std::string description, currency, symbol;
            double balance = 0;
            bool locked = false;
            BankAccount.ReadFileSummary(FileNameNoExt(name), description, locked, currency, symbol,
                                        balance);
            AddValuation(rows, total, 'B', FileNameNoExt(name), description, symbol, balance, zero);
        }
    }
    rows.SortByCode();
}

std::string PadNumber(double value, int width, int decimals, bool bold, bool showZero,
                      bool keepTrailingZeros) {
    if (value == 0 && !showZero) return "";
    std::string text = FloatToFixed(value, 0, decimals);
    if (!keepTrailingZeros && text.find('.') != std::string::npos) {
        // The zeros are overwritten and not cut off, so the text keeps its length and the padding
        // below treats those places as filled: "12.50" becomes "12.5" and a blank.
        const size_t kept = StripTrailingZeros(text).size();
        for (size_t i = kept; i < text.size(); ++i)
            text[i] = ' ';
    }
    int missing = width - static_cast<int>(text.size());
    // For "-1.50" in a width of 8 three places are missing, which makes 2 * 3 + 1 = 7 blanks, or 3
    // in bold.
    if (!bold && missing > 0) missing = 2 * missing + (value < 0 ? 1 : 0);
    // A text longer than the width is left whole; without the lower limit of 0 the negative number
    // would become a huge length.
    return std::string(static_cast<size_t>(std::max(missing, 0)), ' ') + text;
}
