#pragma once

// The chart windows' slots: each fixed chart kind, custom screen, chosen screen file and the
// AutoPlot screen has a slot 1..30 of its own, a window tagged 1100 + slot, its caption and its
// help topic.

#include <string>

constexpr int ChartSlotCount = 30;
constexpr int ChartWindowTagBase = 1100;
constexpr int FirstCustomSlot = 24; // custom screen entry n is slot n + 23
constexpr int ChosenScreenSlot = 29;
constexpr int AutoPlotSlot = 30;
// Chart types beyond the slots: the mini-chart of the active name and the WatchDog's chart.
constexpr int QuickChartType = 31;
constexpr int WatchDogChartType = 32;
// The chart code of the AutoPlot screen.
constexpr int AutoPlotCode = 1001;

// The slot of a chart code: 1..100 the same, 101..200 less 91, 201..300 less 179; 0 for any
// other code.
int SlotOfChartCode(int code);
// The caption of a new window of the slot ("Plot Price" ... "AutoPlot Screen"); empty for the
// mini-chart, which takes its security's name.
std::string SlotCaption(int slot);
// The help topic of a window of the chart type; 5100 for a type without one of its own.
int SlotHelpContext(int chartType);
