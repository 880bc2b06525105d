#pragma once

// What a command switch tells the bar and pie window it is about to create, and the choices
// the windows remember for the rest of the run (kept in no file).

#include <string>

// The document of the window about to be created (TPieBarDocKind) and its title.
extern int PieBarDocKind;
extern std::string PieBarTitle;

struct TPieBarChoices {
    bool PortfolioBar = true;
    bool BankBar = true;
    int PortfolioContents = 0;
    int PortfolioDivide = 0;
    int BankContents = 0;
    // Company prices: method 0 by name, 1 by period; the company's 1-based place in the name
    // order (0 the first); the period 0..7; the contents of each method; the base date (empty
    // for the file's latest).
    int PricesMethod = 0;
    int PricesCompany = 0;
    int PricesPeriod = 4;
    int PricesNameContents = 0;
    int PricesPeriodContents = 0;
    std::string PricesBaseDate;
    // Company results: method 0 one set, 1 all sets; the company and the set (1-based, 0 the
    // first); basis 0 basic items, 1 ratios, with the item of each.
    int ResultsMethod = 0;
    int ResultsCompany = 0;
    int ResultsBasis = 0;
    int ResultsSet = 0;
    int ResultsBasicItem = 0;
    int ResultsRatio = 0;
    bool ThreeD = true;
    bool Centred = false;
    bool HideZeros = true;
    bool Percent = false;
    char SortOrder = 'N';
};
extern TPieBarChoices PieBarChoices;
