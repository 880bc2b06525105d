/*
 * Supplies the texts offered in selection lists, turns dates into tax years and list positions,
 * arranges the table of report choices into rows of buttons, and holds the current settings of
 * each report as global variables. The list fillers and the default-index functions count from the
 * same first year, so an index from one is a position in the list built by the other.
 * VarRepStartUp gives the settings their starting values and has to run before they are used.
 * Several of those values come from today's date, so they depend on the day of the call.
 */
#include "ReportChoices.h"

#include <algorithm>

#include "Dates.h"
#include "Globals.h"
#include "Numbers.h"

TChoiceList ChoiceList;

void TChoiceList::FillCurrentStyles() {
    Strings = {"Normal", "Detailed", "PE and Yields", "Return on investment"};
}

void TChoiceList::FillHistoricStyles() {
    Strings = {"Normal", "Detailed", "Extended", "Return on investment"};
}

// The order matters: CGTPeriodOfTaxYearEnd returns positions 0 to 4 in this list, so moving an
// entry means changing that function too. The last entry, for indexed losses, is never returned by
// it.
void TChoiceList::FillCGTPeriods() {
    Strings = {"CGT liability",           "   10-11: CGT liability", "   08-10: CGT liability",
               "   98-08: CGT liability", "   Pre98: CGT liability", "   Pre98: Indexed losses"};
}

void TChoiceList::FillTaxYears() {
    Strings.clear();
    for (int i = 0; i < TaxYearCount; ++i) {
        // FirstTaxYear counts from 1900. The remainder below keeps the second half of the text
        // within a century: 1999 is followed by 2000 % 100 = 0, not 100.
        const int year = 1900 + FirstTaxYear + i;
        Strings.push_back(std::to_string(year) + "/" + TwoDigits((year + 1) % 100));
    }
}

void TChoiceList::FillYears() {
    Strings.clear();
    const int first = 1900 + FirstTaxYear - TaxYearsBack;
    // The bound is inclusive, so the list holds TaxYearCount + TaxYearsBack + 1 years, the extra
    // one being the calendar year in which the last tax year ends.
    for (int i = 0; i <= TaxYearCount + TaxYearsBack; ++i)
        Strings.push_back(std::to_string(first + i));
}

// ---- Tax years and date ranges ----

std::string DateRangeCaption(const std::string& first, const std::string& second, int kind) {
    // Only the first seven characters of each date text are kept; a shorter or empty text is taken
    // as it is, since substr from position 0 cannot fail.
    const std::string range = first.substr(0, 7) + " - " + second.substr(0, 7);
    switch (kind) {
    case DateChoiceAll:
        return AllEntriesText;
    case DateChoiceRange:
        return range;
    case DateChoiceTaxYear:
        return "Tax year (" + range + ")";
    case DateChoiceCalendarYear:
        return "Calendar year (" + range + ")";
    default:
        return "";
    }
}

int TaxYearOf(double dayNumber) {
    int day = 0, month = 0, year = 0;
    DayToDMY(dayNumber, day, month, year);
    const int fullYear = FullYear(year);
    // A tax year is named by the year it starts in and begins on 6 April: 5 April 2011 gives 2010,
    // 6 April 2011 gives 2011.
    return month < 4 || (month == 4 && day <= 5) ? fullYear - 1 : fullYear;
}

int CurrentTaxYear() {
    return TaxYearOf(TextToDay(TodayText()));
}

int DefaultTaxYearIndex() {
    // Position in the FillTaxYears list; a current year before or after the list is moved to its
    // first or last entry.
    return std::clamp(CurrentTaxYear() - 1900 - FirstTaxYear, 0, TaxYearCount - 1);
}

int DefaultCalendarYearIndex() {
    // The added 1 selects the calendar year in which the current tax year ends: during tax year
    // 2010 the entry is 2011, because the FillYears list starts TaxYearsBack years before
    // FirstTaxYear.
    const int index = CurrentTaxYear() - 1900 - FirstTaxYear + TaxYearsBack + 1;
    if (index < 0) return 0;
    if (index > TaxYearCount + TaxYearsBack) return TaxYearCount + TaxYearsBack - 1;
    return index;
}

std::string TaxYearStartText() {
    // DMYToDay is given the year counted from 1900, hence the subtraction here and in
    // TaxYearEndText.
    return DayToText(DMYToDay(6, 4, CurrentTaxYear() - 1900));
}

std::string TaxYearEndText() {
    return DayToText(DMYToDay(5, 4, CurrentTaxYear() + 1 - 1900));
}

std::string TodayDateText() {
    return TodayText();
}

