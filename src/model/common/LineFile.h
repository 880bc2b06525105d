#pragma once

// The line files of portfolios and bank accounts: text files with one value a line,
// Windows-1252, lines ending in CR LF. The reader and writer carry the files' conventions
// (fixed decimals, "TRUE" and "FALSE", five-character order states) for the record readers and
// writers of the tables.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "FixedText.h"
#include "TableOrder.h"

// Reads a line file line by line. A missing line, or a number line that does not read,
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
