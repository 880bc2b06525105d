/*
 * Works out the figures of the bank transactions report and lays them out, and writes the list of
 * bank categories. BankReportFigures reads the account's table into plain values, and
 * WriteBankTransactionsReport hands these to a short-lived writer that turns them into report
 * cells. Both steps need the same spec, since the first filters by it and the second prints its
 * captions and options. Cells are added from left to right and each line is ended explicitly, so
 * the calls must keep the column order.
 */
#include "BankReport.h"

#include <algorithm>

namespace {

constexpr int DateWidth = 10;
constexpr int CategoryWidth = 5;
constexpr int DescriptionWidth = 25;
constexpr int GapWidth = 3;
constexpr int ReferenceWidth = 16;

// Both ends of the date range count, so a range from day 100 to day 100 lists the entries of that
// one day. Category 0 lets every category through.
bool Listed(const TBankEntry& entry, const TBankReportSpec& spec) {
    return (spec.Category == 0 || entry.Category == spec.Category) &&
           entry.DayNumber >= spec.FromDay && entry.DayNumber <= spec.ToDay;
}

// Numbers from 0 up to and including Count are looked up; one outside that range gives an empty
// name.
std::string ShortName(const TBankCategories& categories, int n) {
    return n >= 0 && n <= categories.Count ? categories.At(n).ShortName.Str() : "";
}

class TBankReportWriter {
public:
    // The amount columns grow with the value digits up to a limit: 5 digits give min(6, 10) + 3 =
    // 9 characters, and 9 or more give 13. The reference column appears only when the spec asks
    // for it and a listed entry has one.
    TBankReportWriter(TMyReport& report, const TBankReportFigures& figures,
                      const TBankReportSpec& spec, int valueDigits)
        : report_(report), figures_(figures), spec_(spec),
          amountWidth_(std::min(valueDigits + 1, 10) + 3),
          references_(figures.References && spec.Reference), longHeadings_(valueDigits > 5) {}

    void Write() {
        HeaderBlock();
        Headings();
        if (figures_.OpeningLine) OpeningLine();
        // The widths come from a line of an empty transaction, which is not kept; its figures
        // take the room that thousands separators need.
        Line(TBankReportLine{}, true);
        report_.DropLine();
        for (const TBankReportLine& line : figures_.Lines) {
            Line(line, false);
            report_.EndLine();
        }
        if (spec_.ColumnTotals) Totals();
    }

private:
    void HeaderBlock() {
        const auto row = [&](const std::string& label, const std::string& text) {
            report_.AddHeader2Label(label, 12);
            report_.AddHeader2Label(":", 2);
            report_.AddHeader2Text(text, 34);
            report_.EndHeader2Line();
        };
        row("Category", spec_.CategoryText);
        row("Date range", DateRangeCaption(spec_.FromDateText, spec_.ToDateText, spec_.DateKind));
        report_.EndHeader2Line();
    }

    void Headings() {
        for (const char* heading : {"Date", "Cat", "Description"})
            report_.AddHeadingLeft(heading);
        report_.AddHeadingRight(longHeadings_ ? "Payments" : "Pay'ts");
        report_.AddHeadingRight(longHeadings_ ? "Receipts" : "Rec'ts");
        report_.AddHeadingSigned(longHeadings_ ? "Balance" : "Bal'nce");
        if (references_) {
            // The empty heading stands over the gap that Line puts before each reference, which
            // keeps headings and cells in step.
            report_.AddHeadingLeft("");
            report_.AddHeadingLeft("Reference");
        }
        report_.EndHeadingLine();
    }

    void Blanks(std::initializer_list<int> widths) {
        for (const int width : widths)
            report_.AddText("", width);
    }

    void OpeningLine() {
        Blanks({DateWidth, CategoryWidth});
        report_.AddText("Opening Balance", DescriptionWidth);
        Blanks({amountWidth_, amountWidth_});
        report_.AddSignedNumber(amountWidth_, 2, figures_.Opening);
        report_.EndLine();
        report_.ResetBodyWidths();
    }

