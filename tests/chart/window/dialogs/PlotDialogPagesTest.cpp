// Every page of every plot dialog, as the user reaches it from the dialog's list, in every choice
// its lists and boxes offer: the dialog fits the screen, its captions read whole, and each Alt
// letter answers one control (the buttons beside the pages included).

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QListWidget>

#include "BasicPlotDialog.h"
#include "DiagramPlotDialog.h"
#include "IndicatorPlotDialog.h"
#include "LinesPlotDialog.h"
#include "PresentationSettings.h"
#include "SmallScreen.h"
#include "TempHome.h"
#include "UniqueKeys.h"

namespace {

struct TPlotDialogCase {
    const char* Name;
    std::function<std::unique_ptr<TPlotDialog>()> Make;
};

template <class T> TPlotDialogCase Plot(const char* name) {
    return {name, [] { return std::make_unique<T>(nullptr); }};
}

void PrintTo(const TPlotDialogCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlotDialogPagesTest : public ::testing::TestWithParam<TPlotDialogCase> {
protected:
    PlotDialogPagesTest() { PresetChartDefaults(ChartDefaults); }
    TTempHome home;
};

TEST_P(PlotDialogPagesTest, EveryPageFitsAndEachLetterAnswersOneControl) {
    const std::unique_ptr<TPlotDialog> dialog = GetParam().Make();
    dialog->show();
    dialog->SetExpanded(true);
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(list->item(row)->text().toStdString());
        list->setCurrentRow(row);
        ASSERT_FALSE(dialog->CurrentPage().isEmpty());
        EXPECT_TRUE(KeyLettersUsedOnce(*dialog)) << "as the page opens";
        ExpectFitsInEveryChoice(*dialog, TKeyLetters::UsedOnce);
    }
}

INSTANTIATE_TEST_SUITE_P(ChartDialogs, PlotDialogPagesTest,
                         ::testing::Values(Plot<TAskPlotBasicDlg>("BasicPlot"),
                                           Plot<TAskPlotIndicDlg>("IndicatorPlot"),
                                           Plot<TAskPlotDiagsDlg>("DiagramPlot"),
                                           Plot<TAskPlotLinesDlg>("LinesPlot")),
                         [](const ::testing::TestParamInfo<TPlotDialogCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
