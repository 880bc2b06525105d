#include "WebAddress.h"

#include <cctype>
#include <cstring>

#include "Win1252.h"

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Browsers drop blanks and control characters around an address, so they are dropped here too
// before the scheme is looked at.
std::string Trimmed(const std::string& address) {
    size_t first = 0;
    size_t last = address.size();
    while (first < last && (address[first] == ' ' || IsControl(address[first])))
        ++first;
    while (last > first && (address[last - 1] == ' ' || IsControl(address[last - 1])))
        --last;
    return address.substr(first, last - first);
}

// The length of the scheme the address begins with (a letter, then letters, digits, "+", "-"
// or ".", then ":"); 0 when it names none. A host and its port ("x.com:8080/a") name none.
size_t SchemeLength(const std::string& address) {
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return 0;
    size_t n = 1;
    while (n < address.size() && IsSchemeCharacter(address[n]))
        ++n;
    if (n == address.size() || address[n] != ':') return 0;
    size_t end = n + 1;
    while (end < address.size() && std::isdigit(static_cast<unsigned char>(address[end])))
        ++end;
    // Digits alone after the colon, up to the end or one of these signs, are a port. In
    // "x.com:8080/a" n is 5 and end stops at 10, so the result is 0; in "mailto:a" no digit
    // follows and the result is 6.
    const bool port =
        end > n + 1 && (end == address.size() || std::strchr("/?#", address[end]) != nullptr);
    return port ? 0 : n;
}

bool IsWebScheme(std::string scheme) {
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

} // namespace

std::string StripHttpPrefix(const std::string& address) {
    return address.compare(0, 7, "http://") == 0 ? address.substr(7) : address;
}

std::string BrowserAddress(const std::string& address) {
    const std::string trimmed = Trimmed(address);
    const size_t named = SchemeLength(trimmed);
    const std::string web = named == 0 ? "http://" + trimmed : trimmed;
    const size_t scheme = named == 0 ? 4 : named;
    if (!IsWebScheme(web.substr(0, scheme)) || web.compare(scheme, 3, "://") != 0) return "";
    const size_t hostStart = scheme + 3;
    // With no path, query or fragment the search gives npos; the count is then still far larger
    // than the text, and substr stops at its end.
    const std::string host = web.substr(hostStart, web.find_first_of("/?#", hostStart) - hostStart);
    if (host.empty() || host.find_first_of(" \\") != std::string::npos) return "";
    for (const char c : web)
        if (IsControl(c)) return "";
    return web;
}

std::string PercentEncodeUrlPart(const std::string& text) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // The UTF-8 bytes are what gets escaped: the single byte 0xE9 becomes C3 A9 and so "%C3%A9".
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
