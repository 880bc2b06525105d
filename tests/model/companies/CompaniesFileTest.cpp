/*
 * Pins down the binary companies file: its byte layout, the round trip through save and load, and
 * what the reader refuses or repairs. The tests fill the global Companies document, save it, and
 * then look at the bytes or change them before loading them back. Companies and the per-kind
 * arrays such as FileOpen and FileSaved are shared state that a load overwrites, so the tests set
 * them before the step they check and compare against a snapshot where nothing may change.
 */
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesTestSupport.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "PresentationSettings.h"

namespace {

constexpr size_t AxisAt = CompaniesHeaderSize;
constexpr size_t RecordsAt = AxisAt + AxisSize;

// With orders, a name costs its record plus 8 bytes, one four-byte entry in either order array.
// Two names therefore take 16 bytes of orders, the amount the version A test cuts off.
size_t FileSize(int names, int results, bool orders = true) {
    return RecordsAt + static_cast<size_t>(names) * CompanyRecordSize +
           static_cast<size_t>(results) * ResultRecordSize + (orders ? 8u * names : 0u);
}

// The per-kind state of the open companies file.
std::vector<std::string> StateNow() {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return {
        FileDescription[KindCompanies],  NextFile[KindCompanies],  PrevFile[KindCompanies],
        FileShortName[KindCompanies],    FilePath[KindCompanies],  flag(FileOpen[KindCompanies]),
        flag(FileLocked[KindCompanies]), flag(CompaniesCloseOnly), flag(Companies.Resort)};
}

// The open document with the state it was read with.
struct TSnapshot {
    // Copies the live globals, so it has to be built before the load or save whose effect is to be
    // compared.
    TSnapshot()
        : prices(std::make_unique<TDatePrices>(Companies.Prices)), results(Companies.Results),
          state(StateNow()) {}

    std::unique_ptr<TDatePrices> prices;
    TResults results;
    std::vector<std::string> state;
};

// Records, results and orders count from 1. A failed ASSERT here ends this helper, not the test
// that called it.
void ExpectSameAsOpen(const TSnapshot& s) {
    const TDatePrices& a = *s.prices;
    const TDatePrices& b = Companies.Prices;
    // The counts are settled first because the loops below run to the snapshot's counts and index
    // both documents with them.
    ASSERT_EQ(a.CompanyCount, b.CompanyCount);
    ASSERT_EQ(a.DateCount, b.DateCount);
    EXPECT_TRUE(a.Dates == b.Dates);
    EXPECT_EQ(a.SortKey, b.SortKey);
    for (int c = 1; c <= a.CompanyCount; ++c) {
        const TCompanyRec& x = a.Company[c];
        const TCompanyRec& y = b.Company[c];
        ASSERT_EQ(x.Code, y.Code) << c;
        ASSERT_EQ(x.Name, y.Name) << c;
        ASSERT_EQ(x.PriceDecimals, y.PriceDecimals) << c;
        ASSERT_EQ(x.VolumeDecimals, y.VolumeDecimals) << c;
        ASSERT_EQ(x.PriceScale, y.PriceScale) << c;
        ASSERT_EQ(x.VolumeScale, y.VolumeScale) << c;
        ASSERT_TRUE(x.Series == y.Series) << c;
        ASSERT_EQ(a.Order[1][c], b.Order[1][c]) << c;
        ASSERT_EQ(a.Order[2][c], b.Order[2][c]) << c;
    }
    const TResults& r = s.results;
    const TResults& q = Companies.Results;
    ASSERT_EQ(r.Count, q.Count);
    for (int i = 1; i <= r.Count; ++i) {
        const TResultRec& x = r.Result[static_cast<size_t>(i)];
        const TResultRec& y = q.Result[static_cast<size_t>(i)];
        ASSERT_TRUE(x.Company == y.Company && x.Date == y.Date && x.Day == y.Day &&
                    x.Kind == y.Kind && x.Sales == y.Sales && x.GrossProfit == y.GrossProfit &&
                    x.OperatingProfit == y.OperatingProfit &&
                    x.ProfitBeforeTax == y.ProfitBeforeTax && x.NetProfit == y.NetProfit &&
                    x.Earnings == y.Earnings && x.Dividend == y.Dividend)
            << i;
    }
    // The state covers names, path, links and flags, so a refused load that had already renamed or
    // unlocked the document would show here.
    EXPECT_EQ(StateNow(), s.state);
}

class CompaniesFileTest : public TCompaniesTest {
protected:
    // A small valid file: 2 names, 3 dates, 2 results.
    std::string SmallFileBytes() {
        // This goes through the shared document and replaces what it held. A test that needs a
        // different open document fills it after this call, as the damage test does.
        FillDocument(2, 3, 2);
        const std::string path = CompPath("small.oc1");
        SaveDocumentAs(path);
        return ReadFixture(path);
    }
};

} // namespace

