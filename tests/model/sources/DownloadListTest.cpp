/*
 * Checks the download list's file down to its bytes, and what its readers see of it. The helpers
 * build the header and the entries by hand, so a test can write a file, select it, run a few
 * operations and compare the result with the bytes expected. The list finds its sources, go light,
 * sort gauge and price index through globals, which the fixture sets before a test and clears
 * after it. Entries count from 1, because the header takes place 0. Later tests turn to files that
 * cannot be opened or written, to links, and to changes held in memory until they are saved whole.
 */
#include "DownloadList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "DataSources.h"
#include "DownloadSettings.h"
#include "Fixtures.h"
#include "PriceDataList.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TempHome.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

// One record as the file holds it; the bytes after each text are the fill byte.
std::string Record(const std::string& code, const std::string& name, double close = 0,
                   double open = 0, double high = 0, double low = 0, double volume = 0,
                   unsigned char reserved = 0, char fill = 0) {
    // The record has its full size first, and the texts replace stretches of their own length, so
    // the offsets stay fixed. Byte 0 is the code's length and 1 to 16 its characters; 17 is the
    // name's length and 18 to 41 its characters. A longer text would run into the next field, so
    // callers pass texts that fit.
    std::string r(DownloadRecordSize, fill);
    r[0] = static_cast<char>(code.size());
    r.replace(1, code.size(), code);
    r[17] = static_cast<char>(name.size());
    r.replace(18, name.size(), name);
    const double values[] = {close, open, high, low, volume};
    // Five doubles of 8 bytes fill 42 to 81, lowest byte first whatever the machine's own order.
    // Volume is value 4, so it starts at 42 + 8 * 4 = 74, and the reserved byte follows at 82.
    for (int v = 0; v < 5; ++v) {
        uint64_t bits;
        // Copying the bits keeps the double's exact pattern; a cast would convert the value and
        // turn 1.5 into 1.
        std::memcpy(&bits, &values[v], 8);
        for (int i = 0; i < 8; ++i)
            r[static_cast<size_t>(42 + 8 * v + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    r[82] = static_cast<char>(reserved);
    return r;
}

// The header has the shape of an entry: the date stands in the code's place, the order letter in
// the name's, and the sorted mark in the close, as 1.0 or 0.0. The defaults are what a newly made
// list holds.
std::string Header(const std::string& date = "???????", const std::string& order = "F",
                   double sorted = 1.0) {
    return Record(date, order, sorted);
}

// Record n starts at n times the record size, so 0 gives the header and 1 the first entry.
std::string RecordOf(const std::string& file, int n) {
    return file.substr(static_cast<size_t>(n) * DownloadRecordSize, DownloadRecordSize);
}

// Starting tells the list whether the program is starting up, when a list that cannot be opened is
// not reported. Lights keeps the switchings in order, so a test sees that the light went on and
// off again.
class TListSwitch : public TGenSwitchServices {
public:
    bool IsStartingUp() override { return Starting; }
    void SetStopGoLight(bool on) override { Lights.push_back(on); }
    bool Starting = false;
    std::vector<bool> Lights;
};

// Keeps what the sort reports. It has to outlive the sort, since SetSortingProgress is handed its
// address.
class TRecordingGauge : public TSortingProgress {
public:
    void Show(const std::string& fileName, const std::string& orderName) override {
        Shown = fileName + " / " + orderName;
    }
    void SetPosition(int percent) override { Positions.push_back(percent); }
    void Hide() override { Hidden = true; }
    std::string Shown;
    std::vector<int> Positions;
    bool Hidden = false;
};

class DownloadListTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the folders can be named from home. Neither the
    // folders nor the lists are made here: a test makes them, or leaves that to the list.
    DownloadListTest() {
        SetGenSwitch(&lights);
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 3;
        for (int n = 1; n <= 3; ++n) {
            TMasterFile& source = MasterFiles.Source(n);
            source.Name = "Source " + std::to_string(n);
            source.Folder = home.Sub("src" + std::to_string(n));
            source.ListFile = "list" + std::to_string(n);
        }
    }
    // This body runs before the members are destroyed, so the global switch stops pointing at
    // lights while it still exists. The gauge is a local of one test and the settings are global,
    // so they are reset as well, or the next test would inherit them.
    ~DownloadListTest() override {
        SetGenSwitch(nullptr);
        SetSortingProgress(nullptr);
        MasterFiles = TMasterFiles{};
        MiscDown.UpdateByCode = false;
        PriceIndex.Clear();
    }

    std::string ListPath(int n = 3) const {
        return home.Sub("src" + std::to_string(n) + "/list" + std::to_string(n) + ".ms3");
    }
    // Writes list 3 with the header and the records, and selects it.
    void MakeList(const std::string& header, const std::vector<std::string>& records) {
        std::string bytes = header;
        for (const std::string& r : records)
            bytes += r;
        // The file has to stand before the selection, which opens it and loads the price index
        // from it.
        WriteFixture(ListPath(), bytes);
        list.SelectList(3);
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (int n = 1; n <= list.EntryCount(); ++n)
            codes.push_back(list.GetCode(n));
        return codes;
    }

    TTempHome home;
    TListSwitch lights;
    TScriptedMessageBox box;
    TDownloadList list;
};

// Neither the folder nor the file of source 3 exists yet; selecting it makes both, and the go
// light goes on and off once meanwhile.
TEST_F(DownloadListTest, AMissingListIsCreatedWithItsHeader) {
    list.SelectList(3);
    EXPECT_EQ(ReadFixture(ListPath()), Header());
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(lights.Lights, (std::vector<bool>{true, false}));
    EXPECT_EQ(list.GetListDate(), "???????");
    EXPECT_EQ(list.GetOrder(), 'F');
    EXPECT_TRUE(list.IsSorted());
    // Checked after the reads: a selection leaves the file closed once the price index is loaded,
    // and the next read opens it again.
    EXPECT_TRUE(list.IsOpen());
}

TEST_F(DownloadListTest, FieldsAndHeaderLandAtTheirOffsets) {
    list.SelectList(3);
    list.AppendEntry();
    TDownloadEntry entry;
    // The code field holds 16 characters, so this becomes "VOD.L and more t"; the date below is
    // cut to the 7 characters of "05Jan24".
    entry.Code = "VOD.L and more than sixteen";
    entry.Name = "Vodafone Group";
    entry.Close = 1.5;
    entry.Open = 2.25;
    entry.High = 3;
    entry.Low = -4;
    entry.Volume = 1e9;
    entry.Reserved = 7;
    list.SetEntry(1, entry);
    list.SetListDate("05Jan24 and more");
    list.SetOrder('A');
    list.SetSorted(false);
    const std::string file = ReadFixture(ListPath());
    // Record fills with zeros by default, so the comparison also shows that nothing of the longer
    // texts remains behind the part that was kept.
    EXPECT_EQ(file, Header("05Jan24", "A", 0.0) +
                        Record("VOD.L and more t", "Vodafone Group", 1.5, 2.25, 3, -4, 1e9, 7));
    EXPECT_EQ(list.GetOrder(), 'A');
    // An unknown order letter becomes 'M'. Changing the order leaves the sorted mark as it was,
    // here off.
    list.SetOrder('X');
    EXPECT_EQ(list.GetOrder(), 'M');
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(list.GetVolume(1), 1e9);
    list.SetLow(1, 9);
    EXPECT_EQ(RecordOf(ReadFixture(ListPath()), 1),
              Record("VOD.L and more t", "Vodafone Group", 1.5, 2.25, 3, 9, 1e9, 7));
    // There is one entry. Reading past the end or at a negative number gives an empty text or 0.
    EXPECT_EQ(list.GetName(2), "");
    EXPECT_EQ(list.GetClose(-1), 0);
}

// Records moved by insertions and deletions keep every byte, the meaningless ones after the
// texts and the reserved byte included, through blocks of 200 records.
TEST_F(DownloadListTest, InsertAndDeleteMoveRecordsByteForByte) {
    // 450 records make two full blocks and one of 50, so moves cross the block borders. The
    // reserved byte is the number modulo 256, for example 44 for record 300.
    std::vector<std::string> records;
    for (int i = 1; i <= 450; ++i)
        records.push_back(Record("C" + std::to_string(i), "Name " + std::to_string(i), i, 0, 0, 0,
                                 0, static_cast<unsigned char>(i), static_cast<char>(0xEE)));
    MakeList(Header(), records);
    const std::string before = ReadFixture(ListPath());

    // Entries 2 to 450 move down one place, and the gap keeps a copy of the old entry 2 until a
    // caller fills it. So records 2 and 3 of the new file both equal record 2 of the old one.
    list.InsertEntry(2);
    EXPECT_EQ(list.EntryCount(), 451);
    const std::string inserted = ReadFixture(ListPath());
    ASSERT_EQ(inserted.size(), 452u * DownloadRecordSize);
    EXPECT_EQ(RecordOf(inserted, 1), RecordOf(before, 1));
    EXPECT_EQ(RecordOf(inserted, 2), RecordOf(before, 2));
    for (int n = 3; n <= 451; ++n)
        ASSERT_EQ(RecordOf(inserted, n), RecordOf(before, n - 1)) << n;

    list.DeleteEntry(2);
    EXPECT_EQ(ReadFixture(ListPath()), before);
    // Deleting the last entry shortens the file by one record: the header and 449 entries make 450
    // records.
    list.DeleteEntry(450);
    EXPECT_EQ(list.EntryCount(), 449);
    EXPECT_EQ(ReadFixture(ListPath()), before.substr(0, 450u * DownloadRecordSize));
    // One past the last entry is still a place to insert, and gives a blank entry as there is no
    // old one to copy. Entry 451 and place 0 are out of range, so the next two calls change
    // nothing.
    list.InsertEntry(450);
    EXPECT_EQ(list.GetCode(450), "");
    list.DeleteEntry(451);
    list.InsertEntry(0);
    EXPECT_EQ(list.EntryCount(), 450);
}

TEST_F(DownloadListTest, SortingKeepsEveryRecordAndFollowsThePosition) {
    // The fixed seed makes a failure repeat. 300 entries share at most 120 codes, so equal codes
    // are certain and the names have to settle them. Reserved and fill bytes change from record to
    // record, so bytes mixed between two records would show.
    std::mt19937 random(3);
    std::vector<std::string> records;
    for (int i = 0; i < 300; ++i) {
        const std::string code = "c" + std::to_string(random() % 120);
        records.push_back(Record(code, "N" + std::to_string(random() % 1000), i, 0, 0, 0, 0,
                                 static_cast<unsigned char>(i), static_cast<char>(i)));
    }
    // These codes differ in case alone and so tie; the names decide, and the later record has to
    // end up before the earlier one.
    records.push_back(Record("c7", "b", 1));
    records.push_back(Record("C7", "a", 2));
    MakeList(Header("???????", "F", 0.0), records);
    TRecordingGauge gauge;
    SetSortingProgress(&gauge);
    int position = 5;
    const TDownloadEntry kept = list.GetEntry(position);

    // position goes in as 5 and comes out as the new place of the entry that stood there, so a
    // caller can keep its selection.
    list.SortEntries(position);
    EXPECT_TRUE(list.IsSorted());
    EXPECT_EQ(gauge.Shown, "Source 3 download list / Code");
    EXPECT_TRUE(gauge.Hidden);
    EXPECT_FALSE(gauge.Positions.empty());
    EXPECT_EQ(list.GetCode(position), kept.Code.Str());
    EXPECT_EQ(list.GetName(position), kept.Name.Str());
    for (int n = 2; n <= list.EntryCount(); ++n) {
        const TDownloadEntry a = list.GetEntry(n - 1);
        const TDownloadEntry b = list.GetEntry(n);
        const int byCode = CompareTextNoCase(a.Code, b.Code);
        ASSERT_TRUE(byCode < 0 || (byCode == 0 && CompareTextNoCase(a.Name, b.Name) <= 0)) << n;
    }
    // At least two entries hold this code, and FindCode has to return the first of them. "a" and
    // "b" sort before the random names, which begin with N, so they head the run even if the
    // random codes include c7.
    const int a = list.FindCode("C7");
    EXPECT_EQ(list.GetName(a), "a");
    EXPECT_EQ(list.GetName(a + 1), "b");

    std::string file = ReadFixture(ListPath());
    std::vector<std::string> after;
    for (int n = 1; n <= list.EntryCount(); ++n)
        after.push_back(RecordOf(file, n));
    // Sorting both sets of raw records alike takes their order out of the comparison: if they are
    // equal, no record was lost, doubled or altered by a byte.
    std::sort(records.begin(), records.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, records);
}

TEST_F(DownloadListTest, ByNameSortsNamesThenCodes) {
    // Without regard to case the names run Alpha, beta, beta, Gamma; the two betas are settled by
    // code, B before Z.
    MakeList(Header("???????", "A", 0.0), {Record("Z", "beta"), Record("Y", "Alpha"),
                                           Record("B", "beta"), Record("X", "Gamma")});
    // Position 0 stands on no entry, and the sort brings it to 1.
    int position = 0;
    list.SortEntries(position);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"Y", "B", "Z", "X"}));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(list.FindName("GAMMA"), 4);
    EXPECT_EQ(list.CodeOfName("alpha"), "Y");
}

