#include "FileContentCheck.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

// A line of the kind, in these tests: one that begins "ACM,".
bool AcmLine(std::string_view line) {
    return line.rfind("ACM,", 0) == 0;
}

} // namespace

// However the bytes are split as they arrive, a line of the kind is found, also a last line
// without a line end; until one is, every byte is held, and none once it was.
TEST(FileContentCheckTest, FindsALineOfTheKindHoweverTheBytesArriveAndHoldsTheRestTillThen) {
    const struct {
        std::string Bytes;
        bool Found;
    } cases[] = {
        {"<html>\r\nACM,101\r\nBOL,5\r\n", true},     {"header\nACM,101", true},
        {"<html>\r\n<p>ACM, no</p>\r\n", false},      {"", false},
        {std::string(5000, 'x') + "ACM,1\n", false}, // one line too long to be one of the kind
        {std::string(5000, 'x') + "\nACM,1\n", true},
    };
    for (const auto& c : cases) {
        for (size_t block : {size_t{1}, size_t{3}, size_t{64 * 1024}}) {
            SCOPED_TRACE(c.Bytes.substr(0, 30) + " in blocks of " + std::to_string(block));
            TFileContentCheck check(AcmLine);
            for (size_t at = 0; at < c.Bytes.size(); at += block)
                check.Take(c.Bytes.data() + at, std::min(block, c.Bytes.size() - at));
            check.End();
            EXPECT_EQ(check.Found(), c.Found);
            EXPECT_EQ(check.Held(), c.Found ? "" : c.Bytes);
        }
    }
}
