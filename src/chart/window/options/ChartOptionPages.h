#pragma once

// The chart default pages for the presentation options dialog.

#include "PresentationOptionsDialog.h"

// Makers of the basic charts, indicators, diagrams and chart scales pages on tabs 2 to 5.
void AddChartDefaultPages(TPresDlgHooks& hooks);
