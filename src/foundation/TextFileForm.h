#pragma once

// A text file another program keeps (a notes file edited in a text editor too): its text taken
// as UTF-8 with its lines ended by LF, and the form it was written in, so that it is written
// back in that form with every line the user left alone as it stood. Files the program writes
// itself are Windows-1252 with CR LF; text files from elsewhere today are mostly UTF-8, often
// with LF alone, and some editors write UTF-16 with its mark.

#include <string>
#include <vector>

enum class TTextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

struct TTextFileForm {
    TTextEncoding Encoding = TTextEncoding::Windows1252;
    bool ByteOrderMark = false;   // the file begins with its encoding's mark
    std::string LineEnd = "\r\n"; // the first line's end, which lines added are given
    bool operator==(const TTextFileForm&) const = default;
};

struct TTextFile {
    std::string Text; // UTF-8, lines ended by LF
    TTextFileForm Form;
    // The end of each line of the text as it stood in the file (CR LF, LF or CR); a last line
    // without an end has none here.
    std::vector<std::string> LineEnds;
    // Why the bytes are none of the forms whole (UTF-8 but for a stray byte, say); empty when
    // they are one. Such a file is shown, the bytes no form holds as U+FFFD, and never written
    // back: no form would give its bytes again.
    std::string NotKept;
};

// The file's text and form. UTF-16 is read where the file begins with its mark. Bytes that are
// well-formed UTF-8 with a character beyond ASCII (or that begin with the UTF-8 mark) are UTF-8;
// plain ASCII and bytes with no UTF-8 character in them are Windows-1252. Every CR LF, LF and
// lone CR ends a line.
TTextFile DecodeTextFile(const std::string& bytes);

// The characters of the text (UTF-8) the encoding has no place for, each once in the order met;
// empty when it holds them all.
std::string CharactersNotHeld(const std::string& text, TTextEncoding encoding);

// The bytes of the text (UTF-8, lines ended by LF) in the file's form: a line found unchanged
// keeps its own end, a line added takes the form's. The text holds only characters the form's
// encoding holds (CharactersNotHeld).
std::string EncodeTextFile(const std::string& text, const TTextFile& file);
