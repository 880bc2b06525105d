/*
 * Finds what percentage of a gain stays chargeable, by asset kind, day of disposal and whole years
 * held. The overloads taking texts convert them to day numbers and hand over to the day-number
 * overloads, which compare against boundary days shared through Dates(). TaperPercent picks one of
 * four tables by kind and day, and Row does the lookup.
 */
#include <algorithm>

#include "CgtTaper.h"
#include "Dates.h"

namespace {

constexpr double NonBusiness[11] = {100, 100, 100, 95, 90, 85, 80, 75, 70, 65, 60};
constexpr double Business98[11] = {100, 92.5, 85, 77.5, 70, 62.5, 55, 47.5, 40, 32.5, 25};
constexpr double Business00[11] = {100, 87.5, 75, 50, 25, 25, 25, 25, 25, 25, 25};
constexpr double Business02[11] = {100, 50, 25, 25, 25, 25, 25, 25, 25, 25, 25};

// Years are clamped to the table's ends, so -1 reads the entry for 0 and 14 reads the entry for
// 10.
double Row(const double (&table)[11], int years) {
    return table[std::clamp(years, 0, 10)];
}

struct TTaperDates {
    double Mar98 = TextToDay("17Mar98");
    double Apr98 = TextToDay("06Apr98");
    double Apr00 = TextToDay("06Apr00");
    double Apr02 = TextToDay("06Apr02");
};

// Built at the first call, so the date texts are converted once, and not during static
// initialisation.
const TTaperDates& Dates() {
    static const TTaperDates dates;
    return dates;
}

} // namespace

double TaperTableNonBusiness(int years) {
    return Row(NonBusiness, years);
}
double TaperTableBusiness98(int years) {
    return Row(Business98, years);
}
double TaperTableBusiness00(int years) {
    return Row(Business00, years);
}
double TaperTableBusiness02(int years) {
    return Row(Business02, years);
}

double TaperPercent(int kind, std::string_view dateText, int years) {
    return TaperPercent(kind, TextToDay(dateText), years);
}

int TaperPeriod(int kind, std::string_view dateText) {
    return TaperPeriod(kind, TextToDay(dateText));
}

// Each period is represented by a date inside it, so the boundaries stay in one place. An unknown
// kind gives 0 here, where TaperPercent gives 100.
double TaperPercentForPeriod(int kind, int period, int years) {
    if (kind == 1) return TaperPercent(1, "01May98", years);
    if (kind != 2) return 0;
    return TaperPercent(2, period == 3 ? "01May02" : period == 2 ? "01May00" : "01May98", years);
}

int TaperLatestPeriod(int kind) {
    return TaperPeriod(kind, LastDateText());
}

// The year from which the table stops falling: Business00 reaches 25 at 4, Business02 at 2.
int TaperYearsLimit(int kind, int period) {
    if (kind == 2 && period == 2) return 4;
    if (kind == 2 && period == 3) return 2;
    return 10;
}

int WholeYearsHeld(std::string_view saleText, std::string_view acquisitionText) {
    return WholeYearsHeld(TextToDay(saleText), TextToDay(acquisitionText));
}

int TaperBonusYear(std::string_view acquisitionText, int kind, std::string_view saleText) {
    return TaperBonusYear(TextToDay(acquisitionText), kind, TextToDay(saleText));
}

double TaperPercent(int kind, double day, int years) {
    const TTaperDates& d = Dates();
    if ((kind != 1 && kind != 2) || day < d.Apr98) return 100;
    if (kind == 1) return TaperTableNonBusiness(years);
    if (day < d.Apr00) return TaperTableBusiness98(years);
    if (day < d.Apr02) return TaperTableBusiness00(years);
    return TaperTableBusiness02(years);
}

int TaperPeriod(int kind, double day) {
    const TTaperDates& d = Dates();
    if ((kind != 1 && kind != 2) || day < d.Apr98) return 0;
    if (kind == 1) return 1;
    if (day < d.Apr00) return 1;
    return day < d.Apr02 ? 2 : 3;
}

// Acquired 06Apr00 and sold 05Apr03: 3 calendar years, less one because the day falls short, gives
// 2.
int WholeYearsHeld(double sale, double acq) {
    if (sale <= 0 || acq <= 0) return 0;
    int sd = 0, sm = 0, sy = 0, ad = 0, am = 0, ay = 0;
    DayToDMY(sale, sd, sm, sy);
    DayToDMY(acq, ad, am, ay);
    int years = FullYear(sy) - FullYear(ay);
    if (sm < am) --years;
    if (sm == am && sd < ad) --years;
    return years;
}

// Business assets lose the extra year for sales from 06Apr00; otherwise acquisition before 17Mar98
// decides.
int TaperBonusYear(double acquisition, int kind, double sale) {
    const TTaperDates& d = Dates();
    if (kind == 2 && sale >= d.Apr00) return 0;
    return acquisition < d.Mar98 ? 1 : 0;
}
