#include "LineFile.h"

#include <cstdint>

#include "FileUtil.h"
#include "Numbers.h"
#include "SafeFile.h"

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool TLineReader::Open(const std::string& path) {
    pos_ = 0;
    ok_ = ReadWholeFile(path, bytes_);
    return ok_;
}

bool TLineReader::NextLine(std::string_view& line) {
    if (pos_ >= bytes_.size()) {
        line = {};
        return false;
    }
    const std::string_view rest = std::string_view(bytes_).substr(pos_);
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    pos_ = end == std::string_view::npos ? bytes_.size() : pos_ + end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

std::string_view TLineReader::Line() {
    std::string_view line;
    if (!ok_ || !NextLine(line)) {
        ok_ = false;
        return {};
    }
    return line;
}

int TLineReader::Int() {
    int value = 0;
    if (!ParseNumber(WithoutBlanks(Line()), value)) ok_ = false;
    return ok_ ? value : 0;
}

// Lines written by the program hold a plain number; anything else takes the general reading.
double TLineReader::Real() {
    const std::string_view line = Line();
    double value = 0;
    if (!ok_) return 0;
    const auto startsPlainly = [&] {
        const std::size_t digit = line[0] == '-' ? 1 : 0;
        return digit < line.size() &&
               ((line[digit] >= '0' && line[digit] <= '9') || line[digit] == '.');
    };
    if (!line.empty() && line.back() != '-' && startsPlainly() && ParseNumber(line, value))
        return value;
    bool read = false;
    value = TextToNumber(std::string(line), read);
    if (!read || WithoutBlanks(line).empty()) ok_ = false;
    return ok_ ? value : 0;
}

bool TLineReader::Bool() {
    return Line() == "TRUE";
}

char TLineReader::Char() {
    const std::string_view line = Line();
    return line.empty() ? 0 : line[0];
}

int TLineReader::Count(int maximum) {
    long long value = 0;
    if (!ParseNumber(WithoutBlanks(Line()), value)) ok_ = false;
    return ok_ ? ClampCount(value, maximum) : 0;
}

int TLineReader::TableCount(int maximum) {
    long long value = 0;
    if (!ParseNumber(WithoutBlanks(Line()), value) || value < 0 || value > maximum) ok_ = false;
    return ok_ ? static_cast<int>(value) : 0;
}

void TLineReader::Skip(int n) {
    std::string_view line;
    for (int i = 0; i < n && ok_ && NextLine(line); ++i) {
    }
}

bool TLineReader::State(TSortState& state, bool keepFlags) {
    const std::string_view line = Line();
    const std::string_view s = line.empty() ? std::string_view("M") : line;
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
