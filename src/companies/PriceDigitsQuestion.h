#pragma once

// The question asked before prices go into names whose price ranges would not keep every digit
// of them: widen the ranges first, store the prices as the ranges keep them, or store nothing.
// It is put (through ChooseDigits) only when some range can be widened.

#include "PriceDigits.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report);
