#pragma once

// The in-memory portfolio: the owner of the tables of one portfolio file, with the
// portfolio-wide values and the buffers of imported rows. Two instances live for the whole
// run: CurrentPortfolio, the one the user works on, and SecondPortfolio, used to read another
// portfolio file. Windows never own a portfolio; they change these globals and report each
// change through the general command switch.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Dividends.h"
#include "DocumentFileState.h"
#include "FixedText.h"
#include "RecordTable.h"
#include "PortfolioLists.h"
#include "SafeFile.h"
#include "Securities.h"
#include "Transactions.h"
#include "Win1252.h"

// Rows of the transaction and dividend import files; row 0 is not a row.
constexpr int MaxImportRows = 2500;
struct TImportBuffers {
    TRecordTable<TTransactionRec, MaxImportRows + 2> Transactions;
    TRecordTable<TDividendRec, MaxImportRows + 2> Dividends;
    int32_t LinesRead = 0;
    // Transaction rows with a known type letter, or dividend rows with an amount.
    int32_t Accepted = 0;
    int32_t TransCount = 0;
    int32_t DivCount = 0;
    // The line of the file (from 1) of each row kept, by row.
    std::vector<int32_t> RowLines;
    // The lines left out, each named before anything is filed. Lines that hold an entry that
    // does not read (a date or a number that is not one, an entry with no amount):
    std::vector<int32_t> LinesLeftOut;
    // Lines that read, but with a field that does not read as its item (a name that is a
    // number, a date or a type word; a tax above the net): the layout is not the file's.
    std::vector<int32_t> LinesDoubtful;
    // Lines whose fields are not those of the file's other entries (more or fewer of them, or a
    // quote mark never closed): read, their figures would stand in the wrong places.
    std::vector<int32_t> LinesSplitWrong;
    // Lines of a UTF-8 file that are not UTF-8: what their characters are is not known. They
    // are left out whatever the layout, so they do not count against one.
    std::vector<int32_t> LinesNotUtf8;
    // The characters that left the lines of their names or references out: a Portfolio file
    // cannot hold them.
    std::vector<TUnheldCharacter> Unheld;
    // The entries beyond the buffer's room: how many, and the lines of the first and the last.
    int32_t OverLimit = 0;
    int32_t FirstOverLimit = 0;
    int32_t LastOverLimit = 0;
    // How many of the lines left out as not reading hold a number or a date: none when every
    // entry of the file read (lines of column titles hold neither).
    int32_t EntriesLeftOut = 0;
    // The reading was stopped before the end of the file.
    bool Stopped = false;
};

// An import file read once (ReadOutsideText), and how much of it a parser reads: the records
// that begin on its first MostLines lines (0 for all). Progress, when given, is told now and
// then how much of the reading is done (0 to 1); its false stops the reading, and the buffers
// then say Stopped.
struct TImportSource {
    const TOutsideText* Text = nullptr;
    int MostLines = 0;
    std::function<bool(double)> Progress;
};

// Keys of the transactions' orders.
constexpr char KeySecurityName = 'A';
constexpr char KeyDate = 'D';
constexpr char KeyTime = 'T';
constexpr char KeyReference = 'R';

class TPortfolio {
public:
    // A portfolio keeps its file's state in the program's state of the portfolio kind, unless
    // made with its own: then reading, saving, emptying or changing it leaves the state of the
    // file the user works on untouched, and the tax-rate settings too.
    struct TOwnFileState {};
    TPortfolio();
    explicit TPortfolio(TOwnFileState);
    ~TPortfolio();
    TPortfolio(const TPortfolio&) = delete;
    TPortfolio& operator=(const TPortfolio&) = delete;

