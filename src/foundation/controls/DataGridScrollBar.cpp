/*
 * Carries the grid's computed scroll setup over to a Qt scroll bar and holds positions to that
 * bar's range.
 */
#include "DataGridScrollBar.h"

#include <algorithm>

#include <QScrollBar>

#include "DataGridPaging.h"

void SetupScrollBar(QScrollBar* bar, int visibleRows, bool hideWhenAllFit, int entryCount) {
    const TScrollBarSetup setup = ScrollBarSetupFor(visibleRows, hideWhenAllFit, entryCount);
    // With Minimum 0, Maximum 99 and PageSize 10 the last position is 90. When Configure is off,
    // the old range stays.
    if (setup.Configure) {
        // A Qt bar's maximum is its last position, where the page starts.
        bar->setRange(setup.Minimum, std::max(setup.Minimum, setup.Maximum - setup.PageSize + 1));
        bar->setSingleStep(1);
        bar->setPageStep(setup.LargeStep);
    }
    bar->setEnabled(setup.Enabled);
    bar->setVisible(setup.Visible);
}

void ClampScrollPos(QScrollBar* bar, int& position) {
    position = std::min(position, bar->maximum());
}