// Twelve entries in ascending code order, so the expected numbers can be read off: VOD.L is 3, W1
// to W6 are 4 to 9, X1 and X2 are 10 and 11. SetUp runs after the base constructor has set up the
// sources that MakeList needs.
class SearchTest : public DownloadListTest {
protected:
    void SetUp() override {
        std::vector<std::string> records;
        for (const char* code :
             {"AAL", "BARC", "VOD.L", "W1", "W2", "W3", "W4", "W5", "W6", "X1", "X2", "ZZ9"})
            records.push_back(Record(code, std::string("Name of ") + code));
        MakeList(Header(), records);
    }
};

TEST_F(SearchTest, CodeSearchesByHalvesAndFromTheStartAgree) {
    // Order 'F' is searched by halves here and 'M' from the start. The probes sit at the ends,
    // where halving goes wrong most easily: "AA" before the first entry, "ZZZ" after the last, and
    // entries 1 and 12 themselves.
    for (char order : {'F', 'M'}) {
        SCOPED_TRACE(order);
        list.SetOrder(order);
        EXPECT_EQ(list.FindCode("ZZZ"), -1);
        EXPECT_EQ(list.FindCode("AA"), -1);
        EXPECT_EQ(list.FindCode("ZZ9"), 12);
        EXPECT_EQ(list.FindCode("AAL"), 1);
        EXPECT_EQ(list.FindCode("vod.l"), 3);
        EXPECT_EQ(list.NameOfCode("w4"), "Name of W4");
        EXPECT_EQ(list.NameOfCode("-"), "");
    }
    list.CloseFile();
    // "-" is answered without the file being opened, so the list is still closed afterwards.
    EXPECT_EQ(list.FindName("-"), -1);
    EXPECT_FALSE(list.IsOpen());
}

