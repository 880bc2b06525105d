#pragma once

// Web addresses as the program keeps and opens them. Addresses are stored without a leading
// "http://" and get it back when opened. Only web pages are ever opened: an address that names
// any other scheme ("file:", "javascript:", "data:" ...) is refused, however it is written.
// Texts are Windows-1252, as everywhere in the core.

#include <string>

// The address without a leading "http://" (in exactly these lower-case letters).
std::string StripHttpPrefix(const std::string& address);

// The address as the browser is given it, without the blanks and control characters around
// it: "http://" in front of an address that names no scheme ("x.com:8080/a" names none: that
// is a port). Empty when it is no web page: it names a scheme other than http or https (in any
// case), leaves out the "//" after it, names no host, or holds a control character, or a blank
// or "\" in its host.
std::string BrowserAddress(const std::string& address);

// The text made safe as a part of an address: letters, digits and "-._~" stay, every other
// character becomes "%" and the two hex digits of each of its UTF-8 bytes, so nothing in it can
// end a path or a query, add a parameter or name a scheme.
std::string PercentEncodeUrlPart(const std::string& text);
