/*
 * Gathers the values of the open portfolio and its associated files, then lays them out in
 * columns, as two separate steps. AssocFilesFigures reads each listed file and converts its value;
 * BuildAssocFilesReport works from those figures without reading files again and writes them
 * through TSummaryWriter. The writer's headings, widths and lines must all fill the same cells in
 * the same order. The content value chooses the lists in both steps, so both need the same one.
 * Foreign files add a value column and a section of exchange rates.
 */
#include "AssocFilesSummary.h"

#include "BankAccount.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "Report.h"
#include "Win1252.h"

int AssocReportContent = 0;

namespace {

TAssocFileFigures ReadFigures(TAssocFile& entry, bool bank) {
    TAssocFileFigures f;
    f.FileName = FileNameText(entry.FileName);
    f.Rate = entry.ExchangeRate;
    std::string currency;
    bool locked = false;
    if (bank) {
        BankAccount.ReadFileSummary(entry.FileName, f.Description, locked, currency, f.Symbol,
                                    f.LocalValue);
    } else {
        double cost = 0;
        TPortfolio::ReadFileSummary(entry.FileName, f.Description, currency, f.Symbol, f.LocalValue,
                                    cost, locked);
    }
    // One character less than the description column in Lead, so a blank remains before the next
    // cell.
    f.Description = f.Description.substr(0, 24);
    entry.Description = f.Description;
    // The conversion divides: a local 500.00 at a rate of 1.25 counts as 400.00.
    f.Value = f.Rate > 0 ? f.LocalValue / f.Rate : 0;
    return f;
}

// Adds to the total it is given and does not reset it. The portfolio list therefore starts from
// the open portfolio's own value, the bank list from 0. Entries are numbered from 1.
std::vector<TAssocFileFigures> ReadList(TAssocFiles& files, bool bank, double& total) {
    std::vector<TAssocFileFigures> list;
    for (int i = 1; i <= files.Count; ++i) {
        list.push_back(ReadFigures(files.Entries[static_cast<size_t>(i)], bank));
        total += list.back().Value;
    }
    return list;
}

// The rate decides, not the currency symbol: a file kept at exactly 1.0 counts as being in the
// home currency.
bool AnyForeign(const TAssocFiles& files) {
    for (int i = 1; i <= files.Count; ++i)
        if (files.Entries[static_cast<size_t>(i)].ExchangeRate != 1.0) return true;
    return false;
}

// The report's columns, their widths and what fills them.
class TSummaryWriter {
public:
    // A value column holds the digits, the point and two decimals, and a blank either side;
    // the report widens it for thousands separators.
    TSummaryWriter(TMyReport& report, const TAssocFilesFigures& f, int valueDigits)
        : r_(report), f_(f), value_(valueDigits + 3 + 2),
          home_(("[" + f.HomeSymbol.substr(0, 3) + "]").substr(0, 4)) {}

    void Headings() {
        // Five headings for the five cells of Lead; the value headings after them must match
        // ValueColumns plus the total. The second heading line tells the local column from the
        // home ones, so it is left out without foreign files.
        for (const char* text : {"", "File", "  ", "Description", ""})
            r_.AddHeadingLeft(text);
        if (f_.ForeignFiles) r_.AddHeadingRight("Value");
        r_.AddHeadingRight("Value");
        r_.AddHeadingRight("Total");
        r_.EndHeadingLine();
        if (!f_.ForeignFiles) return;
        for (int i = 0; i < 5; ++i)
            r_.AddHeadingLeft("");
        r_.AddHeadingRight("[Local]");
        r_.AddHeadingRight(home_);
        r_.AddHeadingRight(home_);
        r_.EndHeadingLine();
    }

    // A first line fixes the columns, the value columns as wide as their numbers; it is not
    // shown.
    void Widths() {
        Lead("", "", "");
        // Runs once more than ValueColumns, for the total: three number columns with foreign
        // files, two without. For 9 digits each is 14 wide.
        for (int i = 0; i <= ValueColumns(); ++i)
            r_.AddSignedNumber(value_, 2, 0);
        r_.DropLine();
    }

    void Bold(const char* title) {
        r_.EndLine();
        Title(title);
    }
    void Title(const char* title) {
        r_.AddText("", 2);
        r_.AddBoldText2Cols(title, 12);
        r_.EndLine();
    }

    void PortfolioLine() {
        Lead(f_.PortfolioName, f_.PortfolioDescription, f_.ForeignFiles ? home_ : "    ");
        // The open portfolio is already in the home currency, so its local cell stays blank; the
        // last blank is the total column, which ListTotal fills.
        if (f_.ForeignFiles) Empty(1);
        r_.AddSignedNumber(value_, 2, f_.PortfolioValue);
        Empty(1);
        r_.EndLine();
    }

    void FileLine(const TAssocFileFigures& file) {
        const std::string marker =
            f_.ForeignFiles ? ("[" + file.Symbol + "]").substr(0, 4) : std::string();
        Lead(file.FileName, file.Description, marker);
        if (f_.ForeignFiles) {
            // At a rate of 1.0 the local amount would only repeat the home value beside it.
            if (file.Rate != 1.0)
                r_.AddSignedNumber(value_, 2, file.LocalValue);
            else
                Empty(1);
        }
        r_.AddSignedNumber(value_, 2, file.Value);
        Empty(1);
        r_.EndLine();
    }