    std::unique_ptr<TSecurities> Securities;
    std::unique_ptr<TTransactions> Transactions;
    std::unique_ptr<TDividends> Dividends;
    std::unique_ptr<TInstruments> Instruments;
    std::unique_ptr<TSectors> BusSectors;
    std::unique_ptr<TSectors> GeoSectors;
    std::unique_ptr<TCurrencies> Currencies;
    std::unique_ptr<TAssocFiles> PortFiles;
    std::unique_ptr<TAssocFiles> BankFiles;
    TFixedText<7> PriceDate;
    TFixedText<7> PrevPriceDate;
    double TotalCost = 0;
    double TotalValue = 0;
    double PrevTotalValue = 0;
    double DealingCostsTotal = 0;
    // The companies file (name only) that keeps the portfolio's total value; "-" or empty none.
    TFixedText<16> TotalFile;
    bool CompanyPortfolio = false;
    // The bank file the last transaction entered was posted to; kept for the run, not stored.
    TFixedText<16> LastBankFile;
    int32_t YearEndMonth = 3;
    std::vector<std::string> Choices;
    std::unique_ptr<TImportBuffers> Import;
    bool CopyIntoCompanies = false;
    bool PricesChanged = false;

    // ---- Life ----
    void InitEmpty();

    // ---- The state of its file ----
    // The state is not the document's content: a portfolio read for its entries alone still
    // names its file.
    TDocumentFileStateRef FileState() const;
    bool HasOwnFileState() const { return ownState_ != nullptr; }
    // The document changed itself: the file becomes unsaved, and for the program's own
    // portfolio the general switch is told (FileChanged), so that the windows follow.
    void MarkChanged();

    // ---- Changes reported to the general command switch; nothing unless a portfolio is open
    void AddSecurity(std::string_view name, std::string_view code);
    void RenameSecurity(std::string_view oldName, std::string_view newName);
    void DeleteSecurityByName(std::string_view name, bool onlyWhenUnused);
    void AddAssocBankFile(std::string_view fileName, std::string_view description);

    // ---- Totals ----
    // The "Tax Rates" settings into the currency record, and back.
    void ApplyOptionTaxRates();
    void CopyTaxRatesToOptions() const;

    void CalcTotals();
    void CalcPreviousTotal();
    void AddDealingCosts(int n);
    void SubtractDealingCosts(int n);
    static void ClearGainFields(TSecurityRec& rec);

    // ---- Questions ----
    int CgtScaleOf(int n) const;
    bool TaperApplies(int n) const;
    std::string CurrencyTag(int n) const;
    std::string BaseCurrencyTag() const { return CurrencyTag(0); }

    // ---- Choice lists ----
    void BuildChoiceList(int kind);
    void BuildChoiceListAll(int kind);

    // ---- Import buffers ----
    void ClearImportTransactions();
    void ClearImportDividends();
    std::string ImportTransactionText(bool withName, int row) const;
    std::string ImportDividendText(bool withName, int row) const;
    // Read a whole import file into the buffers; the positions are fields 1..16, 0 = absent;
    // separator kind 0 blank, 1 comma, 2 tab. Under a guessed layout a row whose fields only
    // look unlike its items (a one-letter name, a tax above the net) is left out as doubtful;
    // under the layout the user chose it is theirs, and kept.
    void ImportTransactions(const std::string& fileName, int separatorKind,
                            bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                            int number2Pos, int numberPos, int pricePos, int typePos, int datePos,
                            int namePos, bool layoutGuessed = true);
    void ImportDividends(const std::string& fileName, int separatorKind, bool nameOnSeparateLines,
                         int refPos, int heldPos, int grossPos, int taxPos, int netPos, int kindPos,
                         int datePos, int namePos, bool layoutGuessed = true);
    // The same of a file read once.
    void ImportTransactions(const TImportSource& source, int separatorKind,
                            bool nameOnSeparateLines, int refPos, int cost2Pos, int costPos,
                            int number2Pos, int numberPos, int pricePos, int typePos, int datePos,
                            int namePos, bool layoutGuessed = true);
    void ImportDividends(const TImportSource& source, int separatorKind, bool nameOnSeparateLines,
                         int refPos, int heldPos, int grossPos, int taxPos, int netPos, int kindPos,
                         int datePos, int namePos, bool layoutGuessed = true);

    // ---- Orders ----
    void QuickSortTransactions(TTransOrder& list, int lo, int hi, bool descending, char key);
    void SortTransactions();
    void SortTransactionOrder(TTransOrder& list, int& position);
    void SortDividends(int& position);
    void QuickSortDividends(int lo, int hi, bool descending, char key);

