/*
 * Exercises five ways of reading an input file, as a whole, by its first lines, as a stream,
 * mapped and at offsets, against files made in a temporary home. The same path goes through the
 * five in turn, so they must agree on what is refused. The size bound is inclusive, and refusal
 * shows as false, a closed object or -1 with errno set.
 */
#include "InputFile.h"

#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "MappedFile.h"
#include "TempHome.h"

namespace {

constexpr std::uint64_t Bound = 1000;

// Whether each way of reading takes the file.
struct TTaken {
    bool Whole = false;
    bool Head = false;
    bool Stream = false;
    bool Mapped = false;
    bool AtOffsets = false;
};

// The three objects are temporaries, each destroyed at the end of its own line, so no way of
// reading holds the file open while the next one tries it.
TTaken ReadEveryWay(const std::string& path) {
    TTaken taken;
    std::string bytes;
    taken.Whole = ReadWholeFile(path, bytes, Bound);
    taken.Head = ReadFileHead(path, bytes, 2);
    taken.Stream = TInputFile(path, Bound).IsOpen();
    taken.Mapped = TMappedFile(path, Bound).IsOpen();
    taken.AtOffsets = TRandomAccessFile(path, Bound).IsOpen();
    return taken;
}

} // namespace

TEST(InputFile, WhatIsNoRegularFileIsRefusedUnreadAndAFileBeyondItsBoundIsReadOnlyForItsHead) {
    TTempHome home;
    // The folder row makes its path a folder by writing a file beneath it. The last row has 4ull
    // << 30, or 4294967296, against a Bound of 1000.
    const struct {
        const char* What;
        std::function<void(const std::string&)> Make;
        bool Head;
        int Error;
    } cases[] = {
        {"a FIFO", MakeFifoFixture, false, EINVAL},
        {"a device without end", MakeEndlessDeviceFixture, false, EINVAL},
        {"a folder", [](const std::string& p) { WriteFixture(p + "/x", ""); }, false, EISDIR},
        {"a file far beyond the bound",
         [](const std::string& p) { GrowFixture(p, "line 1\r\nline 2\r\nline 3\r\n", 4ull << 30); },
         true, EFBIG},
    };
    for (const auto& c : cases) {
        const std::string path = home.Sub(c.What);
        c.Make(path);
        const TTaken taken = ReadEveryWay(path);
        EXPECT_FALSE(taken.Whole) << c.What;
        EXPECT_EQ(taken.Head, c.Head) << c.What;
        EXPECT_FALSE(taken.Stream) << c.What;
        EXPECT_FALSE(taken.Mapped) << c.What;
        EXPECT_FALSE(taken.AtOffsets) << c.What;
        // Cleared first, so that the value checked below was set by this call and not left by an
        // earlier one.
        errno = 0;
        EXPECT_EQ(OpenInputFile(path, Bound), -1) << c.What;
        EXPECT_EQ(errno, c.Error) << c.What;
    }
    // Uses the file that the last row left in the home. The count of 2 means lines, and their line
    // ends are kept.
    std::string head;
    ASSERT_TRUE(ReadFileHead(home.Sub("a file far beyond the bound"), head, 2));
    EXPECT_EQ(head, "line 1\r\nline 2\r\n");
    // Starts filled, so an empty string afterwards shows that a failed read clears its output.
    std::string nothing = "x";
    EXPECT_FALSE(ReadWholeFile(home.Sub("missing"), nothing, Bound));
    EXPECT_TRUE(nothing.empty());
}

TEST(InputFile, AFileWithinItsBoundIsReadWholeAndAsAStream) {
    TTempHome home;
    const std::string path = home.Sub("f.txt");
    const std::string text = "one\r\ntwo\nthree";
    WriteFixture(path, text);
    std::string bytes;
    // The text has 14 bytes: a bound of 14 takes the file and 13 refuses it.
    ASSERT_TRUE(ReadWholeFile(path, bytes, text.size()));
    EXPECT_EQ(bytes, text);
    EXPECT_FALSE(ReadWholeFile(path, bytes, text.size() - 1));
    // Asking for 5 lines of a file with 3 gives them all, the unended last one included.
    ASSERT_TRUE(ReadFileHead(path, bytes, 5));
    EXPECT_EQ(bytes, text);
    ASSERT_TRUE(ReadFileHead(path, bytes, 1));
    EXPECT_EQ(bytes, "one\r\n");

    TInputFile file(path, text.size());
    ASSERT_TRUE(file);
    std::string line, read;
    // getline cuts at the line feed only, so the carriage return stays in the first line.
    while (std::getline(file.Stream(), line))
        read += line + "|";
    EXPECT_EQ(read, "one\r|two|three|");
    EXPECT_EQ(TMappedFile(path, text.size()).Size(), text.size());
}

// Bytes are read where they are asked for; a read that would run past the end gives false.
TEST(InputFile, ARandomAccessFileReadsTheBytesAtAnOffsetAndNothingPastItsEnd) {
    TTempHome home;
    const std::string path = home.Sub("f.bin");
    WriteFixture(path, "0123456789");
    const TRandomAccessFile file(path, Bound);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 10u);
    char bytes[4] = {};
    // 6 + 4 = 10 is just the size, the furthest a read may reach. Below, 10 + 0 still passes while
    // 7 + 4 = 11 fails.
    ASSERT_TRUE(file.ReadAt(6, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "6789");
    ASSERT_TRUE(file.ReadAt(2, bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "234");
    EXPECT_TRUE(file.ReadAt(10, bytes, 0));
    EXPECT_FALSE(file.ReadAt(7, bytes, 4));
    EXPECT_FALSE(file.ReadAt(10, bytes, 1));

    const TRandomAccessFile missing(home.Sub("missing"), Bound);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.ReadAt(0, bytes, 1));
}

TEST(InputFile, LargeReadsGetEveryByteInOrderAndStopAtTheReadBound) {
    TTempHome home;
    const std::string path = home.Sub("large.bin");
    // The pattern repeats only after 251 bytes, so a block lost, doubled or shifted by another
    // distance shows in the comparison.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    WriteFixture(path, bytes);
    TInputFile file(path, bytes.size());
    std::string read(bytes.size(), '\0');
    // 3 + 150000 + 49997 = 200000: a tiny read before large ones puts those at an odd offset, and
    // the next get must find the end.
    ASSERT_TRUE(file.Stream().read(read.data(), 3));
    ASSERT_TRUE(file.Stream().read(read.data() + 3, 150000));
    ASSERT_TRUE(file.Stream().read(read.data() + 150003, 49997));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(file.Stream().get(), std::char_traits<char>::eof());

    // The third argument limits what the stream hands out, not which file it takes: of 150000
    // bytes asked for, 100000 arrive.
    TInputFile bounded(path, AnyFileSize, 100000);
    bounded.Stream().read(read.data(), 150000);
    EXPECT_EQ(bounded.Stream().gcount(), 100000);
}
