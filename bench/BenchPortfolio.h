#pragma once

// A full portfolio in the current portfolio for the benchmarks of the capital gains engine and
// what is built on it: 500 securities, each with a purchase before 1982, one in 1990 and one in
// 2000, and two sales (one between 1982 and 2008, one after 2008), 2500 dividends, and RPI
// values from 1982.
void FullCgtPortfolio();