// The offsets are written out as numbers instead of being taken from the writer's constants, so a
// shifted field fails here even if reader and writer still agree with one another.
TEST_F(CompaniesFileTest, TheFileHasTheHeaderRecordResultAndOrderLayout) {
    FillDocument(2, 3, 2);
    FileLocked[KindCompanies] = true;
    Companies.Resort = true;
    TCompanyRec& rec = Companies.Prices.Company[2];
    // Values of its own in record 2 prove that the fields come from that record and that a
    // negative number and a fraction survive.
    rec.PriceDecimals = -3;
    rec.PriceScale = 0.001;
    const std::string path = CompPath("layout.oc1");
    ASSERT_EQ(Companies.SaveToFile(path), 0);
    EXPECT_TRUE(FileSaved[KindCompanies]);
    const std::string b = ReadFixture(path);
    ASSERT_EQ(b.size(), FileSize(2, 2));

    // Strings are stored as a length byte followed by the characters in a field of fixed width.
    // The tag has 5 bytes, so it holds at most 4 characters; the description takes 25 bytes from
    // offset 5 and holds at most 24.
    EXPECT_EQ(b.substr(0, 5), std::string("\x03OC1\0", 5));
    EXPECT_EQ(b.substr(5, 12), "\x0bTest shares");
    EXPECT_EQ(b[30], 1);
    EXPECT_EQ(b[31], 1);
    EXPECT_EQ(b.substr(32, 5), "\x04next");
    EXPECT_EQ(b.substr(57, 9), "\x08previous");
    // The field of the previous file begins at 57 and ends at 81, and the three counts start at
    // 84, a multiple of 4. The damage test overwrites these same offsets.
    EXPECT_EQ(IntAt(b, 84), 2);
    EXPECT_EQ(IntAt(b, 88), 3);
    EXPECT_EQ(IntAt(b, 92), 2);
    EXPECT_EQ(b[96], 0); // two names: not close-only
    // Byte 97 holds the sub-version letter that a load puts into CompaniesSubVersion; B means that
    // order arrays follow the results.
    EXPECT_EQ(b[97], 'B');
    EXPECT_EQ(b[98], 'C');
    // The rest of the header is zero: the first other byte after 98 is the length byte of the
    // first date row.
    EXPECT_EQ(b.find_first_not_of('\0', 99), AxisAt);

    // A row is a length byte and 104 characters, room for 52 codes of two characters. Three dates
    // fill 6 of them and the other 98 are \x01; the length stays 104 even in an unused row.
    EXPECT_EQ(b[AxisAt], 104);
    EXPECT_EQ(b.substr(AxisAt + 1, 6), Companies.Prices.GetDateCode(1) +
                                           Companies.Prices.GetDateCode(2) +
                                           Companies.Prices.GetDateCode(3));
    EXPECT_EQ(b.substr(AxisAt + 7, 98), std::string(98, '\x01'));
    EXPECT_EQ(b[AxisAt + 105], 104);

    const size_t r2 = RecordsAt + CompanyRecordSize;
    EXPECT_EQ(b.substr(r2, 5), "\x04"
                               "C998");
    EXPECT_EQ(b.substr(r2 + 17, 7), "\x06Name 2");
    // The code takes 17 bytes and the name 25, which ends at 42. Two zero bytes bring the integers
    // to 44, and the zero integer at 52 brings the doubles to 56, a multiple of 8.
    EXPECT_EQ(b.substr(r2 + 42, 2), std::string(2, '\0'));
    EXPECT_EQ(IntAt(b, r2 + 44), -3);
    EXPECT_EQ(IntAt(b, r2 + 48), -2);
    EXPECT_EQ(IntAt(b, r2 + 52), 0);
    EXPECT_EQ(DoubleAt(b, r2 + 56), 0.001);
    EXPECT_EQ(DoubleAt(b, r2 + 64), 0.01);
    for (int s = 0; s < SeriesCount; ++s) {
        // The series begin at 72 and follow one another in blocks as large as the date axis, so a
        // value sits at the same place in its block as its date does in the axis.
        const size_t at = r2 + 72 + static_cast<size_t>(s) * AxisSize;
        EXPECT_EQ(b[at], 104);
        EXPECT_EQ(b.substr(at + 1, 2), std::string(rec.Series[static_cast<size_t>(s)].data(), 2));
    }
    EXPECT_EQ(b.substr(r2 + 26322, 6), std::string(6, '\0'));

    const size_t res2 = RecordsAt + 2 * CompanyRecordSize + ResultRecordSize;
    const TResultRec& e = Companies.Results.Result[2];
    EXPECT_EQ(IntAt(b, res2), e.Company);
    // The date is a length byte and 7 characters, bytes 4 to 11, and the day number follows at 16,
    // again a multiple of 8.
    EXPECT_EQ(b.substr(res2 + 4, 8), "\x07" + e.Date);
    EXPECT_EQ(DoubleAt(b, res2 + 16), e.Day);
    EXPECT_EQ(b[res2 + 24], 'I');
    // Zero bytes after the one-character kind carry the four-byte amounts to 28; the doubles begin
    // at 48.
    EXPECT_EQ(b.substr(res2 + 25, 3), std::string(3, '\0'));
    EXPECT_EQ(IntAt(b, res2 + 28), 2000);
    EXPECT_EQ(IntAt(b, res2 + 32), -2);
    EXPECT_EQ(IntAt(b, res2 + 44), 10);
    EXPECT_EQ(DoubleAt(b, res2 + 48), 0.25);
    EXPECT_EQ(DoubleAt(b, res2 + 56), 0.125);

    // The order by name comes first, 1 then 2, and the order by code follows after two entries of
    // four bytes.
    const size_t orders = res2 + ResultRecordSize;
    EXPECT_EQ(IntAt(b, orders), 1);
    EXPECT_EQ(IntAt(b, orders + 4), 2);
    EXPECT_EQ(IntAt(b, orders + 8), 2); // by code: C998 before C999
    EXPECT_EQ(IntAt(b, orders + 12), 1);
}

