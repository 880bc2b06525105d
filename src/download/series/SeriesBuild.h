#pragma once

// "Build files": every name of a download list that no companies file of the source's series
// holds yet is added to the series, letter by letter, filling each file up to 495 names and
// starting the next file of the letter when one is full. The list must be in name order, so
// that the walk of a letter stops at the first name of the next.

#include <map>
#include <string>
#include <vector>

class TDownloadList;

// A file of the series holds no more names than this when names are added to it.
constexpr int SeriesFileRoom = 495;

// What the run shows while it works.
class TSeriesBuildView {
public:
    virtual ~TSeriesBuildView() = default;
    // Lets the message loop run, so that Cancel can be pressed.
    virtual void ProcessMessages() {}
    virtual void ShowFileName(const std::string& fileName) { (void)fileName; }
    virtual void ShowNameProgress(const std::string& text) { (void)text; }
    // Every tenth entry of a letter: the entry and the count of entries.
    virtual void FollowEntry(int entry, int count) { (void)entry, (void)count; }
};

class TSeriesBuild {
public:
    // The series prefix with its "_".
    std::string Prefix;
    // Names are matched by code (else by name) against the series' files.
    bool ByCode = false;
    // The closes, by code, of the file of closes the list's names were taken from: a new name
    // whose price the list does not hold takes its decimals from here.
    std::map<std::string, double> FileCloses;
    // The names added.
    int Added = 0;

    // Stops at the next item when UpdateCancelled is set. False when a file of the series
    // could not be opened ("Cannot Open File" shown) or the open file could not be saved;
    // what was added before stays. The open companies file is saved at the end.
    bool Run(TDownloadList& list, TSeriesBuildView& view);

private:
    std::vector<std::string> CollectNames(int letter);
    // Opens (or starts) the series file of the letter and number; false when the whole
    // run must end.
    bool OpenSeriesFile(int letter, int number, TSeriesBuildView& view);
    // The file number nn of the letter with room for one more name, from nn on; 0 when every
    // file is full, -1 when the run must end.
    int FileWithRoom(int letter, int number, TSeriesBuildView& view);
    bool BuildLetter(int letter, TDownloadList& list, TSeriesBuildView& view);
    double SamplePrice(const std::string& name, const std::string& code) const;
};
