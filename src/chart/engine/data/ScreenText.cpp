/*
 * Splits a view of bytes into lines and values, and writes values back as lines. Line moves pos_
 * past one line and its end; the other public reads go through it, so the next read starts on a
 * fresh line. Trouble is kept in two marks that are not reset: ok_ falls on a number that cannot
 * be parsed, overran_ rises when a line is asked for at the end.
 */
#include "ScreenText.h"

#include <algorithm>
#include <cstring>

#include "FileUtil.h"
#include "Numbers.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// ---- TScreenReader ----

std::string TScreenReader::Line() {
    if (AtEnd()) {
        overran_ = true;
        return {};
    }
    // Only a CR ends a line; without one it runs to the end of the bytes. For 12 CR LF 7, end is
    // 2, pos_ becomes 3 and the LF check moves it to 4.
    const std::size_t end = std::min(bytes_.find('\r', pos_), bytes_.size());
    std::string line(bytes_.substr(pos_, end - pos_));
    pos_ = std::min(end + 1, bytes_.size());
    if (!AtEnd() && bytes_[pos_] == '\n') ++pos_;
    return line;
}

std::string TScreenReader::Text(std::size_t n) {
    std::string line = Line();
    if (line.size() > n) line.resize(n);
    return line;
}

std::string_view TScreenReader::Word() {
    while (pos_ < bytes_.size() && IsSpace(bytes_[pos_]))
        ++pos_;
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && !IsSpace(bytes_[pos_]))
        ++pos_;
    return bytes_.substr(start, pos_ - start);
}

void TScreenReader::DropRestOfLine() {
    Line();
}

int TScreenReader::Whole() {
    const std::string_view word = Word();
    DropRestOfLine();
    // No word means the data ran out: that shows in overran_, set by DropRestOfLine, not in ok_.
    if (word.empty()) return 0;
    int value = 0;
    if (!ParseNumber(word, value)) {
        ok_ = false;
        return 0;
    }
    return value;
}

int TScreenReader::Whole(int low, int high) {
    // Clamping is silent: 300 held to 0..100 reads as 100 and ok_ stays true.
    return std::clamp(Whole(), low, high);
}

double TScreenReader::Real() {
    const std::string_view word = Word();
    DropRestOfLine();
    if (word.empty()) return 0;
    double value = 0;
    if (!ParseNumber(word, value)) {
        ok_ = false;
        return 0;
    }
    return value;
}

double TScreenReader::Real(double low, double high) {
    return std::clamp(Real(), low, high);
}

bool TScreenReader::Flag() {
    return Line() == "TRUE";
}

void TScreenReader::Skip(int lines) {
    for (int i = 0; i < lines; ++i)
        Line();
}

void TScreenReader::Rows(TCodeRows& block, int rows) {
    // The template goes in first because StoreRow leaves the codes a short row lacks untouched.
    TDatePrices::GetDateRows(block);
    for (int r = 0; r < std::clamp(rows, 0, RowCount); ++r)
        StoreRow(block, r, Text(RowChars));
    Skip(2);
}

// ---- TScreenWriter ----

void TScreenWriter::Line(const std::string& text) {
    WriteTextLine(out_, text);
}

void TScreenWriter::Whole(long long value) {
    Line(std::to_string(value));
}

void TScreenWriter::Real(double value, int decimals) {
    Line(FloatToFixed(value, 0, decimals));
}

void TScreenWriter::Flag(bool flag) {
    Line(flag ? "TRUE" : "FALSE");
}

void TScreenWriter::Blank(int lines) {
    WriteBlankLines(lines, out_);
}

void TScreenWriter::Rows(const TCodeRows& block) {
    TDatePrices::WriteDateRows(out_, block);
}

void StoreRow(TCodeRows& block, int r, std::string_view row) {
    if (r < 0 || r >= RowCount) return;
    // Clearing the lowest bit drops half a code: of 7 bytes, 6 are kept.
    const std::size_t kept =
        std::min(row.size(), static_cast<std::size_t>(RowChars)) & ~std::size_t{1};
    std::memcpy(block.data() + static_cast<std::size_t>(r) * RowChars, row.data(), kept);
}
