/*
 * Checks how a download job is made from the connection settings and a data source, and how typed
 * credentials go back into them afterwards. The kind of download picks the location, the local
 * name, the size limit and whether lines are judged. The store functions change their target only
 * after success and return whether they changed it. No run is started; the functions are called
 * directly and their results compared.
 */
#include <gtest/gtest.h>

#include "DataSources.h"
#include "DownloadJobSettings.h"
#include "DownloadSettings.h"

namespace {

TEST(DownloadJobSettingsTest, AJobTakesTheConnectionAndTheSourcesLocationForItsKind) {
    TOptInternet connection;
    connection.DialupName = "Mobile";
    connection.ProxyAddress = "proxy.example";
    connection.ProxyPort = "8080";
    TMasterFile source;
    TMasterFiles::PresetCorvantaClose(source);
    source.PricesLocation = "[URL]/prices";
    source.NamesLocation = "[URL]/names";
    source.HistsLocation = "[URL]/hists";
    source.PriceFile.FileName = "today";

    // No local name is passed, so it is made from the source's "today" and its extension "c". The
    // empty entry in the list of files is dropped.
    TDownloadJob job =
        MakeDownloadJob(connection, source, DownloadPrices, "", {"a.c", "", "b.c"}, true);
    EXPECT_EQ(job.Dial.ConnectionName, "Mobile");
    EXPECT_EQ(job.Dial.ProxyAddress, "") << "the proxy only when it is used";
    EXPECT_TRUE(job.Dial.Automatic);
    EXPECT_EQ(job.FileLocation, "[URL]/prices");
    EXPECT_EQ(job.FixedLocalName, "today.c");
    EXPECT_EQ(job.Files, (std::vector<std::string>{"a.c", "b.c"}));
    // An answer may hold 24,000 lines of 512 bytes, four times a full list, and 1 MiB more.
    EXPECT_EQ(job.MaxFileBytes, 13336576u);
    EXPECT_EQ(job.FileKind, "a price file");

    connection.UseProxy = true;
    // The local name passed for a names file takes the place of the requested list: "x" is gone
    // and the one file is namelist.csv.
    job = MakeDownloadJob(connection, source, DownloadNames, "namelist.csv", {"x"}, false);
    EXPECT_EQ(job.Dial.ProxyAddress, "proxy.example");
    EXPECT_EQ(job.FileLocation, "[URL]/names");
    EXPECT_EQ(job.FixedLocalName, "namelist.csv");
    EXPECT_EQ(job.Files, std::vector<std::string>{"namelist.csv"});
    EXPECT_EQ(job.MaxFileBytes, 13336576u);
    EXPECT_EQ(job.FileKind, "a names file");

    // Here the name passed is not used as a fixed local name. A century at 260 business days a
    // year is 26,000 lines; times 512 bytes, plus 1 MiB, that is 14360576.
    job = MakeDownloadJob(connection, source, DownloadHistories, "hist.csv", {}, false);
    EXPECT_EQ(job.FileLocation, "[URL]/hists");
    EXPECT_EQ(job.FixedLocalName, "");
    // A century of business days.
    EXPECT_EQ(job.MaxFileBytes, 14360576u);
    EXPECT_EQ(job.FileKind, "a price history");
}

// Date-named price files know their date style, and a price file must hold a price line of the
// source's layout; a fixed file is not named by date, and a layout that reads nothing (a cleared
// source) judges no file. Names and histories are taken as they come.
TEST(DownloadJobSettingsTest, APriceJobKnowsItsFilesDatesAndWhatAPriceLineIs) {
    TOptInternet connection;
    TMasterFile source;
    TMasterFiles::PresetCorvantaOCHLV(source);
    TDownloadJob job =
        MakeDownloadJob(connection, source, DownloadPrices, "", {"240105.ocv"}, true);
    EXPECT_EQ(job.DateStyle, 4);
    // Stops the test if there is no check to call; the lines below would otherwise call an empty
    // function.
    ASSERT_TRUE(job.ContentLine);
    EXPECT_TRUE(job.ContentLine("ACM,100,101,102,99,5000"));
    // One field that is not a number is enough to turn the whole line down.
    EXPECT_FALSE(job.ContentLine("ACM,100,n/a,102,99,5000"));

    // A fixed name takes away the date style but not the check of the lines.
    source.PriceFile.FileName = "today";
    job = MakeDownloadJob(connection, source, DownloadPrices, "", {"today.ocv"}, true);
    EXPECT_EQ(job.DateStyle, 0);
    EXPECT_TRUE(job.ContentLine);

    for (int kind : {DownloadNames, DownloadHistories}) {
        job = MakeDownloadJob(connection, source, kind, "file.csv", {}, true);
        EXPECT_EQ(job.DateStyle, 0);
        EXPECT_FALSE(job.ContentLine);
    }
    TMasterFiles::ClearSource(source);
    job = MakeDownloadJob(connection, source, DownloadPrices, "", {"240105.c"}, true);
    EXPECT_FALSE(job.ContentLine);
}

TEST(DownloadJobSettingsTest, CredentialsGoBackOnlyAfterTheSideThatUsedThemSucceeded) {
    TOptInternet connection;
    connection.UserName = "old";
    connection.Password = {.Text = "kept", .Missing = false};
    // The first value says whether the connection succeeded, the second whether to keep the
    // password. After a failure even the wish to keep it changes nothing.
    EXPECT_FALSE(StoreConnectionCredentials(false, true, "", "", connection));
    EXPECT_EQ(connection.UserName, "old");
    // The name is stored without the password, so the kept password stays beside the new name.
    EXPECT_TRUE(StoreConnectionCredentials(true, false, "new", "typed", connection));
    EXPECT_EQ(connection.UserName, "new");
    EXPECT_EQ(connection.Password.Text, "kept");
    EXPECT_TRUE(StoreConnectionCredentials(true, true, "new", "typed", connection));
    EXPECT_EQ(connection.Password.Text, "typed");
    // The same values again: nothing differs, so the answer is false and a caller can tell there
    // is nothing new to save.
    EXPECT_FALSE(StoreConnectionCredentials(true, true, "new", "typed", connection));

    TMasterFile source;
    source.User = "old";
    TDownloadOutcome outcome;
    // The wish to save is set before the first call, so it is AllDownloaded alone that makes the
    // difference between the two calls.
    outcome.SaveSourcePassword = true;
    outcome.SourceUser = "web";
    outcome.SourcePassword = "pw";
    EXPECT_FALSE(StoreSourceCredentials(outcome, source)) << "a failed run changes nothing";
    EXPECT_EQ(source.User, "old");
    outcome.AllDownloaded = true;
    EXPECT_TRUE(StoreSourceCredentials(outcome, source));
    EXPECT_EQ(source.User, "web");
    EXPECT_EQ(source.Password.Text, "pw");
}

} // namespace
