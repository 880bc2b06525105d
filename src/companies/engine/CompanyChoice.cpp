/*
 * Maps a list place, counted from 0, to a record slot and back through Order[1], whose entries
 * count from 1, so place 0 is entry 1.
 */
#include "CompanyChoice.h"

#include "Companies.h"

int CompanyAtChoice(const TCompanies& companies, int index) {
    const TDatePrices& p = companies.Prices;
    return index >= 0 && index < p.CompanyCount ? p.Order[1][static_cast<size_t>(index + 1)] : 0;
}

int ChoiceOfCompany(const TCompanies& companies, int company) {
    const TDatePrices& p = companies.Prices;
    for (int i = 1; i <= p.CompanyCount; ++i)
        if (p.Order[1][static_cast<size_t>(i)] == company) return i - 1;
    return -1;
}
