/*
 * Sets up the chart chooser by handing its base class a table of six buttons, the window's texts
 * and the caller's handler.
 */
#include "AskPieBar.h"

#include <array>

namespace {

// Rows of one group stand together and repeat its label; their order is not that of the codes.
const std::array<TReportChoice, 6> PieBarChoiceButtons = {{
    {"Portfolio:", "Bar", "Bar charts of portfolio", PieBarChosenPortfolioBar, 6101},
    {"Portfolio:", "Pie", "Pie charts of portfolio", PieBarChosenPortfolioPie, 6102},
    {"Bank:", "Bar", "Bar charts of bank account", PieBarChosenBankBar, 6105},
    {"Bank:", "Pie", "Pie charts of bank account", PieBarChosenBankPie, 6106},
    {"Companies:", "Prices", "Bar charts of company prices", PieBarChosenPrices, 6103},
    {"Companies:", "Results", "Bar charts of company results", PieBarChosenResults, 6104},
}};

} // namespace

TAskPieBar::TAskPieBar(QWidget* owner, TChosen chosen)
    : TAskReport(owner, {"TAskPieBar", "Select chart...", PieBarChoiceButtons, "Chart", 60},
                 std::move(chosen)) {}