// A list in code or name order whose header says it was left unsorted (entries added at its
// end since) is searched from the start: a search by halves would miss entries out of place.
TEST_F(DownloadListTest, AListMarkedUnsortedIsSearchedFromTheStart) {
    // The middle code is BARC; ZZ9 sorts after it, so halving would look at entries 4 and 5 and
    // miss it at 2. By name the middle is Echo; Bravo sorts before it but stands at 4.
    const std::vector<std::string> records = {Record("AAL", "Delta"), Record("ZZ9", "Alpha"),
                                              Record("BARC", "Echo"), Record("VOD.L", "Bravo"),
                                              Record("W1", "Charlie")};
    for (const char* order : {"F", "A"}) {
        SCOPED_TRACE(order);
        MakeList(Header("???????", order, 0.0), records);
        EXPECT_FALSE(list.IsSorted());
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(list.FindCode(list.GetCode(n)), n);
            EXPECT_EQ(list.FindName(list.GetName(n)), n);
        }
        EXPECT_EQ(list.CodeOfName("echo"), "BARC");
        EXPECT_EQ(list.NameOfCode("zz9"), "Alpha");
        list.CloseFile();
    }
}

TEST_F(SearchTest, SearchCodeWrapsRoundFromThePosition) {
    // The search starts with the entry at position, runs to the end and goes on from 1. From 10,
    // "vod" is met at 3; from 4, "x" is met at 10, and from 11 at 11 itself. The text may be
    // shorter than the code and differ in case. Without a match position becomes -1, so the old
    // place is lost to the caller.
    int position = 10;
    EXPECT_TRUE(list.SearchCode("vod", position));
    EXPECT_EQ(position, 3);
    position = 4;
    EXPECT_TRUE(list.SearchCode("x", position));
    EXPECT_EQ(position, 10);
    position = 11;
    EXPECT_TRUE(list.SearchCode("x", position));
    EXPECT_EQ(position, 11);
    position = 6;
    EXPECT_TRUE(list.SearchCode("w5", position));
    EXPECT_EQ(position, 8);
    EXPECT_FALSE(list.SearchCode("Q", position));
    EXPECT_EQ(position, -1);
}

