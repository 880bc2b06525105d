// Files of no companies format in the Companies folder (filled with zeros, as a power cut leaves
// them on some file systems, or with noise): every reader tells them apart from their first
// block and refuses them at once, however large they are; the index of names leaves them out
// and says so once, naming a few and counting the rest.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesTestSupport.h"
#include "DataSources.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "NameIndex.h"
#include "OldCompaniesText.h"
#include "PriceDataList.h"
#include "PriceIndexes.h"
#include "ScriptedMessageBox.h"

namespace {

// As large as a companies file of 500 names and more: read to its end, each would hold the
// reader for a long while.
constexpr off_t ZeroFileBytes = 26 << 20;
// What telling a file's format reads of it: the binary tag's three bytes, and the block in which
// an older text file's head must lie.
constexpr std::uint64_t FormatLookBytes = 3 + FormatBlockBytes;
// What refusing a file may read of it: the binary tag, the text head's block, and the binary
// head a peek at prices reads in one go.
constexpr std::uint64_t RefusalBytes = 2 * FormatBlockBytes + 8192;

// A sparse file of zeros: no disc space, but every byte reads as 0.
void MakeZeroFile(const std::string& path) {
    WriteFixture(path, "");
    ASSERT_EQ(::truncate(path.c_str(), ZeroFileBytes), 0);
}

// A megabyte of noise, the same in every run.
void MakeNoiseFile(const std::string& path, unsigned seed) {
    std::mt19937 noise(seed);
    std::string bytes(1 << 20, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(noise());
    WriteFixture(path, bytes);
}

// A companies file of one name, "Aviva", with a close on two dates.
void MakeGoodFile(const std::string& path) {
    Companies.NewFile();
    TDatePrices& p = Companies.Prices;
    p.AddDate("01Mar24");
    p.AddDate("05Mar24");
    p.InsertCompany(1);
    p.Company[1].Name = "Aviva";
    p.Company[1].Code = "AV.";
    double close = 400;
    p.SetPrice(SeriesClose, 1, close, 2);
    SaveDocumentAs(path);
}

class NotCompaniesFilesTest : public TCompaniesTest {
protected:
    NotCompaniesFilesTest() {
        MasterFiles = TMasterFiles{};
        CompanyNameIndex.Clear();
    }
    ~NotCompaniesFilesTest() override {
        CompanyNameIndex.Clear();
        LatestPriceDate.clear();
    }
    std::vector<std::string> IndexedNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < CompanyNameIndex.Count(); ++i)
            names.push_back(CompanyNameIndex.GetFileName(i) + "|" + CompanyNameIndex.GetName(i));
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

// Each reader of companies files, over a zero-filled file and a noisy one: nothing is read
// from either, the open document stays, and no more than a first block is read.
TEST_F(NotCompaniesFilesTest, EveryReaderRefusesAFileOfNoFormatFromItsFirstBlock) {
    MakeGoodFile(CompPath("open.oc1"));
    ASSERT_TRUE(Companies.LoadFromFile(CompPath("open.oc1")));
    const struct {
        const char* Reader;
        std::function<bool(const std::string&)> Refuses;
    } readers[] = {
        {"open", [](const std::string& f) { return !Companies.LoadFromFile(f); }},
        {"list names", [](const std::string& f) { return !Companies.ListFileNames(f, 2); }},
        {"tag", [](const std::string& f) { return Companies.ReadFileTag(f) == "-"; }},
        {"description",
         [](const std::string& f) { return Companies.ReadFileDescription(f) == "-"; }},
        {"locked", [](const std::string& f) { return !Companies.IsFileLocked(f); }},
        {"links",
         [](const std::string& f) {
             std::string next = "x", previous = "x";
             Companies.ReadFileLinks(f, next, previous);
             return next.empty() && previous.empty();
         }},
        {"prices",
         [](const std::string& f) {
             std::string date;
             std::vector<TFilePrice> prices;
             return Companies.ReadPricesFromFile(f, 10, 99999, date, prices) == 0 && date == "-";
         }},
        {"entry",
         [](const std::string& f) {
             TCompanyRec record;
             TCodeRows dates{};
             int count = 1;
             Companies.ReadEntryFromFile(f, "Aviva", "", record, dates, count);
             return count == 0 && record.Name.empty();
         }},
        {"old text", [](const std::string& f) {
             TCompaniesImage image;
             return !ReadOldCompaniesText(f, image);
         }}};
    const struct {
        const char* Kind;
        std::function<void(const std::string&)> Make;
    } files[] = {{"zeros", MakeZeroFile},
                 {"noise", [](const std::string& f) { MakeNoiseFile(f, 84); }}};
    for (const auto& file : files) {
        const std::string path = CompPath(std::string(file.Kind) + ".oc1");
        file.Make(path);
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(file.Kind) + ", " + reader.Reader);
            const std::uint64_t before = InputBytesRead();
            EXPECT_TRUE(reader.Refuses(path));
            EXPECT_LE(InputBytesRead() - before, RefusalBytes);
        }
    }
    EXPECT_EQ(FileShortName[KindCompanies], "open");
    EXPECT_EQ(Companies.Prices.Company[1].Name, "Aviva");
}

