#pragma once

// "Select chart...": the floating chooser of the bar and pie charts below the tool bar's
// Bar/Pie button. Its codes: 101 portfolio bar, 102 portfolio pie, 201 company prices, 202
// company results, 301 bank bar, 302 bank pie; 0 when nothing was chosen.

#include "AskReport.h"

constexpr int PieBarChosenPortfolioBar = 101;
constexpr int PieBarChosenPortfolioPie = 102;
constexpr int PieBarChosenPrices = 201;
constexpr int PieBarChosenResults = 202;
constexpr int PieBarChosenBankBar = 301;
constexpr int PieBarChosenBankPie = 302;

class TAskPieBar : public TAskReport {
    Q_OBJECT
public:
    TAskPieBar(QWidget* owner, TChosen chosen);
};
