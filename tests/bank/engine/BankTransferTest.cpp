// A transfer between two bank files is never left half made: stopped dead at any step of its
// writes, it is finished with at the next start (both files carry the pair or neither does,
// or the user is told which file to mend); failed writes leave both files as they were or say
// which file holds the lone half.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "BankAccount.h"
#include "BankFigures.h"
#include "BankTransfer.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

// Answers every message with OK and keeps it.
class TRecordingBox : public TMessageBoxService {
public:
    TRecordingBox() { SetMessageBoxService(this); }
    ~TRecordingBox() override { SetMessageBoxService(nullptr); }
    int Show(const TTaskMessage& message) override {
        Shown.push_back(message);
        return mrOk;
    }
    std::vector<TTaskMessage> Shown;
};

int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

TBankEntry Entry(const std::string& description, const std::string& date, double amount) {
    TBankEntry e;
    e.Category = TransferCategory;
    e.Description = description;
    e.Reference = "T1";
    e.DateText = date;
    e.DayNumber = TextToDay(date);
    e.Amount = amount;
    return e;
}

class BankTransferTest : public ::testing::Test {
protected:
    BankTransferTest() {
        savedPaths = DataPaths;
        DataPaths[KindBank] = home.Sub("bank");
        fs::create_directories(DataPaths[KindBank]);
        Fresh();
    }
    ~BankTransferTest() override {
        SetSaveFault(nullptr);
        DataPaths = savedPaths;
        FileOpen[KindBank] = false;
        FilePath[KindBank].clear();
        FileShortName[KindBank].clear();
        BankAccount.InitEmpty();
    }

    std::string PathOf(const std::string& name) const {
        return DataPaths[KindBank] + "/" + name + ".ba3";
    }
    // Current (open, three entries) and Savings (one entry) as they stand before the transfer.
    void Fresh() {
        for (const std::string name : {"Savings", "Current"}) {
            BankAccount.InitEmpty();
            BankAccount.Transactions->AddEntry(8, name + " opening", 500, "01Jan20");
            if (name == "Current") {
                BankAccount.Transactions->AddEntry(7, "Cash", -20, "02Jan20");
                BankAccount.Transactions->AddEntry(9, "Interest", 1.5, "03Jan20");
            }
            ASSERT_EQ(BankAccount.SaveToFile(PathOf(name)), SaveWritten);
        }
        ASSERT_TRUE(BankAccount.LoadFromFile(PathOf("Current")));
        FileOpen[KindBank] = true;
        FilePath[KindBank] = PathOf("Current");
        FileShortName[KindBank] = "Current";
        fs::remove(TransferRecordPath());
    }
    // 100.00 paid from Current to Savings.
    int Transfer() {
        return MakeBankTransfer(BankAccount.Transactions->Count + 1, here, "Savings", [this] {
            return BankAccount.SaveToFile(PathOf("Current")) == SaveWritten;
        });
    }
    // How many transactions of the file are the entry, and the file's balance.
    static std::pair<int, double> Holds(const std::string& name, const TBankEntry& entry) {
        const int found = BankAccount.CountEntriesInFile(name, entry);
        std::string description, currency, symbol;
        bool locked = false;
        double balance = 0;
        BankAccount.ReadFileSummary(name, description, locked, currency, symbol, balance);
        return {found, balance};
    }
    // Both files carry the pair, with their balances moved by it, or neither does.
    void ExpectWholeOrNone(const std::string& when) {
        FileOpen[KindBank] = false;
        const auto [inCurrent, currentBalance] = Holds("Current", here);
        const auto [inSavings, savingsBalance] = Holds("Savings", there);
        EXPECT_EQ(inCurrent, inSavings) << when;
        EXPECT_LE(inCurrent, 1) << when;
        EXPECT_DOUBLE_EQ(currentBalance, 481.5 - 100 * inCurrent) << when;
        EXPECT_DOUBLE_EQ(savingsBalance, 500 + 100 * inSavings) << when;
        EXPECT_FALSE(fs::exists(TransferRecordPath())) << when;
    }

