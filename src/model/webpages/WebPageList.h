#pragma once

// The user's list of web-page links: each entry a short name and an address template in which
// "<code>" and "<i>" stand for a security's code and its first character. The list lives in
// "WebPages.wp1" of the Web data folder (backup "WebPages.wpx"); the windows that show it read
// the file each time they open, and the list window writes it back when it closes.
//
// The file: line 1 "TRUE" when the list is sorted by name, line 2 the same for the address,
// then one entry a line, the name, a TAB and the address; lines end with CR LF.

#include <cstdint>
#include <string>
#include <vector>

constexpr size_t WebPageNameLength = 24;
constexpr size_t WebPageURLLength = 224;
// The file is refused above this: room for some 65,000 links of the longest entry, far more
// than a list of links holds.
constexpr std::uint64_t MaxWebPagesFileBytes = std::uint64_t{16} << 20;
// The most links a list keeps, as many as the program's other long tables: far more than anyone
// keeps at hand, few enough that the windows over the list show it at once. A file that holds
// more gives the list its first links; the others stay in the file as they stand.
constexpr int MaxWebPages = 2500;

struct TWebPageRec {
    std::string Name; // at most 24 characters
    std::string URL;  // at most 224 characters, kept without a leading "http://"
    bool operator==(const TWebPageRec&) const = default;
};

class TWebPageList {
public:
    // Indexes count from 0; an index outside the list reads as an empty entry.
    int Count() const { return static_cast<int>(entries_.size()); }
    std::string GetName(int index) const;
    std::string GetURL(int index) const;
    void GetEntry(int index, TWebPageRec& entry) const;
    static void EmptyEntry(TWebPageRec& entry);

    // Every change of an entry clears the sorted flags first. An entry is cut to its lengths,
    // and the characters that end its fields in the file (TAB, CR, LF, backspace) become
    // blanks, so that what is saved reads back as the same entry.
    // Inserts before the index (at the end when it is the count). Nothing happens when the
    // list holds its most links.
    void InsertEntry(int index, const TWebPageRec& entry);
    // Nothing happens for an index outside the list.
    void PutEntry(int index, const TWebPageRec& entry);
    void ExchangeEntries(int a, int b);
    void Delete(int index);
    // The first entry equal to the one given; -1 when none is.
    int IndexOfEntry(const TWebPageRec& entry) const;
    // True when there is room for another link; otherwise the warning says there is none and
    // gives the most.
    bool RoomForEntry() const;
    // The links of the file past the most the list keeps (0 when it held no more); they are
    // written back after the list's own as they stood.
    int LinksBeyond() const { return linksBeyond_; }

    bool SortedByName() const { return sortedByName_; }
    bool SortedByURL() const { return sortedByURL_; }
    // Sort by the key without regard to case, unless the list is already flagged as so sorted
    // or has fewer than 2 entries.
    void SortByName();
    void SortByURL();
    // The present order becomes the user's own: neither flag is set.
    void KeepOwnOrder() { ClearSorted(); }

    // Reads the file, or its backup when the file cannot be read; with neither on disc, the
    // list in memory is saved first. When nothing can be read the list is empty and a warning
    // says so; a file of more links than the list keeps is said to be so, once.
    void LoadWebPages();
    // Writes the list; the previous file becomes the backup and the one before it "data.tmp".
    // A failed save leaves the files as they were and says so with the file's path.
    void SaveWebPages();
    // One attempt each, reporting nothing; true when done. Only a regular file within the
    // bound is read.
    bool ReadFromFile(const std::string& path);
    bool WriteToFile(const std::string& path) const;

    // The file's bytes for the list.
    std::string FileBytes() const;

private:
    void ClearSorted();
    template <typename Key> void SortBy(bool& flag, Key key);

    std::vector<TWebPageRec> entries_;
    // The lines of the file past the most links the list keeps, as they stood, and their count.
    std::string beyond_;
    int linksBeyond_ = 0;
    // The file whose links past the most were last reported, with their number.
    std::string toldOfFile_;
    bool sortedByName_ = false;
    bool sortedByURL_ = false;
};

// The one list of the program.
extern TWebPageList WebPageList;

// The web-page file, its backup and the version before that, in the Web data folder.
std::string WebPagesFilePath();
std::string WebPagesBackupPath();
std::string WebPagesOlderPath();
