#pragma once

// The writer behind the current and historic summaries: header lines, column headings, the
// widths-only line, the walk over the groups and securities, totals, bank totals and, for the
// capital gains styles, their cells, taper groups, loss lines, taper relief summary and notes.
// One object builds one report and is dropped.

#include <array>
#include <string>
#include <vector>

#include "Portfolio.h"
#include "Report.h"
#include "SummaryFigures.h"
#include "SummarySpec.h"
#include "TaperSummary.h"

// The running totals of a group or of the report: 0 total cost, 1 value now (or total
// received), 2 the style's gain, 3 the style's other sum.
using TTotalsRow = std::array<double, 13>;

class TSummaryWriter {
public:
    TSummaryWriter(TMyReport& report, TPortfolio& portfolio, TSummarySpec& spec);

    void BuildCurrent();
    void BuildHistoric();

private:
    // How a total line draws its cells: the values, or rules under them.
    enum class TMode { Values, SingleRules, DoubleRules };
    enum class TNum { Plain, Signed, SignedOrDash };
    // The columns whose double rule a following block continues, and so leaves out.
    enum class TRole { Other, Value, LossBeforeTaper };

    // ---- Build steps (Summaries.cpp) ----
    void Begin();
    void Recalc(double to, double from);
    void CurrentHeader();
    void HistoricHeader();
    void HeaderLabel(const std::string& label, int width = 18);
    void HeaderText(const std::string& text);
    std::vector<int> GroupValues(int grouping) const;
    std::string GroupName(int grouping, int value) const;
    void Walk();
    void WalkSecurities(int value1, int value2);
    bool Listed(int security) const;
    TSecurityFigures Figures(int security) const;
    void HistoricPass(bool split);
    void MissingRpiNote();
    void SplitHistoric();
    void SetTaxRate(double day);

    // ---- Lines of every style (SummaryLines.cpp) ----
    void Num(int width, int decimals, double value, TNum kind = TNum::Plain,
             TRole role = TRole::Other);
    void Blank(int width = 0);
    void Indent();
    void EndRow();
    void HeadingLine(const std::vector<std::string>& texts, const std::string& align);
    void Headings();
    void PlainHeadings();
    void CurrencyTagLine();
    void WidthsLine();
    void ShowGroupHeadings();
    void SecurityLine(const TSecurityFigures& f);
    void PlainCells(const TSecurityFigures& f);
    void Accumulate(const TSecurityFigures& f);
    void TotalLine(bool grand);
    void TotalRows(const TTotalsRow& row, bool grand);
    void TotalCells(const TTotalsRow& row);
    void PlainTotalCells(const TTotalsRow& row);
    void ReturnCells(double gain, double dividends, double cost, double capital, double income,
                     bool recent, int gainWidth);
    void BankTotals();
    void BankLine(const TAssocFile& file, double& total);

    // ---- Capital gains styles (CgtSummaryLines.cpp) ----
    bool Company() const { return portfolio_.CompanyPortfolio; }
    bool Taper() const { return spec_.Style == StyleCgtTaper; }
    std::string YearsLabel(const TTaperGroup& group, int column, char over) const;
    void CgtHeadings();
    void TaperHeadingLines(bool above);
    void CgtCells(const TSecurityFigures& f);
    void TaperCells(const TSecurityFigures& f);
    void CgtAccumulate(const TSecurityFigures& f);
    void CgtTotalCells(const TTotalsRow& row);
    void TaperGroupHeadings(const TTaperGroup& group);
    void TaperGroupTotals(const TTaperGroup& group);

    // ---- Loss lines, taper relief and notes (CgtSummaryNotes.cpp) ----
    void LossLines();
    void ReliefSummary();
    void ReliefRow(const TReliefRow& row, bool dashes);
    void ColumnRule(int column, int kind, bool isSigned);
    void Note(const std::string& text);
    void Notes();
    void CurrentNotes();
    void TaperNotes();
    bool PricesAfterNov93() const;

    TMyReport& report_;
    TPortfolio& portfolio_;
    TSummarySpec& spec_;
    bool historic_;

    int valueWidth_ = 7;
    int nameWidth_ = 16;
    int indentWidth_ = 0;
    bool divided_ = false;
    bool bankTotals_ = false;
    bool currencyTags_ = false;
    bool split_ = false;
    TTotalsRow group_{};
    TTotalsRow grand_{};
    TTotalsRow shownGrand_{};
    bool linePrinted_ = false;
    // The groupings the walk forms: only the first two plain styles form groups.
    int grouping1_ = 0;
    int grouping2_ = 0;

    // Group headings still to show before the next security line.
    std::string heading1_, heading2_;

    TMode mode_ = TMode::Values;
    TRole skipRole_ = TRole::Other;

    TTaperTables taper_;
    // The taper group whose securities the walk lists (style 104 only).
    TTaperGroup taperGroup_;
    std::vector<double> groupColumns_;
    std::vector<double> reportColumns_;
    TReliefSummary relief_;
    double unallocated_ = 0;
};

// The report control's identifier: the portfolio file's name and description.
std::string PortfolioIdentifier();
