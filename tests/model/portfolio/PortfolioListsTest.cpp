/*
 * Checks the list classes on their own, with no portfolio around them. Where a test needs entries
 * it calls InsertEntry with Count + 1 and then fills the slot that Count now names, runs one
 * operation and reads the arrays back. Entries are numbered from 1, and a position handed to a
 * sort by reference comes back as the new place of the same entry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PortfolioLists.h"

namespace {

TEST(PortfolioListsTest, RemoveOldTypesKeepsTheNewNames) {
    auto types = std::make_unique<TInstruments>();
    types->DefaultTypes();
    for (const char* old : {"Shares", "UNIT TRUSTS", "gilts", "PEPs", "ISAS"}) {
        types->InsertEntry(types->Count + 1);
        types->Records[static_cast<size_t>(types->Count)].Name = old;
    }
    types->RemoveOldTypes();
    ASSERT_EQ(types->Count, 5);
    EXPECT_EQ(types->Records[1].Name, "Share");
    EXPECT_EQ(types->Records[5].Name, "NISA");
    EXPECT_EQ(types->Records[5].TaxRate, 4);
    // The second argument is a name left out of the search, also without regard to case, so an
    // entry can keep its own name.
    EXPECT_TRUE(types->NameInUse("share", "Gilt"));
    EXPECT_FALSE(types->NameInUse("share", "SHARE"));
}

TEST(PortfolioListsTest, SortingAssociatedFilesLeavesThemInDescendingOrder) {
    auto files = std::make_unique<TAssocFiles>();
    for (const char* name : {"a", "c", "b"}) {
        files->InsertEntry(files->Count + 1);
        files->Entries[static_cast<size_t>(files->Count)].FileName = name;
    }
    int position = 1; // "a"
    files->SortEntries(position);
    EXPECT_EQ(files->Entries[1].FileName, "c");
    EXPECT_EQ(files->Entries[2].FileName, "b");
    EXPECT_EQ(files->Entries[3].FileName, "a");
    EXPECT_EQ(position, 3);
}

TEST(PortfolioListsTest, SectorsSortByNameAndDeleteRenumbersTheOrder) {
    auto sectors = std::make_unique<TSectors>("Business sector");
    for (const char* name : {"Oil", "banks", "Mining"}) {
        sectors->InsertEntry(sectors->Count + 1);
        sectors->Names[static_cast<size_t>(sectors->Count)] = name;
    }
    sectors->SortState.Letter = 'A';
    int position = 1;
    sectors->SortOrder(position);
    EXPECT_EQ(sectors->Order[1], 2);
    EXPECT_EQ(sectors->Order[2], 3);
    EXPECT_EQ(sectors->Order[3], 1);
    EXPECT_EQ(position, 3);
    // Order holds {2, 3, 1} here. Deleting entry 2 takes its number out and lowers the numbers
    // above it, so {3, 1} becomes {2, 1}.
    sectors->DeleteEntry(2);
    EXPECT_EQ(sectors->Count, 2);
    EXPECT_EQ(sectors->Order[1], 2);
    EXPECT_EQ(sectors->Order[2], 1);
    EXPECT_EQ(sectors->Names[2], "Mining");
    EXPECT_EQ(sectors->Names[0], "-");
}

TEST(PortfolioListsTest, CurrencyDefaultsAndSymbols) {
    auto cur = std::make_unique<TCurrencies>();
    EXPECT_EQ(cur->MainSymbol(), "\xA3");
    EXPECT_EQ(cur->PriceSymbol(1), "\xA3");
    EXPECT_EQ(cur->PriceSymbol(2), "p");
    EXPECT_EQ(cur->Records[0].MinorUnits, 100);
    EXPECT_TRUE(cur->NameInUse("STERLING", ""));
    EXPECT_FALSE(cur->NameInUse("STERLING", "sterling"));
}

} // namespace
