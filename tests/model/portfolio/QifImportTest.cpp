/*
 * Checks the import of QIF files into a portfolio, through ImportQif directly and through
 * LoadFromFile. A test writes a file into a temporary folder, imports it over a portfolio that
 * already holds one security, and then looks at three things: the records, the global file table,
 * and the message shown, which a scripted box captures. A file that can be read replaces the old
 * portfolio and counts as unsaved, with one message for entries that were left out or altered. A
 * file that is refused must leave both the portfolio and the file table as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CostSettings.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "InputFile.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "ScriptedMessageBox.h"
#include "ShareTotals.h"
#include "TempHome.h"

namespace {

class QifImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The deletion dates are global, so they are kept for TearDown, and the tests start from
        // the defaults whatever ran before them.
        savedDates = DelDates;
        DefaultDeletionDates(DelDates);
        DelDates.SameDividends = false;
        folder = home.Sub("Portfolios");
        std::filesystem::create_directories(folder);
        FileOpen[KindPortfolio] = true;
        FileSaved[KindPortfolio] = true;
        FileLocked[KindPortfolio] = true;
        // Each entry of the file table gets a value an import has to replace or clear, so a field
        // that a successful import forgets will show, and so will one that a refused import
        // touches.
        FileShortName[KindPortfolio] = "before";
        FilePath[KindPortfolio] = folder + "/before.ac7";
        FileDescription[KindPortfolio] = "Before";
        NextFile[KindPortfolio] = "next";
        PrevFile[KindPortfolio] = "prev";
        // An open portfolio that a failed import must leave as it was.
        p.InitEmpty();
        // A successful import clears this flag, so it has to be true beforehand for
        // ExpectUnchanged to tell the two outcomes apart.
        FileSaved[KindPortfolio] = true;
        p.Securities->InsertEntry(1);
        p.Securities->Records[1].Name = "Kept";
    }
    // The file table outlives the fixture, and a name, path or open flag left in it would reach
    // the next test.
    void TearDown() override {
        DelDates = savedDates;
        FileOpen[KindPortfolio] = false;
        FileLocked[KindPortfolio] = false;
        FileShortName[KindPortfolio].clear();
        FilePath[KindPortfolio].clear();
        FileDescription[KindPortfolio].clear();
        NextFile[KindPortfolio].clear();
        PrevFile[KindPortfolio].clear();
    }

    // Suits files made of whole lines. Tests that need a file cut short, a zero byte or bare line
    // feeds write their bytes with WriteFixture instead.
    std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
        const std::string path = folder + "/" + name;
        WriteLinesCrLf(path, lines);
        return path;
    }

    // The portfolio must still hold exactly the security added in SetUp. A failed ASSERT leaves
    // just this helper, before it reads a record that may not be there; the calling test goes on.
    void ExpectUnchanged() const {
        ASSERT_EQ(p.Securities->Count, 1);
        EXPECT_EQ(p.Securities->Records[1].Name, "Kept");
        EXPECT_EQ(FileShortName[KindPortfolio], "before");
        EXPECT_TRUE(FileSaved[KindPortfolio]);
    }

    // These three read a record by its number, counted from 1 as in the lists themselves.
    const TTransactionRec& T(int n) const { return p.Transactions->At(n); }
    const TDividendRec& D(int n) const { return p.Dividends->At(n); }
    const TSecurityRec& S(int n) const { return p.Securities->Records[static_cast<size_t>(n)]; }

    TTempHome home;
    std::string folder;
    TOptDelDates savedDates;
    TPortfolio p;
};

// Opened through the portfolio reader, as the open command does, with the extension in any
// case.
TEST_F(QifImportTest, InvestmentRecordsBecomeANewUnsavedPortfolio) {
    // The dates put the day first and give the year in three ways: after an apostrophe, in four
    // digits and in two. An account header stands before the investment section, and an empty line
    // between two entries must not count as one. The last two entries have no price, and the very
    // last has no amount either.
    const std::string path = Write("isa.QIF", {"!Account",
                                               "NMy ISA",
                                               "TInvst",
                                               "^",
                                               "!Type:Invst",
                                               "D15/3'21",
                                               "NBuy",
                                               "YAcme Mining",
                                               "I2.50",
                                               "Q100",
                                               "T255.00",
                                               "MContract 1",
                                               "^",
                                               "",
                                               "D01/04/2021",
                                               "NSell",
                                               "YAcme Mining",
                                               "I3.00",
                                               "Q40",
                                               "T118.50",
                                               "^",
                                               "D02/05/21",
                                               "NDiv",
                                               "YAcme Mining",
                                               "T6.00",
                                               "MInterim",
                                               "^",
                                               "D03/06/21",
                                               "NReinvDiv",
                                               "YGilt Fund",
                                               "I1.00",
                                               "Q5",
                                               "T5.00",
                                               "^",
                                               "D04/07/21",
                                               "NShrsIn",
                                               "YGilt Fund",
                                               "Q10",
                                               "T10.00",
                                               "^",
                                               "D05/08/21",
                                               "NShrsOut",
                                               "YAcme Mining",
                                               "Q20",
                                               "^"});
    TScriptedMessageBox box;
    // No answers are scripted, because a file whose entries can all be taken must not show a
    // message.
    ASSERT_TRUE(p.LoadFromFile(path));
    EXPECT_EQ(box.Count(), 0u);

    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_FALSE(FileLocked[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "isa");
    EXPECT_EQ(FilePath[KindPortfolio], path);
    EXPECT_EQ(FileDescription[KindPortfolio], "");
    EXPECT_EQ(NextFile[KindPortfolio], "");
    EXPECT_EQ(PrevFile[KindPortfolio], "");
    // The price date and Acme's price both come from its first entry. The later sale at 3.00 does
    // not replace the 2.50, which is stored as 250 pence.
    EXPECT_EQ(p.PriceDate, "15Mar21");

    // Two records naming a new security add it once.
    ASSERT_EQ(p.Securities->Count, 2);
    EXPECT_EQ(S(1).Name, "Acme Mining");
    EXPECT_EQ(S(1).Code, "");
    EXPECT_DOUBLE_EQ(S(1).Price, 250);
    EXPECT_EQ(S(2).Name, "Gilt Fund");
    EXPECT_DOUBLE_EQ(S(2).Price, 100);

    struct TExpected {
        int Security;
        const char* Date;
        char Letter;
        double Shares, Price, Cost;
        const char* Reference;
    };
    // Six entries give five transactions, because the plain dividend goes to the dividends alone.
    // Prices turn from pounds into pence while amounts stay in pounds, and a sale has both its
    // shares and its cost negative. The shares brought in have no price line, so their price is 0.
    const TExpected expected[] = {
        {1, "15Mar21", 'B', 100, 250, 255, "Contract 1"},
        {1, "01Apr21", 'S', -40, 300, -118.5, ""},
        {2, "03Jun21", 'D', 5, 100, 5, ""},
        {2, "04Jul21", 'C', 10, 0, 10, ""},
        // The consolidation records the holding it leaves: 100 - 40 - 20.
        {1, "05Aug21", 'N', 40, 0, 0, ""},
    };
    ASSERT_EQ(p.Transactions->Count, 5);
    for (int i = 1; i <= 5; ++i) {
        const TExpected& e = expected[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(T(i).SecurityNo, e.Security);
        EXPECT_EQ(T(i).DateText, e.Date);
        // The day number has to agree with the date text, since sorting works on the number and
        // the screen shows the text.
        EXPECT_DOUBLE_EQ(T(i).DateValue, TextToDay(e.Date));
        EXPECT_EQ(T(i).TypeLetter, e.Letter);
        EXPECT_DOUBLE_EQ(T(i).Shares, e.Shares);
        EXPECT_DOUBLE_EQ(T(i).Price, e.Price);
        EXPECT_DOUBLE_EQ(T(i).Cost, e.Cost);
        EXPECT_EQ(T(i).Reference, e.Reference);
    }
    // Acme ends at 100 - 40 - 20 = 40 and Gilt Fund at 5 + 10 = 15.
    EXPECT_DOUBLE_EQ(S(1).NumberHeld, 40);
    EXPECT_DOUBLE_EQ(S(2).NumberHeld, 15);

    // The reinvested dividend counts twice: here, and as the transaction that adds its shares.
    ASSERT_EQ(p.Dividends->Count, 2);
    EXPECT_EQ(D(1).SecurityNo, 1);
    EXPECT_EQ(D(1).Kind, 'O');
    EXPECT_EQ(D(1).DateText, "02May21");
    EXPECT_DOUBLE_EQ(D(1).Net, 6);
    EXPECT_DOUBLE_EQ(D(1).TaxCredit, 0);
    // On 2 May the purchase and the sale have taken place but not the 20 shares taken out in
    // August, so the dividend was paid on 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(D(1).NumberHeld, 60);
    EXPECT_EQ(D(1).Reference, "Interim");
    // A reinvested dividend is a scrip dividend on the holding before its shares.
    EXPECT_EQ(D(2).SecurityNo, 2);
    EXPECT_EQ(D(2).Kind, 'C');
    EXPECT_DOUBLE_EQ(D(2).Net, 5);
    EXPECT_DOUBLE_EQ(D(2).NumberHeld, 0);
}

// The holding totals run on the imported portfolio, once it is in place.
class TTotalsSeen : public TShareTotals {
public:
    explicit TTotalsSeen(const TPortfolio& p) : p_(p) {}
    // Notes the portfolio's state at the moment of the call instead of working anything out. A
    // call made too early would show the old file name and no transactions.
    void RecalcAll(double toDate, double fromDate) override {
        Calls.push_back({toDate, fromDate, p_.Transactions->Count, FileShortName[KindPortfolio]});
    }
    struct TCall {
        double To, From;
        int Transactions;
        std::string File;
    };
    std::vector<TCall> Calls;

private:
    const TPortfolio& p_;
};

TEST_F(QifImportTest, TheHoldingTotalsRunOnTheImportedPortfolio) {
    TTotalsSeen totals(p);
    SetShareTotals(&totals);
    // The result is kept and checked only after the totals object has been taken out again. A
    // failed ASSERT returns at once and would leave the global pointing at a local object that is
    // gone.
    const bool read =
        p.ImportQif(Write("one.qif", {"!Type:Invst", "D01/01/21", "NBuy", "YAcme", "Q1", "^"}));
    SetShareTotals(nullptr);
    ASSERT_TRUE(read);
    // One import means one recalculation, after all entries are in, and not one for each entry.
    ASSERT_EQ(totals.Calls.size(), 1u);
    EXPECT_DOUBLE_EQ(totals.Calls[0].To, 99999);
    EXPECT_DOUBLE_EQ(totals.Calls[0].From, 0);
    EXPECT_EQ(totals.Calls[0].Transactions, 1);
    EXPECT_EQ(totals.Calls[0].File, "one");
}

// A file without investments, or an empty one, opens as an empty portfolio, not yet saved.
TEST_F(QifImportTest, AFileWithoutAnInvestmentSectionOpensEmpty) {
    // The first case has an investment header with nothing under it, followed by categories and a
    // security list. Their N lines must not be taken for actions or for names of securities to
    // add.
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"other sections", "!Type:Invst\r\n!Type:Cat\r\nNFood\r\n^\r\n!Type:Security\r\nNAcme"
                           "\r\nSACM\r\n^\r\n"},
        {"an empty file", ""},
        {"blank lines", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Both flags are set to the opposite of what is expected, because the case before has left
        // the portfolio open and unsaved and would otherwise hide a missing change.
        FileOpen[KindPortfolio] = false;
        FileSaved[KindPortfolio] = true;
        WriteFixture(folder + "/cash.qif", c.Bytes);
        TScriptedMessageBox box;
        ASSERT_TRUE(p.ImportQif(folder + "/cash.qif"));
        EXPECT_EQ(box.Count(), 0u);
        EXPECT_EQ(p.Securities->Count, 0);
        EXPECT_EQ(p.Transactions->Count, 0);
        EXPECT_EQ(p.PriceDate, "");
        EXPECT_TRUE(FileOpen[KindPortfolio]);
        EXPECT_FALSE(FileSaved[KindPortfolio]);
    }
}

TEST_F(QifImportTest, EntriesNotTakenAsTheyStandAreReported) {
    // One entry for each reason. The bank entry, the XIn without a security, and the two Acme and
    // Bolt entries with a missing or impossible date (31 February) are left out. RtrnCap, CGLong
    // and StkSplit are kept with the type "?". The buy with the quantity "1x" is kept with 0
    // shares. That leaves four transactions.
    const std::string path = Write(
        "odd.qif", {"!Type:Bank", "D01/01/21", "T5.00",     "^",       "!Type:Invst", "D10/01/21",
                    "NRtrnCap",   "YAcme",     "T7.00",     "^",       "D11/01/21",   "NXIn",
                    "T100.00",    "^",         "D12/01/21", "NCGLong", "YAcme",       "T1.00",
                    "^",          "D13/01/21", "NStkSplit", "YAcme",   "^",           "D14/01/21",
                    "NBuy",       "YAcme",     "Q1x",       "T2.00",   "^",           "D31/02/21",
                    "NBuy",       "YBolt",     "Q5",        "T3.00",   "^",           "NSell",
                    "YAcme",      "Q1",        "^"});
    // One answer is scripted for the one message expected: all the reasons are gathered into it
    // instead of being shown one by one.
    TScriptedMessageBox box({mrOk});
    ASSERT_TRUE(p.ImportQif(path));
    ASSERT_EQ(box.Count(), 1u);
    // The exact text is compared, with \r between its lines. A count starts each reason, and the
    // actions without a type are listed in the order they were met.
    EXPECT_EQ(box.Last().Heading, "Check Imported Entries");
    // The file is named without its folders; the entries left out for their date are named.
    EXPECT_EQ(box.Last().Message,
              "Some entries of the file odd.qif could not be taken as they stand:\r"
              "\r3 with actions that have no transaction type here (RtrnCap, CGLong, "
              "StkSplit): kept with the type \"?\""
              "\r2 without a date that can be read: not imported"
              "\r      Bolt (Buy, date \"31/02/21\")"
              "\r      Acme (Sell, date \"\")"
              "\r1 with a number that cannot be read: kept with 0 for it"
              "\r1 without a security: not imported"
              "\r1 of bank, cash or card accounts: not imported");
    ASSERT_EQ(p.Transactions->Count, 4);
    // The entry keeps its amount of 7 although its action is unknown, so the user can correct the
    // type without typing the rest again.
    EXPECT_EQ(T(1).TypeLetter, '?');
    EXPECT_DOUBLE_EQ(T(1).Cost, 7);
    // The fourth transaction is the buy with the unreadable quantity: just that field becomes 0,
    // and its date and its cost of 2 remain.
    EXPECT_EQ(T(4).DateText, "14Jan21");
    EXPECT_DOUBLE_EQ(T(4).Shares, 0);
    EXPECT_DOUBLE_EQ(T(4).Cost, 2);
    // No entry without a date, and no security that only undated entries named.
    for (int i = 1; i <= p.Transactions->Count; ++i)
        EXPECT_GT(T(i).DateValue, 0) << i;
    // Bolt appears in the entry of 31 February alone. Its security must not be added before the
    // date has been accepted, or it would remain in the list with no entries.
    EXPECT_EQ(p.Securities->IndexOfName("Bolt"), 0);
}

TEST_F(QifImportTest, RecordsBeyondTheLimitsAreReported) {
    std::vector<std::string> lines = {"!Type:Invst"};
    // Each entry names a new security, so the last finds the list full and is dropped together
    // with its dividend. The 500 before it are stored.
    for (int i = 1; i <= MaxSecurities + 1; ++i)
        lines.insert(lines.end(), {"D01/01/21", "NDiv", "YS" + std::to_string(i), "T1", "^"});
    // A reinvested dividend needs a place in two lists. The dividends fill up after 2000 of these,
    // yet the transactions still take 2500, so an entry refused by one list must go on to the
    // other.
    for (int i = 1; i <= MaxTransactions + 1; ++i)
        lines.insert(lines.end(), {"D01/01/21", "NReinvDiv", "YS1", "Q1", "T1", "^"});
    TScriptedMessageBox box({mrOk});
    ASSERT_TRUE(p.ImportQif(Write("big.qif", lines)));
    EXPECT_EQ(p.Securities->Count, MaxSecurities);
    EXPECT_EQ(p.Transactions->Count, MaxTransactions);
    EXPECT_EQ(p.Dividends->Count, MaxDividends);
    ASSERT_EQ(box.Count(), 1u);
    const std::string& message = box.Last().Message;
    // The limits are written out as numbers in these texts, so they have to be changed here
    // whenever the constants change.
    EXPECT_NE(message.find("\r1 beyond the limit of 500 securities: not imported"),
              std::string::npos);
    EXPECT_NE(message.find("\r1 beyond the limit of 2500 transactions: not imported"),
              std::string::npos);
    // 500 ordinary dividends leave room for 2000 of the 2501 reinvested.
    EXPECT_NE(message.find("\r501 beyond the limit of 2500 dividends: not imported"),
              std::string::npos);
    // ASSERT stops at the first wrong record; EXPECT could print thousands of failures from one
    // cause.
    for (int i = 1; i <= p.Transactions->Count; ++i)
        ASSERT_EQ(T(i).SecurityNo, 1);
}

TEST_F(QifImportTest, ADamagedOrCutShortFileChangesNothing) {
    using namespace std::string_literals;
    struct TCase {
        std::string Bytes;
        std::string Why;
    };
    // The s suffix makes each literal a std::string of its full length. Without it the second text
    // would be read as a C string and end at its zero byte, leaving just the start of the name.
    const TCase cases[] = {
        {"!Type:Invst\r\nD01/01/21\r\nNBuy\r\nYAcme\r\nQ10\r\n"s,
         "ends in the middle of an entry: it may have been cut short"},
        {"!Type:Invst\r\nD01/01/21\r\nNBuy\r\nYAc\0me\r\n^\r\n"s, "is not a text file"},
    };
    // Both cases run on the same portfolio, so the state has to be unchanged after each of them
    // for the next one to mean anything.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        const std::string path = folder + "/bad.qif";
        WriteFixture(path, c.Bytes);
        TScriptedMessageBox box({mrOk});
        EXPECT_FALSE(p.LoadFromFile(path));
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Cannot Import File");
        // Named without the folders it lies in.
        EXPECT_EQ(box.Last().Message,
                  "The file bad.qif " + c.Why + ".\r\rNothing has been imported.");
        ExpectUnchanged();
    }
}

// Finance programs write QIF files as UTF-8 today, often with a byte-order mark before the
// first section: each reads as the Windows-1252 file did, names and memos whole.
TEST_F(QifImportTest, FilesReadTheSameInEveryEncodingTheyComeIn) {
    // Builds the same file around two pieces of text, so the cases differ in nothing but the bytes
    // for the accented letter and the euro sign.
    const auto lines = [](const std::string& cafe, const std::string& euro) {
        return "!Type:Invst\r\nD01/06/21\r\nNBuy\r\nY" + cafe + " Holdings\r\nI1.50\r\n" +
               "Q1000\r\nT1512.50\r\nM" + cafe + cafe + cafe + euro + "5 paid\r\n^\r\n";
    };
    // In UTF-8 the accented letter takes two bytes and the euro sign three; in Windows-1252 they
    // are the single bytes E9 and 80, which is how the portfolio stores them.
    const std::string utf8 = lines("Caf\xC3\xA9", "\xE2\x82\xAC");
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {{"UTF-8", utf8},
                 {"UTF-8 with a BOM", "\xEF\xBB\xBF" + utf8},
                 {"Windows-1252", lines("Caf\xE9", "\x80")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = folder + "/isa.qif";
        WriteFixture(path, c.Bytes);
        TScriptedMessageBox box;
        ASSERT_TRUE(p.ImportQif(path));
        EXPECT_EQ(box.Count(), 0u);
        ASSERT_EQ(p.Securities->Count, 1);
        EXPECT_EQ(S(1).Name, "Caf\xE9 Holdings");
        ASSERT_EQ(p.Transactions->Count, 1);
        EXPECT_DOUBLE_EQ(T(1).Shares, 1000);
        // The memo is the reference, cut to 16 characters, never within one.
        EXPECT_EQ(T(1).Reference, std::string("Caf\xE9" "Caf\xE9" "Caf\xE9\x80" "5 p"));
    }
}

// A name or memo with a character no Portfolio file can hold is not stored as something else:
// the entry is left out and named by its line and the character. A file with no section of a
// QIF file at all is no QIF file.
TEST_F(QifImportTest, CharactersAPortfolioCannotHoldLeaveTheirEntriesOut) {
    WriteFixture(folder + "/odd.qif",
                 "!Type:Invst\nD01/06/21\nNBuy\nY\xC5\x81\xC3\xB3" "d\xC5\xBA Fund\nQ10\nT15\n^\n"
                 "D02/06/21\nNBuy\nYAcme\nQ10\nT15\nPpaid to \xE2\x98\x83\n^\n");
    TScriptedMessageBox box({mrOk});
    ASSERT_TRUE(p.ImportQif(folder + "/odd.qif"));
    // One transaction remains, and looking its security up by number shows that it is the Acme
    // entry.
    ASSERT_EQ(p.Transactions->Count, 1);
    EXPECT_EQ(S(T(1).SecurityNo).Name, "Acme");
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message,
              "Some entries of the file odd.qif could not be taken as they stand:\r"
              "\r1 with characters a Portfolio file cannot hold: not imported"
              "\r      line 4 (U+0141, U+017A)");

    // The caret at the end looks like the end of a QIF entry, but without a section header the
    // text must be refused, not opened as an empty portfolio. An empty file or one of blank lines
    // is accepted, as tested above.
    WriteFixture(folder + "/notes.qif", "Buy 10 Acme\n^\n");
    TScriptedMessageBox refused({mrOk});
    EXPECT_FALSE(p.ImportQif(folder + "/notes.qif"));
    EXPECT_EQ(refused.Last().Message, "The file notes.qif is not a QIF file: it has no "
                                      "\"!Type:\" section.\r\rNothing has been imported.");
}

TEST_F(QifImportTest, AFileThatCannotBeOpenedChangesNothingAndShowsNothing) {
    TScriptedMessageBox box;
    // A missing file and an empty path both give false without a message, so telling the user is
    // left to the caller.
    EXPECT_FALSE(p.ImportQif(folder + "/missing.qif"));
    EXPECT_FALSE(p.ImportQif(""));
    // Neither a FIFO (which would wait for ever) nor a file larger than any export is read.
    MakeFifoFixture(folder + "/fifo.qif");
    EXPECT_FALSE(p.ImportQif(folder + "/fifo.qif"));
    // The file starts with an entry that could be imported and is then grown to one byte over the
    // limit, so its size is the only reason to refuse it.
    GrowFixture(folder + "/large.qif", "!Type:Invst\r\nD01/01/21\r\nNBuy\r\nYAcme\r\n^\r\n",
                MaxImportFileBytes + 1);
    EXPECT_FALSE(p.ImportQif(folder + "/large.qif"));
    // Checked once, after all four attempts, because none of them may show a message or touch the
    // open portfolio.
    EXPECT_EQ(box.Count(), 0u);
    ExpectUnchanged();
}

} // namespace
