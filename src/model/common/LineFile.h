#pragma once

// The line files of portfolios and bank accounts: text files with one value a line,
// Windows-1252, lines ending in CR LF. The reader and writer carry the files' conventions
// (fixed decimals, "TRUE" and "FALSE", five-character order states) for the record readers and
// writers of the tables.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "FixedText.h"
#include "TableOrder.h"

// Reads a line file held whole in memory: the lines are views of it, so reading allocates
// nothing. A missing line, or a number line that does not read, marks the file damaged; reading
// goes on harmlessly so that callers check once at the end.
class TLineReader {
public:
    TLineReader() = default;
    explicit TLineReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // Reads the whole file at once; false, with no lines to read, when it cannot be read, is not
    // a regular file or is larger than maxBytes (the bound of its kind).
    bool Open(const std::string& path, std::uint64_t maxBytes);
    // Reads only the first lines of the file, whatever its size: a look at its head (version,
    // description, totals) needs no more.
    bool OpenHead(const std::string& path, int lines);
    // The file Open read, as the system saw it open.
    const struct stat& Seen() const { return seen_; }

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    // The next line without its end (CR LF or LF; a last line without one still counts). A
    // view of the reader's bytes, valid while the reader lives.
    std::string_view Line();
    // The next line; false at the end of the file, which is no damage here.
    bool NextLine(std::string_view& line);
    template <std::size_t N> void Text(TFixedText<N>& field) { field = Line(); }
    int Int();
    double Real();
    bool Bool();
    // The line's first character; 0 for an empty line.
    char Char();
    // A count or index line read by the files' count rule: a negative value, or one above
    // five times the maximum, reads as 0; one above the maximum as the maximum. Only a line
    // that is not a whole number is damage.
    int Count(int maximum);
    // The count of the records that follow it: a value outside 0..maximum would leave the rest
    // of the file to be read out of step, so it is damage.
    int TableCount(int maximum);
    // Drops lines; the end of the file is no damage here.
    void Skip(int n);
    // An order-state line: letters as far as present, descending flags only when keepFlags.
    // True when the line asks for a re-sort (two or more characters, the last "S").
    bool State(TSortState& state, bool keepFlags);

private:
    std::string bytes_;
    struct stat seen_ = {};
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Writes lines ending in CR LF. The lines gather in a buffer that goes to the stream in large
// pieces; Flush sends the rest.
class TLineWriter {
public:
    explicit TLineWriter(std::ostream& out) : out_(out) {}
    ~TLineWriter() { Flush(); }
    TLineWriter(const TLineWriter&) = delete;
    TLineWriter& operator=(const TLineWriter&) = delete;

    void Line(std::string_view text);
    void Int(long long value);
    void Real(double value, int decimals);
    void Bool(bool flag);
    void Char(char c);
    void Blank(int n);
    void State(const TSortState& state);
    void Flush();
    // Bytes written so far.
    std::size_t Written() const { return written_ + buffer_.size(); }

private:
    std::ostream& out_;
    std::string buffer_;
    std::size_t written_ = 0;
};
