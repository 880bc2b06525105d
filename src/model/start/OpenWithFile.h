#pragma once

// What a file named on the command line, handed over by a second start or dropped on the main
// window is: a data file of one of the file kinds, a file to import, a price file in one of the
// import layouts, or a downloaded price file of the current data source. The main window opens
// the file by the answer.

#include <string>

class TCmdParams;

// Results of the classification.
constexpr int ClassNoFile = -1;         // no file, or a downloaded ".ocv" file
constexpr int ClassUnknown = 0;         // not recognised
constexpr int ClassPriceImport = 10;    // + import layout 1..9
constexpr int ClassDownloadedFile = 20; // + data source 1..5

class TOpenWithFile {
public:
    // The kind 1..10 of an existing data file (1 also for a ".qif" file to import), 11..19 a
    // price file in import layout result - 10, 21..25 a price file of data source result - 20,
    // 0 not recognised, -1 no file or an ".ocv" file. A kind is known by "." and the first two
    // letters of its extension anywhere in the name ("holdings.ac6" and "my.accounts/list.csv"
    // are portfolio files); a name without a folder is looked for in the kind's data folder and
    // comes back with its path, a kind's file that does not exist comes back empty. A text file
    // that the notes kind claims (notes files are ".txt") is first offered to the import tests,
    // so that price files reach them.
    static int Classify(std::string& fileName);
};

// The automatic download run of the command line: parameter 1 "/a" (any case).
bool IsAutomaticRun(const TCmdParams& params);
// The data source named by parameter 2 (compared without regard to case, at most 16
// characters); 0 when none has that name.
int AutomaticRunSource(const TCmdParams& params);
// The days to fetch, parameter 3; 1 when it is missing or not a whole number.
int AutomaticRunDays(const TCmdParams& params);