TEST_F(SearchTest, FindEntrySearchesRoundFromTheCurrentRecord) {
    TDownloadEntry entry;
    // The entry's name stays empty while the record found has one, so the code alone decides. From
    // record 9 the search has to pass the end to reach 2, which becomes the current record.
    entry.Code = "barc";
    list.ReadEntry(9);
    EXPECT_EQ(list.FindEntry(entry), 2);
    EXPECT_EQ(list.CurrentRecord(), 2);
    entry.Code = "none";
    list.ReadEntry(7);
    EXPECT_EQ(list.FindEntry(entry), -1);
    // After a failed search the buffer holds the starting record: 7 is W4.
    EXPECT_EQ(list.Buffer.Code, "W4");
}

TEST_F(SearchTest, ResortEntryMovesAnEntryToItsPlace) {
    // One entry is changed and moved at a time, so the others are in order when its place is
    // sought. ZZZ goes from 1 to 12, which makes W4 entry 6; that becomes A and goes to 1; ZZZ,
    // still 12, becomes W35 and goes between W3 and W5.
    list.SetCode(1, "ZZZ");
    list.ResortEntry(1);
    list.SetCode(6, "A");
    list.ResortEntry(6);
    list.SetCode(12, "W35");
    list.ResortEntry(12);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "BARC", "VOD.L", "W1", "W2", "W3", "W35",
                                                 "W5", "W6", "X1", "X2", "ZZ9"}));
    EXPECT_EQ(list.FindCode("ZZZ"), -1);
    list.SetCode(2, "ZZZ");
    list.ResortEntry(2);
    EXPECT_EQ(list.GetCode(12), "ZZZ");
    EXPECT_EQ(list.FindCode("ZZZ"), 12);
}

