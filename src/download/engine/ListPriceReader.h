#pragma once

// Reading a data source's downloaded price files into its download list: the files of the
// source's folder named by their dates, the choice of the next file after the list's date, and
// the reading of one file: it is judged first (DayPricesCheck.h), and one that is not a day's
// prices is read only at the user's word; the list takes the file's date (a newer one always, an
// older one only when the user says so), every value may be cleared first for a new day, and
// each code of the file that the list holds takes the values of its first line in the file.
// Codes the list does not hold are passed over.

#include <string>
#include <string_view>
#include <vector>

#include "DayPricesCheck.h"

class TDownloadList;

// What the reading of a file asks of the window that shows the list.
class TListPriceView {
public:
    virtual ~TListPriceView() = default;
    // Runs the message loop once, so that the progress box's Cancel works.
    virtual void ProcessMessages() {}
    // Every value of the list was set to 0 for the new date.
    virtual void ValuesCleared() {}
    // The list's date is settled for this file: the window shows it.
    virtual void ListDateSettled() {}
    // Line n of count was stored in the entry.
    virtual void FollowLine(int line, int count, int entry) {
        (void)line, (void)count, (void)entry;
    }
    // The file is not a day's prices, though it holds price lines: true reads it as it is. Only
    // the user may say so; nobody is asked by default.
    virtual bool ReadShortDay(const TDayPricesCheck& day, const std::string& fileDate) {
        (void)day, (void)fileDate;
        return false;
    }
};

struct TPriceReadResult {
    // False when the user cancelled the earlier-date question, or the file was refused: nothing
    // was read.
    bool Read = false;
    // The file is not a day's prices (DayPricesCheck.h) and was not read.
    bool Refused = false;
    // The file is not a day's prices and was read as it is, at the user's word.
    bool ReadAsItIs = false;
    TDayPricesCheck Day;
    bool DateChanged = false;
    // Entries that took values.
    int Stored = 0;
    std::string FileDate;
    // The codes the file gives more than once, in code order: each took its first line.
    std::vector<std::string> Repeated;
};

class TListPriceReader {
public:
    TListPriceReader(TDownloadList& list, int source) : list_(list), source_(source) {}

    // "All files" is ticked: an older file is read without asking and keeps the list's date.
    bool AllFiles = false;
    // The first file of a newer date clears every value before its own are stored; cleared
    // once a file has been read.
    bool ZeroOnNewDate = false;
    // Every file counts as newer than the list, whatever the dates (a catch-up run, whose
    // files follow each other): the list's date is set aside once the file has been judged
    // against it, so nothing asks about a date.
    bool NewerThanList = false;

    TPriceReadResult ReadFile(const std::string& path, TListPriceView& view);
    // The file judged against the list, nothing of it read.
    TDayPricesCheck JudgeFile(const std::string& path);
    // A day taken with names lacking, asked of the service again: of the codes it lacked, those
    // the file now gives a price for take their values, and no other entry changes; the codes
    // filled, in code order. A day other than the list's own is filled into the list cleared
    // for that day, which is then only to pass the names on to the companies files.
    std::vector<std::string> FillLackingNames(const std::string& path, const std::string& day,
                                              const std::vector<std::string>& codes);

private:
    // The file's parsed lines, sorted, one a code, and its date; the codes given more than once.
    std::vector<std::string> ParseFile(const std::string& path, std::string& fileDate,
                                       std::vector<std::string>& repeated);
    // The list's date follows the file's by the date rules; false when the user cancelled.
    bool SettleDate(TPriceReadResult& result);
    void MoveToNewDay(bool newDay, bool whole, bool clear);
    bool StoreLine(int n, const std::string& line);

    TDownloadList& list_;
    int source_;
};

// Field n (from 1) of a parsed line, the fields split by tabs; a line with fewer fields gives
// its last field for the missing ones. At most 254 characters.
std::string ParsedField(std::string_view line, int n);

// How often the window follows the reading: every s-th stored line, s from the number of lines
// (1 to 100, at most 10 unless the list is in code order, where codes are found by halves).
int PriceRefreshStep(int lines, bool codeOrder);

// A name ending in a point and the extension (case ignored), with something before them.
bool HasFileExtension(const std::string& name, const std::string& extension);

// The files of the folder with the extension (case ignored). With a date style (1 to 6) only the
// files named by a date in that style, newest first; without one every such file, by name.
std::vector<std::string> ListSourceFiles(const std::string& folder, const std::string& extension,
                                         int dateStyle);

// The position in the newest-first files of the oldest file dated after the list's date; the
// newest (0) when none is. Dates are compared as dates, whatever order the style writes them in.
// -1 when there are no files.
int NextFileIndex(const std::vector<std::string>& newestFirst, int dateStyle,
                  const std::string& listDate);

// The newest n files (at least 1, at most all of them), oldest first.
std::vector<std::string> NewestFiles(const std::vector<std::string>& newestFirst, int count);
