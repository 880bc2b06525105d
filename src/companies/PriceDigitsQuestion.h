#pragma once

// The question asked before prices go into names whose ranges would not keep every digit of
// them, or cannot hold them: widen the ranges first, store what the ranges keep, or store
// nothing. It is put (through ChooseDigits) only when an answer can change what is stored.

#include "PriceDigits.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report);