TEST_F(DownloadListTest, AFullListTakesNoMoreEntries) {
    // The limit counts entries without the header, so a full list's file holds one record more
    // than MaxDownloadEntries.
    std::vector<std::string> records(MaxDownloadEntries, Record("C", "N"));
    MakeList(Header(), records);
    list.AppendEntry();
    list.InsertEntry(3);
    EXPECT_EQ(list.EntryCount(), MaxDownloadEntries);
    EXPECT_EQ(fs::file_size(ListPath()), (MaxDownloadEntries + 1u) * DownloadRecordSize);
}

TEST_F(DownloadListTest, AFullDiscChangesNothingAndSaysSo) {
    MakeList(Header("???????", "F", 0.0), {Record("B", "b"), Record("A", "a")});
    const std::string before = ReadFixture(ListPath());
    // The fault fails the Write step with ENOSPC and lets the other steps pass.
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? ENOSPC : 0; });
    // One answer for each of the four operations: append, insert, set and sort report once apiece.
    // The failed sort has to leave position at 2, since the entry there did not move.
    box.Answer({mrOk, mrOk, mrOk, mrOk});
    TDownloadEntry entry;
    entry.Code = "C";
    EXPECT_FALSE(list.AppendEntry());
    EXPECT_FALSE(list.InsertEntry(1));
    EXPECT_FALSE(list.SetEntry(1, entry));
    int position = 2;
    list.SortEntries(position);
    SetSaveFault(nullptr);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(ReadFixture(ListPath()), before);
    ASSERT_EQ(box.Count(), 4u);
    for (const TTaskMessage& message : box.Messages()) {
        EXPECT_EQ(message.Heading, "Cannot Save List");
        EXPECT_EQ(message.Message, "Disc Full: Cannot save download list [" + ListPath() + "]");
    }
    // Space again: the list takes the entry at its end.
    EXPECT_TRUE(list.AppendEntry());
    EXPECT_TRUE(list.SetEntry(3, entry));
    EXPECT_EQ(Codes(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(DownloadListTest, AnyBytesReadSortAndSearchSafely) {
    std::mt19937 random(11);
    // The header, 49 whole records and 40 bytes over; the incomplete tail is not counted as an
    // entry.
    std::string bytes(50 * DownloadRecordSize + 40, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    // Entry 1's name claims 255 characters in a field of 24, so reading has to stop at 24.
    bytes[DownloadRecordSize + 17] = '\xFF';
    WriteFixture(ListPath(), bytes);
    list.SelectList(3);
    EXPECT_EQ(list.EntryCount(), 49);
    EXPECT_EQ(PriceIndex.Count(), 49);
    EXPECT_EQ(list.GetName(1).size(), 24u);
    int position = 1;
    // The header's own order letter is random, so it is set before the sort and the searches. What
    // they find does not matter, just that they finish and the count stays 49.
    list.SetOrder('F');
    list.SortEntries(position);
    list.FindCode("x");
    list.SetOrder('A');
    list.ResortEntry(3);
    list.FindName("x");
    EXPECT_EQ(list.EntryCount(), 49);
}

TEST_F(DownloadListTest, AListThatCannotBeOpenedIsReportedExceptAtStartUp) {
    WriteFixture(home.Sub("src3"), "a file where the folder should be");
    // Every operation tries the file again: selecting (opening, then loading the index), a
    // read and a search.
    box.Answer({mrOk, mrOk, mrOk, mrOk});
    list.SelectList(3);
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.GetCode(1), "");
    EXPECT_EQ(list.FindCode("X"), -1);
    ASSERT_EQ(box.Count(), 4u);
    EXPECT_EQ(box.Last().Heading, "Cannot Open List");
    EXPECT_EQ(box.Last().Message, "Cannot open download list [" + ListPath() + "]");

    lights.Starting = true;
    TDownloadList other;
    other.SelectList(3);
    EXPECT_EQ(box.Count(), 4u);
    EXPECT_TRUE(lights.Lights.empty());
}

TEST_F(DownloadListTest, WhatIsNoListUnderTheListsNameIsRefusedUnread) {
    // Opening a pipe that has no writer would normally wait, and the second file is one byte over
    // the limit. Opening and loading the index report once each, so two lists use up the four
    // answers.
    MakeFifoFixture(ListPath(2));
    GrowFixture(ListPath(), Header(), MaxDownloadListBytes + 1);
    box.Answer({mrOk, mrOk, mrOk, mrOk});
    for (const int n : {2, 3}) {
        list.SelectList(n);
        EXPECT_FALSE(list.IsOpen()) << n;
        EXPECT_EQ(list.EntryCount(), 0) << n;
        EXPECT_EQ(box.Last().Message, "Cannot open download list [" + ListPath(n) + "]");
    }
    EXPECT_EQ(fs::file_size(ListPath()), MaxDownloadListBytes + 1);
}

// A download folder others can write to: a link planted at the list's name, by another account,
// never takes the list's records, whether it names a file of the user's (the list is not made
// yet) or nothing yet; the user's own link is the list's place, as a save follows it.
TEST_F(DownloadListTest, AListIsNeverWrittenThroughALinkAnotherAccountPlanted) {
    const std::string notes = home.Sub("notes.txt");
    const std::string later = home.Sub("later.txt");
    // to is where the link points, theirs whether another account owns the link, and opens whether
    // the list may use it.
    struct TCase {
        std::string to;
        bool theirs;
        bool opens;
    };
    const std::vector<TCase> cases = {
        {notes, true, false}, {later, true, false}, {notes, false, true}};
    fs::create_directories(home.Sub("src3"));
    ::chmod(home.Sub("src3").c_str(), 01777);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.to + (c.theirs ? " planted" : " own"));
        // Read as a list, this is a header and one entry, so there is an entry 1 to set through
        // the user's own link. It is written anew for each case, and later is removed so that a
        // link to it points at nothing.
        WriteFixture(notes, std::string(2 * DownloadRecordSize, 'n'));
        fs::remove(later);
        fs::create_symlink(c.to, ListPath());
        // Giving a link to another owner takes root, so without it the test is skipped rather than
        // failed.
        if (c.theirs && !GiveToAnotherAccount(ListPath())) GTEST_SKIP() << "needs root to plant";
        // Opening and loading the index each say so; the writes of an unattended run after
        // them are refused without a word, as at start-up.
        if (!c.opens) box.Answer({mrOk, mrOk});
        const std::size_t before = box.Count();
        TDownloadList planted;
        planted.SelectList(3);
        EXPECT_EQ(box.Count(), before + (c.opens ? 0 : 2));
        if (!c.opens) {
            EXPECT_EQ(box.Last().Heading, "Cannot Open List");
            EXPECT_EQ(box.Last().Message, "Cannot open download list [" + ListPath() + "]");
        }
        lights.Starting = true;
        planted.AppendEntry();
        planted.SetCode(1, "VOD");
        planted.Deselect();
        lights.Starting = false;
        // Renaming a new file over the list's path would have replaced the link with a plain file.
        EXPECT_TRUE(fs::is_symlink(ListPath()));
        if (!c.opens) {
            EXPECT_EQ(ReadFixture(notes), std::string(2 * DownloadRecordSize, 'n'));
            EXPECT_FALSE(fs::exists(later));
        } else {
            EXPECT_EQ(RecordOf(ReadFixture(notes), 1).substr(0, 4), std::string("\3VOD"));
        }
        // This removes the link and not its target; the next link cannot be created while the path
        // is taken.
        fs::remove(ListPath());
    }
}

