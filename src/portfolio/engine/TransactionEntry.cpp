/*
 * Works out the figures of a transaction being entered: its type, net amount, bank date, default
 * stop and tax rates, and the number of shares that fits a wanted total. The type lookups search
 * the TransactionTypes table from entry 1 and fall back to a fixed answer when nothing matches.
 * SolveNumber learns the total only through the caller's function, so costs and taxes stay outside
 * it.
 */
#include "TransactionEntry.h"

#include <cmath>

#include "Dates.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "TextCompare.h"
#include "Transactions.h"

int TransactionSign = 0;

int SignOfType(char letter) {
    // A letter outside these five, even an unknown one, gives 1.
    return std::string_view("ALQST").find(letter) != std::string_view::npos ? -1 : 1;
}

std::string TypeNameOfLetter(char letter) {
    for (int i = 1; i <= TransactionTypeCount; ++i)
        if (TransactionTypes[static_cast<size_t>(i)].Letter == letter)
            return TransactionTypes[static_cast<size_t>(i)].Name;
    return "-";
}

char TypeLetterOfName(std::string_view name) {
    for (int i = 1; i <= TransactionTypeCount; ++i)
        if (TransactionTypes[static_cast<size_t>(i)].Name == name)
            return TransactionTypes[static_cast<size_t>(i)].Letter;
    return 'B';
}

std::string_view EnterableTypeLetters() {
    return "BSCRLPDNFAQMXTYZ";
}

int BankCategoryOfType(char letter) {
    for (int i = 1; i <= TransactionTypeCount; ++i)
        if (TransactionTypes[static_cast<size_t>(i)].Letter == letter)
            return TransactionTypes[static_cast<size_t>(i)].BankCategory;
    return 0;
}

bool KeepsCurrentPrice(char type) {
    return type == 'A' || type == 'L';
}

double NetAmountOf(double price, double number, int priceDivisor) {
    return priceDivisor > 0 ? RoundTwoPlaces(price * number / priceDivisor) : 0;
}

namespace {

double TenthOf(double step) {
    // The step never falls below 1, so number stays whole throughout SolveNumber.
    const double tenth = std::trunc(std::fabs(step) / 10);
    return tenth == 0 ? 1 : tenth;
}

} // namespace

double SolveNumber(double price, int priceDivisor, double target,
                   const std::function<double(double number)>& totalOf) {
    if (price < 0.000002 || priceDivisor <= 0) return 0;
    // Starts a little low to leave room for costs. At price 200, divisor 100, target 1000 and
    // fixed costs of 10, it starts at 490, climbs by 4 to 498 (total 1006), then drops by 1 to
    // 495, which totals exactly 1000.
    double number = std::trunc(std::fabs(0.98 * target) / (price / priceDivisor));
    double step = TenthOf(number);
    double total = totalOf(number);
    // Each walk is a few steps when the total rises with the number; the limit only keeps a
    // total that does not (a cost that swamps the value) from walking for ever.
    constexpr int walkLimit = 1000;
    do {
        step = TenthOf(step);
        for (int i = 0; total < target && i < walkLimit; ++i)
            total = totalOf(number += step);
        step = TenthOf(step);
        // The downward walk comes last, so unless the limit stops it the result does not exceed
        // the target.
        for (int i = 0; total > target && i < walkLimit; ++i)
            total = totalOf(number -= step);
    } while (step != 1);
    return std::max(number, 0.0);
}

double DefaultFixedStop(double price, double amountPercent, int priceDivisor) {
    // Whole pence for a price in pence, pence (two decimals) for a price in pounds, whatever
    // decimals the price was typed with.
    const double scale = priceDivisor == 1 ? 100 : 1;
    // At 15 percent a price of 2.37 with divisor 1 gives 2.01, and 237 with divisor 100 gives 201.
    return std::nearbyint((1 - amountPercent / 100) * price * scale) / scale;
}

std::string BankEntryDate(const std::string& date, int delay, bool countWeekends) {
    if (date.empty()) return "";
    return countWeekends ? AddDaysToText(date, delay) : AddWeekdaysToText(date, delay);
}

TDealTaxRates PortfolioTaxRates() {
    const TCurrencyRec& c = CurrentPortfolio.Currencies->Records[0];
    // Matched to the fields of TDealTaxRates by position, so both orders must change together.
    return {c.VatRate, c.StampBuy, c.StampSell, c.StampStep};
}
