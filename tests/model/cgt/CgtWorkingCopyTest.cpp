#include <vector>

#include <gtest/gtest.h>

#include "CgtTestSupport.h"
#include "CgtWorkingCopy.h"
#include "Dates.h"

namespace {

class CgtWorkingCopy : public TCgtTest {
protected:
    // The run order of the slots, each with its effective date (0: its own date).
    std::vector<int> RunOrder(const std::vector<std::pair<int, const char*>>& slots) {
        std::vector<TCgtRecord> work(static_cast<size_t>(CurrentPortfolio.Transactions->Count + 1));
        std::vector<int> order;
        for (const auto& [slot, effective] : slots) {
            TCgtRecord& w = work[static_cast<size_t>(slot)];
            w = MakeCgtRecord(Trans(slot), slot);
            if (effective != nullptr) w.EffectiveDate = TextToDay(effective);
            order.push_back(slot);
        }
        OrderRunRecords(order, 0, work);
        return order;
    }
};

TEST_F(CgtWorkingCopy, RunOrdersByEffectiveDateThenDate) {
    const int s = Security("Order");
    const int transferred = Add(s, 'B', "01Jan90", 100, 100, 100);
    const int plain = Add(s, 'B', "01Jan95", 100, 100, 100);
    const int sale = Add(s, 'S', "01Jan96", -100, 100, -100);
    EXPECT_EQ(RunOrder({{transferred, "01Jan96"}, {plain, nullptr}, {sale, nullptr}}),
              (std::vector<int>{plain, transferred, sale}));
}

TEST_F(CgtWorkingCopy, RunKeepsAnOwnRecordBeforeACarriedInRecordOfTheSameDay) {
    // Both dated 01Jan90; the carried-in one counts from 01Jan96 and must stay after the own
    // record although its time of day is earlier.
    const int s = Security("Order");
    const int own = Add(s, 'B', "01Jan90", 100, 100, 100);
    const int carried = Add(s, 'B', "01Jan90", 100, 100, 100);
    Trans(own).TimeCode = 1200;
    Trans(carried).TimeCode = 900;
    EXPECT_EQ(RunOrder({{own, nullptr}, {carried, "01Jan96"}}), (std::vector<int>{own, carried}));
}

TEST_F(CgtWorkingCopy, SecurityOrderIsByDateAndTimeWithASaleAfterItsMoment) {
    // Entered in any order: the order follows the dates and times, and at one moment a sale
    // moves after the records of that moment; records alike in every key keep their
    // order in the table, whatever else the portfolio holds.
    const int s = Security("Order");
    const int other = Security("Other");
    const int sale = AppendTransaction(s, 'S', "01Jun12", -10, 100, -10);
    const int late = AppendTransaction(s, 'B', "01Jan13", 10, 100, 10);
    AppendTransaction(other, 'B', "01Jun12", 10, 100, 10);
    const int first = AppendTransaction(s, 'B', "01Jun12", 10, 100, 10);
    const int second = AppendTransaction(s, 'B', "01Jun12", 10, 100, 10);
    const int early = AppendTransaction(s, 'B', "01Jun12", 10, 100, 10);
    Trans(early).TimeCode = 900;
    for (int n : {sale, first, second})
        Trans(n).TimeCode = 1000;
    TCgtSecurityIndex index;
    index.Build(*CurrentPortfolio.Transactions, CurrentPortfolio.Securities->Count);
    EXPECT_EQ(index.SlotsOf(s), (std::vector<int>{early, first, second, sale, late}));
    EXPECT_TRUE(index.SlotsOf(3).empty());
}

} // namespace
