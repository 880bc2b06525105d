#include "LineFile.h"

#include <cstdint>

#include "FileUtil.h"
#include "Numbers.h"

const std::string& TLineReader::Line() {
    if (!ok_ || !ReadTextLine(in_, line_)) {
        ok_ = false;
        line_.clear();
    }
    return line_;
}

int TLineReader::Int() {
    long long value = 0;
    if (!ParseNumber(TrimBlanks(Line()), value) || value < INT32_MIN || value > INT32_MAX) {
        ok_ = false;
        return 0;
    }
    return static_cast<int>(value);
}

double TLineReader::Real() {
    const std::string& line = Line();
    bool read = false;
    const double value = TextToNumber(line, read);
    if (!read || TrimBlanks(line).empty()) ok_ = false;
    return ok_ ? value : 0;
}

bool TLineReader::Bool() {
    return Line() == "TRUE";
}

char TLineReader::Char() {
    const std::string& line = Line();
    return line.empty() ? 0 : line[0];
}

int TLineReader::Count(int maximum) {
    int count = 0;
    if (ok_ && !ReadCountLine(in_, count, maximum)) ok_ = false;
    return ok_ ? count : 0;
}

void TLineReader::Skip(int n) {
    if (ok_) SkipLines(n, in_);
}

bool TLineReader::State(TSortState& state, bool keepFlags) {
    const std::string line = Line();
    const std::string s = line.empty() ? "M" : line;
    state.Letter = s[0];
    if (s.size() >= 2) state.Secondary = s[1];
    if (s.size() >= 3) state.Current = s[2];
    state.Descending = keepFlags && s.size() >= 4 && s[3] == 'Y';
    state.SecDescending = keepFlags && s.size() >= 5 && s[4] == 'Y';
    return line.size() >= 2 && line.back() == 'S';
}

void TLineWriter::Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= 64 * 1024) Flush();
}

void TLineWriter::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    written_ += buffer_.size();
    buffer_.clear();
}

void TLineWriter::Int(long long value) {
    Line(std::to_string(value));
}

void TLineWriter::Real(double value, int decimals) {
    Line(FloatToFixed(value, 0, decimals));
}

void TLineWriter::Bool(bool flag) {
    Line(flag ? "TRUE" : "FALSE");
}

void TLineWriter::Char(char c) {
    Line(std::string_view(&c, 1));
}

void TLineWriter::Blank(int n) {
    for (int i = 0; i < n; ++i)
        Line("");
}

void TLineWriter::State(const TSortState& state) {
    const char text[5] = {state.Letter, state.Secondary, state.Current,
                          state.Descending ? 'Y' : 'N', state.SecDescending ? 'Y' : 'N'};
    Line(std::string_view(text, 5));
}
