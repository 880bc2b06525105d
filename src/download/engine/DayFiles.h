#pragma once

// The day files of a data source's download folder: its price files named by their dates, and
// the days whose file was refused as not the day's prices (what came is kept beside the day's
// name as RefusedFilePath of it, and the name is free, so the next update asks for the day
// again). A refused day is not passed over without a word: the lists of days that are offered
// hold it, shown as refused, and it is read from what was kept until its own file comes.

#include <string>
#include <vector>

// The days of the folder's files with the extension (case ignored) that are named by a date in
// the style (1 to 6), newest first: the day files, and the refused days. A refused day is
// named by its own file's name.
std::vector<std::string> ListDayFiles(const std::string& folder, const std::string& extension,
                                      int dateStyle);

// A day whose file was refused: what was kept of it lies beside its name, which is free.
bool IsRefusedDay(const std::string& folder, const std::string& name);

// What the lists of days show after a day's name: a mark when the day was refused.
std::string RefusedMark(const std::string& folder, const std::string& name);

// Where a day is read from: its own file, or what was kept of it when it was refused.
std::string DayFilePath(const std::string& folder, const std::string& name);

// The refused days of the folder dated after the first day number and before the second,
// oldest first.
std::vector<std::string> RefusedDaysBetween(const std::string& folder, const std::string& extension,
                                            int dateStyle, double after, double before);

// The oldest day the user has prices or a file of: the list's date and the days of the folder
// (refused ones too); 0 when there is none. The data service's first file is not older: a day
// before it that the service has no file for is no day without prices, nor a day to fetch.
double FirstKnownDay(const std::string& folder, const std::string& extension, int dateStyle,
                     const std::string& listDate);
