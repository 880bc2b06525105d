#pragma once

// The shared work buffers of the chart engine. The pane loads a name's prices into WorkPrices
// before each item; the item computes its curve into the value series (the close) of
// WorkPrices, using WorkPrices2 and WorkPrices3 as scratch; PlotPoints receives the pixels.
// Each computation destroys the previous item's values: one item computes and draws at a time,
// on the user-interface thread only.

#include "PriceBuffer.h"

extern TCurrentData WorkPrices;
extern TCurrentData WorkPrices2;
extern TCurrentData WorkPrices3;
extern TPlotData PlotPoints;
