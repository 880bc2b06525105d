/*
 * Fills a chart's bar list with named totals from a portfolio's securities and dividends or from a
 * bank account's entries. A builder clears the lists, sets up items, adds figures to them by item
 * number, then leaves zeros, merging, sorting and per cent to FinishBuild and words the title. For
 * a portfolio, TPortfolioItems decides which item a security feeds, while SecurityCounts and
 * SecurityFigure decide whether it counts and with how much. The totals must be complete before
 * FinishBuild, which can move and merge items.
 */
#include "PieBarBuilders.h"

#include <algorithm>

#include "BankAccount.h"
#include "Numbers.h"
#include "Portfolio.h"

namespace {

// ---- Portfolio ----

constexpr int ContentsDividends = 8;

// The value a security adds to its item, by contents; 0 when it does not count.
double SecurityFigure(const TSecurityRec& s, int contents) {
    // A divisor of 0 or less makes the value 0. With 1000 held, price 250 and divisor 100 the
    // value is 2500; against a cost of 2000 that is a gain of 500, or 25 per cent.
    const double d = s.PriceDivisor;
    const double value = d > 0 ? s.NumberHeld * s.Price / d : 0;
    const double cost = s.BookCost;
    switch (contents) {
    case 0:
        return value;
    case 1:
        return cost;
    case 2:
        // Without a usable divisor the value is 0 and subtracting the cost would show a total
        // loss, so the gain is given as 0.
        return d > 0 ? value - cost : 0;
    case 3:
        return d * cost > 0 ? (value - cost) / cost * 100 : 0;
    case 4:
        return s.Proceeds;
    case 5:
        return s.CostOfDisposals;
    case 6:
        return s.Proceeds - s.CostOfDisposals;
    case 7:
        // The cost is the base, so the test also prevents a division by zero: proceeds of 250 on a
        // cost of 200 give 25.
        return s.CostOfDisposals > 0 ? (s.Proceeds - s.CostOfDisposals) / s.CostOfDisposals * 100
                                     : 0;
    default:
        return 0;
    }
}

// The current contents count a security still held, the historic ones a security with
// disposals.
bool SecurityCounts(const TSecurityRec& s, int contents) {
    if (contents <= 3) return s.NumberHeld != 0;
    return s.LastDispDay > 0 && s.NumberDisposed != 0;
}

// Maps securities to item numbers, which start at 1; 0 means no item, and AddTo ignores it. By
// type or sector, SetUp must run before ItemOf, which then returns a list position and relies on
// the items having been added in that same order. By security, ItemOf adds a missing item itself.
class TPortfolioItems {
public:
    TPortfolioItems(TPieItems& items, const TPortfolio& portfolio, int divide)
        : items_(items), port_(portfolio), divide_(divide) {}

    // The fixed items of a divide by type or sector; none by security.
    void SetUp(bool everySecurity) {
        if (divide_ == 0) {
            // Dividends are read in their own order, so the items are added beforehand to keep the
            // securities' order. For other contents ItemOf adds an item when the first figure for
            // it arrives, which leaves out securities that do not count.
            if (everySecurity)
                ForSecurities(
                    [&](int n) { itemOf_[n] = Add(port_.Securities->Records[n].Name.Str()); });
            return;
        }
        if (divide_ == 1) {
            const TInstruments& types = *port_.Instruments;
            for (int i = 1; i <= types.Count; ++i)
                Add(types.Records[static_cast<size_t>(types.Order[static_cast<size_t>(i)])]
                        .Name.Str());
            return;
        }
        const TSectors& sectors = Sectors();
        // Stands first, so the sector at place i of the order becomes item i + 1; ItemOf depends
        // on this shift.
        Add("Unclassified");
        for (int i = 1; i <= sectors.Count; ++i)
            Add(sectors.Names[static_cast<size_t>(sectors.Order[static_cast<size_t>(i)])].Str());
    }

    // The item a security's figure goes to; 0 when none.
    int ItemOf(int security) {
        const TSecurityRec& s = port_.Securities->Records[static_cast<size_t>(security)];
        if (divide_ == 0) {
            int& item = itemOf_[security];
            // When the list is full Add returns 0, so the entry stays 0 and the security's figure
            // is dropped.
            if (item == 0) item = Add(s.Name.Str());
            return item;
        }
        if (divide_ == 1) {
            const TInstruments& types = *port_.Instruments;
            for (int i = 1; i <= types.Count; ++i)
                if (types.Order[static_cast<size_t>(i)] == s.SecurityType) return i;
            // A type missing from the list has no item and its figure is dropped, whereas an
            // unknown sector falls to "Unclassified".
            return 0;
        }
        const TSectors& sectors = Sectors();
        const int sector = divide_ == 2 ? s.BusSector : s.GeoSector;
        for (int i = 1; i <= sectors.Count; ++i)
            if (sectors.Order[static_cast<size_t>(i)] == sector) return i + 1;
        return 1;
    }

    void AddTo(int item, double value) {
        if (item >= 1 && item <= items_.Count) items_.Values[static_cast<size_t>(item)] += value;
    }

