#pragma once

// The bank reports: the list of bank transactions with an opening and running balance, as the
// report's choices select them (one category or all, a date range, totals, references),
// and the list of bank categories. The figures are computed first as plain values, then
// written into the report model.

#include <string>
#include <vector>

#include "BankAccount.h"
#include "Report.h"
#include "ReportChoices.h"

constexpr int BankTransactionsReportTag = 321;
constexpr int BankCategoriesReportTag = 322;

struct TBankReportLine {
    int Position = 0; // in the table's current order
    std::string DateText;
    std::string Category; // the short name
    std::string Description;
    std::string Reference;
    double Amount = 0;
    double Balance = 0; // the running balance after the line
};

struct TBankReportFigures {
    // With one category chosen the balance counts from 0 and there is no opening line.
    bool OpeningLine = true;
    // The balance before the date range: the balance total less every transaction dated on
    // or after the from-date.
    double Opening = 0;
    std::vector<TBankReportLine> Lines;
    double Receipts = 0;
    double Payments = 0; // as a positive figure
    double Closing = 0;  // the running balance after the last line
    // Some listed transaction has a reference.
    bool References = false;
};

// The transactions of the account's table, in its current order, that the report's choices list.
TBankReportFigures BankReportFigures(const TBankAccount& account, const TBankReportSpec& spec);

// Fills the cleared report. valueDigits is the report layout's "value digits".
void WriteBankTransactionsReport(TMyReport& report, const TBankReportFigures& figures,
                                 const TBankReportSpec& spec, int valueDigits);
void WriteBankCategoriesReport(TMyReport& report, const TBankCategories& categories);

// Creating the transactions report lists every category again; the dates and options stay.
void ResetBankReportCategory(TBankReportSpec& spec);