TEST_F(CompaniesFileTest, EverySizeUpToTheCapacitiesLoadsBackIdentical) {
    // The sizes are an empty document, a single entry of each sort, 53 dates as the first that
    // need a second row of 52, and the full capacities.
    const struct {
        int names, dates, results;
    } sizes[] = {{0, 0, 0}, {1, 1, 1}, {3, 53, 0}, {MaxCompanies, MaxDates, MaxResults}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.names);
        Companies.NewFile();
        FillDocument(size.names, size.dates, size.results);
        const std::string path = CompPath("round.oc1");
        // A load sets the short name and the path from the file, so they get those values before
        // the snapshot; otherwise the comparison of states would fail.
        FileShortName[KindCompanies] = "round";
        FilePath[KindCompanies] = path;
        const TSnapshot saved;
        ASSERT_EQ(Companies.SaveToFile(path), 0);
        const std::string bytes = ReadFixture(path);
        EXPECT_EQ(bytes.size(), FileSize(size.names, size.results));
        // Emptying the document makes sure that what matches afterwards came from the file and was
        // not left over in memory.
        Companies.NewFile();
        FileOpen[KindCompanies] = false;

        ASSERT_TRUE(Companies.LoadFromFile(path));
        EXPECT_TRUE(FileOpen[KindCompanies]);
        EXPECT_EQ(FileShortName[KindCompanies], "round");
        EXPECT_EQ(FilePath[KindCompanies], path);
        EXPECT_EQ(CompaniesSubVersion, "B");
        ExpectSameAsOpen(saved);
        // Saving what was loaded must give the same bytes again, which also covers fields the
        // snapshot does not compare.
        ASSERT_EQ(Companies.SaveToFile(path), 0);
        EXPECT_TRUE(ReadFixture(path) == bytes);
    }
}

