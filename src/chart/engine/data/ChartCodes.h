#pragma once

// Codes of the chart records: pen styles as the records hold them, and the small conversions
// between them and the codes stored in the settings and screen files.

#include "PenStyle.h"

// Stored line style 0 solid, 1 dotted, 2 dashed to a pen style; any other code is solid.
TPenStyle RadioIndexToEnum(int code);
// A pen style to its stored code: solid 0, dotted 1, dashed 2; any other style 0.
int EnumToRadioIndex(int style);
// Stored grid line style 0 dotted, 1 dashed; any other code keeps the style given.
TPenStyle LineStyleToPen(int code, TPenStyle current);

// Two-state options are stored as 1 and 2; any other code reads as 0.
int TwoStateFromFileCode(int code);
int TwoStateToFileCode(int value);
// Three-state options are stored as 1 to 3; a code outside reads as the nearest end.
int ThreeStateFromFileCode(int code);
int ThreeStateToFileCode(int value);
// The chart type of a pane is stored as 1 to 5; a code outside reads as the nearest end.
int ChartTypeFromFileCode(int code);
int ChartTypeToFileCode(int type);
