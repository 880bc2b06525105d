/*
 * Checks how securities are looked up in a portfolio, which names count as totals or index tables,
 * and how a renamed bank or portfolio file is carried into the places that refer to it. The lookup
 * and single-portfolio cases work in memory on CurrentPortfolio, filled through the TPortfolioTest
 * helpers. The folder case first writes three files through SecondPortfolio, then lets the rename
 * run over them while a TFileSwitch does the saving and notes which files were saved.
 */
#include "PortfolioFileCommands.h"

#include <string>
#include <vector>

#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "NameIndex.h"
#include "PortfolioTestKit.h"
#include "PriceUpdate.h"
#include "SwitchServices.h"

namespace {

using PortfolioFileCommandsTest = TPortfolioTest;

TEST_F(PortfolioFileCommandsTest, ASecurityIsFoundByItsCodeElseByItsName) {
    const int acme = Security("Acme"); // code "Acme"
    const int bolt = Security("Bolt");
    // Security() made the code "Bolt" from the name, so it is cleared here to reach the case of a
    // security that has none.
    Sec(bolt).Code = "";
    Sec(acme).Price = 123;
    const struct {
        const char* Name;
        const char* Code;
        int Want;
    } cases[] = {
        {"Acme", "Acme", acme},
        {"Acme", "ACME", 0}, // codes compare exactly, and the name is then not looked at
        {"Acme", "", acme},
        {"acme", "", 0},
        {"Bolt", "BOLT", bolt}, // a security without a code is found by name
        {"Cogs", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSecurity(CurrentPortfolio, c.Name, c.Code), c.Want) << c.Name << c.Code;
    // The name must match exactly here too; an unknown name gives -1 instead of a price.
    EXPECT_EQ(PortfolioPrice(CurrentPortfolio, "Acme"), 123);
    EXPECT_EQ(PortfolioPrice(CurrentPortfolio, "acme"), -1);
}

TEST(TotalNames, TotalsAndIndexTablesAreNoSecurities) {
    // Case is ignored but spacing is not: "Total:" needs two spaces after it. An index name must
    // match in full, so "RPI Index" is an ordinary name.
    const struct {
        const char* Name;
        bool Want;
    } cases[] = {{"Total:  mine", true}, {"TOTAL:  MINE", true}, {"Total: mine", false},
                 {"CPI", true},          {"rpi", true},          {"RPI Index", false},
                 {"Acme", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsTotalOrIndexName(c.Name), c.Want) << c.Name;
}

TEST_F(PortfolioFileCommandsTest, ARenamedFileIsFollowedWhereThePortfolioNamesIt) {
    const int acme = Security("Acme");
    Add(acme, 'B', "01Jan10", 100, 1, 100, "OldBank");
    Add(acme, 'B', "01Jan11", 100, 1, 100, "other");
    CurrentPortfolio.Dividends->InsertEntry(1);
    // The same bank is spelled "OldBank", "oldbank" and "OLDBANK" across the three places, which
    // shows that the match ignores case.
    CurrentPortfolio.Dividends->At(1).BankFile = "oldbank";
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    banks.InsertEntry(1);
    banks.Entries[1].FileName = "OLDBANK";
    TAssocFiles& ports = *CurrentPortfolio.PortFiles;
    ports.InsertEntry(1);
    ports.Entries[1].FileName = "oldbank";

    EXPECT_TRUE(RenameReferences(CurrentPortfolio, KindBank, "oldbank", "NewBank"));
    EXPECT_EQ(Trans(1).BankFile, "NewBank");
    EXPECT_EQ(Trans(2).BankFile, "other");
    EXPECT_EQ(CurrentPortfolio.Dividends->At(1).BankFile, "NewBank");
    EXPECT_EQ(banks.Entries[1].FileName, "NewBank");
    // Portfolio files are another kind.
    EXPECT_EQ(ports.Entries[1].FileName, "oldbank");
    // The first call left no reference to the old name, so a second one changes nothing and
    // returns false.
    EXPECT_FALSE(RenameReferences(CurrentPortfolio, KindBank, "oldbank", "NewBank"));
    EXPECT_TRUE(RenameReferences(CurrentPortfolio, KindPortfolio, "OldBank", "spouse"));
    EXPECT_EQ(ports.Entries[1].FileName, "spouse");
}

// Saves the open portfolio where it is, as the general switch does.
class TFileSwitch : public TGenSwitchServices {
public:
    std::vector<std::string> Saved;
    // SaveToFile returns 0 on success, which is turned into true here. The name is noted before
    // the save, so a failed attempt is listed as well.
    bool SaveFile(int) override {
        Saved.push_back(FileShortName[KindPortfolio]);
        return CurrentPortfolio.SaveToFile(FilePath[KindPortfolio]) == 0;
    }
};

TEST_F(PortfolioFileCommandsTest, EveryPortfolioFileFollowsARenamedBankFile) {
    for (const char* name : {"alpha", "beta", "gamma"}) {
        SecondPortfolio.InitEmpty();
        TTransactions& t = *SecondPortfolio.Transactions;
        SecondPortfolio.Securities->InsertEntry(1);
        t.InsertEntry(1);
        // "beta" has no bank file and must not be written again. The others hold "cash" in small
        // letters although the rename asks for "Cash".
        t.At(1) = Entry(1, 'B', "01Jan10", 10, 1, 10, std::string(name) == "beta" ? "-" : "cash");
        ASSERT_EQ(0, SecondPortfolio.SaveToFile(PortfolioPath(name)));
    }
    TFileSwitch gen;
    SetGenSwitch(&gen);
    // Cancel at the question on the open portfolio's changes: no file is visited.
    struct TCancelHost : TPriceUpdateHost {
        bool AskSaveOpenPortfolio() override { return false; }
    } cancel;
    RenameInPortfolioFiles(KindBank, "Cash", "Savings", cancel);
    EXPECT_EQ(FileShortName[KindPortfolio], "mine");
    TPriceUpdateHost host;
    RenameInPortfolioFiles(KindBank, "Cash", "Savings", host);
    // The switch points to a local object, so it is withdrawn before that object goes out of
    // scope.
    SetGenSwitch(nullptr);
    // Only the files that named it are written again.
    EXPECT_EQ(gen.Saved, (std::vector<std::string>{"alpha", "gamma"}));
    EXPECT_TRUE(SecondPortfolio.LoadFromFile(PortfolioPath("alpha")));
    EXPECT_EQ(SecondPortfolio.Transactions->At(1).BankFile, "Savings");
    // The last file stays open.
    EXPECT_EQ(FileShortName[KindPortfolio], "gamma");
}

} // namespace
