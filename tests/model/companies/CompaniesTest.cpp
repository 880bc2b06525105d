/*
 * Drives the global Companies document through its public calls and checks names, codes, results,
 * sort orders, choice lists and repairs. Two fakes stand in for its outside services: one records
 * the name index as texts, the other answers code and name lookups from maps. The fixture hooks in
 * the index fake before a test starts, and a test that needs lookups hooks in its own list. Names,
 * results and order ranks count from 1, so 0 means none.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Companies.h"
#include "CompaniesServices.h"
#include "CompaniesTestSupport.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "Globals.h"

namespace {

// The name index as a list of "file|name|code|date" texts.
class TFakeCompSwitch : public TCompSwitchServices {
public:
    // The two numbers are ignored, so no test here can check what is passed in them. An empty date
    // leaves the text ending in "|".
    void AddToNameIndex(const std::string& file, const std::string& name, const std::string& code,
                        const std::string& date, double, double) override {
        entries.push_back(file + "|" + name + "|" + code + "|" + date);
    }
    void ResortNameIndex() override { ++resorts; }
    // The "|" after the name makes this a match on the whole name: looking for "Bet" does not find
    // "Beta". Unlike the lookups in Companies, it is case-sensitive.
    int NameIndexOf(const std::string& file, const std::string& name) override {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].rfind(file + "|" + name + "|", 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // The entry must come from a successful NameIndexOf; -1 would erase before the first element,
    // which is undefined.
    void DeleteNameIndexEntry(int entry) override { entries.erase(entries.begin() + entry); }

    std::vector<std::string> entries;
    int resorts = 0;
};

// Answers from maps that a test fills in. Reading a map with [] yields an empty text for an
// unknown key, so "no such name or code" reaches the caller as "".
class TFakeDownloadList : public TDownloadListServices {
public:
    bool SelectCurrentSourceList() override { return sourceChosen; }
    std::string CodeOfName(const std::string& name) override { return codes[name]; }
    std::string NameOfCode(const std::string& code) override { return names[code]; }
    bool UpdateByCode() override { return byCode; }

    bool sourceChosen = true;
    bool byCode = false;
    std::map<std::string, std::string> codes;
    std::map<std::string, std::string> names;
};

class CompaniesTest : public TCompaniesTest {
protected:
    // The member index is already built when this body runs. The base destructor unhooks it again.
    CompaniesTest() { SetCompSwitch(&index); }

    // Codes are derived from the names, so "Beta" gets "C-Beta". The order of the list decides the
    // company numbers, from 1 up.
    void AddNames(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Companies.AddName(name, std::string("C-") + name, 10);
    }

    TFakeCompSwitch index;
};

} // namespace

// Names are cut to 24 characters and codes to 16, and the index receives the cut texts. A price of
// 0 gives 1 decimal and scale 10; 1234.5 gives 0 decimals and scale 1. "MID" equals "Mid" when
// case is ignored, so the third call adds nothing and the count stays 2.
TEST_F(CompaniesTest, AddNameSetsDecimalsFromTheSamplePriceAndIndexesTheName) {
    // Set to true first, so that the false expected below can only come from adding names.
    FileSaved[KindCompanies] = true;
    Companies.AddName("Zero Price plc with a very long name", "A-CODE-LONGER-THAN-16", 0);
    Companies.AddName("Mid", "M", 1234.5);
    Companies.AddName("MID", "X", 5);
    const TDatePrices& p = Companies.Prices;
    ASSERT_EQ(p.CompanyCount, 2);
    EXPECT_EQ(p.Company[1].Name, "Zero Price plc with a ve");
    EXPECT_EQ(p.Company[1].Code, "A-CODE-LONGER-TH");
    EXPECT_EQ(p.Company[1].PriceDecimals, 1);
    EXPECT_DOUBLE_EQ(p.Company[1].PriceScale, 10);
    EXPECT_EQ(p.Company[2].PriceDecimals, 0);
    EXPECT_DOUBLE_EQ(p.Company[2].PriceScale, 1);
    EXPECT_EQ(p.Order[1][2], 2);
    EXPECT_EQ(p.Order[2][2], 2);
    EXPECT_FALSE(FileSaved[KindCompanies]);
    EXPECT_EQ(index.entries,
              (std::vector<std::string>{"shares|Zero Price plc with a ve|A-CODE-LONGER-TH|",
                                        "shares|Mid|M|"}));

    // With the file not open, AddName must leave the document as it was.
    FileOpen[KindCompanies] = false;
    Companies.AddName("Closed", "C", 1);
    EXPECT_EQ(p.CompanyCount, 2);
}

TEST_F(CompaniesTest, NamesAndCodesInUseIgnoreCaseAndTheExceptedName) {
    AddNames({"Alpha", "Beta"});
    EXPECT_EQ(Companies.IndexOfName("BETA"), 2);
    EXPECT_EQ(Companies.IndexOfName("Gamma"), 0);
    EXPECT_TRUE(Companies.NameInUse("alpha", ""));
    // The excepted name is compared without case too, so an entry does not clash with itself when
    // only its capitals change.
    EXPECT_FALSE(Companies.NameInUse("alpha", "ALPHA"));
    // The exception covers only "C-Alpha"; the code asked for belongs to Beta and still counts as
    // in use.
    EXPECT_TRUE(Companies.CodeInUse("c-beta", "C-Alpha"));
    EXPECT_FALSE(Companies.CodeInUse("C-Gamma", ""));
}

TEST_F(CompaniesTest, RenamingWorksWhetherOrNotTheIndexHoldsTheName) {
    AddNames({"Alpha", "Beta"});
    index.entries.erase(index.entries.begin()); // the index has lost "Alpha"
    // There is no old entry to delete here, yet the new name must still be added to the index.
    Companies.RenameName("alpha", "Aleph");
    EXPECT_EQ(Companies.Prices.Company[1].Name, "Aleph");
    Companies.RenameName("Beta", "Bet");
    // Aleph was appended behind Beta's entry. Renaming Beta then deletes that entry and appends
    // "Bet", which is why Aleph now stands first.
    EXPECT_EQ(index.entries,
              (std::vector<std::string>{"shares|Aleph|C-Alpha|", "shares|Bet|C-Beta|"}));
    Companies.RenameName("Missing", "Other");
    EXPECT_EQ(index.entries.size(), 2u);
}

// A name without an index entry is not removed at all. Once the entry exists, the name goes
// together with its results, and results of later names are renumbered.
TEST_F(CompaniesTest, RemovingANameNeedsItsIndexEntryAndTakesItsResults) {
    AddNames({"Alpha", "Beta", "Gamma"});
    TResults& r = Companies.Results;
    // Each result is appended and then linked to a company number; number 2, Beta, is used twice
    // to show that every one of its results goes.
    for (int company : {1, 2, 3, 2}) {
        r.InsertEntry(r.Count + 1);
        r.Result[static_cast<size_t>(r.Count)].Company = company;
    }
    index.entries.erase(index.entries.begin() + 1);
    Companies.RemoveName("Beta");
    EXPECT_EQ(Companies.Prices.CompanyCount, 3);

    index.entries.push_back("shares|Beta|x|");
    // The fake index compares case, so removing "beta" succeeds only if the entry is looked up
    // under the stored spelling "Beta".
    Companies.RemoveName("beta");
    ASSERT_EQ(Companies.Prices.CompanyCount, 2);
    EXPECT_EQ(Companies.Prices.Company[2].Name, "Gamma");
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.Result[1].Company, 1);
    // This was Gamma's result with number 3. Gamma moved down to 2, and the link must follow or it
    // would point past the last name.
    EXPECT_EQ(r.Result[2].Company, 2);
    EXPECT_EQ(index.NameIndexOf("shares", "Beta"), -1);
}

TEST_F(CompaniesTest, ResultPlacesOpenCloseAndSwap) {
    TResults& r = Companies.Results;
    for (int i = 1; i <= 3; ++i) {
        r.InsertEntry(i);
        r.Result[static_cast<size_t>(i)].Sales = i;
    }
    r.InsertEntry(2); // the place keeps a copy of the result it moved on
    EXPECT_EQ(r.Count, 4);
    EXPECT_EQ(r.Result[2].Sales, 2);
    EXPECT_EQ(r.Result[3].Sales, 2);
    EXPECT_EQ(r.Result[4].Sales, 3);
    // Place 9 lies beyond the end, so the new result is appended at 5, and it is blank because
    // there was nothing to copy.
    r.InsertEntry(9);
    EXPECT_EQ(r.Result[5].Sales, 0);

    r.DeleteEntry(1);
    EXPECT_EQ(r.Count, 4);
    EXPECT_EQ(r.Result[1].Sales, 2);
    // The last place is cleared after the others move down, so no stale copy stays behind the
    // count.
    EXPECT_EQ(r.Result[5].Sales, 0);
    int position = 1;
    r.SwapEntries(position, 3);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(r.Result[1].Sales, 3);
    // Only 4 results are left, so a swap with place 5 is ignored and the position stays.
    r.SwapEntries(position, 5);
    EXPECT_EQ(position, 3);
}

// Five results are sorted both ways while position follows one of them, beta's 05Mar20. Company 0
// has no name and sorts before all names. By date, 01Jan21 comes last although it would come first
// as text, so the order follows the calendar.
TEST_F(CompaniesTest, ResultsSortByNameThenDateOrByDateThenName) {
    AddNames({"beta", "Alpha"});
    TResults& r = Companies.Results;
    const struct {
        int company;
        const char* date;
    } rows[] = {{1, "05Mar20"}, {2, "09Mar20"}, {0, "01Jan21"}, {2, "01Mar20"}, {1, "01Mar20"}};
    for (const auto& row : rows) {
        r.InsertEntry(r.Count + 1);
        TResultRec& e = r.Result[static_cast<size_t>(r.Count)];
        e.Company = row.company;
        e.Date = row.date;
        e.Day = TextToDay(row.date);
        e.Kind = 'F';
    }
    r.NeedsSort = true;
    int position = 1; // beta 05Mar20
    Companies.SortResults(position);
    const std::pair<int, const char*> byName[] = {
        {0, "01Jan21"}, {2, "01Mar20"}, {2, "09Mar20"}, {1, "01Mar20"}, {1, "05Mar20"}};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.Result[static_cast<size_t>(i)].Company, byName[i - 1].first) << i;
        EXPECT_EQ(r.Result[static_cast<size_t>(i)].Date, byName[i - 1].second) << i;
    }
    EXPECT_EQ(position, 5);
    EXPECT_FALSE(r.NeedsSort);

    r.SortOrder = 'D';
    // NeedsSort is already false here, and the sort by date still takes place. On the shared date
    // 01Mar20 the name decides, so Alpha precedes beta.
    Companies.SortResults(position);
    const std::pair<int, const char*> byDate[] = {
        {2, "01Mar20"}, {1, "01Mar20"}, {1, "05Mar20"}, {2, "09Mar20"}, {0, "01Jan21"}};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.Result[static_cast<size_t>(i)].Company, byDate[i - 1].first) << i;
        EXPECT_EQ(r.Result[static_cast<size_t>(i)].Date, byDate[i - 1].second) << i;
    }
    EXPECT_EQ(position, 3);

    // Lists only the results of company 1, beta, in their present order, with kind 'F' written as
    // "[Final]".
    Companies.BuildResultsChoiceList(1);
    EXPECT_EQ(Companies.ChoiceList,
              (std::vector<std::string>{"01Mar20  [Final]", "05Mar20  [Final]"}));
}

TEST_F(CompaniesTest, ChoiceListsOfNamesAndKinds) {
    AddNames({"beta", "Alpha"});
    // Position 0 means there is no entry to follow through the sort.
    int position = 0;
    Companies.Prices.SortOrder(1, position);
    Companies.BuildChoiceList(2);
    EXPECT_EQ(Companies.ChoiceList, (std::vector<std::string>{"Alpha", "beta"}));
    Companies.BuildChoiceList(5);
    EXPECT_EQ(Companies.ChoiceList, (std::vector<std::string>{"Final", "Interim"}));
}

// One RunRepairs call must fill missing codes, update names from codes, clear bad result links and
// sort again. It also drops the requests and marks the document as unsaved.
TEST_F(CompaniesTest, RepairsFillCodesAndNamesFixResultLinksAndResort) {
    AddNames({"Zeta", "Total:  port", "Alpha"});
    TDatePrices& p = Companies.Prices;
    p.Company[1].Code = "";
    p.Company[2].Code = "";
    TFakeDownloadList list;
    list.codes = {{"Zeta", "ZT"}, {"Total:  port", "TT"}};
    list.names = {{"C-Alpha", "Alpha Holdings"}};
    SetDownloadListServices(&list);

    AddCodesRequest = true;
    UpdateNamesRequest = true;
    TResults& r = Companies.Results;
    // Number 7 is past the last of three names and must become 0; 0 and 3 are valid and stay.
    for (int company : {7, 0, 3}) {
        r.InsertEntry(r.Count + 1);
        r.Result[static_cast<size_t>(r.Count)].Company = company;
    }
    Companies.Resort = true;
    FileSaved[KindCompanies] = true;
    Companies.RunRepairs();

    EXPECT_EQ(p.Company[1].Code, "ZT");
    // The list does hold "TT" for this name, but a name beginning with "Total:" is passed over.
    EXPECT_EQ(p.Company[2].Code, "");
    EXPECT_EQ(p.Company[3].Name, "Alpha Holdings");
    EXPECT_FALSE(AddCodesRequest);
    EXPECT_FALSE(UpdateNamesRequest);
    EXPECT_EQ(r.Result[1].Company, 0);
    EXPECT_EQ(r.Result[3].Company, 3);
    // The sort sees the updated name: "Alpha Holdings", company 3, is first and "Zeta", company 1,
    // last. Zeta also kept its name although the list knows none for its code.
    EXPECT_EQ(p.Order[1][1], 3);
    EXPECT_EQ(p.Order[1][3], 1);
    EXPECT_FALSE(Companies.Resort);
    EXPECT_FALSE(FileSaved[KindCompanies]);

    // Without a data source the requests are dropped; a batch build keeps the resort for later.
    list.sourceChosen = false;
    p.Company[1].Code = "";
    AddCodesRequest = true;
    Companies.Resort = true;
    Companies.Building = true;
    Companies.RunRepairs();
    EXPECT_EQ(p.Company[1].Code, "");
    EXPECT_FALSE(AddCodesRequest);
    EXPECT_TRUE(Companies.Resort);
}
