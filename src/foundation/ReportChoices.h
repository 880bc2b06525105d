#pragma once

// Report choices. The shared list from which the report dialogs fill their drop-down lists, the
// tax-year and date-range helpers, the codes of the report chooser, and the report
// specifications: one set of program-wide values per report, written by the report's dialog on
// OK and read by its window when it builds. They start from fixed values at every program start
// (VarRepStartUp) and are never saved.

#include <array>
#include <span>
#include <string>
#include <vector>

// ---- The choice list ----

class TChoiceList {
public:
    std::vector<std::string> Strings;

    // Each fill empties the list first.
    void FillCurrentStyles();
    void FillHistoricStyles();
    void FillCGTPeriods();
    // TaxYearCount entries from the tax year FirstTaxYear: "2015/16".
    void FillTaxYears();
    // TaxYearCount + TaxYearsBack + 1 four-digit years, from TaxYearsBack before FirstTaxYear.
    void FillYears();
};
extern TChoiceList ChoiceList;

// ---- Tax years and date ranges (tax years run from 6 April to 5 April) ----

// Date choices of the specifications.
constexpr int DateChoiceAll = 1;
constexpr int DateChoiceRange = 2;
constexpr int DateChoiceTaxYear = 3;
constexpr int DateChoiceCalendarYear = 4; // bank reports only

// Kind 1 "All Entries"; 2 "first - second"; 3 the same in "Tax year (...)"; 4 in "Calendar year
// (...)"; each date text counts at most 7 characters. Any other kind gives an empty text.
std::string DateRangeCaption(const std::string& first, const std::string& second, int kind);
// The four-digit year in which the tax year of a day number starts.
int TaxYearOf(double dayNumber);
int CurrentTaxYear();
// The current tax year's position in the tax-year list, held to the list.
int DefaultTaxYearIndex();
// The current tax year's position in the year list.
int DefaultCalendarYearIndex();
// 6 April of the current tax year and 5 April of the next.
std::string TaxYearStartText();
std::string TaxYearEndText();
std::string TodayDateText();
// The position in the capital gains period list of the rules in force for a tax year that ends
// in the four-digit year: 0 "CGT liability" from 2012 .. 4 "   Pre98: CGT liability" up to 1998.
int CGTPeriodOfTaxYearEnd(int year);

// ---- The report chooser ----

constexpr int ReportChosenNone = 0;
constexpr int ReportCurrentSummary = 101;
constexpr int ReportHistoricSummary = 102;
constexpr int ReportTransactions = 103;
constexpr int ReportDividends = 104;
constexpr int ReportAssociatedFiles = 105;
constexpr int ReportCGTCurrentSummary = 111;
constexpr int ReportCGTHistoricSummary = 112;
constexpr int ReportCGTOneSale = 113;
constexpr int ReportCompanyPrices = 201;
constexpr int ReportCompanyPerformance = 202;
constexpr int ReportCompanyResults = 203;
constexpr int ReportBankTransactions = 301;

// One button of the chooser; the file kind of a report is its code divided by 100.
struct TReportChoice {
    const char* Row;
    const char* Caption;
    const char* Hint;
    int Code;
    int HelpTopic;
};
extern const std::array<TReportChoice, 12> ReportChoices;

// The chooser's layout at 96 dots per inch: a bar of buttons per row, starting 80 pixels from
// the left, five buttons of 62 pixels wide with 8 pixels to spare after them; the chooser ends
// 4 pixels under its last row.
constexpr int ChooserBarsLeft = 80;
constexpr int ChooserButtonWidth = 62;
constexpr int ChooserButtonsPerBar = 5;
constexpr int ChooserWidth = ChooserBarsLeft + ChooserButtonsPerBar * ChooserButtonWidth + 8;
constexpr int ChooserBottomMargin = 4;
// The rows of a chooser, in the order of its table ("Portfolio:", "CGT:", ...).
std::vector<std::string> ReportChooserRows(std::span<const TReportChoice> choices = ReportChoices);
// The most buttons of one row.
int ChooserButtonsInRow(std::span<const TReportChoice> choices);
// The left edge of a chooser of that width shown at left on a screen: moved in so that its
// right edge stays 2 pixels inside the screen's right, then its left edge 2 pixels inside the
// screen's left.
int ReportChooserLeft(int left, int width, int screenLeft, int screenWidth);

// ---- Report specifications ----

// The shown texts of a report's choices (at most 24 characters each), printed in its header.
using TCaptions = std::array<std::string, 6>;
inline const std::string AllEntriesText = "All Entries";

// Current summary. Its captions, groupings and costs flag serve the capital gains summary of
// current holdings too.
extern int CurSumStyle; // 1 "Normal" .. 4 "Return on investment"
extern int CurSumType;  // type of security, 0 all
extern int CurSumBusSector;
extern int CurSumGeoSector; // sectors: -1 all, 0 unclassified
extern TCaptions CurSumCaptions;
extern int CurSumSubdivide1;
extern int CurSumSubdivide2; // 0 none, 1 type, 2 business, 3 geographic sector
extern std::string CurSumDateText;
extern double CurSumDate;
extern bool CurSumAllEntries;
extern bool CurSumBankFiles;
extern bool CurSumCosts; // dividends and costs lines