// The writer writes the file it is given: a file under a name of its own ("x.2024") is saved as
// itself, never as another file of the companies extension beside it.
TEST_F(CompaniesFileTest, TheFileIsWrittenUnderTheWholeNameGiven) {
    FillDocument(1, 1, 0);
    ASSERT_EQ(Companies.SaveToFile(CompPath("Shares.2024")), 0);
    EXPECT_TRUE(IsCompaniesFile(CompPath("Shares.2024")));
    EXPECT_FALSE(FixtureExists(CompPath("Shares.oc1")));
}

TEST_F(CompaniesFileTest, AFileThatCannotBeWrittenGivesOneAndLeavesTheTargetAlone) {
    // A folder under the target's name cannot be replaced by a file, which forces the write to
    // fail.
    std::filesystem::create_directories(CompPath("blocked.oc1"));
    FillDocument(1, 1, 0);
    // Cleared beforehand, so that a failed save that still marked the document as saved would be
    // noticed.
    FileSaved[KindCompanies] = false;
    EXPECT_EQ(Companies.SaveToFile(CompPath("blocked.oc1")), 1);
    EXPECT_TRUE(std::filesystem::is_directory(CompPath("blocked.oc1")));
    EXPECT_FALSE(FileSaved[KindCompanies]);
    // A missing folder is not created for the file; the save gives 1 as well.
    EXPECT_EQ(Companies.SaveToFile(home.Sub("missing/folder/x.oc1")), 1);
}

TEST_F(CompaniesFileTest, ADamagedFileIsRefusedAndTheOpenDocumentStays) {
    const std::string good = SmallFileBytes();
    // Offsets in the good file of 2 names and 2 results: its first record, its first result and
    // its order arrays.
    const size_t n1 = RecordsAt, res = RecordsAt + 2 * CompanyRecordSize,
                 orders = res + 2 * ResultRecordSize;
    // Numbers are stored low byte first: F5 01 is 245 + 256 = 501, one more than the 500 names
    // allowed. Most damaged lengths go just past their field, such as 0x19 = 25 in a field of 24
    // characters or 0x69 = 105 in a row of 104. Order entries must lie between 1 and the number of
    // names, here 2, so 0 and 3 are both refused.
    const struct {
        const char* what;
        size_t at;
        std::string bytes; // written at the offset; empty: the file is cut there
    } damages[] = {
        {"501 names", 84, std::string("\xF5\x01\0\0", 4)},
        {"2601 dates", 88, std::string("\x29\x0A\0\0", 4)},
        {"2501 results", 92, std::string("\xC5\x09\0\0", 4)},
        {"negative names", 84, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"tag of 5", 0, "\x05"},
        {"description of 25", 5, "\x19"},
        {"next file of 25", 32, "\x19"},
        {"date row of 105", AxisAt + 105, "\x69"},
        {"code of 17", n1, "\x11"},
        {"name of 25", n1 + 17, "\x19"},
        {"series row of 105", n1 + 72 + 3 * AxisSize, "\x69"},
        {"result date of 8", res + 4, "\x08"},
        {"order entry 0", orders + 4, std::string(4, '\0')},
        {"order entry 3", orders + 8, std::string("\x03\0\0\0", 4)},
        {"cut in the header", 100, ""},
        {"cut in the axis", 200, ""},
        {"cut in a record", n1 + 100, ""},
        {"cut in the results", res + 10, ""},
        {"cut in the orders", good.size() - 1, ""},
    };

    // The open document has other counts than the good file, so a load that took over part of the
    // file before refusing it would show up.
    FillDocument(3, 5, 1);
    FileShortName[KindCompanies] = "open";
    const TSnapshot open;
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        // The damage goes into a fresh copy, so a refusal is owed to this one change and not to an
        // earlier one.
        std::string bytes = good;
        if (d.bytes.empty())
            bytes.resize(d.at);
        else
            bytes.replace(d.at, d.bytes.size(), d.bytes);
        const std::string path = CompPath("damaged.oc1");
        WriteFixture(path, bytes);
        EXPECT_FALSE(Companies.LoadFromFile(path));
        ExpectSameAsOpen(open);
    }
}

