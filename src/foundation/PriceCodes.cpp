#include "PriceCodes.h"

namespace {

// Byte value of every digit 0..252: skips 13 and 26.
constexpr std::array<unsigned char, CodeBase> MakeByteTable() {
    std::array<unsigned char, CodeBase> table{};
    for (int d = 0; d < CodeBase; ++d)
        table[d] = static_cast<unsigned char>(d + 1 + (d >= 12) + (d >= 24));
    return table;
}
constexpr std::array<unsigned char, CodeBase> DigitByte = MakeByteTable();

} // namespace

void NumberToCode(double x, char* out) {
    // Written so that NaN fails the test too.
    const int v = (x >= 0 && x <= MaxCodeNumber) ? static_cast<int>(x + 0.5) : 0;
    out[0] = static_cast<char>(DigitByte[v / CodeBase]);
    out[1] = static_cast<char>(DigitByte[v % CodeBase]);
}

std::string NumberToCode(double x) {
    std::string code(2, '\0');
    NumberToCode(x, code.data());
    return code;
}