// Takes the year in which the tax year ends, not the one that names it. The tests run upwards, so
// each needs only its upper limit: 2009 fails the 2008 test, passes the 2010 one and gives 2.
int CGTPeriodOfTaxYearEnd(int year) {
    if (year <= 1998) return 4; // "   Pre98: CGT liability"
    if (year <= 2008) return 3; // "   98-08: CGT liability"
    if (year <= 2010) return 2; // "   08-10: CGT liability"
    if (year == 2011) return 1; // "   10-11: CGT liability"
    return 0;                   // "CGT liability"
}

// ---- The report chooser ----

const std::array<TReportChoice, 12> ReportChoices = {{
    {"Portfolio:", "Current", "Summary of current shareholdings", ReportCurrentSummary, 4101},
    {"Portfolio:", "Historic", "Summary of past shareholdings", ReportHistoricSummary, 4102},
    {"Portfolio:", "Assoc", "Summary of current values of associated Portfolio and Bank files",
     ReportAssociatedFiles, 4103},
    {"Portfolio:", "Trans", "Report of transactions made", ReportTransactions, 4104},
    {"Portfolio:", "Divi'd", "Report of dividends received", ReportDividends, 4105},
    {"CGT:", "Summary", "Summary of CGT liability for past share sales", ReportCGTHistoricSummary,
     4122},
    {"CGT:", "One sale", "Report of CGT liability for one individual security sale",
     ReportCGTOneSale, 4124},
    {"CGT:", "(Current)", "Summary of potential CGT liability for current shareholdings",
     ReportCGTCurrentSummary, 4121},
    {"Bank:", "Trans", "Report of bank transactions", ReportBankTransactions, 4301},
    {"Companies:", "Prices", "", ReportCompanyPrices, 4201},
    {"Companies:", "Perform", "", ReportCompanyPerformance, 4203},
    {"Companies:", "Results", "", ReportCompanyResults, 4204},
}};

std::vector<std::string> ReportChooserRows(std::span<const TReportChoice> choices) {
    std::vector<std::string> rows;
    for (const TReportChoice& choice : choices)
        if (rows.empty() || rows.back() != choice.Row) rows.emplace_back(choice.Row);
    return rows;
}

// The size of the fullest row, 0 for no choices. For ReportChoices the rows hold 5, 3, 1 and 3
// buttons, so the result is 5.
int ChooserButtonsInRow(std::span<const TReportChoice> choices) {
    int most = 0;
    for (const std::string& row : ReportChooserRows(choices)) {
        const auto inRow = std::count_if(choices.begin(), choices.end(),
                                         [&](const TReportChoice& c) { return row == c.Row; });
        most = std::max(most, static_cast<int>(inRow));
    }
    return most;
}

int ReportChooserLeft(int left, int width, int screenLeft, int screenWidth) {
    // Keeps a margin of 2 at both screen edges. The left limit is applied last and so wins when
    // the window is too wide: on a screen from 0 to 1024, left 900 and width 300 give 722, but
    // width 1100 gives 2.
    left = std::min(left, screenLeft + screenWidth - 2 - width);
    return std::max(left, screenLeft + 2);
}

// ---- Report specifications ----

int CurSumStyle, CurSumType, CurSumBusSector, CurSumGeoSector;
TCaptions CurSumCaptions;
int CurSumSubdivide1, CurSumSubdivide2;
std::string CurSumDateText;
double CurSumDate;
bool CurSumAllEntries, CurSumBankFiles, CurSumCosts;

int HstSumStyle, HstSumType, HstSumBusSector, HstSumGeoSector;
TCaptions HstSumCaptions;
int HstSumSubdivide1, HstSumSubdivide2, HstSumDateChoice, HstSumTaxYear;
std::string HstSumFromText, HstSumToText;
double HstSumFrom, HstSumTo;

int CGTCurPeriod, CGTCurCompanyPeriod, CGTCurType, CGTCurBusSector, CGTCurGeoSector;
bool CGTCurReallocate;
std::string CGTCurDateText;
double CGTCurDate;
bool CGTCurToday, CGTCurBankFiles, CGTCurPeriodFits;
double CGTCurLoss;
int CGTCurTaxBand;

int CGTHstPeriod, CGTHstCompanyPeriod, CGTHstType, CGTHstBusSector, CGTHstGeoSector;
int CGTHstSubdivide1, CGTHstSubdivide2;
bool CGTHstReallocate;
int CGTHstDateChoice, CGTHstTaxYear, CGTHstSelectYear;
std::string CGTHstFromText, CGTHstToText;
double CGTHstFrom, CGTHstTo;
double CGTHstLoss;
int CGTHstTaxBand;

int CGTRepSecurity, CGTRepTransaction;
bool CGTRepHideEarlier, CGTRepShowTaper, CGTRepReallocate;
double CGTRepLoss;
TCaptions CGTRepCaptions;

TTransReportSpec TransReportSpec;
TDiviReportSpec DiviReportSpec;
int SecListOrder;
int RPIRepInflation, CPIRepInflation;
bool IndexRepBlankLines;
int ReportContent;
TPricesReportSpec PricesReportSpec;
TPerfReportSpec PerfReportSpec;
TResultsReportSpec ResultsReportSpec;
TBankReportSpec BankReportSpec;

