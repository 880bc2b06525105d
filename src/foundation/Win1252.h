#pragma once

// Texts inside the program are Windows-1252 bytes, as in the data files; these convert them
// for the user interface and for exported text, which are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t Win1252ToUnicode(unsigned char byte);

std::string Win1252ToUtf8(const std::string& text);

// Characters with no Windows-1252 byte become "?"; malformed UTF-8 bytes are taken as
// Windows-1252 bytes themselves.
std::string Utf8ToWin1252(const std::string& text);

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

    // The characters on a line that the text could not hold, in their order.
    std::vector<char32_t> UnheldOn(int line) const;
};

// The bytes of a file from outside (an import, a downloaded file) as other programs write them
// today: a UTF-8 byte-order mark is dropped, well-formed UTF-8 is converted, anything else is
// taken as Windows-1252 already. Control characters of the range 0x80 to 0x9F, and the bytes
// Windows-1252 leaves unassigned, are characters the documents cannot hold.
TOutsideText OutsideTextToWin1252(std::string_view bytes);

// The same bytes as UTF-8, to show a file as it was written: what the documents cannot hold
// is shown as it stands.
std::string OutsideTextToUtf8(std::string_view bytes);

// A character named for a message: "U+0141".
std::string UnicodeName(char32_t codePoint);

// The characters of a text typed on the screen (UTF-8) that no document can hold, each once, in
// the order they first come. Such a text is refused where it is typed, never stored as "?".
std::vector<char32_t> UnheldCharacters(const std::string& utf8);
// Why such a text is refused, as UTF-8 for the message: each character as it is and its code,
// "Г" (U+0413).
std::string UnheldCharactersFault(const std::vector<char32_t>& characters);

// File names and paths are the file system's bytes (UTF-8 on a desktop), not program text.
// A name as program text, for a message or a report: converted where it is UTF-8 (characters
// Windows-1252 lacks become "?"); a name of other bytes is kept as it is.
std::string FileNameText(const std::string& name);
// A file name as UTF-8 text to show: a name of other bytes (written by an older version, or
// copied from Windows) is taken as Windows-1252.
std::string FileNameUtf8(const std::string& name);
// A file name made from program text (a security's name, a report's title): its UTF-8 form.
std::string TextFileName(const std::string& text);
// The longest start of a UTF-8 text of at most that many bytes that ends on a whole character.
std::string CutUtf8(const std::string& text, size_t bytes);
