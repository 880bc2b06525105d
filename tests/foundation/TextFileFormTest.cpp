#include "TextFileForm.h"

#include <gtest/gtest.h>

namespace {

const std::string CafeUtf8 = "Caf\xC3\xA9";
const std::string CafeWin = "Caf\xE9";

} // namespace

// Each file is read in its own encoding and line ends, and written back byte for byte.
TEST(TextFileForm, ReadsEachFormAndWritesItBackAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        TTextFileForm form;
    };
    const Case cases[] = {
        {"UTF-8, LF", CafeUtf8 + "\nline 2\n", CafeUtf8 + "\nline 2\n", {true, false, "\n"}},
        {"UTF-8 with its mark, CR LF",
         "\xEF\xBB\xBF" + CafeUtf8 + "\r\n",
         CafeUtf8 + "\n",
         {true, true, "\r\n"}},
        {"Windows-1252, CR LF",
         CafeWin + " \x80 5\r\nend",
         CafeUtf8 + " \xE2\x82\xAC 5\nend",
         {false, false, "\r\n"}},
        {"ASCII, LF", "plain\nlines\n", "plain\nlines\n", {false, false, "\n"}},
        {"old Mac, CR", "a\rb\r", "a\nb\n", {false, false, "\r"}},
        {"no line end", "one line", "one line", {false, false, "\r\n"}},
        {"the mark alone", "\xEF\xBB\xBF", "", {true, true, "\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTextFileForm form;
        EXPECT_EQ(DecodeTextFile(c.bytes, form), c.text);
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(EncodeTextFile(c.text, form), c.bytes);
        EXPECT_EQ(form, c.form);
    }
}

// A mark before bytes that are not UTF-8 is text like any other; mixed line ends all end lines.
TEST(TextFileForm, MixedLineEndsAndAFalseMark) {
    TTextFileForm form;
    EXPECT_EQ(DecodeTextFile("a\r\nb\nc\rd", form), "a\nb\nc\nd");
    EXPECT_EQ(form.LineEnd, "\r\n");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" + CafeWin, form),
              "\xC3\xAF\xC2\xBB\xC2\xBF" + CafeUtf8);
    EXPECT_FALSE(form.Utf8);
    EXPECT_FALSE(form.ByteOrderMark);
}

// A character Windows-1252 has no byte for turns the file into UTF-8 rather than into "?".
TEST(TextFileForm, TextWindows1252CannotHoldIsWrittenAsUtf8) {
    TTextFileForm form{false, false, "\r\n"};
    const std::string text = CafeUtf8 + " \xC5\x82\xC3\xB3\n"; // "Café łó"
    EXPECT_EQ(EncodeTextFile(text, form), CafeUtf8 + " \xC5\x82\xC3\xB3\r\n");
    EXPECT_TRUE(form.Utf8);
    EXPECT_FALSE(form.ByteOrderMark);
}
