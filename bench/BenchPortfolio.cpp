/*
 * Fills the global portfolio and the global RPI table with generated records for the capital gains
 * benchmarks. Securities are written in place, while transactions and dividends are appended one
 * by one and the transactions sorted at the end. Both globals stay filled, so the caller empties
 * them when it is done.
 */
#include "BenchPortfolio.h"

#include <string>

#include "Dates.h"
#include "Portfolio.h"
#include "PriceIndexes.h"

namespace {

void AddRecord(TTransactions& t, int security, char type, double day, double shares, double net) {
    // Inserting one past the end appends; Count is read again below because it has grown to the
    // new record's number.
    t.InsertEntry(t.Count + 1);
    TTransactionRec& rec = t.At(t.Count);
    rec.SecurityNo = security;
    rec.TypeLetter = type;
    rec.DateValue = day;
    rec.DateText = DayToText(day);
    rec.BankDateText = rec.DateText;
    rec.Shares = shares;
    rec.Price = 100;
    rec.Cost = net;
    rec.SecondAmount = net;
    rec.BankFile = "-";
}

} // namespace

// 500 securities, each with a purchase before 1982, one in 1990 and one in 2000, and two
// sales: one between 1982 and 2008 (before 1998 for even securities, after for odd ones) and
// one after 2008; 2500 dividends.
void FullCgtPortfolio() {
    TPortfolio& p = CurrentPortfolio;
    p.InitEmpty();
    p.PriceDate = "01Jan21";
    // Row 1 is 1982 and months count from 1. The values rise without a break: 80.4 for January
    // 1982, 84.8 for December, 86.4 for the next January.
    for (int year = 1982; year <= 2028; ++year)
        for (int month = 1; month <= 12; ++month)
            RpiData.Values[static_cast<size_t>(year - 1981)][static_cast<size_t>(month)] =
                80 + (year - 1982) * 6 + month * 0.4;
    TSecurities& s = *p.Securities;
    TTransactions& t = *p.Transactions;
    TDividends& d = *p.Dividends;
    for (int i = 1; i <= MaxSecurities; ++i) {
        s.Count = i;
        TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        rec.Name = "Security " + std::to_string(i);
        rec.Price = 250;
        rec.Price31Mar82 = 60;
        // Spreads the dates over 0 to 199 days, few enough to keep each one in its period: 01Jan80
        // moves no further than July 1980.
        const double offset = i % 200;
        AddRecord(t, i, 'B', TextToDay("01Jan80") + offset, 1000, 500);
        AddRecord(t, i, 'B', TextToDay("01Mar90") + offset, 1000, 1000);
        AddRecord(t, i, 'B', TextToDay("01Jun00") + offset, 1000, 1500);
        // Sales carry negative shares and amounts. The two sales take 1500 of the 3000 shares
        // bought, so each security still has a holding.
        AddRecord(t, i, 'S', TextToDay(i % 2 ? "01Sep03" : "01Sep95") + offset, -800, -2000);
        AddRecord(t, i, 'S', TextToDay("01Oct12") + offset, -700, -1800);
        for (int k = 0; k < 5; ++k) {
            d.InsertEntry(d.Count + 1);
            TDividendRec& div = d.At(d.Count);
            div.SecurityNo = i;
            div.DateValue = TextToDay("01Jan01") + 365 * k + offset;
            div.DateText = DayToText(div.DateValue);
            div.Net = 40;
        }
    }
    // The records went in security by security, so their dates jump back at each new security
    // until this sort.
    p.SortTransactions();
}
