#pragma once

// The kinds of files the program keeps (portfolio, companies, bank ...), numbered 1..10, and
// the constant table of their extensions, sub-versions and folder names.

#include <array>
#include <string>

constexpr int KindPortfolio = 1;
constexpr int KindCompanies = 2;
constexpr int KindBank = 3;
constexpr int KindTips = 4;
constexpr int KindClub = 5;
constexpr int KindNotes = 6;
constexpr int KindScreen = 7;
constexpr int KindWatch = 8;
constexpr int KindIndex = 9;
constexpr int KindWeb = 10;
constexpr int KindCount = 10;
constexpr int FolderKindCount = 12; // folder kinds 0 "Program" .. 11 "Miscellaneous"

// Window kinds of the two inflation index tables.
constexpr int KindRpi = 101;
constexpr int KindCpi = 102;

struct TKindsTable {
    std::array<const char*, KindCount + 1> Extension;    // 1..10, three characters
    std::array<const char*, KindCount + 1> SubVersion;   // 1..10
    std::array<const char*, FolderKindCount> FolderName; // 0..11
    std::array<const char*, 8> ChartPeriod;              // 0..7, padded to 8 characters
    std::array<const char*, 9> RefreshInterval;          // 1..8
    std::array<const char*, 3> StopLossMethod;           // 0..2
};
extern const TKindsTable KindsTable;

// The first kind whose mark, "." and the first two letters of its extension, stands anywhere in
// the lower-cased name, folders included ("holdings.ac6" and "my.accounts/list.csv" name
// portfolio files); 0 for none.
int KindOfFileName(const std::string& fileName);

// The backup extension of a kind: its extension with the last character replaced by "x".
std::string BackupExtension(int kind);

// Whether a save writes a file of the kind back under this name. Not for a name of an older
// format of the kind, of its backup copy or of another program's file read as one (".ac6",
// ".pr6", ".bax", ".qif"): their save makes a file of the kind's own extension beside them.
bool SavesUnderOwnName(int kind, const std::string& fileName);
