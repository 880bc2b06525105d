/*
 * Holds one security's prices as packed two-byte codes and moves them in and out of a single
 * record. The record is filled from a company, from an index table or from a screen file, and
 * Number then unpacks single values on demand. WriteToText and ReadFromText must keep the same
 * order of lines, because nothing in the section names a value.
 */
#include "ChartNames.h"

#include <algorithm>

#include "PriceCodes.h"
#include "PriceIndexes.h"
#include "ScreenText.h"

namespace {

// Decimals of 100 or more are kept as they stand and leave the factor at its reset value. Below
// that the factor follows them, held to the exponents a companies file gives its prices, so a
// damaged file cannot scale prices to nothing or past what a chart can draw.
void ReadDecimals(TScreenReader& in, int32_t& decimals, double& factor) {
    const int read = in.Whole();
    if (read >= 100) {
        decimals = read;
        return;
    }
    // A stored 7 is held to 3, which gives the factor 1000.
    decimals = std::clamp(read, -4, 3);
    factor = PowerOfTen(decimals);
}

} // namespace

TNameRecord::TNameRecord() {
    for (TCodeRows& series : Series)
        TDatePrices::GetDateRows(series);
}

void ClearNameRecord(TNameRecord& record) {
    record = TNameRecord();
}

void TNameData::SetSeriesLine(int series, int n, const std::string& text) {
    if (series < 1 || series > NameSeriesCount) return;
    StoreRow(rec_.Series[static_cast<size_t>(series - 1)], n - 1, text);
}

// A value takes two bytes and runs on across rows of 104 bytes, so value 53 starts at byte 104,
// the first of the second row.
int TNameData::Number(int series, int n) const {
    if (series < 1 || series > NameSeriesCount || n < 1 || n > MaxDates) return 0;
    return CodeBytesToNumber(rec_.Series[static_cast<size_t>(series - 1)].data() + 2 * (n - 1));
}

void TNameData::SetPrices(const TCompanyRec& company, const TCodeRows& dates, int dateCount) {
    rec_.Count = std::clamp(dateCount, 0, MaxDates);
    rec_.PriceDecimals = company.PriceDecimals;
    rec_.PriceFactor = company.PriceScale;
    rec_.VolumeDecimals = company.VolumeDecimals;
    rec_.VolumeFactor = company.VolumeScale;
    rec_.Series[0] = dates;
    // Entry 0 already holds the dates, so each stored series lands one place higher; more than
    // five would run past the array.
    for (size_t s = 0; s < company.Series.size(); ++s)
        rec_.Series[s + 1] = company.Series[s];
}

void TNameData::SetIndexPrices(const TIndexData& table) {
    // Only dates and closes are filled below, so resetting all six first keeps an earlier name's
    // open, high, low and volume from showing through.
    for (TCodeRows& series : rec_.Series)
        TDatePrices::GetDateRows(series);
    for (int r = 0; r < IndexRowsWritten; ++r) {
        StoreRow(rec_.Series[0], r, IndexDateRow(r));
        StoreRow(rec_.Series[1], r, IndexValueRow(table, r));
    }
    rec_.Count = std::clamp(table.LastMonthIndex(), 0, MaxDates);
    rec_.PriceDecimals = 2;
    rec_.PriceFactor = 100;
}

void TNameData::ReadFromText(TScreenReader& in, int rowsPerSeries) {
    // Clearing comes first because ReadDecimals may leave a factor untouched, and it must then be
    // the reset value, not the previous name's.
    Clear();
    rec_.Name = in.Text(24);
    rec_.Code = in.Text(16);
    rec_.CompaniesFile = in.Text(16);
    rec_.SourceFile = in.Text(16);
    rec_.PreviousFile = in.Text(16);
    rec_.NextFile = in.Text(16);
    rec_.SourceFolder = in.Line();
    rec_.SourceKind = in.Whole(NameSourceAll, NameSourceTips);
    rec_.AllNames = in.Flag();
    rec_.Count = in.Whole(0, MaxDates);
    ReadDecimals(in, rec_.PriceDecimals, rec_.PriceFactor);
    ReadDecimals(in, rec_.VolumeDecimals, rec_.VolumeFactor);
    for (TCodeRows& series : rec_.Series)
        in.Rows(series, rowsPerSeries);
    in.Skip(2);
}

void TNameData::WriteToText(TScreenWriter& out) const {
    out.Line(rec_.Name);
    out.Line(rec_.Code);
    out.Line(rec_.CompaniesFile);
    out.Line(rec_.SourceFile);
    out.Line(rec_.PreviousFile);
    out.Line(rec_.NextFile);
    out.Line(rec_.SourceFolder);
    out.Whole(rec_.SourceKind);
    out.Flag(rec_.AllNames);
    out.Whole(rec_.Count);
    // Only the exponents are written; the reader works the factors out again from them.
    out.Whole(rec_.PriceDecimals);
    out.Whole(rec_.VolumeDecimals);
    for (const TCodeRows& series : rec_.Series)
        out.Rows(series);
    out.Blank(2);
}
