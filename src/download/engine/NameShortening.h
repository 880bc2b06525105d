#pragma once

// Security names of the download lists and companies files hold at most 24 characters, while
// the names files of data services carry full names. ShortenName makes a full name fit while
// keeping it readable: common words abbreviated, inner vowels, blanks and points dropped only
// while the name is still too long, known initials in capitals, blanks kept around brackets,
// and over-short abbreviations spelt out again where room is left. What stays longer than 24
// characters is cut by the caller when it stores the name.

#include <string>

constexpr size_t ShortNameLength = 24;

// Replaces the name by its shortened form; maxLength bounds the text after every step.
void ShortenName(std::string& name, size_t maxLength);
