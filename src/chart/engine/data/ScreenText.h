#pragma once

// The value forms of a screen file, one value a line: whole numbers, reals with a fixed number
// of decimals, "TRUE"/"FALSE" flags, texts cut to their field, rows of packed codes and empty
// lines. Lines end at CR (an LF after the CR belongs to the line end); a row of packed codes
// is taken as bytes, since a code may hold an LF or any byte from 128 up.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "DatePrices.h"

// Reads the sections of a screen file held in memory. Reading past the end is no error (a
// number reads as 0, a text as empty, a flag as false); a word that is not a number where one
// is expected marks the file as damaged, and reading goes on so that callers check once.
class TScreenReader {
public:
    // The reader keeps a view of the bytes: they must outlive it.
    explicit TScreenReader(std::string_view bytes) : bytes_(bytes) {}
    explicit TScreenReader(const char* bytes) : bytes_(bytes) {}
    explicit TScreenReader(std::string&&) = delete;

    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // A line was asked for after the last one: the bytes were cut short of what was read.
    bool Overran() const { return overran_; }

    std::string Line();
    // The first n bytes of a line; the rest of the line is dropped.
    std::string Text(std::size_t n);
    // The next word, skipping blanks and line ends before it, as an integer; the rest of its
    // line is dropped.
    int Whole();
    // Whole, held to low..high: a damaged file cannot carry a count, slot or code the chart
    // cannot hold.
    int Whole(int low, int high);
    // The next word as a decimal number (point and exponent allowed).
    double Real();
    // Real, held to low..high.
    double Real(double low, double high);
    bool Flag();
    void Skip(int lines);
    // Template rows, then the given number of rows of the block (at most 50), then two lines
    // dropped.
    void Rows(TCodeRows& block, int rows = RowCount);

private:
    std::string_view Word();
    void DropRestOfLine();

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    bool overran_ = false;
};

// Writes the sections of a screen file; every line ends with CR LF.
class TScreenWriter {
public:
    explicit TScreenWriter(std::ostream& out) : out_(out) {}

    void Line(const std::string& text);
    void Whole(long long value);
    void Real(double value, int decimals);
    void Flag(bool flag);
    void Blank(int lines);
    // The 50 rows of the block, then two empty lines.
    void Rows(const TCodeRows& block);

private:
    std::ostream& out_;
};

// Copies a row of packed codes into row r (0..49) of a block: whole codes only, at most 104
// bytes; codes the row lacks keep what the block held.
void StoreRow(TCodeRows& block, int r, std::string_view row);
