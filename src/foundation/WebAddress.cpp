#include "WebAddress.h"

#include <cctype>

#include "Win1252.h"

std::string StripHttpPrefix(const std::string& address) {
    return address.compare(0, 7, "http://") == 0 ? address.substr(7) : address;
}

bool HasUrlScheme(const std::string& address) {
    size_t n = 0;
    while (n < address.size() && (std::isalnum(static_cast<unsigned char>(address[n])) ||
                                  address[n] == '+' || address[n] == '-' || address[n] == '.'))
        ++n;
    return n > 0 && std::isalpha(static_cast<unsigned char>(address[0])) &&
           address.compare(n, 3, "://") == 0;
}

std::string AddHttpPrefix(const std::string& address) {
    return HasUrlScheme(address) ? address : "http://" + address;
}

std::string PercentEncodeUrlPart(const std::string& text) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : Win1252ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~')) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += Hex[byte >> 4];
        encoded += Hex[byte & 15];
    }
    return encoded;
}