TEST_F(CompaniesFileTest, NoBytesMakeTheReaderCrash) {
    const std::string good = SmallFileBytes();
    // A fixed seed gives the same 200 files on each run, so a crash can be repeated.
    std::mt19937 random(20211);
    const std::string path = CompPath("noise.oc1");
    for (int round = 0; round < 200; ++round) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f) {
            // Mostly the header and the length bytes, where damage changes what is read.
            const size_t at =
                random() % 2 ? random() % 160 : (random() % (bytes.size() / 105)) * 105;
            // The random number is cut to its low eight bits, so now and then the byte stays as it
            // was.
            bytes[at] = static_cast<char>(random());
        }
        // Every third round also shortens the file. The remainder is smaller than the size, so at
        // least one byte goes, and the file may end up empty.
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        WriteFixture(path, bytes);
        FileOpen[KindCompanies] = false;
        // Some changes still leave a file that loads. What came in must then stay within the
        // capacity, since the counts and order entries serve as indexes.
        if (Companies.LoadFromFile(path)) {
            const TDatePrices& p = Companies.Prices;
            ASSERT_LE(p.CompanyCount, MaxCompanies);
            for (int i = 1; i <= p.CompanyCount; ++i) {
                ASSERT_GE(p.Order[1][i], 1);
                ASSERT_LE(p.Order[2][i], p.CompanyCount);
            }
        } else {
            // FileOpen was cleared before the load, so a refused file must not have set it.
            ASSERT_FALSE(FileOpen[KindCompanies]);
        }
    }
}

TEST_F(CompaniesFileTest, AVersionAFileHasNoOrderArrays) {
    std::string bytes = SmallFileBytes();
    bytes[97] = 'A';
    // Turns a B file into an A file: 2 names times 2 orders times 4 bytes are the last 16 bytes.
    bytes.resize(bytes.size() - 16);
    const std::string path = CompPath("old.oc1");
    WriteFixture(path, bytes);
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_EQ(CompaniesSubVersion, "A");
    // Without stored orders the entries stand in file order, 1 then 2. The B file of the same
    // names has 2 before 1 by code, so this also shows that the old order is not kept.
    EXPECT_EQ(Companies.Prices.Order[2][1], 1);
    EXPECT_EQ(Companies.Prices.Order[2][2], 2);
    EXPECT_EQ(Companies.Prices.Company[2].Name, "Name 2");
}

TEST_F(CompaniesFileTest, ADownloadedPriceFileNameIsRefused) {
    const std::string bytes = SmallFileBytes();
    WriteFixture(CompPath("x.ocv"), bytes);
    WriteFixture(CompPath("y.OCV"), bytes);
    // The bytes are those of a valid file, so the refusal rests on the extension alone, in either
    // case of letters. IsCompaniesFile looks at the content and still says yes.
    EXPECT_FALSE(Companies.LoadFromFile(CompPath("x.ocv")));
    EXPECT_FALSE(Companies.LoadFromFile(CompPath("y.OCV")));
    EXPECT_FALSE(Companies.LoadFromFile(""));
    EXPECT_TRUE(IsCompaniesFile(CompPath("x.ocv")));
}

