#include "BankTransfer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "BankFigures.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LineFile.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* RecordTag = "Bank transfer 1";
// The record's tag, paths, fingerprint, count and two entries.
constexpr std::uint64_t TransferRecordBytes = LineFileBound(20);

// What a file holds: its size and a hash of its bytes; "-" for no file. A save replaces a file
// whole, so a file is either as it was or as the transfer left it.
std::string Fingerprint(const std::string& path) {
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, MaxBankFileBytes)) return "-";
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    std::ostringstream text;
    text << bytes.size() << ':' << std::hex << hash;
    return text.str();
}

struct TTransferRecord {
    std::string OpenPath;
    std::string OpenName;
    std::string OtherName;
    std::string OtherPath;
    // The open file's fingerprint, and how many entries of the other file equal its half.
    std::string OpenBefore;
    int OtherHeld = 0;
    TBankEntry Here;
    TBankEntry There;
};

void WriteEntry(TLineWriter& out, const TBankEntry& entry) {
    out.Int(entry.Category);
    out.Line(entry.Description);
    out.Line(entry.Reference);
    out.Line(entry.DateText);
    out.Real(entry.Amount, 2);
}

void ReadEntry(TLineReader& in, TBankEntry& entry) {
    const int category = in.Int();
    entry.Category = static_cast<uint8_t>(
        category >= 0 && category <= MaxBankCategories ? category : UnclassifiedCategory);
    in.Text(entry.Description);
    in.Text(entry.Reference);
    in.Text(entry.DateText);
    entry.DayNumber = TextToDay(entry.DateText);
    entry.Amount = in.Real();
}

bool WriteRecord(const TTransferRecord& r) {
    std::ostringstream bytes;
    {
        TLineWriter out(bytes);
        out.Line(RecordTag);
        for (const std::string* line :
             {&r.OpenPath, &r.OpenName, &r.OtherName, &r.OtherPath, &r.OpenBefore})
            out.Line(*line);
        out.Int(r.OtherHeld);
        WriteEntry(out, r.Here);
        WriteEntry(out, r.There);
    }
    return WriteFileSafely(TransferRecordPath(), bytes.str());
}

bool ReadRecord(TTransferRecord& r) {
    TLineReader in;
    if (!in.Open(TransferRecordPath(), TransferRecordBytes) || in.Line() != RecordTag) return false;
    for (std::string* line : {&r.OpenPath, &r.OpenName, &r.OtherName, &r.OtherPath, &r.OpenBefore})
        *line = in.Line();
    r.OtherHeld = in.Int();
    ReadEntry(in, r.Here);
    ReadEntry(in, r.There);
    return in.Ok();
}

// The path is the bank file of that name in the Bank data folder (spelt otherwise, perhaps),
// and that file is there.
bool IsBankFileOf(const std::string& path, const std::string& name) {
    const std::string bankFile = BankFilePath(name);
    std::error_code ec;
    return !bankFile.empty() && fs::is_regular_file(bankFile, ec) && IsSameFile(path, bankFile);
}

// A record is acted on only when it is one the program writes: a transfer between two bank
// files of the Bank data folder. One put there by anybody else must not make the program
// change, or even read, any other file or take out any other entry.
bool IsSoundRecord(const TTransferRecord& r) {
    return IsBankFileOf(r.OpenPath, r.OpenName) && IsBankFileOf(r.OtherPath, r.OtherName) &&
           !IsSameFile(r.OpenPath, r.OtherPath) && r.OtherHeld >= 0 &&
           TBankTransactions::SameEntry(r.There, OppositeEntry(r.Here, r.OpenName));
}

void RemoveRecord() {
    std::error_code ignored;
    fs::remove(TransferRecordPath(), ignored);
}

std::string Describe(const TBankEntry& entry) {
    return "\"" + entry.Description.Str() + "\" dated " + entry.DateText.Str() + ", amount " +
           FloatToFixed(entry.Amount, 1, 2);
}

void Tell(const std::string& heading, const std::string& text) {
    ShowTaskMessage(heading, text, false, mbOK, mtWarning);
}

void RefuseRecord(const TTransferRecord& r) {
    Tell("Bank Transfer Record Refused",
         "The record of a transfer cut short [" + FileNameText(TransferRecordPath()) +
             "] is not one this program writes: it names [" + FileNameText(r.OpenPath) + "] and [" +
             FileNameText(r.OtherPath) +
             "], not a transfer between two Bank files of the Bank data folder [" +
             FileNameText(DataPaths[KindBank]) +
             "].\r\rNo file has been changed on its word, and the record "
             "has been removed. If the program stopped while you made a transfer, check that "
             "both Bank files hold it.");
    RemoveRecord();
}