// Historic summary. Its captions serve the capital gains summary of past sales too.
extern int HstSumStyle;
extern int HstSumType;
extern int HstSumBusSector;
extern int HstSumGeoSector;
extern TCaptions HstSumCaptions;
extern int HstSumSubdivide1;
extern int HstSumSubdivide2;
extern int HstSumDateChoice;
extern int HstSumTaxYear;
extern std::string HstSumFromText;
extern std::string HstSumToText;
extern double HstSumFrom;
extern double HstSumTo;

// Capital gains summary of current holdings.
extern int CGTCurPeriod;        // position + 1 in the CGT period list
extern int CGTCurCompanyPeriod; // the same for company-owned portfolios
extern int CGTCurType;
extern int CGTCurBusSector;
extern int CGTCurGeoSector;
extern bool CGTCurReallocate;
extern std::string CGTCurDateText; // assumed date of sale
extern double CGTCurDate;
extern bool CGTCurToday;
extern bool CGTCurBankFiles;  // associated bank files, company-owned portfolios
extern bool CGTCurPeriodFits; // false: the period was last changed by hand
extern double CGTCurLoss;     // loss carried forward, deducted before taper relief
extern int CGTCurTaxBand;     // 0 from the tax-rate settings, 1 standard, 2 higher rate

// Capital gains summary of past sales.
extern int CGTHstPeriod; // starts from the default tax year's period
extern int CGTHstCompanyPeriod;
extern int CGTHstType;
extern int CGTHstBusSector;
extern int CGTHstGeoSector;
extern int CGTHstSubdivide1;
extern int CGTHstSubdivide2;
extern bool CGTHstReallocate;
extern int CGTHstDateChoice;
extern int CGTHstTaxYear;
extern int CGTHstSelectYear; // -1 when none
extern std::string CGTHstFromText;
extern std::string CGTHstToText;
extern double CGTHstFrom;
extern double CGTHstTo;
extern double CGTHstLoss;
extern int CGTHstTaxBand;

// Capital gains report for one sale.
extern int CGTRepSecurity;    // 0 none chosen
extern int CGTRepTransaction; // the chosen sale, 0 the current holding
extern bool CGTRepHideEarlier;
extern bool CGTRepShowTaper;
extern bool CGTRepReallocate;
extern double CGTRepLoss;
extern TCaptions CGTRepCaptions;

// What the transactions and dividends reports share.
struct TListReportSpec {
    int TypeFilter = 0; // 0 all
    int SecurityTypeFilter = 0;
    int BusinessFilter = -1;
    int GeographicFilter = -1;
    int SecurityFilter = 0; // 0 all securities
    TCaptions ChoiceTexts;
    int SubdivideBy = 0;
    int DateKind = DateChoiceAll;
    int TaxYear = 0;
    std::string FromDateText;
    std::string ToDateText;
    double FromDay = 0;
    double ToDay = 99999;
};

struct TTransReportSpec : TListReportSpec {
    bool DealingCosts = false;
    bool Reference = true;
    bool TakeOvers = false;
};
extern TTransReportSpec TransReportSpec;

struct TDiviReportSpec : TListReportSpec {
    bool SharesHeld = true;
    bool GrossDividend = true;
    bool Reference = true;
};
extern TDiviReportSpec DiviReportSpec;

extern int SecListOrder;    // 0 normal, 1 type, 2 business, 3 geographic sector
extern int RPIRepInflation; // 0 index values, 1 inflation rates
extern int CPIRepInflation;
extern bool IndexRepBlankLines;
extern int ReportContent; // associated files: 0 portfolio and bank, 1 portfolio, 2 bank files

struct TPricesReportSpec {
    int Company = -1; // -1 none
    std::string Caption = AllEntriesText;
    bool DatesOnly = false;
    bool CommaSeparated = false; // such a report has no heading
    bool ClosingOnly = false;
    bool ClosingOnlyPreset = false;
};
extern TPricesReportSpec PricesReportSpec;

struct TPerfReportSpec {
    int Method = 0;
    int Company = -1;
    std::string Caption = AllEntriesText;
    int Period = 5;
    int NameOrder = 0;
    std::string BaseDateText;
    int BaseDate = 0;
};
extern TPerfReportSpec PerfReportSpec;

struct TResultsReportSpec {
    int Company = -1;
    std::string Caption = AllEntriesText;
    int Method = 0;
    int ResultNo = 0;
    int Summary = 0;
};
extern TResultsReportSpec ResultsReportSpec;

struct TBankReportSpec {
    int Category = 0; // 0 all
    std::string CategoryText = AllEntriesText;
    int DateKind = DateChoiceAll;
    int TaxYear = 0;
    int CalendarYear = 0;
    std::string FromDateText;
    std::string ToDateText;
    double FromDay = 0;
    double ToDay = 99999;
    bool ColumnTotals = true;
    bool Reference = true;
};
extern TBankReportSpec BankReportSpec;

// Empties the choice list and gives every specification its start value, the tax years and
// ranges from today and the program's year range.
void VarRepStartUp();