TEST_F(DownloadListTest, AListNameFromTheSettingsCannotLeaveItsFolder) {
    // This name would put the list beside src2 instead of inside it. The message has empty
    // brackets because no path is formed, and the folder src2 is not made either.
    MasterFiles.Source(2).ListFile = "../escaped";
    box.Answer({mrOk});
    list.SelectList(2);
    EXPECT_EQ(box.Last().Message, "Cannot open download list []");
    EXPECT_FALSE(fs::exists(home.Sub("escaped.ms3")));
    EXPECT_FALSE(fs::exists(home.Sub("src2")));
}

// Held changes are what every list object of the program reads, the ones that had the file open
// before included; the file takes them whole in one save, or never: dropped, or refused by a full
// disc, they leave it byte for byte as it was, and its readers read it again.
TEST_F(DownloadListTest, HeldChangesReachTheFileWholeOrNotAtAll) {
    // An entry the changes leave alone keeps every byte, the meaningless ones included.
    const std::string untouched = Record("CAR", "Car", 7, 0, 0, 0, 0, 9, '\xEE');
    MakeList(Header("08Jan24"), {Record("ACM", "Acme", 100), Record("BOL", "Bolt", 50), untouched});
    const std::string before = ReadFixture(ListPath());
    // A second object on the same list, which has read and so has the file open before the changes
    // are held.
    TDownloadList reader;
    reader.SelectList(3);
    EXPECT_EQ(reader.GetClose(1), 100);
    ASSERT_TRUE(reader.IsOpen());
    // Five characters tell the prices apart: 100 gives "100.0", 50 gives "50.00" and 0 gives
    // "0.000".
    const auto readBack = [&] {
        return reader.GetListDate() + " " + std::to_string(reader.EntryCount()) + " " +
               std::to_string(reader.GetClose(1)).substr(0, 5) + " " +
               std::to_string(reader.GetClose(2)).substr(0, 5);
    };
    // While list holds changes, reader cannot hold its own. A failed ASSERT_TRUE ends this lambda
    // and not the test, and needs it to return nothing.
    const auto change = [&] {
        ASSERT_TRUE(list.HoldChanges());
        EXPECT_FALSE(reader.HoldChanges());
        list.SetListDate("09Jan24");
        list.SetClose(1, 101);
        list.SetClose(2, 0);
        EXPECT_EQ(readBack(), "09Jan24 3 101.0 0.000");
        // The index is rebuilt from the held values, although the file still has the old ones.
        list.LoadPriceIndex();
        TPriceValues values;
        ASSERT_TRUE(PriceIndex.FindPricesByCode("ACM", values));
        EXPECT_EQ(values.Close, 101);
        EXPECT_EQ(ReadFixture(ListPath()), before);
    };

    change();
    list.DropHeldChanges();
    EXPECT_FALSE(list.HoldsChanges());
    EXPECT_EQ(readBack(), "08Jan24 3 100.0 50.00");
    EXPECT_EQ(ReadFixture(ListPath()), before);

    change();
    SetSaveFault([](TSaveStep step, const std::string&) {
        return step == TSaveStep::Write ? ENOSPC : 0;
    });
    box.Answer({mrOk});
    // A refused save also lets go of the changes, so the reader sees the old values and the next
    // change() can hold again.
    EXPECT_FALSE(list.SaveHeldChanges());
    SetSaveFault(nullptr);
    EXPECT_EQ(box.Last().Message, "Disc Full: Cannot save download list [" + ListPath() + "]");
    EXPECT_EQ(ReadFixture(ListPath()), before);
    EXPECT_EQ(readBack(), "08Jan24 3 100.0 50.00");

    change();
    {
        // A guard over changes held already neither holds nor drops them.
        THeldListChanges guard(list);
        EXPECT_FALSE(guard.Held());
    }
    EXPECT_TRUE(list.SaveHeldChanges());
    EXPECT_FALSE(list.HoldsChanges());
    EXPECT_EQ(ReadFixture(ListPath()), Header("09Jan24") + Record("ACM", "Acme", 101) +
                                           Record("BOL", "Bolt", 0) + untouched);
    EXPECT_EQ(readBack(), "09Jan24 3 101.0 0.000");
    EXPECT_EQ(box.Count(), 1u);

    // A guard that ends unsaved drops its changes, as a run cut short loses them.
    {
        THeldListChanges guard(list);
        ASSERT_TRUE(guard.Held());
        list.SetClose(1, 7);
    }
    EXPECT_FALSE(list.HoldsChanges());
    EXPECT_EQ(readBack(), "09Jan24 3 101.0 0.000");
}

