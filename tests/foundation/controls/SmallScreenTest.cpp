/*
 * Runs one screen-fit check over a list of dialogs, each a separate parameterised test; a dialog
 * is covered by adding it to the list.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>

#include "Gauges.h"
#include "PresentationOptionsDialog.h"
#include "PrintingDlg.h"
#include "SmallScreen.h"
#include "TempHome.h"

namespace {

class ControlsDialogsFitTest : public ::testing::TestWithParam<TDialogCase> {
protected:
    // A fixture member, so the temporary home exists before the test body creates a dialog and
    // outlasts it.
    TTempHome home;
};

TEST_P(ControlsDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam(), nullptr, TKeyLetters::UsedOnce);
}

// GoogleTest needs the generated case names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(ControlsDialogs, ControlsDialogsFitTest,
                         ::testing::Values(PlainDialog<TMergeGauge>("MergeGauge"),
                                           PlainDialog<TSortingGauge>("SortingGauge"),
                                           PlainDialog<TCheckGauge>("CheckGauge"),
                                           PlainDialog<TOptPresDlg>("PresentationOptions"),
                                           PlainDialog<TPrintingDlg>("Printing")),
                         DialogCaseName);

} // namespace