// The other file's half is taken out again; when that fails the user is told where it lies.
void TakeOutOtherHalf(const TTransferRecord& r, const std::string& why) {
    if (BankAccount.UpdateFileOnDisk(r.OtherName, 2, r.There, r.There)) {
        Tell("Bank Transfer Not Made", why + "\r\rIts entry in the Bank file [" + r.OtherPath +
                                           "] has been taken out again. Enter the transfer again.");
        return;
    }
    Tell("Bank Transfer Half Made",
         why + "\r\rThe Bank file [" + r.OtherPath + "] holds the entry " + Describe(r.There) +
             ", but the Bank file [" + r.OpenPath + "] does not hold its partner " +
             Describe(r.Here) + ".\r\rDelete that entry from [" + r.OtherPath +
             "], or enter its partner in [" + r.OpenPath + "].");
}

// The first position of the table holding an entry equal to the one given; 0 when none.
int PositionOf(const TBankTransactions& table, const TBankEntry& entry) {
    for (int i = 1; i <= table.Count; ++i)
        if (TBankTransactions::SameEntry(table.At(i), entry)) return i;
    return 0;
}

} // namespace

std::string TransferDescription(const std::string& otherName, bool debit) {
    return (debit ? "To: " : "From: ") + otherName.substr(0, 16);
}

TBankEntry OppositeEntry(const TBankEntry& entry, const std::string& openFileName) {
    TBankEntry opposite = entry;
    opposite.Reference = "";
    opposite.Amount = -entry.Amount;
    opposite.Description = (opposite.Amount > 0 ? "From: " : "To: ") + openFileName;
    return opposite;
}

std::string TransferRecordPath() {
    return AddBackslash(AppDataPath()) + "banktransfer.dat";
}

int MakeBankTransfer(int position, const TBankEntry& entry, const std::string& otherName,
                     const std::function<bool()>& saveOpenFile) {
    TTransferRecord r;
    r.OpenPath = FilePath[KindBank];
    r.OpenName = FileShortName[KindBank];
    r.OtherName = otherName;
    r.OtherPath = BankFilePath(otherName);
    r.Here = entry;
    r.There = OppositeEntry(entry, r.OpenName);
    if (!r.OpenPath.empty() && IsSameFile(r.OpenPath, r.OtherPath)) {
        Tell("Bank Transfer Not Made", "The Bank file [" + r.OtherPath +
                                           "] is the open Bank file itself.\r\rChoose another "
                                           "Bank file to transfer to or from.");
        return 0;
    }
    r.OpenBefore = Fingerprint(r.OpenPath);
    r.OtherHeld = BankAccount.CountEntriesInFile(otherName, r.There);
    if (!WriteRecord(r)) {
        Tell("Bank Transfer Not Made",
             "The record of the transfer cannot be written in the folder [" + AppDataPath() +
                 "], so neither Bank file has been changed.");
        return 0;
    }
    if (!BankAccount.UpdateFileOnDisk(otherName, 0, r.There, r.There)) {
        RemoveRecord();
        return 0;
    }
    TBankTransactions& table = *BankAccount.Transactions;
    const auto before = std::make_unique<TBankTransactions>(table);
    const bool saved = FileSaved[KindBank];
    InsertBankEntry(table, position, entry);
    FileSaved[KindBank] = false;
    if (!saveOpenFile()) {
        table = *before;
        FileSaved[KindBank] = saved;
        TakeOutOtherHalf(r, "The transfer could not be completed: the open Bank file [" +
                                r.OpenPath + "] could not be saved.");
        RemoveRecord();
        return 0;
    }
    RemoveRecord();
    return PositionOf(table, entry);
}

void RecoverBankTransfer() {
    if (!fs::exists(TransferRecordPath())) return;
    TTransferRecord r;
    if (!ReadRecord(r)) {
        RemoveRecord();
        return;
    }
    if (!IsSoundRecord(r)) {
        RefuseRecord(r);
        return;
    }
    // The other file is counted, not compared: a stop while its half was taken out again
    // leaves it changed but without the half.
    const bool otherChanged = BankAccount.CountEntriesInFile(r.OtherName, r.There) > r.OtherHeld;
    const bool openChanged = Fingerprint(r.OpenPath) != r.OpenBefore;
    const std::string cut = "The program stopped while it made the transfer " + Describe(r.Here) +
                            " between the Bank files [" + r.OpenPath + "] and [" + r.OtherPath +
                            "].";
    if (otherChanged && !openChanged) {
        TakeOutOtherHalf(r, cut);
    } else if (!otherChanged && !openChanged) {
        Tell("Bank Transfer Not Made", cut + "\r\rNeither Bank file holds it. Enter the "
                                             "transfer again.");
    } else if (!otherChanged) {
        Tell("Bank Transfer Half Made", cut + "\r\rThe Bank file [" + r.OpenPath +
                                            "] may hold the entry " + Describe(r.Here) +
                                            " without its partner " + Describe(r.There) + " in [" +
                                            r.OtherPath + "]. Check both files.");
    }
    RemoveRecord();
}
