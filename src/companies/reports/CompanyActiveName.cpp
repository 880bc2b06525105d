/*
 * Sets the active name from one company's record, or clears it when the number is 0, negative or
 * not valid in the file.
 */
#include "CompanyActiveName.h"

#include "Companies.h"
#include "FileKinds.h"
#include "SwitchServices.h"

void ShowCompanyAsActiveName(int company) {
    const TDatePrices& prices = Companies.Prices;
    if (company > 0 && prices.ValidCompany(company)) {
        const TCompanyRec& rec = prices.Company[static_cast<size_t>(company)];
        GenSwitch().SetActiveName(rec.Name, rec.Code, KindCompanies);
    } else {
        GenSwitch().ClearActiveName();
    }
}
