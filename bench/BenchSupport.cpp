#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>

#include "Dates.h"
#include "Portfolio.h"

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "q4_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Left to the end of the process: destroyed among the exit handlers, after the platform
    // plugin it needs, it would crash the run's end.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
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
        rec.SecurityNo = 1 + i % MaxSecurities;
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
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    close(fd);
    return ok;
}

namespace {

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
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    const int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = fsync(folder) == 0;
    close(folder);
    return synced;
}
