/*
 * Defines the single instance of each buffer that the engine shares.
 */
#include "WorkBuffers.h"

TCurrentData WorkPrices;
TCurrentData WorkPrices2;
TCurrentData WorkPrices3;
TPlotData PlotPoints;
