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
    bool ThreeD = true;
    bool Centred = false;
    bool HideZeros = true;
    bool Percent = false;
    char SortOrder = 'N';
};
extern TPieBarChoices PieBarChoices;