    TTempHome home;
    TOptDataPaths savedPaths;
    TBankEntry here = Entry("To: Savings", "10Jan20", -100);
    TBankEntry there = OppositeEntry(here, "Current");
};

TEST_F(BankTransferTest, ATransferPutsTheOppositeEntryIntoTheOtherFileAndSavesBoth) {
    EXPECT_EQ(there.Description, "From: Current");
    EXPECT_EQ(there.Reference, "");
    EXPECT_DOUBLE_EQ(there.Amount, 100);
    EXPECT_EQ(OppositeEntry(Entry("From: Savings", "10Jan20", 40), "Current").Description,
              "To: Current");
    EXPECT_EQ(TransferDescription("Savings", true), "To: Savings");
    EXPECT_EQ(TransferDescription("AVeryLongBankFileName", false), "From: AVeryLongBankFil");

    TRecordingBox box;
    const int position = Transfer();
    EXPECT_GT(position, 0);
    EXPECT_TRUE(TBankTransactions::SameEntry(BankAccount.Transactions->At(position), here));
    EXPECT_TRUE(FileSaved[KindBank]);
    EXPECT_TRUE(box.Shown.empty());
    ExpectWholeOrNone("made");
    EXPECT_EQ(Holds("Current", here).first, 1);

    // The open file itself, under another name, is no file to transfer with.
    fs::create_symlink(PathOf("Current"), PathOf("Mirror"));
    EXPECT_EQ(MakeBankTransfer(1, here, "Mirror", [] { return true; }), 0);
    EXPECT_EQ(box.Shown.back().Heading, "Bank Transfer Not Made");
}

TEST_F(BankTransferTest, AFailedWriteLeavesBothFilesAsTheyWereOrNamesTheFileToMend) {
    const std::string savings = PathOf("Savings");
    const std::string current = PathOf("Current");
    const auto failing = [](const std::vector<std::string>& paths, int fromCall = 0) {
        return [paths, fromCall, calls = 0](TSaveStep step, const std::string& path) mutable {
            if (step != TSaveStep::Create) return 0;
            for (const std::string& p : paths)
                if (path.rfind(p, 0) == 0 && ++calls > fromCall) return EACCES;
            return 0;
        };
    };
    {
        // The other file cannot be written: nothing changes, this file included.
        TRecordingBox box;
        const TBankTransactions before = *BankAccount.Transactions;
        SetSaveFault(failing({savings}));
        EXPECT_EQ(Transfer(), 0);
        SetSaveFault(nullptr);
        EXPECT_FALSE(box.Shown.empty());
        EXPECT_EQ(BankAccount.Transactions->Count, before.Count);
        EXPECT_DOUBLE_EQ(BankAccount.Transactions->Balance, before.Balance);
        ExpectWholeOrNone("other file not written");
    }
    Fresh();
    {
        // This file cannot be saved: the other file's half is taken out again.
        TRecordingBox box;
        SetSaveFault(failing({current}));
        EXPECT_EQ(Transfer(), 0);
        SetSaveFault(nullptr);
        ASSERT_FALSE(box.Shown.empty());
        EXPECT_EQ(box.Shown.back().Heading, "Bank Transfer Not Made");
        EXPECT_EQ(BankAccount.Transactions->Count, 3);
        EXPECT_DOUBLE_EQ(BankAccount.Transactions->Balance, 481.5);
        ExpectWholeOrNone("open file not saved");
    }
    Fresh();
    {
        // Neither this file nor the other, once it took its half, can be written: the user is
        // told that the other file holds the lone half.
        TRecordingBox box;
        SetSaveFault(failing({current, savings}, 1));
        EXPECT_EQ(Transfer(), 0);
        SetSaveFault(nullptr);
        ASSERT_FALSE(box.Shown.empty());
        const TTaskMessage& told = box.Shown.back();
        EXPECT_EQ(told.Heading, "Bank Transfer Half Made");
        EXPECT_NE(told.Message.find("Delete that entry from [" + savings + "]"), std::string::npos);
        EXPECT_EQ(BankAccount.Transactions->Count, 3);
        EXPECT_EQ(Holds("Savings", there).first, 1);
        EXPECT_EQ(Holds("Current", here).first, 0);
        EXPECT_FALSE(fs::exists(TransferRecordPath()));
    }
}

