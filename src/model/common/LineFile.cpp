#include "LineFile.h"

#include <cstdint>

#include "FileUtil.h"
#include "InputFile.h"
#include "Numbers.h"

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The plain decimals the writers put down ("-12.500"), read without the general parser: up to
// 15 digits make an integer that a double holds exactly, and one division by a power of ten
// that a double also holds exactly rounds correctly, so the value is the one the general
// parser gives. False for anything else, which then takes the general reading.
bool ReadPlainDecimal(std::string_view text, double& value) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = text.size() > 1 && *p == '-';
    if (negative) ++p;
    // Digits beyond 15 are refused below; the sum may wrap before that, harmlessly.
    std::uint64_t digits = 0;
    const auto readDigits = [&] {
        const char* const from = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        return p - from;
    };
    const std::ptrdiff_t whole = readDigits();
    std::ptrdiff_t decimals = 0;
    if (p < end && *p == '.') {
        ++p;
        decimals = readDigits();
    }
    if (p != end || whole + decimals == 0 || whole + decimals > 15) return false;
    const double magnitude = static_cast<double>(digits) / PowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool TLineReader::Open(const std::string& path, std::uint64_t maxBytes) {
    pos_ = 0;
    ok_ = ReadWholeFile(path, bytes_, maxBytes, &seen_);
    return ok_;
}

bool TLineReader::OpenHead(const std::string& path, int lines) {
    pos_ = 0;
    ok_ = ReadFileHead(path, bytes_, lines);
    return ok_;
}

// Lines are short: a plain scan finds their ends sooner than a library search.
bool TLineReader::NextLine(std::string_view& line) {
    const std::size_t size = bytes_.size();
    if (pos_ >= size) {
        line = {};
        return false;
    }
    const char* const data = bytes_.data();
    std::size_t end = pos_;
    while (end < size && data[end] != '\n')
        ++end;
    std::size_t length = end - pos_;
    if (length > 0 && data[end - 1] == '\r') --length;
    line = std::string_view(data + pos_, length);
    pos_ = end < size ? end + 1 : size;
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
    if (ReadPlainDecimal(line, value)) return value;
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
