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
    job = MakeDownloadJob(connection, source, DownloadNames, "namelist.csv", {"x"}, false);
    EXPECT_EQ(job.Dial.ProxyAddress, "proxy.example");
    EXPECT_EQ(job.FileLocation, "[URL]/names");
    EXPECT_EQ(job.FixedLocalName, "namelist.csv");
    EXPECT_EQ(job.Files, std::vector<std::string>{"namelist.csv"});
    EXPECT_EQ(job.MaxFileBytes, 13336576u);
    EXPECT_EQ(job.FileKind, "a names file");

    job = MakeDownloadJob(connection, source, DownloadHistories, "hist.csv", {}, false);
    EXPECT_EQ(job.FileLocation, "[URL]/hists");
    EXPECT_EQ(job.FixedLocalName, "");
    // A century of business days.
    EXPECT_EQ(job.MaxFileBytes, 14360576u);
    EXPECT_EQ(job.FileKind, "a price history");
}

TEST(DownloadJobSettingsTest, CredentialsGoBackOnlyAfterTheSideThatUsedThemSucceeded) {
    TOptInternet connection;
    connection.UserName = "old";
    connection.Password = {.Text = "kept", .Missing = false};
    EXPECT_FALSE(StoreConnectionCredentials(false, true, "", "", connection));
    EXPECT_EQ(connection.UserName, "old");
    EXPECT_TRUE(StoreConnectionCredentials(true, false, "new", "typed", connection));
    EXPECT_EQ(connection.UserName, "new");
    EXPECT_EQ(connection.Password.Text, "kept");
    EXPECT_TRUE(StoreConnectionCredentials(true, true, "new", "typed", connection));
    EXPECT_EQ(connection.Password.Text, "typed");
    EXPECT_FALSE(StoreConnectionCredentials(true, true, "new", "typed", connection));

    TMasterFile source;
    source.User = "old";
    TDownloadOutcome outcome;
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
