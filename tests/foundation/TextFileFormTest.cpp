/*
 * Checks the pair that reads a text file for editing and writes it back. Decoding turns bytes into
 * UTF-8 text with LF line ends, along with the form found (encoding, mark, line end) and, where
 * the bytes fit no form, a reason against writing them back. Encoding takes the edited text
 * together with the decoded file, whose own line ends and bytes it uses again for unchanged lines.
 * The last test asks which characters of a text an encoding has no place for.
 */
#include "TextFileForm.h"

#include <gtest/gtest.h>

namespace {

// The same word in two encodings: the accented letter is the two bytes C3 A9 in UTF-8 and the
// single byte E9 in Windows-1252.
const std::string CafeUtf8 = "Caf\xC3\xA9";
const std::string CafeWin = "Caf\xE9";
const TTextEncoding Win = TTextEncoding::Windows1252;
const TTextEncoding Utf8 = TTextEncoding::Utf8;

} // namespace

// Each file is read in its own encoding and line ends, and written back byte for byte.
TEST(TextFileForm, ReadsEachFormAndWritesItBackAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        TTextFileForm form;
    };
    // Plain ASCII is reported as Windows-1252, a file without a line end gets CR LF as its form,
    // and mixed ends take that of the first line. The UTF-16 strings are given with their lengths
    // because they hold NUL bytes, at which a plain literal would be cut off. The pair D83D DE00
    // is 10000 + (3D << 10) + 200 = 1F600 in hex, four bytes in UTF-8.
    const Case cases[] = {
        {"UTF-8, LF", CafeUtf8 + "\nline 2\n", CafeUtf8 + "\nline 2\n", {Utf8, false, "\n"}},
        {"UTF-8 with its mark, CR LF",
         "\xEF\xBB\xBF" + CafeUtf8 + "\r\n",
         CafeUtf8 + "\n",
         {Utf8, true, "\r\n"}},
        {"Windows-1252, CR LF",
         CafeWin + " \x80 5\r\nend",
         CafeUtf8 + " \xE2\x82\xAC 5\nend",
         {Win, false, "\r\n"}},
        {"ASCII, LF", "plain\nlines\n", "plain\nlines\n", {Win, false, "\n"}},
        {"old Mac, CR", "a\rb\r", "a\nb\n", {Win, false, "\r"}},
        {"no line end", "one line", "one line", {Win, false, "\r\n"}},
        {"the mark alone", "\xEF\xBB\xBF", "", {Utf8, true, "\r\n"}},
        {"UTF-16 LE with its mark, CR LF",
         std::string("\xFF\xFE"
                     "C\0a\0f\0\xE9\0\r\0\n\0\x14\x04\r\0\n\0",
                     20),
         CafeUtf8 + "\n\xD0\x94\n",
         {TTextEncoding::Utf16LE, true, "\r\n"}},
        {"UTF-16 BE with its mark, LF, a character beyond 16 bits",
         std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00\0\n\0b", 12),
         "a\xF0\x9F\x98\x80\nb",
         {TTextEncoding::Utf16BE, true, "\n"}},
        {"mixed line ends", "a\r\nb\nc\rd", "a\nb\nc\nd", {Win, false, "\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TTextFile file = DecodeTextFile(c.bytes);
        EXPECT_EQ(file.Text, c.text);
        EXPECT_EQ(file.Form, c.form);
        EXPECT_EQ(file.NotKept, "");
        // The decoded file is passed along because the text has lost its line ends: "a\nb\nc\nd"
        // alone could not give back the CR LF, LF and CR it came from.
        EXPECT_EQ(EncodeTextFile(c.text, file), c.bytes);
    }
}

// An edit changes the lines edited: every other line keeps its bytes and its own end, and a
// line added takes the end of the file's first line.
TEST(TextFileForm, LinesNotEditedKeepTheirBytesAndEnds) {
    // In the first case the changed line ended in LF but is written with CR LF, the end of the
    // file's first line, while "three" keeps its CR. In the second the added "c" gets LF from line
    // one, and "d" stays without an end because the edited text has none there.
    const struct {
        const char* what;
        std::string bytes;
        std::string edited;
        std::string written;
    } cases[] = {
        {"a line changed in the middle of mixed ends", "one\r\ntwo\nthree\rfour\n",
         "one\nTWO\nthree\nfour\n", "one\r\nTWO\r\nthree\rfour\n"},
        {"lines added at the end, the last one open", "a\nb\r\n", "a\nb\nc\nd", "a\nb\r\nc\nd"},
        {"two edits apart", "1\r\n2\n3\r4\n5\r\n6\n", "1\nX\n3\n4\nY\n6\n",
         "1\r\nX\r\n3\r4\nY\r\n6\n"},
        {"a line taken out", "a\rb\nc\r\n", "a\nc\n", "a\rc\r\n"},
        {"UTF-16: a line added in the middle",
         std::string("\xFF\xFE"
                     "a\0\n\0b\0\r\0\n\0",
                     12),
         "a\nnew\nb\n",
         std::string("\xFF\xFE"
                     "a\0\n\0n\0e\0w\0\n\0b\0\r\0\n\0",
                     20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeTextFile(c.edited, DecodeTextFile(c.bytes)), c.written);
    }
}

// Bytes that are none of the forms whole are shown, the bytes no form holds as U+FFFD, with the
// reason the file is not written back.
TEST(TextFileForm, BytesOfNoFormWholeAreShownWithTheReason) {
    const std::string unknown = "\xEF\xBF\xBD";
    // In the first case EF would open a three-byte character, but "v" cannot continue it, so one
    // byte is replaced and "ve" is kept. Without its mark, UTF-16 is read byte by byte: the NULs
    // become U+FFFD, and the one between CR and LF parts them into two line ends. Half a pair or a
    // single byte left over gives one U+FFFD.
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
        std::string reason;
    } cases[] = {
        {"UTF-8 but for one byte", CafeUtf8 + "\r\nna\xEFve\r\n",
         CafeUtf8 + "\nna" + unknown + "ve\n",
         "It is UTF-8 but for one byte (on line 2) that is not."},
        {"the UTF-8 mark before Windows-1252", "\xEF\xBB\xBF" + CafeWin + " \xA3",
         "Caf" + unknown + " " + unknown,
         "It begins with the UTF-8 mark, but holds 2 bytes (the first on line 1) that are not "
         "UTF-8."},
        {"UTF-16 without its mark", std::string("a\0\r\0\n\0", 6),
         "a" + unknown + "\n" + unknown + "\n" + unknown,
         "It holds NUL bytes, which a text in UTF-8 or Windows-1252 does not: it may be UTF-16 "
         "without the mark that names it."},
        {"UTF-16 with a half of a pair", std::string("\xFF\xFEx\0\x3D\xD8", 6), "x" + unknown,
         "It begins with the UTF-16 mark, but is not UTF-16 throughout."},
        {"UTF-16 with a byte left over", std::string("\xFF\xFEx\0y", 5), "x" + unknown,
         "It begins with the UTF-16 mark, but is not UTF-16 throughout."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TTextFile file = DecodeTextFile(c.bytes);
        EXPECT_EQ(file.Text, c.shown);
        EXPECT_EQ(file.NotKept, c.reason);
    }
}

// The characters an encoding has no place for are named, each once, in the order met.
TEST(TextFileForm, CharactersAnEncodingCannotHoldAreNamed) {
    // Holds one Cyrillic letter twice. The result for Windows-1252 names it once, then the second
    // Cyrillic letter and the Polish one; the accented e and the euro sign have places there and
    // are left out.
    const std::string text = CafeUtf8 + " \xE2\x82\xAC \xD0\x94\xD0\xB0 \xD0\x94 \xC5\x82\n";
    EXPECT_EQ(CharactersNotHeld(text, Win), "\xD0\x94\xD0\xB0\xC5\x82");
    EXPECT_EQ(CharactersNotHeld(CafeUtf8 + " \xE2\x82\xAC \xC2\xA3", Win), "");
    // The Unicode encodings can hold the whole text, so nothing is named.
    for (TTextEncoding other : {Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        EXPECT_EQ(CharactersNotHeld(text, other), "");
}
