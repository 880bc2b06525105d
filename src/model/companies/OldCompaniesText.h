#pragma once

// The older companies text files (".pr7" back to the first tagged files): one value a line,
// rows of packed codes on lines of their own. They are still read, and converted to the binary
// file on the next save; the RPI and CPI tables use the same line layout.

#include <cstdint>
#include <string>

#include "CompanyResults.h"
#include "DatePrices.h"
#include "InputFile.h"

struct TCompaniesImage;

// A full text file: a name's head lines and its five series of 50 rows, the date rows, the
// orders and the results.
constexpr std::uint64_t MaxOldCompaniesTextBytes = LineFileBound(
    200 + MaxCompanies * (24 + SeriesCount * RowCount) + RowCount + std::uint64_t{16} * MaxResults);

// A text file read line by line. Reading past the end or a number line that is not a number is
// an input error; reading goes on, so every line is consumed as laid out, and the error is
// reported at the end.
class TTextIn {
public:
    // Not open for anything but a regular file of at most maxBytes (the bound of its kind);
    // reads at most readBytes of it (TInputFile).
    TTextIn(const std::string& fileName, std::uint64_t maxBytes);
    TTextIn(const std::string& fileName, std::uint64_t maxBytes, std::uint64_t readBytes);

    bool IsOpen() const { return open_; }
    bool Error() const { return error_; }
    // Every byte read from now on is also appended to the copy (TInputFile::KeepCopy).
    void KeepCopy(std::string* copy) { file_.KeepCopy(copy); }

    // A line ended by CR LF or LF.
    std::string Line();
    // A row of packed codes: it ends only at CR directly followed by LF, since a code may hold
    // a lone LF; at most 104 characters are kept.
    std::string Row();
    // An integer line; an empty line gives the default.
    int Int(int emptyValue);
    // A real number line; an empty line gives 0.
    double Real();
    // A count: negative or above five times the maximum gives 0, above the maximum the maximum.
    int Count(int maximum);
    // True only for a line that is exactly "TRUE".
    bool Bool();
    void Skip(int lines);

private:
    // Characters up to CR LF, at most keep of them kept; false at the end of the file.
    bool ReadTo(std::string& text, size_t keep);

    TInputFile file_;
    std::istream& in_;
    bool open_ = false;
    bool error_ = false;
};

// The version of the last text file whose header was read (1 to 7) and its kind tag in lower
// case.
extern int OldFileVersion;
extern std::string OldFileTag;

// Rows a series by version: 50 for version 7, 15 for 6, 10 for 5, 5 below.
int RowsPerSeries(int version);
// The inflation tables count rows this way instead: 15 from version 6, 10 for 5, 5 below.
int IndexRowsPerSeries(int version);
// The version a kind tag stands for: "pri" 1, "pr2" to "pr6" 2 to 6, any other tag 7.
int OldTagVersion(const std::string& tag);

// True when the file's first block (FormatBlockBytes) holds the head of an older text file:
// its kind tag, its version letter from version 5 on, and the lines after them up to the two
// counts, each ended, of text (no NUL or other control byte), and the counts whole numbers or
// empty. A look at the head alone asks only for the lines up to the links. A file that ends
// within the block is its own answer: the reader finds what is wrong with it at once. Every
// reader of the layout asks first, so that a file of no format of ours (one filled with zeros,
// say) is refused from that block instead of being read line by line to its end.
bool IsOldCompaniesText(const std::string& fileName, bool headOnly = false);

// Reads a whole text file into an image (its header, store and results); true when it was read
// without an input error. Given a copy, every byte read is appended to it.
bool ReadOldCompaniesText(const std::string& fileName, TCompaniesImage& image,
                          std::string* copy = nullptr);

// Reads a text file into the companies document; on failure the open document stays as it was.
bool ReadOldCompaniesFile(const std::string& fileName);

// The head of a text file: tag, description, locked line and links.
struct TOldTextHead {
    std::string Tag;
    int Version = 0;
    std::string Description;
    bool Locked = false;
    std::string NextFile;
    std::string PrevFile;
};
// False when the file cannot be opened.
bool ReadOldTextHead(const std::string& fileName, TOldTextHead& head);