// Entries added, moved, sorted and deleted while the changes are held go to the file as they
// would have gone one record at a time.
TEST_F(DownloadListTest, HeldEntriesAreAddedMovedAndSortedAsInTheFile) {
    MakeList(Header("???????", "F", 0.0), {Record("C", "c", 3), Record("A", "a", 1)});
    const std::string before = ReadFixture(ListPath());
    TDownloadEntry entry;
    entry.Code = "B";
    entry.Name = "b";
    ASSERT_TRUE(list.HoldChanges());
    // The list runs C, A; then C, A, A with the copy left by the insertion; C, B, A; C, B, A, D;
    // and B, A, D after the deletion. The sort gives A, B, D, so position 3 stays with D.
    EXPECT_TRUE(list.InsertEntry(2));
    list.SetEntry(2, entry);
    EXPECT_TRUE(list.AppendEntry());
    list.SetCode(4, "D");
    list.DeleteEntry(1);
    int position = 3;
    list.SortEntries(position);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(ReadFixture(ListPath()), before);
    ASSERT_TRUE(list.SaveHeldChanges());
    // B's prices are 0 although its place began as a copy of A, whose close is 1: SetEntry
    // replaces the whole entry.
    EXPECT_EQ(ReadFixture(ListPath()), Header("???????", "F", 1.0) + Record("A", "a", 1) +
                                           Record("B", "b") + Record("D", ""));
    EXPECT_EQ(list.EntryCount(), 3);
}

