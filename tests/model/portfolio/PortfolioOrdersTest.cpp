/*
 * Checks the orders a portfolio gives its transactions and dividends, from ties within one moment
 * to a manual order that stays as it is. Transactions keep their slots while CalcOrder and
 * DisplayOrder list their numbers; dividends are moved themselves. The fixture adds three
 * securities and has helpers that append a record, sort, and copy an order out for comparison. Add
 * returns the number of the new record, and the expected orders are written in those numbers.
 */
#include <gtest/gtest.h>

#include "Dates.h"
#include "Portfolio.h"

namespace {

class PortfolioOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.InitEmpty();
        // Ignoring case, the name order is alpha (2), Beta (1), Gamma (3), so a sort by name
        // cannot be mistaken for one by number.
        for (const char* name : {"Beta", "alpha", "Gamma"}) {
            auto& s = *p.Securities;
            s.InsertEntry(s.Count + 1);
            s.Records[static_cast<size_t>(s.Count)].Name = name;
        }
    }

    int Add(int security, char type, const char* date, int time = 0, const char* ref = "") {
        TTransactions& t = *p.Transactions;
        t.InsertEntry(t.Count + 1);
        TTransactionRec& r = t.At(t.Count);
        r.SecurityNo = security;
        r.TypeLetter = type;
        r.DateText = date;
        r.DateValue = TextToDay(date);
        r.TimeCode = time;
        r.Reference = ref;
        return t.Count;
    }

    // Slot 0 of the order holds no record, so the copy starts at slot 1 and takes Count numbers.
    std::vector<int> Calc() const {
        const auto& o = p.Transactions->CalcOrder;
        return std::vector<int>(o.begin() + 1, o.begin() + p.Transactions->Count + 1);
    }

    std::vector<int> Display() const {
        const auto& o = p.Transactions->DisplayOrder;
        return std::vector<int>(o.begin() + 1, o.begin() + p.Transactions->Count + 1);
    }

    void SortDisplay(char letter, int& position) {
        p.Transactions->SortState.Letter = letter;
        p.SortTransactionOrder(p.Transactions->DisplayOrder, position);
    }

    TPortfolio p;
};

TEST_F(PortfolioOrdersTest, CalculationOrderPutsASaleAfterTheOtherRecordsOfItsMoment) {
    // The sale goes in first and shares its date and time with the next two, so the order of entry
    // alone would leave it ahead of them.
    const int sale = Add(1, 'S', "06Apr98", 1000);
    const int buy = Add(1, 'B', "06Apr98", 1000);
    const int rights = Add(1, 'R', "06Apr98", 1000);
    const int earlier = Add(1, 'B', "01Jan98");
    p.SortTransactions();
    EXPECT_EQ(Calc(), (std::vector<int>{earlier, buy, rights, sale}));
}

TEST_F(PortfolioOrdersTest, CalculationOrderSortsOneDayOfASecurityByTime) {
    const int late = Add(2, 'B', "06Apr98", 1000);
    const int early = Add(2, 'B', "06Apr98", 900);
    // The lower security number does not bring this record forward: its later date decides.
    const int next = Add(1, 'B', "07Apr98", 0);
    p.SortTransactions();
    EXPECT_EQ(Calc(), (std::vector<int>{early, late, next}));
}

TEST_F(PortfolioOrdersTest, DisplayByDateMovesADemergerUpOnePlace) {
    const int first = Add(1, 'B', "01May99", 1200);
    const int other = Add(2, 'B', "01May99", 1200);
    const int demerger = Add(3, 'E', "01May99", 1200);
    // Row 3 is the demerger before the sort. The position has to follow it through the extra move
    // too, which ends at row 2.
    int position = 3;
    SortDisplay('D', position);
    // By date, then security name: alpha (2), Beta (1), Gamma (3); the demerger then passes
    // the record above it.
    EXPECT_EQ(Display(), (std::vector<int>{other, demerger, first}));
    EXPECT_EQ(position, 2);
}

TEST_F(PortfolioOrdersTest, DisplayByReferenceTwiceGivesTheSameOrder) {
    const int b = Add(1, 'B', "01Jan99", 0, "b-ref");
    const int a2 = Add(3, 'B', "01Jan99", 0, "a-ref");
    const int a1 = Add(2, 'B', "01Jan99", 0, "a-ref");
    const int c = Add(1, 'S', "01Feb99", 0, "c-ref");
    int position = 1;
    SortDisplay('R', position);
    const std::vector<int> once = Display();
    // Equal references form a run sorted by security name, whatever the quicksort left.
    EXPECT_EQ(once, (std::vector<int>{a1, a2, b, c}));
    // Sorting again by the same letter must neither turn the direction round nor disturb the ties.
    // The position started on b in row 1, went to row 3 with it, and stays there.
    SortDisplay('R', position);
    EXPECT_EQ(Display(), once);
    EXPECT_EQ(p.Transactions->SortState.Secondary, 'A');
    EXPECT_FALSE(p.Transactions->SortState.Descending);
    EXPECT_EQ(position, 3);
}

TEST_F(PortfolioOrdersTest, ManualOrderIsNeverSorted) {
    Add(1, 'B', "01Jan99");
    Add(1, 'B', "01Jan98");
    int position = 1;
    SortDisplay('M', position);
    EXPECT_EQ(Display(), (std::vector<int>{1, 2}));
}

class DividendOrderTest : public PortfolioOrdersTest {
protected:
    int AddDividend(int security, const char* date, double net) {
        TDividends& d = *p.Dividends;
        d.InsertEntry(d.Count + 1);
        TDividendRec& r = d.At(d.Count);
        r.SecurityNo = security;
        r.DateText = date;
        r.DateValue = TextToDay(date);
        r.Net = net;
        return d.Count;
    }

    // The net amounts serve as labels: each dividend has its own, so the list shows which record
    // lies in which slot.
    std::vector<double> Nets() const {
        std::vector<double> nets;
        for (int i = 1; i <= p.Dividends->Count; ++i)
            nets.push_back(p.Dividends->At(i).Net);
        return nets;
    }
};

TEST_F(DividendOrderTest, ByNameThenDateAndByDateThenName) {
    AddDividend(1, "01Mar99", 1); // Beta
    AddDividend(2, "01Jun99", 2); // alpha
    AddDividend(1, "01Jan99", 3); // Beta
    AddDividend(2, "01Mar99", 4); // alpha
    int position = 1;
    p.Dividends->SortState.Letter = 'A';
    p.SortDividends(position);
    // alpha comes first with March (4) and June (2), then Beta with January (3) and March (1). The
    // position was on net 1 and follows it from slot 1 to slot 4, then to slot 3 in the sort by
    // date.
    EXPECT_EQ(Nets(), (std::vector<double>{4, 2, 3, 1}));
    EXPECT_EQ(position, 4);
    p.Dividends->SortState.Letter = 'D';
    p.SortDividends(position);
    EXPECT_EQ(Nets(), (std::vector<double>{3, 4, 1, 2}));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(p.Dividends->SortState.Secondary, 'A');
}

} // namespace
