/*
 * Fills a link's template by searching it for markers in any case and passing it through
 * ReplaceMarker twice, first for the code, then for its first character.
 */
#include "WebPageAddress.h"

#include <cctype>

#include "WebAddress.h"

namespace {

// The place of the marker (lower case) at or after `from`, in any case; npos when none.
size_t FindMarker(const std::string& text, const std::string& marker, size_t from) {
    for (size_t at = from; at + marker.size() <= text.size(); ++at) {
        size_t n = 0;
        while (n < marker.size() &&
               std::tolower(static_cast<unsigned char>(text[at + n])) == marker[n])
            ++n;
        if (n == marker.size()) return at;
    }
    return std::string::npos;
}

std::string ReplaceMarker(std::string text, const std::string& marker, const std::string& by) {
    // The search goes on behind the text just put in, so that text is not searched again in this
    // pass and the loop ends.
    for (size_t at = FindMarker(text, marker, 0); at != std::string::npos;
         at = FindMarker(text, marker, at + by.size()))
        text.replace(at, marker.size(), by);
    return text;
}

} // namespace

bool TemplateUsesCode(const std::string& url) {
    return FindMarker(url, "<code>", 0) != std::string::npos;
}

std::string ResolveWebAddress(const std::string& url, const std::string& code) {
    if (code.empty()) return url;
    // Encoding turns a "<" in the code into "%3C", so the second pass finds no "<i>" that came
    // from the code.
    const std::string resolved = ReplaceMarker(url, "<code>", PercentEncodeUrlPart(code));
    return ReplaceMarker(resolved, "<i>", PercentEncodeUrlPart(code.substr(0, 1)));
}
