/*
 * Checks the rules used while a transaction is being entered: the table of types, the net amount,
 * the largest number that a total can pay for, and the default stop price. These are free
 * functions without shared state, so each test simply compares results with figures worked out
 * beforehand.
 */
#include "TransactionEntry.h"

#include <gtest/gtest.h>

TEST(TransactionEntryTest, TypesTheirNamesSignsAndPostings) {
    struct Case {
        char Letter;
        const char* Name;
        int Sign;
        int Category;
    };
    for (const Case& c : {Case{'B', "Buy", 1, 1}, Case{'S', "Sell", -1, 2},
                          Case{'C', "Scrip  issue", 1, 0}, Case{'L', "Rights sold", -1, 3},
                          Case{'A', "Capital repayment", -1, 6}, Case{'Q', "Equalisation", -1, 6},
                          Case{'T', "Transfer", -1, 0}, Case{'t', "[Transferred]", 1, 0},
                          Case{'K', "Takeover", 1, 6}, Case{'e', "[Demerged comp]", 1, 0}}) {
        SCOPED_TRACE(c.Letter);
        EXPECT_EQ(c.Name, TypeNameOfLetter(c.Letter));
        EXPECT_EQ(c.Letter, TypeLetterOfName(c.Name));
        EXPECT_EQ(c.Sign, SignOfType(c.Letter));
        EXPECT_EQ(c.Category, BankCategoryOfType(c.Letter));
    }
    // The lookups do not mirror each other for unknown input: an unknown letter gives a dash, but
    // an unknown name falls back to B.
    EXPECT_EQ("-", TypeNameOfLetter('G'));
    EXPECT_EQ('B', TypeLetterOfName("Gift"));
    EXPECT_EQ("BSCRLPDNFAQMXTYZ", EnterableTypeLetters());
}

TEST(TransactionEntryTest, NetAmountIsPriceTimesNumberInTheCurrencyUnit) {
    EXPECT_DOUBLE_EQ(2500.00, NetAmountOf(250, 1000, 100));
    // 3.3335 * 10 = 33.335 is rounded to two decimals. A divisor of 0, below, gives 0 instead of a
    // division.
    EXPECT_DOUBLE_EQ(33.34, NetAmountOf(3.3335, 10, 1));
    EXPECT_DOUBLE_EQ(0, NetAmountOf(250, 1000, 0));
}

TEST(TransactionEntryTest, SolveNumberFindsTheLargestNumberWithinTheTotal) {
    TBrokerRates broker;
    broker.Rates = {1.5, 0, 0, 0, 0};
    broker.MinCommission = 10;
    const TDealTaxRates tax{17.5, 0.5, 0, 5};
    const auto totalOf = [&](double number) {
        const double net = NetAmountOf(250, number, 100);
        return net + CalculateDealCosts(broker, tax, 1, net).TotalCosts;
    };
    // At 2.50 a share 1000.00 would buy 400, but 391 cost 977.50 before costs, and the costs of
    // one share more would pass the total.
    const double number = SolveNumber(250, 100, 1000, totalOf);
    EXPECT_LE(totalOf(number), 1000);
    EXPECT_GT(totalOf(number + 1), 1000);
    EXPECT_DOUBLE_EQ(391, number);
    // Without costs the number is the whole part of the total over the price.
    EXPECT_DOUBLE_EQ(400, SolveNumber(250, 100, 1000, [](double n) { return n * 2.5; }));
    // This price counts as none, so the answer is 0 although the total would allow 1000.
    EXPECT_DOUBLE_EQ(0, SolveNumber(0.000001, 100, 1000, [](double n) { return n; }));
}

// Rounded to the price unit, halves to even: whole pence, or pence of a price in pounds.
TEST(TransactionEntryTest, DefaultStopIsRoundedToThePriceUnit) {
    struct Case {
        double Price, Amount;
        int Divisor;
        double Stop;
    };
    // The amount is a percentage taken off the price: 250 less 20% is 200. The halves show the
    // rounding: 50.5 goes down to 50 and 51.5 up to 52.
    for (const Case& c : {Case{250, 20, 100, 200}, Case{123.456, 10, 100, 111},
                          Case{101, 50, 100, 50}, Case{103, 50, 100, 52}, Case{3, 10, 1, 2.7},
                          Case{2.55, 20, 1, 2.04}, Case{2.567, 20, 1, 2.05}}) {
        SCOPED_TRACE(c.Price);
        EXPECT_NEAR(c.Stop, DefaultFixedStop(c.Price, c.Amount, c.Divisor), 1e-9);
    }
}