    // The rule under the list's values and the list's total.
    void ListTotal(double total) {
        Empty(6);
        r_.AddSignedRule(1);
        r_.EndLine();
        // Skips the text cells and the value columns, so the total lands in the last cell: the
        // eighth with foreign files, the seventh without.
        Empty(5 + ValueColumns());
        r_.AddSignedNumber(value_, 2, total);
        r_.EndLine();
    }

    void TotalColumnRule(int kind) {
        Empty(5 + ValueColumns());
        r_.AddSignedRule(kind);
        r_.EndLine();
    }

    void GrandTotal(double total) {
        Empty(5 + ValueColumns());
        r_.AddSignedNumber(value_, 2, total);
        r_.EndLine();
    }

    void RateLine(const TAssocFileFigures& file) {
        r_.AddText("", 2);
        r_.AddText(file.FileName, 12);
        r_.AddText(":", 2);
        r_.AddText(file.Description, 25);
        // The file's symbol stands before the home symbol because the rate counts the file's units
        // per home unit. The text is spread over three columns, starting where Lead puts its
        // marker.
        r_.AddText3Cols(
            FloatToFixed(file.Rate, 10, 3) + "  [" + file.Symbol + "/" + f_.HomeSymbol + "]", 5);
        r_.EndLine();
    }

private:
    // The value columns before the total: the local one only with foreign files.
    int ValueColumns() const { return f_.ForeignFiles ? 2 : 1; }
    // Writes five cells even when the texts are empty. The counts given to Empty and the frozen
    // columns rely on that number, so a cell added here must be added there and in Headings.
    void Lead(const std::string& file, const std::string& description, const std::string& marker) {
        r_.AddText("", 2);
        r_.AddText(file, 12);
        r_.AddText(file.empty() ? "" : ":", 2);
        r_.AddText(description, 25);
        r_.AddText(marker, 5);
    }
    void Empty(int cells) {
        for (int i = 0; i < cells; ++i)
            r_.AddText("", value_);
    }

    // The report and the figures are only referred to, so both must outlive the writer.
    TMyReport& r_;
    const TAssocFilesFigures& f_;
    int value_;
    std::string home_;
};

} // namespace

TAssocFilesFigures AssocFilesFigures(int content) {
    TPortfolio& p = CurrentPortfolio;
    TAssocFilesFigures f;
    // Both lists are examined whatever the content, so a report of portfolios alone still gets the
    // local column when only a bank file is foreign.
    f.ForeignFiles = AnyForeign(*p.PortFiles) || AnyForeign(*p.BankFiles);
    f.HomeSymbol = p.Currencies->MainSymbol();
    p.CalcTotals();
    f.PortfolioName = FileNameText(FileShortName[KindPortfolio]);
    f.PortfolioDescription = FileDescription[KindPortfolio];
    f.PortfolioValue = p.TotalValue;
    if (content != 2) {
        f.PortfolioTotal = f.PortfolioValue;
        f.Portfolios = ReadList(*p.PortFiles, false, f.PortfolioTotal);
    }
    if (content != 1) f.Banks = ReadList(*p.BankFiles, true, f.BankTotal);
    return f;
}

void BuildAssocFilesReport(TMyReport& report, const TAssocFilesFigures& f, int content,
                           int valueDigits) {
    TSummaryWriter w(report, f, valueDigits);
    w.Headings();
    w.Widths();
    if (content != 2) {
        w.Bold("Portfolios:");
        w.PortfolioLine();
        for (const TAssocFileFigures& file : f.Portfolios)
            w.FileLine(file);
        w.ListTotal(f.PortfolioTotal);
    }
    // An empty bank list leaves out its whole section, whereas the portfolio section has at least
    // the open portfolio's line.
    if (content != 1 && !f.Banks.empty()) {
        w.Bold("Bank Accounts:");
        for (const TAssocFileFigures& file : f.Banks)
            w.FileLine(file);
        w.ListTotal(f.BankTotal);
    }
    // A grand total needs both lists; without bank files the portfolio total is already the final
    // one.
    if (content == 0 && !f.Banks.empty()) {
        w.TotalColumnRule(1);
        w.GrandTotal(f.PortfolioTotal + f.BankTotal);
    }
    w.TotalColumnRule(2);
    if (f.ForeignFiles) {
        w.Bold("Exchange Rates:");
        for (const auto& [list, title] :
             {std::pair(&f.Portfolios, "Portfolios:"), std::pair(&f.Banks, "Bank Accounts:")}) {
            if (list->empty()) continue;
            report.EndLine();
            // Files at 1.0 are skipped, so the title waits for the first file that has a rate to
            // show; a list without one gets no title.
            bool first = true;
            for (const TAssocFileFigures& file : *list) {
                if (file.Rate == 1.0) continue;
                if (first) w.Title(title);
                first = false;
                w.RateLine(file);
            }
        }
    }
    report.FrozenColumns = 5;
}
