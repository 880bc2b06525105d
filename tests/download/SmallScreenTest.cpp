/*
 * Runs one test body over six dialogs, each built by PlainDialog and judged by ExpectCaseFits. A
 * further dialog needs only another entry in the list of values.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>

#include "DaysToUpdateDialog.h"
#include "DownloadFilesDialog.h"
#include "DownloadNameDialog.h"
#include "NamePasswordDialog.h"
#include "PriceFilesDialog.h"
#include "SmallScreen.h"
#include "TempHome.h"
#include "UpdateProgressBox.h"

namespace {

class DownloadDialogsFitTest : public ::testing::TestWithParam<TDialogCase> {
protected:
    // GoogleTest builds a new fixture for each case, so this is made before that case's body runs
    // and destroyed after it.
    TTempHome home;
};

TEST_P(DownloadDialogsFitTest, EveryChoiceKeepsTheDialogOnALaptopScreen) {
    ExpectCaseFits(GetParam());
}

// The names DialogCaseName gives must differ from one another, as GoogleTest refuses duplicates
// within a suite.
INSTANTIATE_TEST_SUITE_P(DownloadDialogs, DownloadDialogsFitTest,
                         ::testing::Values(PlainDialog<TDaysToUpdateDlg>("DaysToUpdate"),
                                           PlainDialog<TDownloadDlg>("DownloadFiles"),
                                           PlainDialog<TDownloadNameDlg>("DownloadName"),
                                           PlainDialog<TRasPasswordDlg>("NamePassword"),
                                           PlainDialog<TLoadDaysDlg>("PriceFiles"),
                                           PlainDialog<TEnterNamesDlg>("UpdateProgress")),
                         DialogCaseName);

} // namespace
