/*
 * Puts a set of chart dialogs through the shared screen-fit check, one test run per dialog.
 * ChartDialog turns a dialog type into a named case holding a factory, the list in the suite names
 * the types, and the single test body hands each case to ExpectCaseFits. A dialog type can join
 * the list if it can be constructed from the owner widget alone.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>

#include "BasicPlotDialog.h"
#include "ChartNameDialog.h"
#include "ColourLineDialog.h"
#include "DiagramPlotDialog.h"
#include "IndicatorPlotDialog.h"
#include "LinesPlotDialog.h"
#include "SaveScreenDialog.h"
#include "ScreenMenuDialog.h"
#include "SmallScreen.h"
#include "TempHome.h"

namespace {

// A chart's dialog, made with no chart window behind it.
template <class T> TDialogCase ChartDialog(const char* name) {
    // The case carries a factory, not a dialog, so listing the cases builds no widget. The dialog
    // comes to life when the factory is called with its owner, and the caller then owns it.
    return {name, [](QWidget* owner) { return std::make_unique<T>(owner); }};
}

class ChartDialogsFitTest : public ::testing::TestWithParam<TDialogCase> {
protected:
    TTempHome home;
};

// Each Alt letter answers one control in every choice as well.
TEST_P(ChartDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam(), nullptr, TKeyLetters::UsedOnce);
}

INSTANTIATE_TEST_SUITE_P(ChartDialogs, ChartDialogsFitTest,
                         ::testing::Values(ChartDialog<TSetColoursDlg>("Colours"),
                                           ChartDialog<TAskPlotBasicDlg>("BasicPlot"),
                                           ChartDialog<TAskPlotIndicDlg>("IndicatorPlot"),
                                           ChartDialog<TAskPlotDiagsDlg>("DiagramPlot"),
                                           ChartDialog<TAskPlotLinesDlg>("LinesPlot"),
                                           ChartDialog<TChartNameDlg>("ChartName"),
                                           ChartDialog<TSaveScreenDlg>("SaveScreen"),
                                           ChartDialog<TDeleteScreenMenuDlg>("ScreenMenu")),
                         DialogCaseName);

} // namespace
