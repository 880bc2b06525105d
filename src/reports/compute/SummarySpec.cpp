/*
 * Turns the shared report choices into the private copy that one summary build works from. The
 * resets put filters, styles and captions back to their starting values, and the two Take
 * functions then read those same shared variables by window tag. The capital gains variant also
 * turns a date into a period and the period into a style number, so its date must be settled
 * before its style is worked out.
 */
#include "SummarySpec.h"

#include "Dates.h"
#include "Portfolio.h"
#include "SummaryDialogRules.h"

namespace {

TCaptions AllEntries() {
    TCaptions captions;
    captions.fill(AllEntriesText);
    return captions;
}

// Both periods count from 1 here: period 2 gives style 102, while company period 1 gives 100 + 4 +
// 1 = 105.
int CgtStyle(const TPortfolio& portfolio, int period, int companyPeriod) {
    return portfolio.CompanyPortfolio ? StyleCgtBase + 4 + companyPeriod : StyleCgtBase + period;
}

} // namespace

// The capital gains period is not reset: setting CGTCurToday makes the next
// TakeCurrentSpecification work out both date and period afresh.
void ResetCurrentSummaries() {
    CurSumStyle = StyleNormal;
    CurSumType = 0;
    CurSumBusSector = CurSumGeoSector = -1;
    CurSumCaptions = AllEntries();
    CGTCurType = 0;
    CGTCurBusSector = CGTCurGeoSector = -1;
    CGTCurToday = true;
    CGTCurDateText.clear();
}

void ResetHistoricSummaries() {
    HstSumStyle = StyleNormal;
    HstSumType = 0;
    HstSumBusSector = HstSumGeoSector = -1;
    HstSumCaptions = AllEntries();
    CGTHstType = 0;
    CGTHstBusSector = CGTHstGeoSector = -1;
}

int CGTPeriodForDate(double day, bool company) {
    if (company) return day > 0 ? 0 : 1;
    return CGTPeriodOfTaxYearEnd(TaxYearOf(day) + 1);
}

// The limits must stay in ascending order, since the first one later than the day decides. Each is
// the first day of the new rates, so in band 2 05Apr16 gives 28 and 06Apr16 gives 20. Before
// 23Jun10 the band is returned untouched, even if it is 0.
int CgtTaxRateForDate(double day, int& band) {
    if (day < TextToDay("23Jun10")) return 18;
    band = PresetTaxBand(band);
    if (day < TextToDay("06Apr16")) return band == 2 ? 28 : 18;
    if (day < TextToDay("30Oct24")) return band == 2 ? 20 : 10;
    return band == 2 ? 24 : 18;
}

double CgtRateChangeIn(int style) {
    if (style == StyleCgt1011) return TextToDay("23Jun10");
    if (style == StyleCgtNow) return TextToDay("30Oct24");
    return 0;
}

double CompanyTaxRate(const TPortfolio& portfolio) {
    return portfolio.Currencies->Records[0].TaxRates[0];
}

TSummarySpec TakeCurrentSpecification(int tag, const TPortfolio& portfolio) {
    TSummarySpec spec;
    spec.Tag = tag;
    spec.Captions = CurSumCaptions;
    if (tag != TagCGTCurrentSummary) {
        spec.Style = CurSumStyle;
        spec.TypeFilter = CurSumType;
        spec.BusSectorFilter = CurSumBusSector;
        spec.GeoSectorFilter = CurSumGeoSector;
        spec.DateText = CurSumDateText;
        spec.Date = CurSumDate;
        spec.Subdivide1 = CurSumSubdivide1;
        spec.Subdivide2 = CurSumSubdivide2;
        spec.AllEntries = CurSumAllEntries;
        spec.BankFiles = CurSumBankFiles;
        spec.Costs = CurSumCosts;
        return spec;
    }
    // This writes back to the shared choices. With CGTCurToday set the date moves on at each
    // build; a blank date without it is filled once and then stays.
    if (CGTCurToday || CGTCurDateText.empty()) {
        CGTCurDateText = TodayText();
        CGTCurDate = TextToDay(CGTCurDateText);
        // The list position counts from 0 but CgtStyle expects 1 for the first period, hence the +
        // 1.
        const int period = CGTPeriodForDate(CGTCurDate, portfolio.CompanyPortfolio) + 1;
        (portfolio.CompanyPortfolio ? CGTCurCompanyPeriod : CGTCurPeriod) = period;
    }
    spec.Style = CgtStyle(portfolio, CGTCurPeriod, CGTCurCompanyPeriod);
    spec.TypeFilter = CGTCurType;
    spec.BusSectorFilter = CGTCurBusSector;
    spec.GeoSectorFilter = CGTCurGeoSector;
    spec.DateText = CGTCurDateText;
    spec.Date = CGTCurDate;
    spec.AllEntries = CGTCurToday;
    spec.Loss = CGTCurLoss;
    spec.Reallocate = CGTCurReallocate;
    return spec;
}

TSummarySpec TakeHistoricSpecification(int tag, const TPortfolio& portfolio) {
    TSummarySpec spec;
    spec.Tag = tag;
    spec.Captions = HstSumCaptions;
    // The default is true, which would contradict a report bounded by From and To.
    spec.AllEntries = false;
    if (tag != TagCGTHistoricSummary) {
        spec.Style = HstSumStyle;
        spec.TypeFilter = HstSumType;
        spec.BusSectorFilter = HstSumBusSector;
        spec.GeoSectorFilter = HstSumGeoSector;
        spec.FromText = HstSumFromText;
        spec.ToText = HstSumToText;
        spec.From = HstSumFrom;
        spec.To = HstSumTo;
        spec.DateChoice = HstSumDateChoice;
        spec.Subdivide1 = HstSumSubdivide1;
        spec.Subdivide2 = HstSumSubdivide2;
        return spec;
    }
    spec.Style = CgtStyle(portfolio, CGTHstPeriod, CGTHstCompanyPeriod);
    spec.TypeFilter = CGTHstType;
    spec.BusSectorFilter = CGTHstBusSector;
    spec.GeoSectorFilter = CGTHstGeoSector;
    spec.FromText = CGTHstFromText;
    spec.ToText = CGTHstToText;
    spec.From = CGTHstFrom;
    spec.To = CGTHstTo;
    spec.DateChoice = CGTHstDateChoice;
    spec.Loss = CGTHstLoss;
    spec.Reallocate = CGTHstReallocate;
    return spec;
}
