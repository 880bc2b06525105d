#pragma once

// The portfolio file: a text file with one value a line, Windows-1252, lines ending in CR LF.
// The line reader and writer below carry the file's conventions (fixed decimals, "TRUE" and
// "FALSE", five-character order states) for the record readers and writers of the tables.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "FixedText.h"
#include "PortCommon.h"

class TInstruments;
class TSectors;
class TCurrencies;

// Version (1..7) and sub-version (at most 4 characters, empty before version 5) of the
// portfolio file being read; the record readers consult them.
extern int PortFileVersion;
extern std::string PortSubVersion;

// Reads line 1 and, for versions above 4, line 2 of an open portfolio file, setting the two
// above. Line 1 names the version: "acc" 1, "ac2" 2, "ac4" 4, "ac5" 5, "ac6" 6; anything else
// counts as 7.
void ReadPortfolioHeader(std::istream& in);

// The current layout's sub-version letter, the one written.
constexpr std::string_view PortCurrentSubVersion = "D";

// Reads a portfolio file line by line. A missing line, or a number line that does not read,
// marks the file damaged; reading goes on harmlessly so that callers check once at the end.
class TLineReader {
public:
    explicit TLineReader(std::istream& in) : in_(in) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    const std::string& Line();
    template <std::size_t N> void Text(TFixedText<N>& field) { field = Line(); }
    int Int();
    double Real();
    bool Bool();
    // The line's first character; 0 for an empty line.
    char Char();
    // A count or index line within 0..maximum.
    int Count(int maximum);
    // Drops lines; the end of the file is no damage here.
    void Skip(int n);
    // An order-state line: letters as far as present, descending flags only when keepFlags.
    // True when the line asks for a re-sort (two or more characters, the last "S").
    bool State(TSortState& state, bool keepFlags);

private:
    std::istream& in_;
    std::string line_;
    bool ok_ = true;
};

// Writes lines ending in CR LF. The lines gather in a buffer that goes to the stream in large
// pieces; Flush sends the rest.
class TLineWriter {
public:
    explicit TLineWriter(std::ostream& out) : out_(out) {}
    ~TLineWriter() { Flush(); }
    TLineWriter(const TLineWriter&) = delete;
    TLineWriter& operator=(const TLineWriter&) = delete;

    void Line(std::string_view text);
    void Int(long long value);
    void Real(double value, int decimals);
    void Bool(bool flag);
    void Char(char c);
    void Blank(int n);
    void State(const TSortState& state);
    void Flush();
    // Bytes written so far.
    std::size_t Written() const { return written_ + buffer_.size(); }

private:
    std::ostream& out_;
    std::string buffer_;
    std::size_t written_ = 0;
};

// Sections of the current layout, for the readers of other portfolio files: the types of
// security (the five default types when the file has none), one sector list, the currency.
void ReadInstruments(TLineReader& in, TInstruments& types);
void ReadSectors(TLineReader& in, TSectors& list);
void ReadCurrency(TLineReader& in, TCurrencies& currencies);
