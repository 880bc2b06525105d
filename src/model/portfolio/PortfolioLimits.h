#pragma once

// The capacities of the portfolio's tables.

constexpr int MaxSecurities = 500;
constexpr int MaxTransactions = 2500;
constexpr int MaxDividends = 2500;
constexpr int MaxInstruments = 20;
constexpr int MaxSectors = 50;
constexpr int MaxAssocFiles = 20;