    void Line(const TBankReportLine& line, bool widthsOnly) {
        report_.AddDate(line.DateText, DateWidth);
        report_.AddText(line.Category, CategoryWidth);
        report_.AddText(line.Description, DescriptionWidth);
        if (widthsOnly) {
            report_.AddNumber(amountWidth_, 2, 0);
            report_.AddNumber(amountWidth_, 2, 0);
        } else {
            // An amount of -50 gives 50 under payments and a blank under receipts; a zero amount
            // leaves both blank.
            AmountOrBlank(line.Amount < 0 ? -line.Amount : 0);
            AmountOrBlank(line.Amount > 0 ? line.Amount : 0);
        }
        report_.AddSignedNumber(amountWidth_, 2, line.Balance);
        if (references_) {
            Blanks({GapWidth});
            report_.AddText(line.Reference, ReferenceWidth);
        }
    }

    void AmountOrBlank(double amount) {
        if (amount > 0)
            report_.AddNumber(amountWidth_, 2, amount);
        else
            Blanks({amountWidth_});
    }

    void Totals() {
        // The rules stand in the payments and receipts columns only, kind 1 above the totals and
        // kind 2 below them; the balance has no total.
        const auto rules = [&](int kind) {
            Blanks({DateWidth, CategoryWidth, DescriptionWidth});
            report_.AddRule(kind);
            report_.AddRule(kind);
            report_.EndLine();
        };
        rules(1);
        Blanks({DateWidth, CategoryWidth, DescriptionWidth});
        report_.AddNumber(amountWidth_, 2, figures_.Payments);
        report_.AddNumber(amountWidth_, 2, figures_.Receipts);
        report_.EndLine();
        rules(2);
    }

    TMyReport& report_;
    const TBankReportFigures& figures_;
    const TBankReportSpec& spec_;
    int amountWidth_;
    bool references_;
    bool longHeadings_;
};

} // namespace

TBankReportFigures BankReportFigures(const TBankAccount& account, const TBankReportSpec& spec) {
    const TBankTransactions& table = *account.Transactions;
    TBankReportFigures f;
    f.OpeningLine = spec.Category == 0;
    if (f.OpeningLine) {
        // Works back from the table's balance: with 100 there and entries of +30 and -10 from the
        // from-date on, the opening balance is 80. Entries after the to-date are taken off too,
        // though they are not listed, so Closing is the balance at the end of the range.
        f.Opening = table.Balance;
        for (int i = 1; i <= table.Count; ++i)
            if (table.At(i).DayNumber >= spec.FromDay) f.Opening -= table.At(i).Amount;
    }
    double balance = f.Opening;
    for (int i = 1; i <= table.Count; ++i) {
        const TBankEntry& entry = table.At(i);
        if (!Listed(entry, spec)) continue;
        balance += entry.Amount;
        if (entry.Amount > 0) f.Receipts += entry.Amount;
        // Subtracting a negative amount makes the payments total positive.
        if (entry.Amount < 0) f.Payments -= entry.Amount;
        if (!entry.Reference.View().empty()) f.References = true;
        f.Lines.push_back({i, entry.DateText.Str(), ShortName(*account.Categories, entry.Category),
                           entry.Description.Str(), entry.Reference.Str(), entry.Amount, balance});
    }
    f.Closing = balance;
    return f;
}

void WriteBankTransactionsReport(TMyReport& report, const TBankReportFigures& figures,
                                 const TBankReportSpec& spec, int valueDigits) {
    TBankReportWriter(report, figures, spec, valueDigits).Write();
}

void WriteBankCategoriesReport(TMyReport& report, const TBankCategories& categories) {
    report.AddHeadingLeft("Name");
    report.AddHeadingLeft("Description");
    report.EndHeadingLine();
    for (int i = 1; i <= categories.Count; ++i) {
        // DisplayOrder turns a place in the list, counted from 1, into the category's number.
        const TBankCategoryRec& c = categories.At(categories.DisplayOrder[static_cast<size_t>(i)]);
        report.AddText(c.ShortName.Str(), 8);
        report.AddText(c.Description.Str(), 19);
        report.EndLine();
    }
}

void ResetBankReportCategory(TBankReportSpec& spec) {
    // The number filters and the text is only printed, so both must change together.
    spec.Category = 0;
    spec.CategoryText = AllEntriesText;
}
