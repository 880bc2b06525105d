#pragma once

// What several benchmarks share: the one QApplication of the run (offscreen), and a portfolio
// filled to every limit.

class TPortfolio;

void EnsureApplication();
// 500 securities, 2500 transactions and 2500 dividends.
void FillFullPortfolio(TPortfolio& p);
