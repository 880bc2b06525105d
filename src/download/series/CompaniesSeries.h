#pragma once

// The series of companies files of a data source: files named by the source's prefix and "_",
// a letter ('#' for names that do not begin with a letter A to Z) and a number 01 to 98, with
// the companies extension, in the Companies data folder (cmp_a01.oc1 for the prefix cmp).

#include <string>

// Letters of the series: index 0 '#', 1 to 26 'a' to 'z'.
constexpr int SeriesLetters = 27;
// Files of a letter are numbered 1 to 98.
constexpr int LastSeriesNumber = 98;
// A scan of a letter's files stops after this many missing numbers.
constexpr int MissingSeriesFilesAllowed = 5;

// The source's prefix (at most 4 characters) and "_".
std::string SeriesPrefix(const std::string& sourcePrefix);
char SeriesLetter(int letterIndex);
// The letter index of a letter of the series ('#', 'a' to 'z'); -1 for any other character.
int SeriesLetterIndex(char letter);
// The letter index of a name: its first character when a letter, else 0.
int LetterIndexOfName(const std::string& name);
bool NameStartsWithLetter(const std::string& name, int letterIndex);
// "cmp_a01.oc1" for the prefix "cmp_", the letter index 1 and the number 1.
std::string SeriesFileName(const std::string& prefix, int letterIndex, int number);
// The letter index and number of a file name of the series; false for any other name.
bool ParseSeriesFileName(const std::string& prefix, const std::string& name, int& letterIndex,
                         int& number);
// The full path in the Companies data folder.
std::string SeriesFilePath(const std::string& prefix, int letterIndex, int number);
// "Names starting: " and the letter in capitals, "Names starting: 0-9" for '#'.
std::string SeriesDescription(int letterIndex);
// True when any companies file of the folder begins with the prefix.
bool SeriesExists(const std::string& prefix);
