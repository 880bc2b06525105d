#pragma once

// The program's comparison of two texts without regard to case, for Windows-1252 texts: every
// sort of names and codes and every "same name" test goes through it, so the tables of all
// windows agree on one order.
//
// The order, decided level by level:
// 1. Base characters. Hyphens ("-", soft hyphen) and apostrophes ("'", "’") are passed over,
//    so "O'Brien" files among the "Ob"s and "Rolls-Royce" beside "Rollsroyce". All other
//    characters sort as: blanks, punctuation and symbols (in the order of their Unicode code
//    points, so "!" < "&" < "." < "@" < "£" < "€"; the no-break space counts as a blank),
//    then digits 0 to 9 ("¹", "²" and "³" count as their digits), then letters a to z without
//    regard to case. An accented letter counts as its base letter ("É" as "e", "Ø" as "o",
//    "Ð" as "d", "ª" and "º" as "a" and "o"); "Æ", "Œ", "ß" and "Þ" count as "ae", "oe",
//    "ss" and "th". A text that is the start of another sorts first.
// 2. Accents, from the left: none < acute < grave < circumflex < caron < ring < diaeresis <
//    tilde < cedilla < stroke < hook < joined letters < ordinal or superscript < no-break space.
// 3. The texts with their letters in lower case, byte by byte; this orders the hyphens and
//    apostrophes passed over above, so texts compare equal only when they differ in case alone.

#include <string>
#include <string_view>

// Less than 0, 0 or more than 0 as a sorts before, with or after b.
int CompareTextNoCase(std::string_view a, std::string_view b);

// Appends to the keys the text's sort key: bytes that, compared as std::string compares them,
// order texts as CompareTextNoCase does (the base weights, the accents, then the lower-case
// bytes). Sorting many texts makes each key once instead of weighing both texts at every
// comparison.
void AppendTextSortKey(std::string_view text, std::string& keys);

// The same text in that order: it differs in case alone (CompareTextNoCase gives 0, which its
// last level allows only for texts that are the same byte for byte once in lower case).
bool SameTextNoCase(std::string_view a, std::string_view b);

// The same bytes but for the case of "A".."Z": file names, extensions and keys, which match
// exactly that way on the disks and in the lists they come from.
bool SameNameNoCase(std::string_view a, std::string_view b);