TEST_F(DownloadListTest, ThePriceIndexFollowsTheUpdateByCodeOption) {
    MakeList(Header(), {Record("B", "Zed", 5, 4, 6, 3, 100), Record("A", "Yew", 7)});
    ASSERT_EQ(PriceIndex.Count(), 2);
    // With UpdateByCode off the index is sorted by name, yet prices can still be found by code.
    // Its places count from 0, unlike the list's.
    EXPECT_EQ(PriceIndex.SortedBy(), TPriceDataList::SortName);
    EXPECT_EQ(PriceIndex.GetName(0), "Yew");
    EXPECT_EQ(PriceIndex.GetFileName(0), "");
    TPriceValues values;
    ASSERT_TRUE(PriceIndex.FindPricesByCode("B", values));
    EXPECT_EQ(values.Open, 4);
    EXPECT_EQ(values.Volume, 100);
    EXPECT_FALSE(list.IsOpen());
    MiscDown.UpdateByCode = true;
    list.LoadPriceIndex();
    // Both orders put Yew first, A before B and Yew before Zed, so SortedBy is what tells them
    // apart.
    EXPECT_EQ(PriceIndex.SortedBy(), TPriceDataList::SortCode);
    EXPECT_EQ(PriceIndex.GetName(0), "Yew");
}

} // namespace
