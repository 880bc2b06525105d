/*
 * Builds the full-size data and the raw file operations that the benchmarks share. The fill
 * functions write straight into the documents they are given or into the global companies
 * document. RawRead and DurableRawWrite go to the system calls directly, so that they measure the
 * disk work alone. The folder of companies files is made on first use by saving one file through
 * the document and patching names and codes in its bytes for the rest, which avoids encoding every
 * file anew.
 */
#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>

#include "Companies.h"
#include "CompaniesFile.h"
#include "Dates.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PriceCodes.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

// The arguments are static because QApplication keeps references to them for its whole life.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "q4_bench";
    static char* argv[] = {name, nullptr};
    // Must be set before the application is built, which picks its platform then. The last
    // argument 0 leaves a value already in the environment as it is.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Left to the end of the process: destroyed among the exit handlers, after the platform
    // plugin it needs, it would crash the run's end.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

void CloseDataFiles() {
    Companies.NewFile();
    ClearFileStates();
}

void FillFullCompanies() {
    Companies.NewFile();
    TDatePrices& p = Companies.Prices;
    const double first = TextToDay("01Jan50");
    for (int n = 0; n < MaxDates; ++n)
        p.AddDate(DayToText(first + n));
    for (int c = 1; c <= MaxCompanies; ++c) {
        p.InsertCompany(c);
        p.Company[c].Name = "Name " + std::to_string(c);
        p.Company[c].Code = "C" + std::to_string(c);
        // Each date takes two bytes of a series, so date n, counted from 0 here, is at 2 * n. The
        // values stay within 1 to 64000 and are never zero.
        for (auto& series : p.Company[c].Series)
            for (int n = 0; n < MaxDates; ++n)
                NumberToCode(1 + (c * 31 + n) % 64000, &series[2 * n]);
    }
}

// A portfolio at every limit: 500 securities, 2500 transactions and 2500 dividends.
void FillFullPortfolio(TPortfolio& p) {
    p.InitEmpty();
    TSecurities& s = *p.Securities;
    for (int i = 1; i <= MaxSecurities; ++i) {
        s.InsertEntry(i);
        TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        rec.Name = "Security number " + std::to_string(i);
        rec.Code = "CODE" + std::to_string(i);
        rec.Price = 100 + i * 0.125;
        rec.PrevPrice = 99 + i * 0.125;
        rec.NumberHeld = 1000 + i;
        rec.BookCost = 12345.67 + i;
        rec.StopPercent = 10;
        rec.StopMaximum = 150;
    }
    TTransactions& t = *p.Transactions;
    for (int i = 1; i <= MaxTransactions; ++i) {
        t.InsertEntry(i);
        TTransactionRec& rec = t.At(i);
        // Goes round the securities: transaction 1 belongs to security 2, transaction 499 to
        // security 500 and transaction 500 to security 1.
        rec.SecurityNo = 1 + i % MaxSecurities;
        // Every third transaction is a sale, and its shares below are negative to match.
        rec.TypeLetter = i % 3 == 0 ? 'S' : 'B';
        rec.DateText = DayToText(36524 + i * 3);
        rec.BankDateText = rec.DateText;
        rec.Reference = "Ref " + std::to_string(i);
        rec.Shares = i % 3 == 0 ? -100 : 250;
        rec.Price = 123.456;
        rec.Cost = 308.64 + i;
        rec.SecondAmount = rec.Cost;
        rec.BankFile = "-";
    }
    TDividends& d = *p.Dividends;
    for (int i = 1; i <= MaxDividends; ++i) {
        d.InsertEntry(i);
        TDividendRec& rec = d.At(i);
        rec.SecurityNo = 1 + i % MaxSecurities;
        rec.DateText = DayToText(36524 + i * 2);
        rec.Net = 12.34 + i;
        rec.TaxCredit = 1.37;
        rec.NumberHeld = 1000;
        rec.BankFile = "-";
    }
}

