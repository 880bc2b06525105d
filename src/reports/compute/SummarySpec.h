#pragma once

// What a summary window builds from: its own copy of the report choices, taken at the
// start of every build, with the resets that creating a summary window makes and the rules that
// choose a capital gains period and tax rate from a date.

#include <string>

#include "ReportChoices.h"

class TPortfolio;

// Window tags of the summaries.
constexpr int TagCurrentSummary = 121;
constexpr int TagHistoricSummary = 122;
constexpr int TagCGTCurrentSummary = 131;
constexpr int TagCGTHistoricSummary = 132;

// Styles: 1 to 4 the plain summaries, 101 to 106 the capital gains periods.
constexpr int StyleNormal = 1;
constexpr int StyleDetailed = 2;
constexpr int StylePEYields = 3; // the historic summary's "Extended"
constexpr int StyleReturns = 4;
constexpr int StyleCgtBase = 100;
constexpr int StyleCgtNow = 101;
constexpr int StyleCgt1011 = 102;
constexpr int StyleCgt0810 = 103;
constexpr int StyleCgtTaper = 104;     // 98-08: taper relief
constexpr int StyleCgtPre98 = 105;     // also every company's "CGT liability [Company]"
constexpr int StyleCgtIndexLoss = 106; // indexed losses

constexpr double NoCutOff = 99999;

struct TSummarySpec {
    int Tag = TagCurrentSummary;
    int Style = StyleNormal;
    int TypeFilter = 0;       // 0 all
    int BusSectorFilter = -1; // -1 all, 0 unclassified
    int GeoSectorFilter = -1;
    TCaptions Captions;
    int Subdivide1 = 0; // 0 none, 1 type of security, 2 business, 3 geographic sector
    int Subdivide2 = 0;
    // Current summaries: the entries up to DateText (the assumed date of sale of the capital
    // gains variant) unless AllEntries.
    std::string DateText;
    double Date = 0;
    bool AllEntries = true;
    bool BankFiles = false;
    bool Costs = false;
    // Historic summaries: the sales from From to To.
    std::string FromText;
    std::string ToText;
    double From = 0;
    double To = NoCutOff;
    int DateChoice = DateChoiceAll;
    // Capital gains summaries of the taper period.
    double Loss = 0;
    bool Reallocate = false;
    int TaxRate = 18;

    bool CapitalGains() const { return Style > StyleCgtBase; }
    bool Historic() const { return Tag == TagHistoricSummary || Tag == TagCGTHistoricSummary; }
};

// Creating a current summary window (either tag) resets the filters of both current
// summaries; creating a historic one those of both historic summaries.
void ResetCurrentSummaries();
void ResetHistoricSummaries();

// The position in the capital gains period list of the rules in force on the day: a company's
// portfolio always 0 (1 when no day is given).
int CGTPeriodForDate(double day, bool company);
// The tax rate (per cent) of a capital gain made on the day in the band (1 standard, 2 higher):
// 18 before 23Jun10; 18 or 28 up to 05Apr16; 10 or 20 up to 29Oct24; 18 or 24 from 30Oct24.
// A band of 0 is first set from the marginal income tax rate of the tax-rate options (2 from
// 25%) and stays set.
int CgtTaxRateForDate(double day, int& band);
// The day the rates changed within the years a capital gains style covers (23Jun10 for
// 2010/11, 30Oct24 for the years from 2011/12); 0 for a style whose rates never changed.
double CgtRateChangeIn(int style);
// The first rate of the portfolio's own tax-rate table: the rate a company pays on its gains.
double CompanyTaxRate(const TPortfolio& portfolio);

// The window's copy of the report choices of a tag. The capital gains summary of current
// holdings first moves a sale "today" (or no sale date) to today's date and its period with it.
TSummarySpec TakeCurrentSpecification(int tag, const TPortfolio& portfolio);
TSummarySpec TakeHistoricSpecification(int tag, const TPortfolio& portfolio);
