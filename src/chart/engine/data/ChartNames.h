#pragma once

// A chart name: one security's identity, where it came from and its six price series still in
// the packed codes of the companies file, so that a chart never reads a companies file while
// it draws. Names travel between chart windows, panes and screen files whole.

#include <array>
#include <cstdint>
#include <string>

#include "DatePrices.h"

class TIndexData;
class TScreenReader;
class TScreenWriter;
struct TCompanyRec;

constexpr int NameSeriesCount = 6;
// Series of a chart name: 1 day numbers, 2 close, 3 open, 4 high, 5 low, 6 volume.
constexpr int NameSeriesDates = 1;
constexpr int NameSeriesClose = 2;
constexpr int NameSeriesOpen = 3;
constexpr int NameSeriesHigh = 4;
constexpr int NameSeriesLow = 5;
constexpr int NameSeriesVolume = 6;

// Where the name was picked: 0 all companies files, 1 a portfolio, 2 a companies file, 4 tips.
constexpr int NameSourceAll = 0;
constexpr int NameSourcePortfolio = 1;
constexpr int NameSourceCompanies = 2;
constexpr int NameSourceTips = 4;

struct TNameRecord {
    TNameRecord();

    std::string Name;          // at most 24 characters
    std::string Code;          // at most 16
    std::string CompaniesFile; // at most 16: file the prices came from, no folder or extension
    std::string SourceFile;    // at most 16: file in which the name was picked
    std::string PreviousFile;  // at most 16: the source file's "previous file" link
    std::string NextFile;      // at most 16: its "next file" link
    std::string SourceFolder;  // empty when the source file lies in its kind's data folder
    int32_t SourceKind = NameSourceAll;
    bool AllNames = true; // the picker listed all names
    int32_t Count = 0;    // values in each series, at most 2600
    int32_t PriceDecimals = 1;
    double PriceFactor = 10;
    int32_t VolumeDecimals = -2;
    double VolumeFactor = 0.01;
    std::array<TCodeRows, NameSeriesCount> Series; // series n is entry n - 1
};

// Resets the record: empty texts, all names listed, count 0, price decimals 1, volume
// decimals -2, template rows.
void ClearNameRecord(TNameRecord& record);

class TNameData {
public:
    TNameData() = default;

    void Clear() { ClearNameRecord(rec_); }
    void Assign(const TNameData& other) { rec_ = other.rec_; }
    void GetRecord(TNameRecord& record) const { record = rec_; }
    void SetRecord(const TNameRecord& record) { rec_ = record; }
    const TNameRecord& Record() const { return rec_; }
    TNameRecord& Record() { return rec_; }

    // Row n (1..50) of series k (1..6); the text is cut to 104 bytes.
    void SetSeriesLine(int series, int n, const std::string& text);
    void SetSeries1Line(int n, const std::string& text) { SetSeriesLine(1, n, text); }
    void SetSeries2Line(int n, const std::string& text) { SetSeriesLine(2, n, text); }
    void SetSeries3Line(int n, const std::string& text) { SetSeriesLine(3, n, text); }
    void SetSeries4Line(int n, const std::string& text) { SetSeriesLine(4, n, text); }
    void SetSeries5Line(int n, const std::string& text) { SetSeriesLine(5, n, text); }
    void SetSeries6Line(int n, const std::string& text) { SetSeriesLine(6, n, text); }
    // The packed number of value n (1..2600) of series k; 0 outside.
    int Number(int series, int n) const;

    // Takes a company's prices as a companies file holds them: the file's dates in series 1,
    // the company's five stored series (close, open, high, low, volume) in series 2 to 6, and
    // its exponents. Name, code and where the name came from are not touched.
    void SetPrices(const TCompanyRec& company, const TCodeRows& dates, int dateCount);
    // Takes an RPI or CPI table as its companies file holds it: month-end dates from January
    // 1982 and the values times 100 in series 2 (0 for months without one).
    void SetIndexPrices(const TIndexData& table);

    // The name's section of a screen file. The reader clears the record first; every number
    // read is held to what a name can carry (count 0..2600, decimals -4..3), so that a damaged
    // file cannot make a name reach past its series or divide by a factor of 0. A series holds
    // the given number of rows (fewer in files of older versions).
    void ReadFromText(TScreenReader& in, int rowsPerSeries = RowCount);
    void WriteToText(TScreenWriter& out) const;

private:
    TNameRecord rec_;
};