bool RawRead(const std::string& path, std::string& bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    bool ok = !ec;
    if (ok) bytes.resize(static_cast<size_t>(size));
    // One read may return fewer bytes than asked for, so the loop goes on from where the last one
    // stopped. A result of 0 means the file ended before its stated size and counts as a failure;
    // an empty file succeeds without a read.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    close(fd);
    return ok;
}

namespace {

// Goes on after a short write until all bytes are out; an empty string succeeds at once.
bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool DurableRawWrite(const std::string& path, const std::string& bytes) {
    const std::filesystem::path target(path);
    const std::string temporary = path + ".raw";
    // O_EXCL makes the open fail if the temporary file already exists, so another file's bytes are
    // never mixed in.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The bytes are synced before the rename, so that the path cannot come to name a file whose
    // contents have not reached the disk.
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is an entry in the folder, which needs a sync of its own to last. A failure from
    // here on returns false although the path already holds the new bytes.
    const int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = fsync(folder) == 0;
    close(folder);
    return synced;
}

namespace {

constexpr int NamesPerFile = MaxCompanies;
constexpr int DatesPerFile = 2600;

// Where the file layout puts record c's name and code (string[24] at 17, string[16] at 0).
constexpr size_t RecordStart(int c) {
    // Records count from 1: record 1 starts at byte 5410 and record 2 at 31738.
    return 160 + 5250 + static_cast<size_t>(c - 1) * 26328;
}

// Writes a length byte, the text and zeros up to the width, width + 1 bytes in all, so the string
// keeps its size and later records stay in place. "C2001" in width 16 gives 5, the five characters
// and 11 zeros. The text must not be longer than the width.
void PutText(std::string& bytes, size_t at, const std::string& text, size_t width) {
    bytes[at] = static_cast<char>(text.size());
    bytes.replace(at + 1, text.size(), text);
    bytes.replace(at + 1 + text.size(), width - text.size(), width - text.size(), '\0');
}

std::string NameOf(int f, int c) {
    return "Name " + std::to_string(f) + "." + std::to_string(c);
}
// Codes differ across files because c stays below 1000: file 2, record 7 gives C2007.
std::string CodeOf(int f, int c) {
    return "C" + std::to_string(f * 1000 + c);
}

// A Companies data folder of 200 full-size companies files, written once: the first through
// the document, the others as copies of it with their own names and codes.
class TCompaniesFolder {
public:
    TCompaniesFolder() {
        std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a buffer it can change.
        folder_ = mkdtemp(pattern.data());
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        const double first = TextToDay("01Jan14");
        for (int n = 0; n < DatesPerFile; ++n)
            p.AddDate(DayToText(first + n));
        for (int c = 1; c <= NamesPerFile; ++c) {
            p.InsertCompany(c);
            p.Company[c].Name = NameOf(1, c);
            p.Company[c].Code = CodeOf(1, c);
            for (int n = 0; n < DatesPerFile; ++n)
                NumberToCode((c * 31 + n) % 64009, &p.Company[c].Series[0][2 * n]);
        }
        Companies.SaveToFile(FilePath(1));
        Companies.NewFile();
        std::string bytes;
        ReadWholeFile(FilePath(1), bytes, MaxCompaniesFileBytes);
        // One buffer serves all the files: each pass overwrites every name and code of the pass
        // before, and the prices and dates stay those of file 1.
        for (int f = 2; f <= FullFolderFiles; ++f) {
            for (int c = 1; c <= NamesPerFile; ++c) {
                PutText(bytes, RecordStart(c), CodeOf(f, c), 16);
                PutText(bytes, RecordStart(c) + 17, NameOf(f, c), 24);
            }
            WriteFileSafely(FilePath(f), bytes);
        }
    }
    ~TCompaniesFolder() {
        // With an error code the removal does not throw on a file system error, which would end
        // the program inside a destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& Path() const { return folder_; }

private:
    std::string FilePath(int f) const { return folder_ + "/file" + std::to_string(f) + ".oc1"; }
    std::string folder_;
};

} // namespace

const std::string& FullCompaniesFolder() {
    // Built by the first call, which also leaves the global companies document empty, so call this
    // before loading anything there.
    static TCompaniesFolder folder;
    return folder.Path();
}
