#pragma once

// A text file another program keeps (a notes file edited in a text editor too): its text taken
// as UTF-8 with its lines ended by LF, and the form it was written in, so that it is written
// back in that form. Files the program writes itself are Windows-1252 with CR LF; text files
// from elsewhere today are mostly UTF-8, often with LF alone.

#include <string>

struct TTextFileForm {
    bool Utf8 = false;          // else Windows-1252
    bool ByteOrderMark = false; // UTF-8 that begins with its mark (EF BB BF)
    std::string LineEnd = "\r\n";
    bool operator==(const TTextFileForm&) const = default;
};

// The file's text as UTF-8, lines ended by LF. Bytes that are well-formed UTF-8 with a character
// beyond ASCII (or that begin with the mark) are UTF-8; any others are Windows-1252, as are
// plain ASCII files. The first line end (CR LF, LF or CR) gives the form's; a file without one
// takes CR LF. Every CR LF, LF and lone CR ends a line.
std::string DecodeTextFile(const std::string& bytes, TTextFileForm& form);

// The bytes of the text (UTF-8, lines ended by LF) in the form. A text that Windows-1252 cannot
// hold whole is written as UTF-8 instead, and the form says so: no character is lost.
std::string EncodeTextFile(const std::string& text, TTextFileForm& form);