TEST_F(BankTransferTest, AStopAtAnyStepIsFinishedWithAtTheNextStart) {
    int steps = 0;
    {
        TRecordingBox box;
        SetSaveFault([&](TSaveStep, const std::string&) { return ++steps, 0; });
        ASSERT_GT(Transfer(), 0);
        SetSaveFault(nullptr);
    }
    ASSERT_GT(steps, 10);
    // Stopped before each step in turn, and after the last; then started again. Some stops
    // leave the other file with its half alone.
    int loneHalves = 0;
    for (int k = 1; k <= steps + 1; ++k) {
        Fresh();
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRecordingBox quiet;
            int n = 0;
            SetSaveFault([&](TSaveStep, const std::string&) {
                if (++n == k) ::raise(SIGKILL);
                return 0;
            });
            Transfer();
            ::raise(SIGKILL);
        }
        ASSERT_EQ(Wait(pid), -SIGKILL) << k;
        TRecordingBox box;
        FileOpen[KindBank] = false;
        const bool recorded = fs::exists(TransferRecordPath());
        if (Holds("Savings", there).first == 1 && Holds("Current", here).first == 0) ++loneHalves;
        RecoverBankTransfer();
        ExpectWholeOrNone("stopped before step " + std::to_string(k));
        // A recorded transfer that is not in both files is told of, once.
        const bool made = Holds("Current", here).first == 1;
        EXPECT_EQ(box.Shown.size(), recorded && !made ? 1u : 0u) << k;
    }
    EXPECT_GT(loneHalves, 0);
}

TEST_F(BankTransferTest, ARecordThatIsNotATransferBetweenTwoBankFilesOfTheFolderIsRefused) {
    // Stopped dead once the other file holds its half: the record stands as the program wrote it.
    const auto stopped = [this] {
        Fresh();
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRecordingBox quiet;
            SetSaveFault([this](TSaveStep, const std::string& path) {
                if (path.rfind(PathOf("Current"), 0) == 0) ::raise(SIGKILL);
                return 0;
            });
            Transfer();
            ::raise(SIGKILL);
        }
        EXPECT_EQ(Wait(pid), -SIGKILL);
        FileOpen[KindBank] = false;
        return ReadLines(TransferRecordPath());
    };
    TBankEntry opening = Entry("Savings opening", "01Jan20", 500);
    opening.Category = 8;
    // The record's lines: 1 open path, 2 open name, 4 other path, 5 what the open file held,
    // 6 how many of the half the other file held, 12 to 16 the other file's half.
    const std::string elsewhere = home.Sub("elsewhere/Current.ba3");
    const std::vector<std::vector<std::pair<size_t, std::string>>> crafted = {
        {{1, elsewhere}, {5, "-"}},
        {{1, PathOf("Ghost")}, {2, "Ghost"}, {5, "-"}},
        {{4, "/etc/hosts"}},
        {{6, "0"}, {12, "8"}, {13, "Savings opening"}, {14, ""}, {15, "01Jan20"}, {16, "500.00"}},
    };
    for (size_t i = 0; i < crafted.size(); ++i) {
        std::vector<std::string> record = stopped();
        ASSERT_EQ(record.size(), 17u);
        for (const auto& [line, text] : crafted[i])
            record[line] = text;
        WriteLinesCrLf(TransferRecordPath(), record);
        TRecordingBox box;
        RecoverBankTransfer();
        ASSERT_EQ(box.Shown.size(), 1u) << i;
        EXPECT_EQ(box.Shown[0].Heading, "Bank Transfer Record Refused") << i;
        EXPECT_EQ(Holds("Savings", there).first, 1) << i << ": nothing is taken out";
        EXPECT_EQ(Holds("Savings", opening).first, 1) << i;
        EXPECT_FALSE(fs::exists(TransferRecordPath())) << i;
    }
    // As written, the same record is acted on.
    stopped();
    TRecordingBox box;
    RecoverBankTransfer();
    ExpectWholeOrNone("as written");
}

} // namespace
