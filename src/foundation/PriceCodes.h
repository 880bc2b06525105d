#pragma once

// Packed codes: a whole number 0..64008 in two bytes, base 253, high digit first. Digits
// 0..252 are stored as bytes 1..255 with 13 and 26 skipped, so a code never holds a NUL, a
// carriage return or an end-of-file mark and survives the line-based data files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int CodeBase = 253;
constexpr int MaxCodeNumber = CodeBase * CodeBase - 1; // 64008

namespace PriceCodesDetail {

// Digit of every byte value: b - 1, less one more above 13, less one more above 26. The
// bytes that never occur in a code (0, 13, 26) decode as the formula gives them.
constexpr std::array<int16_t, 256> MakeDigitTable() {
    std::array<int16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<int16_t>(b - 1 - (b > 13) - (b > 26));
    return table;
}
inline constexpr std::array<int16_t, 256> ByteDigit = MakeDigitTable();

} // namespace PriceCodesDetail

// The number of the two bytes at code[0] and code[1]; the caller guarantees both exist.
inline int CodeBytesToNumber(const char* code) {
    using PriceCodesDetail::ByteDigit;
    return ByteDigit[static_cast<unsigned char>(code[0])] * CodeBase +
           ByteDigit[static_cast<unsigned char>(code[1])];
}

// The number of a 2-character code; a shorter text gives 0.
inline int CodeToNumber(std::string_view code) {
    return code.size() < 2 ? 0 : CodeBytesToNumber(code.data());
}

// Writes the code of x into out[0] and out[1]: x rounded half up; a number below 0 or above
// 64008 (or not a number) gives the code of 0.
void NumberToCode(double x, char* out);

// The code of x as a 2-character text.
std::string NumberToCode(double x);
