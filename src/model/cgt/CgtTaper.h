#pragma once

// Taper relief tables: the percentage of a gain that stays chargeable by the whole years an
// asset was held after 06Apr98, for non-business assets and the three business periods.

#include <string_view>

double TaperTableNonBusiness(int years);
double TaperTableBusiness98(int years);
double TaperTableBusiness00(int years);
double TaperTableBusiness02(int years);
// Kind 1 non-business, 2 business; 100 for any other kind and before 06Apr98.
double TaperPercent(int kind, std::string_view dateText, int years);
// 0 before 06Apr98; non-business 1; business 1, 2 from 06Apr00, 3 from 06Apr02.
int TaperPeriod(int kind, std::string_view dateText);
double TaperPercentForPeriod(int kind, int period, int years);
int TaperLatestPeriod(int kind);
int TaperYearsLimit(int kind, int period);
int WholeYearsHeld(std::string_view saleText, std::string_view acquisitionText);
int TaperBonusYear(std::string_view acquisitionText, int kind, std::string_view saleText);

// The same, of day numbers.
double TaperPercent(int kind, double day, int years);
int TaperPeriod(int kind, double day);
int WholeYearsHeld(double sale, double acquisition);
int TaperBonusYear(double acquisition, int kind, double sale);