TEST_F(CompaniesFileTest, TheHeaderTestLooksAtTheFirstTwoCharactersOfTheTag) {
    // The length byte must cover at least two characters, and these must be O and C in either
    // case. What follows is not looked at: "oc9" passes, while "OC1" with a length of 1 does not.
    const struct {
        std::string bytes;
        bool companies;
    } cases[] = {{"\x03OC1", true},  {"\x03oc9", true},  {"\x02Oc", true}, {"\x01OC1", false},
                 {"pr7\r\n", false}, {"\x03OX1", false}, {"\x03O", false}, {"", false}};
    for (const auto& c : cases) {
        WriteFixture(CompPath("tag.oc1"), c.bytes);
        EXPECT_EQ(IsCompaniesFile(CompPath("tag.oc1")), c.companies) << c.bytes;
    }
    EXPECT_FALSE(IsCompaniesFile(CompPath("none.oc1")));
}

TEST_F(CompaniesFileTest, AChainLinkThatIsNotAPlainFileNameIsRefused) {
    FillDocument(1, 1, 0);
    NextFile[KindCompanies] = "../../etc/passwd";
    PrevFile[KindCompanies] = "prior";
    const std::string path = CompPath("linked.oc1");
    SaveDocumentAs(path);
    // Starting from "x" shows that the refused link is actively emptied and not merely left alone.
    std::string next = "x", previous;
    Companies.ReadFileLinks(path, next, previous);
    EXPECT_EQ(next, "");
    EXPECT_EQ(previous, "prior");
    // A refused link does not make the file unreadable: the load succeeds, and the sound link
    // beside it is kept.
    ASSERT_TRUE(Companies.LoadFromFile(path));
    EXPECT_EQ(NextFile[KindCompanies], "");
    EXPECT_EQ(PrevFile[KindCompanies], "prior");
}

// Opening a file the program wrote marks it changed only when reading it repaired something:
// otherwise Open and New would ask to save a file nobody touched.
TEST_F(CompaniesFileTest, OnlyAFileThatReadingRepairsOpensMarkedChanged) {
    // A result of company 0 belongs to no name and is left as it is, whereas company 7 among 3
    // names has to be repaired. With Resort on, the load sorts the names, and that counts as a
    // change just where the stored order was wrong.
    const struct {
        const char* what;
        void (*shape)();
        bool marked;
    } cases[] = {
        {"dates from 1950 to 2049 and a result without a company",
         [] {
             Companies.Prices.AddDate(LastDateText());
             Companies.Results.Result[1].Company = 0;
         },
         false},
        {"names kept sorted, in order",
         [] {
             // Both orders are sorted before the save, so the sorting on load finds nothing to
             // move.
             int position = 0;
             Companies.Prices.SortOrder(1, position);
             Companies.Prices.SortOrder(2, position);
             Companies.Resort = true;
         },
         false},
        {"a result of a name past the last", [] { Companies.Results.Result[2].Company = 7; }, true},
        {"names kept sorted, out of order",
         [] {
             // Swapping the first and third entry stores the names as 3, 2, 1.
             std::swap(Companies.Prices.Order[1][1], Companies.Prices.Order[1][3]);
             Companies.Resort = true;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Companies.NewFile();
        FillDocument(3, 4, 2);
        // Switched off for each case, so that sorting on load happens just in the cases whose
        // shape turns it on.
        Companies.Resort = false;
        c.shape();
        const std::string path = CompPath("reread.oc1");
        SaveDocumentAs(path);
        ASSERT_TRUE(Companies.LoadFromFile(path));
        // FileSaved false is what marks the document as changed.
        EXPECT_EQ(!FileSaved[KindCompanies], c.marked);
        EXPECT_EQ(Companies.Prices.Order[1][1], 1) << "Name 1 first";
        for (int r = 1; r <= Companies.Results.Count; ++r)
            EXPECT_LE(Companies.Results.Result[static_cast<size_t>(r)].Company, 3);
    }
}
