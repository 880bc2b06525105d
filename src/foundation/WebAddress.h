#pragma once

// Web addresses as the program keeps and opens them. Addresses are stored without a leading
// "http://" and get it back when opened, unless they name a scheme of their own ("https://",
// "ftp://" ...), which they keep. Texts are Windows-1252, as everywhere in the core.

#include <string>

// The address without a leading "http://" (in exactly these lower-case letters).
std::string StripHttpPrefix(const std::string& address);

// True when the address begins with a scheme: a letter, then letters, digits, "+", "-" or ".",
// then "://".
bool HasUrlScheme(const std::string& address);

// The address as it is opened: "http://" in front unless it names its scheme.
std::string AddHttpPrefix(const std::string& address);

// The text made safe as a part of an address: letters, digits and "-._~" stay, every other
// character becomes "%" and the two hex digits of each of its UTF-8 bytes, so nothing in it can
// end a path or a query, add a parameter or name a scheme.
std::string PercentEncodeUrlPart(const std::string& text);
