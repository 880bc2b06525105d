#pragma once

// The price files a data service publishes: one a business day (or one a week, named by its
// Friday), named after the date of their prices in one of six date styles with the source's
// extension. From today, the time of day and the source's timing settings this works out which
// files exist now, the newest of them and those newer than a download list's date.

#include <string>
#include <vector>

struct TMasterFile;

// The frequency of a weekly source; any other value is a daily one.
constexpr int WeeklyFrequency = 7;

class TDateNamedFiles {
public:
    int DaysAvailable = 20; // how many recent files the source keeps on line
    int DayReady = 1;       // days between a price date and the day its file is published
    double TimeReady = 0;   // time of day (fraction of a day) after which the next file is out
    int DateStyle = 3;
    std::string Extension = "csv";
    std::string DownloadFolder;
    // The oldest day the user has prices or a file of (DayFiles.h); 0 when there is none.
    double FirstKnownDay = 0;

    // The timing settings of a data source.
    void TakeSource(const TMasterFile& source);
    // The frequency a source's files come at: its save frequency for an internet source, else
    // daily.
    static int SourceFrequency(const TMasterFile& source);

    // The day number from which files are counted back.
    double AvailabilityDate(int frequency) const;
    // Steps the day back to the business day before it and gives the file name of that day.
    std::string PriceFileName(double& day) const;
    // The file name of a day by the date style; empty for an unknown style.
    std::string FileNameOfDay(double day) const;
    // The newest file (for a weekly source the newest Friday's).
    std::string LatestFileName(int frequency = 1) const;
    // The newest date offered, as a date text.
    std::string LatestDateText(int frequency) const;
    // The files newer than the last date text ("???????" or no date: all), oldest first.
    std::vector<std::string> BuildFileList(const std::string& lastDateText, int frequency) const;
    // Every file the source keeps on line, newest first: one a business day, or one a week.
    std::vector<std::string> OfferedFiles(int frequency) const;
    // True when the file is not in the download folder yet.
    bool IsMissing(const std::string& fileName) const;
    // The file's name as the lists of days show it: marked when the day's file was refused as
    // not the day's prices, its name free (DayFiles.h).
    std::string Label(const std::string& fileName) const;
    // A file worth fetching: missing, and not of a day before the service's first file.
    bool IsWanted(const std::string& fileName) const;

private:
    // Walks the files back from the availability date, newest first, while keep says so.
    template <typename F> void WalkBack(int frequency, F&& keep) const;
};