// The RPI and CPI tables, read at every start, are of the older text layout: a table filled
// with zeros is refused from its first block.
TEST_F(NotCompaniesFilesTest, AnInflationTableOfZerosIsRefusedFromItsFirstBlock) {
    MakeZeroFile(IndexFilePath(IndexKindRpi));
    const std::uint64_t before = InputBytesRead();
    EXPECT_FALSE(ReadIndexFile(IndexKindRpi));
    EXPECT_LE(InputBytesRead() - before, FormatBlockBytes);
}

// Two hundred zero-filled files and three noisy ones among good files: the index holds the good
// files' names, reads no more than a first block of each other file, and one message names the
// first few and counts the rest. Rebuilt, the index leaves them out without a word; a file
// that turns bad later is told then.
TEST_F(NotCompaniesFilesTest, TheIndexSkipsFilesOfNoFormatAtOnceAndSaysSoOnce) {
    MakeGoodFile(CompPath("good1.oc1"));
    MakeGoodFile(CompPath("zz_good2.oc1"));
    TScriptedMessageBox box({mrOk, mrOk});
    IndexCompanyNames("");
    ASSERT_EQ(box.Count(), 0u);
    const std::vector<std::string> good = {"good1|Aviva", "zz_good2|Aviva"};
    ASSERT_EQ(IndexedNames(), good);
    const std::uint64_t readForGood = [] {
        const std::uint64_t before = InputBytesRead();
        IndexCompanyNames("");
        return InputBytesRead() - before;
    }();

    for (int i = 1; i <= 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "zero%03d.oc1", i);
        MakeZeroFile(CompPath(name));
    }
    for (unsigned i = 1; i <= 3; ++i)
        MakeNoiseFile(CompPath("noise" + std::to_string(i) + ".oc1"), i);
    const std::uint64_t before = InputBytesRead();
    IndexCompanyNames("");
    EXPECT_LE(InputBytesRead() - before, readForGood + 203 * FormatLookBytes);
    EXPECT_EQ(IndexedNames(), good);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Files Left Out");
    EXPECT_EQ(box.Last().Message,
              "203 files in the Companies folder " + DataPaths[KindCompanies] +
                  " are not Companies files and were left out of the index of names:\r"
                  "    noise1.oc1\r    noise2.oc1\r    noise3.oc1\r    zero001.oc1\r"
                  "    zero002.oc1\r    and 198 more.\r\r"
                  "Move them out of that folder, or restore them from a backup.");

    IndexCompanyNames("");
    EXPECT_EQ(box.Count(), 1u);
    MakeZeroFile(CompPath("good1.oc1"));
    IndexCompanyNames("");
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "File Left Out");
    EXPECT_EQ(box.Last().Message,
              "This file in the Companies folder " + DataPaths[KindCompanies] +
                  " is not a Companies file and was left out of the index of names:\r"
                  "    good1.oc1\r\rMove it out of that folder, or restore it from a backup.");
    EXPECT_EQ(IndexedNames(), std::vector<std::string>{"zz_good2|Aviva"});
}