    // ---- Deletions that renumber references ----
    void DeleteSecurityWithEntries(int n);
    bool DeleteUnusedSecurity(int n);
    void DeleteSecurityType(int n);
    void DeleteSector(int list, int n);

    // ---- The portfolio file ----
    // 0 written, 1 not written, 2 the drive is full; the file on disc is replaced only by a
    // complete one, and the file it replaces is kept as the backups say.
    int SaveToFile(const std::string& fileName, const TBackupChain& backups = {});
    // Reads a portfolio file in place of this one; false when it cannot be opened or is
    // damaged, and then this portfolio stays as it was.
    bool LoadFromFile(const std::string& fileName);
    // Reads a QIF investment file as a new, unsaved portfolio in place of this one; entries it
    // cannot take as they stand are reported. False when the file cannot be opened, or is
    // damaged or cut short (reported), and then this portfolio stays as it was.
    bool ImportQif(const std::string& fileName);
    void PrepareForSave();
    static int FileVersion(const std::string& fileName);
    static std::string ReadDescription(const std::string& fileName);
    // The next and previous files of a chain: the open portfolio's own, or lines 5 and 6 of
    // the file; a name that would lead out of the folder comes back empty.
    static void ReadFileLinks(const std::string& fileName, std::string& next,
                              std::string& previous);
    static void ReadFileSummary(const std::string& name, std::string& description,
                                std::string& currencyName, std::string& symbol, double& totalValue,
                                double& totalCost, bool& locked);
    // The securities of another portfolio file, into entries 1..count of the buffer.
    bool ReadFileHeader(const std::string& fileName, std::string& description, int& count,
                        std::vector<TSecurityRec>& buffer, bool& locked);

    // ---- Exchanges with other files ----
    // Kinds: 1 to 4 name lists of the securities for the name checks (1 and 3 name first, 2
    // and 4 code first; 3 and 4 only those with a 31Mar82 price), 5 securities, 8 types of
    // security, 9 business sectors, 10 geographic sectors, 11 currencies.
    // Lists the entries of the kind held in another portfolio file into the choice list.
    void MergeFromFile(const std::string& fileName, int kind);
    // Copies the named entry of the kind, or every one for "All Entries", from another
    // portfolio file; with kind 5 also the transactions and dividends of the securities copied
    // when asked. With CopyIntoCompanies set the securities become names of the open companies
    // file instead, and the flag is cleared. False when nothing could be copied: a named entry
    // already in use, a file that cannot be opened or one of versions 1 and 2 (all reported).
    // Files of versions 4 to 7 are read.
    bool MergeFromFileEx(const std::string& fileName, int kind, bool withTransactions,
                         bool withDividends, const std::string& name);
    // Stores the total value at the price date as a close in the companies file named by the
    // total file, adding the portfolio's total entry when it is missing. With ask false nothing
    // is shown and a missing entry is added without asking.
    void CheckPortfolioTotal(bool ask);
    // Takes the prices of the current data source's download list when the list is dated on
    // or after the price date.
    void UpdatePricesFromDownloadList();

    // List 1 the business sectors, 2 the geographic sectors.
    TSectors& SectorList(int list) { return list == 2 ? *GeoSectors : *BusSectors; }
    // The name of security s; empty for none.
    std::string_view SecurityName(int s) const;

private:
    std::unique_ptr<TDocumentFileState> ownState_;
    // A portfolio without import buffers, to read a file into before it replaces this one.
    struct TDocumentOnly {};
    explicit TPortfolio(TDocumentOnly);
    void ClearDocument();
    void SwapDocument(TPortfolio& other);
    int CompareTransactions(const TTransactionRec& a, const TTransactionRec& b, char key) const;
    void SortRunsOf(TTransOrder& list, char key, char secondary);
};

extern TPortfolio CurrentPortfolio;
// Reads another portfolio file (transfers, associated files, batch updates); keeps its own file
// state.
extern TPortfolio SecondPortfolio;