    template <typename Visit> void ForSecurities(Visit visit) {
        const TSecurities& secs = *port_.Securities;
        // Visits at most the first 500 places of this order, and passes on only numbers that lie
        // within the records.
        const int count = std::min(secs.Count, MaxPieItems);
        for (int i = 1; i <= count; ++i) {
            const int n = secs.Order[3][static_cast<size_t>(i)];
            if (n >= 1 && n <= secs.Count) visit(n);
        }
    }

private:
    const TSectors& Sectors() const { return divide_ == 2 ? *port_.BusSectors : *port_.GeoSectors; }

    int Add(const std::string& name) {
        if (items_.Count >= MaxPieItems) return 0;
        items_.SetCount(items_.Count + 1);
        items_.Set(items_.Count, name, 0);
        return items_.Count;
    }

    TPieItems& items_;
    const TPortfolio& port_;
    int divide_;
    // Item number by security record number, 0 until an item is added; used only when dividing by
    // security.
    std::array<int, MaxSecurities + 1> itemOf_{};
};

} // namespace

std::string ListText(const std::vector<std::string>& texts, int index) {
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)]
                                                                : std::string();
}

const std::vector<std::string>& PortfolioContentsTexts() {
    static const std::vector<std::string> texts = {
        "Current value",    "Current cost",      "Current gain",
        "Current gain [%]", "Historic proceeds", "Historic cost",
        "Historic gain",    "Historic gain [%]", "Dividends"};
    return texts;
}

// Built anew and returned by value because two of the texts belong to the given portfolio.
std::vector<std::string> PortfolioDivideTexts(const TPortfolio& portfolio) {
    return {"Security", "Type of security", portfolio.BusSectors->ListName.Str(),
            portfolio.GeoSectors->ListName.Str()};
}

const std::vector<std::string>& BankContentsTexts() {
    static const std::vector<std::string> texts = {"All entries", "Debits only", "Credits only"};
    return texts;
}

void BuildPortfolioData(TPieBarData& data, const TPortfolio& portfolio, int contents, int divide,
                        const TPieBarOptions& options) {
    data.ClearLists();
    data.TableLayout = TableShares;
    data.NamesWhole = divide != 0;
    divide = std::clamp(divide, 0, 3);
    TPortfolioItems items(data.Bar, portfolio, divide);
    items.SetUp(contents == ContentsDividends);
    if (contents == ContentsDividends) {
        const TDividends& divs = *portfolio.Dividends;
        for (int i = 1; i <= divs.Count; ++i) {
            const TDividendRec& d = divs.At(i);
            // The security number is checked here because ItemOf indexes the records with it
            // unchecked.
            if (d.Kind != 'O' || d.SecurityNo < 1 || d.SecurityNo > portfolio.Securities->Count)
                continue;
            items.AddTo(items.ItemOf(d.SecurityNo), d.Net + d.FidNet);
        }
    } else {
        items.ForSecurities([&](int n) {
            const TSecurityRec& s = portfolio.Securities->Records[static_cast<size_t>(n)];
            if (SecurityCounts(s, contents))
                items.AddTo(items.ItemOf(n), SecurityFigure(s, contents));
        });
    }
    FinishBuild(data, options);
    data.Title = "Chart of " + LowCaseText(ListText(PortfolioContentsTexts(), contents)) +
                 " for each " + LowCaseText(ListText(PortfolioDivideTexts(portfolio), divide));
}

void BuildBankData(TPieBarData& data, const TBankAccount& account, int contents,
                   const TPieBarOptions& options) {
    data.ClearLists();
    data.TableLayout = TableShares;
    data.NamesWhole = true;
    const TBankCategories& categories = *account.Categories;
    TPieItems& bar = data.Bar;
    // Leaves one place free for "Unclassified", which stands at count + 1 and so at 500 at the
    // latest.
    const int count = std::min(categories.Count, MaxPieItems - 1);
    for (int i = 1; i <= count; ++i)
        bar.Set(i, categories.At(categories.DisplayOrder[static_cast<size_t>(i)]).Description.Str(),
                0);
    const int unclassified = count + 1;
    bar.Set(unclassified, "Unclassified", 0);
    bar.SetCount(unclassified);
    const TBankTransactions& table = *account.Transactions;
    for (int i = 1; i <= table.Count; ++i) {
        const TBankEntry& e = table.At(i);
        if ((contents == 1 && e.Amount >= 0) || (contents == 2 && e.Amount <= 0)) continue;
        int item = unclassified;
        // Category 0, and a category not found among the places shown, leave the entry in
        // "Unclassified".
        for (int pos = 1; pos <= count && e.Category != 0; ++pos)
            if (categories.DisplayOrder[static_cast<size_t>(pos)] == e.Category) item = pos;
        bar.Values[static_cast<size_t>(item)] += e.Amount;
    }
    // This item goes at a zero total whatever options.HideZeros says; credits and debits that
    // cancel out also remove it.
    if (bar.Values[static_cast<size_t>(unclassified)] == 0) {
        bar.Names[static_cast<size_t>(unclassified)].clear();
        bar.SetCount(count);
    }
    FinishBuild(data, options);
    data.Title = "Chart of " + LowCaseText(ListText(BankContentsTexts(), contents));
}