namespace {

TCaptions AllEntriesCaptions() {
    TCaptions captions;
    captions.fill(AllEntriesText);
    return captions;
}

void StartSummaries() {
    CurSumStyle = 1;
    CurSumType = 0;
    // Sector settings start at -1 rather than 0, matching the all-entries captions set below.
    CurSumBusSector = -1;
    CurSumGeoSector = -1;
    CurSumCaptions = AllEntriesCaptions();
    CurSumSubdivide1 = CurSumSubdivide2 = 0;
    CurSumDateText.clear();
    CurSumDate = 0;
    CurSumAllEntries = CurSumBankFiles = CurSumCosts = true;

    HstSumStyle = 1;
    HstSumType = 0;
    HstSumBusSector = -1;
    HstSumGeoSector = -1;
    HstSumCaptions = AllEntriesCaptions();
    HstSumSubdivide1 = HstSumSubdivide2 = 0;
    HstSumDateChoice = DateChoiceAll;
    HstSumTaxYear = DefaultTaxYearIndex();
    HstSumFromText = FirstDateText();
    HstSumToText = LastDateText();
    // The day numbers are set directly, not converted from the two texts above, so a change to the
    // starting range has to be made in both.
    HstSumFrom = 0;
    HstSumTo = 99999;
}

void StartCapitalGains() {
    CGTCurPeriod = CGTCurCompanyPeriod = 1;
    CGTCurType = 0;
    CGTCurBusSector = -1;
    CGTCurGeoSector = -1;
    CGTCurReallocate = true;
    CGTCurDateText.clear();
    CGTCurDate = 0;
    CGTCurToday = true;
    CGTCurBankFiles = false;
    CGTCurPeriodFits = true;
    CGTCurLoss = 0;
    CGTCurTaxBand = 0;

    const int taxYear = DefaultTaxYearIndex();
    // The tax year at this list position ends one year after it starts, hence the inner + 1. The
    // outer + 1 stores the period counted from 1: a year ending in 2012 has position 0 and is
    // stored as 1.
    CGTHstPeriod = CGTPeriodOfTaxYearEnd(1900 + FirstTaxYear + taxYear + 1) + 1;
    CGTHstCompanyPeriod = 1;
    CGTHstType = 0;
    CGTHstBusSector = -1;
    CGTHstGeoSector = -1;
    CGTHstSubdivide1 = CGTHstSubdivide2 = 0;
    CGTHstReallocate = true;
    CGTHstDateChoice = DateChoiceTaxYear;
    CGTHstTaxYear = CGTHstSelectYear = taxYear;
    CGTHstFromText = TaxYearStartText();
    CGTHstToText = TaxYearEndText();
    // The day numbers are read back from the texts, so the texts must be set first.
    CGTHstFrom = TextToDay(CGTHstFromText);
    CGTHstTo = TextToDay(CGTHstToText);
    CGTHstLoss = 0;
    CGTHstTaxBand = 0;

    CGTRepSecurity = CGTRepTransaction = 0;
    CGTRepHideEarlier = CGTRepShowTaper = false;
    CGTRepReallocate = true;
    CGTRepLoss = 0;
    CGTRepCaptions = AllEntriesCaptions();
}

// Works for any specification type with these four members; its other members keep the values the
// type itself gives them.
template <typename TSpec> TSpec ListReportStart() {
    TSpec spec;
    spec.ChoiceTexts = AllEntriesCaptions();
    spec.TaxYear = DefaultTaxYearIndex();
    spec.FromDateText = FirstDateText();
    spec.ToDateText = LastDateText();
    return spec;
}

void StartOtherReports() {
    TransReportSpec = ListReportStart<TTransReportSpec>();
    DiviReportSpec = ListReportStart<TDiviReportSpec>();
    SecListOrder = 0;
    RPIRepInflation = CPIRepInflation = 0;
    IndexRepBlankLines = true;
    ReportContent = 0;
    PricesReportSpec = {};
    PerfReportSpec = {};
    ResultsReportSpec = {};
    // Assigning an empty value first drops every earlier choice, so only the members that depend
    // on dates need setting afterwards.
    BankReportSpec = {};
    BankReportSpec.TaxYear = DefaultTaxYearIndex();
    BankReportSpec.CalendarYear = DefaultCalendarYearIndex();
    BankReportSpec.FromDateText = FirstDateText();
    BankReportSpec.ToDateText = LastDateText();
}

} // namespace

// Can be called again to return every report to its starting choices. Until the first call the
// plain numbers here are zero, so the sector settings would read 0 instead of -1.
void VarRepStartUp() {
    ChoiceList.Strings.clear();
    StartSummaries();
    StartCapitalGains();
    StartOtherReports();
}
