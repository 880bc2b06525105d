#pragma once

// The capacities of the portfolio's tables, and what they bound a portfolio file to.

#include <cstdint>

#include "InputFile.h"

constexpr int MaxSecurities = 500;
constexpr int MaxTransactions = 2500;
constexpr int MaxDividends = 2500;
constexpr int MaxInstruments = 20;
constexpr int MaxSectors = 50;
constexpr int MaxAssocFiles = 20;

// The lines of a full portfolio file: a security takes 21 lines and 3 more in the orders, a
// transaction 39, a dividend 14, a type of security 9, a sector and an associated file 2 each;
// a version 4 file also holds up to 2500 bank entries of six lines and accounts of five.
constexpr std::uint64_t MaxPortfolioFileLines =
    200 + 24 * MaxSecurities + 39 * MaxTransactions + 14 * MaxDividends + 9 * MaxInstruments +
    2 * 2 * MaxSectors + 2 * 2 * MaxAssocFiles + 11 * 2500;
// No portfolio file the program writes, nor an older one it reads, comes near this.
constexpr std::uint64_t MaxPortfolioFileBytes = LineFileBound(MaxPortfolioFileLines);
static_assert(MaxPortfolioFileBytes <= MaxDataFileBytes);
