/*
 * Checks the watch list as a sorted list in memory and as a tab-separated file on disc. Adding an
 * entry saves it at the end of the file, while loading sorts by name without regard to case, so
 * the two orders differ on purpose. Each save moves the previous file to a backup and that backup
 * to an older one, and loading falls back to the backup when the main file is missing or unusable.
 * The tests also fix the length limits, the treatment of bad fields and the messages shown on
 * failure.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompaniesTestSupport.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "ScriptedMessageBox.h"
#include "WatchFile.h"

namespace {

// The high alarm comes before the low one here, but a line in the file has the low alarm first. An
// entry with high 12.5 is therefore written as 0.000, then 12.500.
TWatchEntry Entry(const std::string& name, const std::string& code = "",
                  const std::string& date = "", double high = 0, double low = 0) {
    TWatchEntry e;
    e.Name = name;
    e.Code = code;
    e.Date = date;
    e.HighAlarm = high;
    e.LowAlarm = low;
    return e;
}

class WatchFile : public TCompaniesTest {
protected:
    WatchFile() { list = TWatchFile(); }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i) {
            TWatchEntry e;
            list.GetEntry(i, e);
            names.push_back(e.Name);
        }
        return names;
    }

    TWatchFile list;
};

} // namespace

TEST_F(WatchFile, TheFirstLoadCreatesAnEmptyFileWithoutAMessage) {
    TScriptedMessageBox box;
    list.Load();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(FixtureExists(WatchFilePath()));
    EXPECT_EQ(ReadFixture(WatchFilePath()), "");
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(WatchFile, AddedEntriesGoToTheEndOfTheFileAndLoadSortedByName) {
    // Names are cut to 24 characters and codes to four. After the cut the third name equals the
    // first apart from case, so it is refused as a duplicate, and so is the empty name. "alpha" is
    // written without tabs because nothing follows its name.
    list.AddEntry(Entry("Zinc Mines plc and a very long name", "ZINCMN", "01Mar21", 12.5, 0));
    list.AddEntry(Entry("alpha"));
    list.AddEntry(Entry("ZINC MINES PLC AND A VERY LONG NAME TOO"));
    list.AddEntry(Entry(""));
    EXPECT_EQ(ReadLines(WatchFilePath()),
              (std::vector<std::string>{"Zinc Mines plc and a ver\tZINC\t01Mar21\t0.000\t12.500",
                                        "alpha"}));
    EXPECT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "Zinc Mines plc and a ver"}));
    TWatchEntry e;
    list.GetEntry(1, e);
    EXPECT_EQ(e.Code, "ZINC");
    EXPECT_EQ(e.Date, "01Mar21");
    EXPECT_DOUBLE_EQ(e.HighAlarm, 12.5);
    EXPECT_DOUBLE_EQ(e.LowAlarm, 0);
}

TEST_F(WatchFile, LinesReadFieldByFieldUpToEachTab) {
    WriteLinesCrLf(WatchFilePath(), {"Only a name", "Bad\tB\t02Jan21\tlow\t3.25", "c\tLONGCODE"});
    list.Load();
    ASSERT_EQ(list.Count(), 3);
    TWatchEntry e;
    list.GetEntry(0, e);
    EXPECT_EQ(e.Name, "Bad");
    // "low" is not a number and counts as 0, but it still takes up its field, so 3.25 lands in the
    // high alarm.
    EXPECT_DOUBLE_EQ(e.LowAlarm, 0);
    EXPECT_DOUBLE_EQ(e.HighAlarm, 3.25);
    list.GetEntry(1, e);
    EXPECT_EQ(e.Code, "LONG");
    list.GetEntry(2, e);
    EXPECT_EQ(e.Name, "Only a name");
    EXPECT_EQ(e.Code + e.Date, "");
    EXPECT_EQ(e.HighAlarm + e.LowAlarm, 0);
    // An index outside the list gives an empty entry and does not leave the last one in e.
    list.GetEntry(3, e);
    EXPECT_EQ(e.Name, "");
    list.GetEntry(-1, e);
    EXPECT_EQ(e.Name, "");

    EXPECT_EQ(list.IndexOfName("ONLY A NAME", ""), 2);
    // The second argument names an entry to pass over, so an entry being edited does not clash
    // with its own name. Passing over "c" does not hide "Bad" in the check below.
    EXPECT_EQ(list.IndexOfName("only a name", "Only a name"), -1);
    EXPECT_TRUE(list.NameInUse("bad", "c"));
    // SetEntry cuts the code as well but does not sort again: "Renamed" stays at index 0, ahead of
    // "c". An index past the end changes nothing.
    list.SetEntry(0, Entry("Renamed", "ABCDEF"));
    list.GetEntry(0, e);
    EXPECT_EQ(e.Name + e.Code, "RenamedABCD");
    list.SetEntry(3, Entry("Nowhere"));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(WatchFile, EachSaveKeepsThePreviousFileAndTheOneBefore) {
    // Load first creates an empty file, which the saves push down the chain: it is the backup
    // after "one", the older file after "two", and gone after "three".
    list.Load();
    list.AddEntry(Entry("one"));
    list.AddEntry(Entry("two"));
    list.AddEntry(Entry("three"));
    EXPECT_EQ(ReadLines(WatchFilePath()), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(ReadLines(WatchBackupPath()), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ReadLines(WatchOlderPath()), (std::vector<std::string>{"one"}));

    // Without the file the backup is read, also under a name in capitals.
    std::filesystem::remove(WatchFilePath());
    std::filesystem::rename(WatchBackupPath(), DataPaths[KindWatch] + "/WATCH.WTX");
    list.Load();
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(WatchFile, AFailedSaveOrLoadIsReported) {
    DataPaths[KindWatch] = home.Sub("no/such/folder");
    TScriptedMessageBox box({mrOk, mrOk});
    list.Load();
    // With no file to read, Load first tries to create one and then to open it. Both fail without
    // the folder, hence two messages in this order.
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Cannot Save File", "Cannot Open File"}));
    EXPECT_EQ(box.Messages()[0].Message, "Cannot save watch file\r\r" + WatchFilePath());
    EXPECT_EQ(box.Last().Message, "Cannot open watch file");
    EXPECT_EQ(list.Count(), 0);

    // A FIFO is not waited on, and a file beyond any list is not read: the backup is.
    DataPaths[KindWatch] = home.Sub("watch");
    std::filesystem::create_directories(DataPaths[KindWatch]);
    WriteFixture(WatchBackupPath(), "kept\r\n");
    for (const bool fifo : {true, false}) {
        // The FIFO of the first pass must go before the large file is written, as opening a FIFO
        // for writing can wait for a reader.
        std::filesystem::remove(WatchFilePath());
        if (fifo)
            MakeFifoFixture(WatchFilePath());
        else
            GrowFixture(WatchFilePath(), "large\r\n", MaxWatchFileBytes + 1);
        list.Load();
        EXPECT_EQ(Names(), (std::vector<std::string>{"kept"})) << fifo;
    }
}
