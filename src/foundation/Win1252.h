#pragma once

// Texts inside the program are Windows-1252 bytes, as in the data files; these convert them
// for the user interface and for exported text, which are UTF-8.

#include <string>

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t Win1252ToUnicode(unsigned char byte);

std::string Win1252ToUtf8(const std::string& text);

// Characters with no Windows-1252 byte become "?"; malformed UTF-8 bytes are taken as
// Windows-1252 bytes themselves.
std::string Utf8ToWin1252(const std::string& text);

// True where the bytes are well-formed UTF-8 (plain ASCII is). Text from outside the program
// (an import, a notes file) is read as UTF-8 where this holds, else as Windows-1252.
bool IsValidUtf8(const std::string& text);
