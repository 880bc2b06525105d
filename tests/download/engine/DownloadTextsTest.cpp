/*
 * Checks the wording and path rules around a download, with no network or disk involved. The first
 * tests turn a configured location and a file name into a web address and a local path. The next
 * builds the report shown after a run from the list of failed files and their reasons. The last
 * judges hand-made transfer outcomes, first for success and then, for failures only, for the text
 * that explains them.
 */
#include <gtest/gtest.h>

#include "DownloadLocations.h"
#include "DownloadReport.h"
#include "HttpTransfer.h"

namespace {

TEST(DownloadLocationsTest, LocationsResolveAgainstTheWebSite) {
    const std::string site = "https://data.example";
    // A leading ".." and "[URL]", in either case, both stand for the site, a full address is kept
    // as it is, and an empty location stays empty instead of becoming the site.
    struct {
        const char* Location;
        const char* Resolved;
    } cases[] = {
        {"../downdata/close", "https://data.example/downdata/close"},
        {"[URL]/downdata/close", "https://data.example/downdata/close"},
        {"[url]/x", "https://data.example/x"},
        {"[URL]", "https://data.example"},
        {"http://other.example/files", "http://other.example/files"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveLocation(site, c.Location), c.Resolved) << c.Location;
    // The slash before the file name is added only where the location does not already end in one.
    EXPECT_EQ(FileAddress(site, "[URL]", "240105.c"), "https://data.example/240105.c");
    EXPECT_EQ(FileAddress(site, "../close/", "240105.c"), "https://data.example/close/240105.c");
}

TEST(DownloadLocationsTest, LocalNamesStayInTheDownloadFolder) {
    EXPECT_EQ(LocalFilePath("/d", "", "240105.c"), "/d/240105.c");
    // A non-empty second argument names the local file; when it is empty, the third does.
    EXPECT_EQ(LocalFilePath("/d/", "prices.csv", "240105.c"), "/d/prices.csv");
    for (const char* bad : {"../x.c", "a/b.c", "a\\b.c", "..", ".", ""})
        EXPECT_EQ(LocalFilePath("/d", "", bad), "") << bad;
    // A bad second name gives an empty path; it does not fall back to the usable third one.
    EXPECT_EQ(LocalFilePath("/d", "../prices.csv", "240105.c"), "");
    EXPECT_EQ(LocalFilePath("", "", "240105.c"), "");
}

TEST(DownloadReportTest, TheReportNamesEveryFailedFileWithItsReason) {
    const TDownloadReport one = BuildDownloadReport(1, 1, {{"240105.c", "404 Not Found"}});
    EXPECT_EQ(one.Heading, "Download Unsuccessful");
    // The first blank line, "\r\r", ends the list of failures, so cutting there compares that
    // block alone.
    EXPECT_EQ(one.Message.substr(0, one.Message.find("\r\r")),
              "File:     240105.c\rError:   404 Not Found");
    EXPECT_NE(one.Message.find("\r\rThe file has not been successfully downloaded.\r\r"),
              std::string::npos);

    const TDownloadReport some = BuildDownloadReport(
        5, 5,
        {{"a.c", "404 Not Found"}, {"b.c", "500 Internal Server Error"}, {"c.c", "404 Not Found"}});
    EXPECT_EQ(some.Heading, "Download Partially Unsuccessful");
    // Files with the same reason share one entry, placed where the reason first occurred: a.c and
    // c.c come together, ahead of b.c.
    EXPECT_EQ(some.Message.substr(0, some.Message.find("\r\r")),
              "Files:    a.c, c.c\rError:   404 Not Found\r"
              "File:     b.c\rError:   500 Internal Server Error");
    EXPECT_NE(some.Message.find("3 of the 5 files have not been"), std::string::npos);

    const TDownloadReport single = BuildDownloadReport(3, 3, {{"b.c", "Connection refused"}});
    EXPECT_NE(single.Message.find("1 of the 3 files has not been"), std::string::npos);

    const TDownloadReport all =
        BuildDownloadReport(3, 3, {{"a.c", "x"}, {"b.c", "x"}, {"c.c", "x"}});
    EXPECT_EQ(all.Heading, "Download Unsuccessful");
    // When all files fail for one reason, their count replaces their names.
    EXPECT_EQ(all.Message.substr(0, all.Message.find("\r\r")),
              "Files:    all 3 files of the list\rError:   x");
    EXPECT_NE(all.Message.find("None of the files has been"), std::string::npos);
}

// A length of -1 means none was announced, so 5 bytes received still count as whole, while 3 of an
// announced 9 do not.
THttpOutcome Answer(int status, const char* reason, long long received = 0, long long length = -1) {
    THttpOutcome outcome;
    outcome.Status = status;
    outcome.Reason = reason;
    outcome.Received = received;
    outcome.ContentLength = length;
    return outcome;
}

// The member pointer picks the one flag to raise, so each case shows the text of a single kind of
// failure.
THttpOutcome Broken(bool THttpOutcome::*flag, const char* errorText = "") {
    THttpOutcome outcome;
    outcome.*flag = true;
    outcome.ErrorText = errorText;
    return outcome;
}

TEST(HttpTransferTest, OnlyAWholeTwoHundredAnswerSucceeds) {
    struct {
        THttpOutcome Outcome;
        bool Succeeded;
        const char* Text;
    } cases[] = {
        {Answer(200, "OK", 5, 5), true, ""},
        {Answer(200, "OK", 5), true, ""},
        {Answer(401, "Unauthorized"), false, "401 Unauthorized"},
        {Answer(407, "Proxy Authentication Required"), false, "407 Proxy Authentication Required"},
        {Answer(304, "Not Modified"), false, "304 Not Modified"},
        {Answer(200, "OK", 3, 9), false, "The transfer broke off after 3 of 9 bytes"},
        {Broken(&THttpOutcome::NetworkError, "Connection refused"), false, "Connection refused"},
        {Broken(&THttpOutcome::Aborted), false, "Connection aborted on request"},
        {Broken(&THttpOutcome::TimedOut), false, "The server stopped answering"},
        {Broken(&THttpOutcome::Unreachable, "Host prices.example not found"), false,
         "The host could not be reached (Host prices.example not found)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TransferSucceeded(c.Outcome), c.Succeeded) << c.Text;
        if (!c.Succeeded) {
            EXPECT_EQ(TransferFailureText(c.Outcome), c.Text);
        }
    }
}

} // namespace
