#include "FileReadCheck.h"

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "InputFile.h"
#include "TempHome.h"

namespace {

// Reads the file as a reader under the check does: with the copy the check asks for.
bool ReadUnder(TFileReadCheck& check, const std::string& path,
               const std::function<void()>& meanwhile = {}) {
    std::string* copy = check.Begin(path);
    TInputFile file(path, 1000);
    file.KeepCopy(copy);
    std::string bytes;
    std::getline(file.Stream(), bytes);
    if (meanwhile) meanwhile();
    check.Done(file.IsOpen());
    return file.IsOpen();
}

} // namespace

// A rewrite of the same size that leaves the file's times as they were is seen (a file just
// written is judged by its bytes); so is a change while it was being read, and a missing file
// is never taken as read.
TEST(FileReadCheck, WhatWasReadStandsOnlyWhileTheFileIsAsItWasRead) {
    TTempHome home;
    const std::string path = home.Sub("file");
    WriteFixture(path, "first\n");
    TFileReadCheck check;
    ASSERT_TRUE(ReadUnder(check, path));
    EXPECT_TRUE(check.Unchanged(path));

    TFileState before;
    ASSERT_TRUE(ReadFileState(path, before));
    WriteFixture(path, "other\n");
    struct timespec times[2] = {{0, UTIME_OMIT},
                                {before.Modified / 1'000'000'000, before.Modified % 1'000'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_FALSE(check.Unchanged(path));

    ASSERT_TRUE(ReadUnder(check, path, [&] { WriteFixture(path, "changed meanwhile\n"); }));
    EXPECT_FALSE(check.Unchanged(path));

    EXPECT_FALSE(ReadUnder(check, home.Sub("missing")));
    EXPECT_FALSE(check.Unchanged(home.Sub("missing")));
}
