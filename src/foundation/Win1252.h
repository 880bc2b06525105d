#pragma once

// Texts inside the program are Windows-1252 bytes, as in the data files; these convert them
// for the user interface and for exported text, which are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t Win1252ToUnicode(unsigned char byte);

// Text of the program that names something outside the documents (a file's name in a message
// or a report's title) can carry a character Windows-1252 lacks: this byte, one the code page
// leaves unassigned, then the character's UTF-8 bytes. The conversions to UTF-8 and so to the
// screen give the character itself; no document stores it.
constexpr char CarriedMark = '\x8F';
// The length of the carried character at text[i], its mark included; 0 where none is.
size_t CarriedCharacterAt(const std::string& text, size_t i);
// UTF-8 text as program text for a message or a report: every character kept, those
// Windows-1252 lacks carried.
std::string Utf8ToShownText(const std::string& utf8);

std::string Win1252ToUtf8(const std::string& text);

// Characters with no Windows-1252 byte become "?"; malformed UTF-8 bytes are taken as
// Windows-1252 bytes themselves.
std::string Utf8ToWin1252(const std::string& text);

// The UTF-8 character at text[i]: its length in bytes, and its code point in cp; 0 where the
// bytes there are not one well-formed character.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp);
// Adds the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// True where the bytes are well-formed UTF-8 (plain ASCII is). Text from outside the program
// (an import, a notes file) is read as UTF-8 where this holds, else as Windows-1252.
bool IsValidUtf8(const std::string& text);

// Where text from outside has a character that Windows-1252 has no byte for, the converted text
// holds this byte (one the code page leaves unassigned) and the character is listed, so that a
// reader can name it rather than store something else in its place.
constexpr char UnheldMark = '\x81';

struct TUnheldCharacter {
    char32_t CodePoint = 0;
    int Line = 0; // from 1, lines ended by line feeds
};

// Text from outside the program as the documents' Windows-1252 text.
struct TOutsideText {
    std::string Text;
    bool Utf8 = false; // the bytes were read as UTF-8
    std::vector<TUnheldCharacter> Unheld;
    // The lines of a UTF-8 text (from 1, in order) whose bytes are not UTF-8: they stand in
    // the text as Windows-1252, and a reader that cannot be sure of them leaves them out.
    std::vector<int> LinesNotUtf8;

    // The characters on a line that the text could not hold, in their order.
    std::vector<char32_t> UnheldOn(int line) const;
};

// The bytes of a file from outside (an import, a downloaded file) as other programs write them
// today: UTF-16 where they begin with its byte-order mark (either byte order); else UTF-8 where
// they begin with its mark or where more of their lines beyond ASCII are UTF-8 than are not
// (each line that is not UTF-8 is listed); else Windows-1252. The mark is dropped. Control
// characters of the range 0x80 to 0x9F, and the bytes Windows-1252 leaves unassigned, are
// characters the documents cannot hold.
TOutsideText OutsideTextToWin1252(std::string_view bytes);

// The same bytes as UTF-8, to show a file as it was written: what the documents cannot hold
// is shown as it stands, and a line that is not UTF-8 in a UTF-8 file as Windows-1252. Only the
// first mostLines lines when that is above 0.
std::string OutsideTextToUtf8(std::string_view bytes, int mostLines = 0);

// A character named for a message: "U+0141".
std::string UnicodeName(char32_t codePoint);

// The characters of a text typed on the screen (UTF-8) that no document can hold, each once, in
// the order they first come. Such a text is refused where it is typed, never stored as "?".
std::vector<char32_t> UnheldCharacters(const std::string& utf8);
// Why such a text is refused, as UTF-8 for the message: each character as it is and its code,
// "Г" (U+0413).
std::string UnheldCharactersFault(const std::vector<char32_t>& characters);

// File names and paths are the file system's bytes (UTF-8 on a desktop), not program text.
// A name as program text, for a message or a report: converted where it is UTF-8, every
// character kept (those Windows-1252 lacks carried); a name of other bytes is kept as it is.
std::string FileNameText(const std::string& name);
// A name as the text of a document (a security named after its import file): characters
// Windows-1252 lacks become "?".
std::string FileNameDocumentText(const std::string& name);
// A file name as UTF-8 text to show: a name of other bytes (written by an older version, or
// copied from Windows) is taken as Windows-1252.
std::string FileNameUtf8(const std::string& name);
// A file name made from program text (a security's name, a report's title): its UTF-8 form.
std::string TextFileName(const std::string& text);
// The longest start of a UTF-8 text of at most that many bytes that ends on a whole character.
std::string CutUtf8(const std::string& text, size_t bytes);
