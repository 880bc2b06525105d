#pragma once

// The records of a delimited text file as programs write them today: fields split by one
// separator character, a field that holds the separator, a quote mark or a line end written in
// quote marks (a doubled quote mark inside stands for one). A record is a line, or several
// where a quoted field runs on over line ends.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TDelimitedRecord {
    // The lines of the text (from 1) the record stands on.
    int FirstLine = 0;
    int LastLine = 0;
    // The fields, without the quote marks around them; a line end within one is a blank.
    std::vector<std::string> Fields;
    // A quote mark opened a field and no quote mark after it closes it: the mark is kept as a
    // character and the field ends with the line.
    bool QuoteNeverClosed = false;
};

class TDelimitedReader {
public:
    // The text: lines ended by line feeds, carriage returns dropped wherever they stand.
    TDelimitedReader(std::string_view text, char separator);

    // The next record; false after the last. An empty line is a record of one empty field.
    bool Next(TDelimitedRecord& record);
    // The lines read so far.
    int Lines() const { return line_; }
    // How far into the text the reader is, in bytes.
    size_t Position() const { return pos_; }

private:
    // Reads a quoted field from its opening mark into the field; false when no mark closes it.
    bool ReadQuoted(std::string& field, TDelimitedRecord& record);

    std::string_view text_;
    char separator_;
    size_t pos_ = 0;
    int line_ = 0;
};
