#pragma once

// The parser of a data source's downloaded files: each accepted line of a price or name file
// becomes one line of the parsed list, the key, a tab and the values, by the column layout of
// the source; the date of a price file comes from its name or its first line.

#include <string>
#include <string_view>

class TMasterFiles;
struct TMasterDetails;

// Kinds of downloaded file, and the parsed line each gives.
constexpr int FileOfNames = 0;       // code, tab, name
constexpr int FileOfClose = 1;       // key, tab, close
constexpr int FileOfCloseVolume = 2; // key, tab, close, tab, volume
constexpr int FileOfOCHLV = 3;       // key, tab, open, close, high, low, volume (tab between)

// Fills sources.ParsedLines from the file of the source 1..5 (0 uses the blank record, which
// reads nothing) and gives the date of the file, or an empty text. An empty name or a file
// that cannot be opened gives an empty list; lines without a key are passed over and values
// that do not read become 0. A line of a price file that lacks a column of the layout (a field
// past its end) was cut: it gives nothing, so its name has no price rather than a cut one. A
// close-price file also sets the source's updated date to the day the file was written. Always
// true: the caller judges the list and the date.
bool ParseDownloadedFile(TMasterFiles& sources, const std::string& fileName, int kind, int sourceNo,
                         std::string& dateText);

// Whether a delimited line has field 1, 2, ... (empty or not); false for 0.
bool HasDelimitedField(std::string_view line, int number, char separator);

// Field 1, 2, ... of a delimited line; empty for 0 or a number beyond the line's fields. A
// field that opens with a double quote runs to the closing one, so separators inside quotes
// do not split it; the field loses its blanks at both ends and one pair of enclosing quotes.
std::string DelimitedField(std::string_view line, int number, char separator);

// A price as written by the services: a decimal number, or a whole number and 32nds split by
// "/" or "-" (98-16 is 98.5); a text that reads neither way gives 0.
double DownloadedPrice(const std::string& text);

// Whether the line of a downloaded file of the kind (close, close and volume, or OCHLV) is a
// price line of the layout: its code column holds a code (no control characters) and its close
// column a price that reads as one. A file in which no line is, is no price file at all (a
// service's error page, say), however the parser would take its lines.
bool IsPriceLine(const TMasterDetails& layout, int kind, std::string_view line);

// A name in capitals as names are shown: capitals at the start of each word, the rest in lower
// case, with the usual fixes ("plc", "UK", "Smith's" ...).
std::string CapitaliseName(const std::string& name);

// The date text that a price file's name holds in the date style; empty when it holds none.
std::string DateOfFileName(const std::string& fileName, int dateStyle);
