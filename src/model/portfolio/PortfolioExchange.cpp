// The portfolio's exchanges with other files: entries copied from another portfolio file (also
// into the open companies file), and prices taken from the download list.

#include <string>
#include <vector>

#include "Companies.h"
#include "CompaniesServices.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OldPortfolioFiles.h"
#include "Portfolio.h"
#include "PortfolioFile.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

// Picks every entry of the kind being copied. The constructor compares it exactly, with case,
// while a single entry's name is later matched without regard to case.
const std::string AllEntries = "All Entries";

// These numbers belong to the same range as kinds 1 to 4, which ListSecurity handles. Their order
// matters: Run takes kinds from MergeTypes upwards to need the lists that stand behind the
// dividends in the file.
constexpr int MergeSecurities = 5;
constexpr int MergeTypes = 8;
constexpr int MergeBusSectors = 9;
constexpr int MergeGeoSectors = 10;
constexpr int MergeCurrencies = 11;

void ShowFull(const std::string& heading, const std::string& message) {
    ShowTaskMessage(heading, message, true, mbOK, mtWarning);
}

// One reading of another portfolio file, listing or copying the entries of one kind.
class TMerge {
public:
    // The two flags are joined with copy here, so a listing run can never take over transactions
    // or dividends, whatever the caller passes.
    TMerge(TPortfolio& p, int kind, bool copy, bool withTransactions, bool withDividends,
           const std::string& name)
        : p_(p), kind_(kind), copy_(copy), withTransactions_(copy && withTransactions),
          withDividends_(copy && withDividends), name_(name), all_(name == AllEntries) {}

    // False when the file does not open, is of version 2 or older, a single entry is already in
    // use, or the companies file is not open. Running out of room shows a message but leaves the
    // result true.
    bool Run(const std::string& fileName);

private:
    bool Wanted(std::string_view name) const { return all_ || SameTextNoCase(name, name_); }
    // A single named entry already in use ends the copy with a false result.
    void Refuse() {
        ShowStandardMessage(1);
        result_ = false;
        finished_ = true;
    }
    // The security of this portfolio that a security of the other file became; 0 for none.
    int NewIndex(int old) const {
        // A single copy needs just one pair of numbers. For all entries the table is used: if this
        // portfolio holds 10 securities and the other file's 1 and 3 are new while 2 is already
        // here, it reads 11, 0, 12, so a transaction of security 3 moves to 12 and one of security
        // 2 gets 0.
        if (!all_) return old == singleOld_ ? singleNew_ : 0;
        return old >= 1 && old < static_cast<int>(newIndex_.size())
                   ? newIndex_[static_cast<size_t>(old)]
                   : 0;
    }

    // Sections that a version lacks are simply not in its file (versions 4 to 7 here).
    static bool HasLists() { return PortFileVersion >= 5; }
    void ReadHeader(TLineReader& in);
    void ReadSecurities(TLineReader& in);
    void ListSecurity(const TSecurityRec& rec);
    void CopySecurity(const TSecurityRec& rec, int old);
    void CopyIntoCompanies(const TSecurityRec& rec);
    void ReadTransactions(TLineReader& in);
    void ReadDividends(TLineReader& in);
    void ReadLists(TLineReader& in);
    template <typename Names, typename InUse, typename Append>
    void CopyNames(int count, Names nameOf, InUse inUse, Append append, int limit, int before,
                   const std::string& fullText);
    void Finish();

    // Slot 0 of this portfolio's own tables serves as the scratch record for each entry read;
    // copied entries are appended behind the existing ones.
    TPortfolio& p_;
    const int kind_;
    const bool copy_;
    const bool withTransactions_;
    const bool withDividends_;
    const std::string name_;
    const bool all_;
    bool result_ = true;
    // Ends the loops at once and keeps Run from reading later sections, since the reader may then
    // stand in the middle of a table.
    bool finished_ = false;
    // Set when the securities table is full. Unlike finished_, it lets the loop read on to the end
    // of the table, so that the transactions and dividends of securities already copied can still
    // follow.
    bool securitiesDone_ = false;
    // Concerns this portfolio only; names added to the companies file do not set it.
    bool changed_ = false;
    bool transactionsAdded_ = false;
    bool companiesIndexed_ = false;
    // Indexed by the other file's security numbers, which start at 1; 0 marks a security that was
    // not copied.
    std::vector<int> newIndex_;
    bool dividendsAdded_ = false;
    int companiesBefore_ = 0;
    int singleOld_ = 0;
    int singleNew_ = 0;
    TCurrencyRec oldCurrency_; // a version 4 file's, from its header
};

// The file can only be read forwards, so the sections are passed in their stored order even when
// just a late one is wanted. Each way out goes through Finish, which also clears the portfolio's
// CopyIntoCompanies request.
bool TMerge::Run(const std::string& fileName) {
    p_.Choices.clear();
    TLineReader in;
    if (!in.Open(fileName, MaxPortfolioFileBytes)) {
        if (copy_)
            ShowTaskMessage("Cannot Open File", "Cannot open file " + FileNameText(fileName), true,
                            mbOK, mtWarning);
        Finish();
        return false;
    }
    // Sets PortFileVersion and PortSubVersion, on which the record readers and the skip counts
    // below depend, so it has to come first.
    ReadPortfolioHeader(in);
    if (PortFileVersion <= 2) {
        ShowStandardMessage(3);
        Finish();
        return false;
    }
    ReadHeader(in);
    ReadSecurities(in);
    // Securities alone need nothing behind their own section. Types, sectors and currencies do,
    // and kinds 1 to 4 are complete once the securities have been read.
    const bool moreWanted =
        kind_ == MergeSecurities ? withTransactions_ || withDividends_ : kind_ >= MergeTypes;
    if (moreWanted && !finished_) {
        ReadTransactions(in);
        ReadDividends(in);
        if (kind_ >= MergeTypes) ReadLists(in);
    }
    Finish();
    return result_;
}

// The header lines after the version lines: description and locked flag, the chain (from
// version 6), the copies of the currency's name and symbol, then version 4's currency lines or
// the totals, total file and company flag, and the year-end month of later sub-versions.
void TMerge::ReadHeader(TLineReader& in) {
    // Two lines for description and locked flag, two for the chain and two for the currency copies
    // make six; without the chain four remain.
    in.Skip(PortFileVersion >= 6 ? 6 : 4);
    if (PortFileVersion == 4) {
        // Kept for ReadLists, because a version 4 file has no currency section further on.
        ReadVersion4Currency(in, oldCurrency_);
        return;
    }
    in.Skip(4);
    if (PortFileVersion >= 6 && PortSubVersion > "C") in.Skip(1);
}

void TMerge::ReadSecurities(TLineReader& in) {
    TSecurities& s = *p_.Securities;
    const int count = in.TableCount(MaxSecurities);
    // One more than count, so that the other file's numbers index it directly; slot 0 stays
    // unused.
    newIndex_.assign(static_cast<size_t>(count) + 1, 0);
    const int before = s.Count;
    companiesBefore_ = Companies.Prices.CompanyCount;
    bool fullShown = false;
    for (int i = 1; i <= count && in.Ok() && !finished_; ++i) {
        s.ReadRecord(in, 0);
        // A copy of its own, because slot 0 is overwritten by the next record.
        const TSecurityRec rec = s.Records[0];
        // Comes before the tests for copying, so Choices is filled in a copying run too, as far as
        // the loop gets.
        ListSecurity(rec);
        if (kind_ != MergeSecurities || !copy_ || securitiesDone_ || !Wanted(rec.Name)) continue;
        if (p_.CopyIntoCompanies) {
            CopyIntoCompanies(rec);
            continue;
        }
        // With all entries wanted, a name already here is passed over and keeps 0 in newIndex_, so
        // its transactions and dividends are not taken over either.
        if (s.NameInUse(rec.Name, "")) {
            if (!all_) Refuse();
            continue;
        }
        // The table is full here, so the limit less the count at the start is the number added:
        // with room for 3 at the start, the message says 3.
        if (s.Count >= MaxSecurities) {
            if (!fullShown)
                ShowFull("Portfolio File Full", "File now full. " +
                                                    std::to_string(MaxSecurities - before) +
                                                    " new securities have been added." + "\r\r" +
                                                    "There is no room for any more securities.");
            fullShown = true;
            securitiesDone_ = true;
            continue;
        }
        CopySecurity(rec, i);
    }
    // The order lists (version 4 has a fourth), their states, the stop-loss rule and, from
    // version 6, the two price dates.
    in.Skip((PortFileVersion == 4 ? 4 : 3) * count + 4 + (PortFileVersion >= 6 ? 2 : 0));
}

// Kinds 1 and 3 put the name first, 2 and 4 the code; 3 and 4 take only securities with a price
// above zero in Price31Mar82. Tabs part the three fields. Kinds from MergeTypes on get their
// choices from CopyNames instead.
void TMerge::ListSecurity(const TSecurityRec& rec) {
    if (kind_ == MergeSecurities) {
        p_.Choices.push_back(rec.Name.Str());
        return;
    }
    if (kind_ < 1 || kind_ > 4) return;
    if (kind_ >= 3 && !(rec.Price31Mar82 > 0)) return;
    const std::string name = rec.Name.Str();
    const std::string code = rec.Code.Str();
    const std::string file = CompanyNameIndex.FileOfSecurity(name, code);
    if (kind_ == 1 || kind_ == 3)
        p_.Choices.push_back(name + "\t" + code + "\t" + file);
    else
        p_.Choices.push_back(code + "\t" + name + "\t" + file);
}

void TMerge::CopySecurity(const TSecurityRec& rec, int old) {
    TSecurities& s = *p_.Securities;
    // Inserting raises Count, so the new entry's number is read only afterwards.
    s.InsertEntry(s.Count + 1);
    const int n = s.Count;
    TSecurityRec& added = s.Records[static_cast<size_t>(n)];
    added = rec;
    // Type, sector and currency numbers point into the other file's lists and would mean something
    // else here, so they go back to the defaults that AfterLoad also uses for invalid numbers.
    added.SecurityType = 1;
    added.BusSector = 0;
    added.GeoSector = 0;
    added.Currency = 0;
    newIndex_[static_cast<size_t>(old)] = n;
    singleOld_ = old;
    singleNew_ = n;
    changed_ = true;
    // Without transactions or dividends to follow, reading stops after the single entry or when
    // the last free slot is taken. In that case no message about a full file appears.
    if (!withTransactions_ && !withDividends_ && (!all_ || s.Count >= MaxSecurities))
        finished_ = true;
}

// Adds just the name and code to the open companies file. The portfolio itself gets no entry, so
// newIndex_ stays 0 and no transactions can follow.
void TMerge::CopyIntoCompanies(const TSecurityRec& rec) {
    TDatePrices& prices = Companies.Prices;
    if (!FileOpen[KindCompanies]) {
        result_ = false;
        finished_ = true;
        return;
    }
    if (Companies.NameInUse(rec.Name.Str(), "")) {
        if (!all_) Refuse();
        return;
    }
    // Reached only when the file was already full at the start, because taking the last slot ends
    // the run below without a message.
    if (prices.CompanyCount >= MaxCompanies) {
        ShowFull("Companies File Full", "The Companies file is now full. " +
                                            std::to_string(MaxCompanies - companiesBefore_) +
                                            " new names added." + "\r" +
                                            "No room for any more names.");
        finished_ = true;
        return;
    }
    Companies.AddName(rec.Name.Str(), rec.Code.Str(), 0);
    // Puts off the sorting of the name index to Finish, so that it is done once for the whole run.
    companiesIndexed_ = true;
    if (!all_ || prices.CompanyCount >= MaxCompanies) finished_ = true;
}

// Reads every record even when none is wanted or the table is full, because the dividends and
// lists stand behind them.
void TMerge::ReadTransactions(TLineReader& in) {
    TTransactions& t = *p_.Transactions;
    const int count = in.TableCount(MaxTransactions);
    const int before = t.Count;
    bool full = false;
    for (int i = 1; i <= count && in.Ok(); ++i) {
        t.ReadRecord(in, 0);
        if (!withTransactions_ || full) continue;
        const TTransactionRec rec = t.At(0);
        if (!all_ && rec.SecurityNo != singleOld_) continue;
        // Transactions whose security was not copied get 0 here and are dropped by the check that
        // follows.
        const int security = NewIndex(rec.SecurityNo);
        if (!p_.Securities->Valid(security)) continue;
        if (t.Count >= MaxTransactions) {
            ShowFull("Portfolio File Full", "The Portfolio file is now full.  " +
                                                std::to_string(MaxTransactions - before) +
                                                " new transactions added." + "\r" +
                                                "No room for any more transactions.");
            full = true;
            continue;
        }
        t.InsertEntry(t.Count + 1);
        TTransactionRec& added = t.At(t.Count);
        added = rec;
        added.SecurityNo = security;
        // Successors name securities of the other file: those copied take their new numbers.
        for (int k = 1; k <= 4; ++k) {
            // A successor that was not copied becomes 0. When a single security is copied, that
            // holds for every successor other than itself.
            int32_t& successor = added.Successors[static_cast<size_t>(k)];
            successor = NewIndex(successor);
        }
        // The name is later joined to a data folder, so one that leads elsewhere is replaced by
        // "-", the mark for no file, as RefuseUnsafeNames does when a file is loaded.
        if (!IsPlainFileName(added.BankFile.Str())) added.BankFile = "-";
        // Adds to the running total, so it is called once for each transaction, after its fields
        // have their final values.
        p_.AddDealingCosts(t.Count);
        transactionsAdded_ = true;
        changed_ = true;
    }
    in.Skip(PortFileVersion >= 5 ? 2 : 1); // the order state (from version 5), the price date
}

// Follows the same pattern as ReadTransactions: each record is read to keep the place in the file,
// and only those of copied securities are appended under their new numbers.
void TMerge::ReadDividends(TLineReader& in) {
    TDividends& d = *p_.Dividends;
    if (PortFileVersion >= 5) in.Skip(1); // the deletion date
    const int count = in.TableCount(MaxDividends);
    const int before = d.Count;
    bool full = false;
    for (int i = 1; i <= count && in.Ok(); ++i) {
        d.ReadRecord(in, 0);
        if (!withDividends_ || full) continue;
        const TDividendRec rec = d.At(0);
        if (!all_ && rec.SecurityNo != singleOld_) continue;
        const int security = NewIndex(rec.SecurityNo);
        if (!p_.Securities->Valid(security)) continue;
        if (d.Count >= MaxDividends) {
            ShowFull("Portfolio File Full",
                     "The Portfolio file is now full.  " + std::to_string(MaxDividends - before) +
                         " new dividends added." + "\r" + "No room for any more dividends.");
            full = true;
            continue;
        }
        d.InsertEntry(d.Count + 1);
        TDividendRec& added = d.At(d.Count);
        added = rec;
        added.SecurityNo = security;
        if (!IsPlainFileName(added.BankFile.Str())) added.BankFile = "-";
        // Keeps the stored dividend total in step with the table, entry by entry.
        d.AddToTotal(d.Count);
        dividendsAdded_ = true;
        changed_ = true;
    }
    in.Skip(1); // the order state
}

// Shared by types, sectors and currencies. Lists each name in Choices and, when copying, appends
// those wanted and not in use. append returns false, leaving the list as it was, when there is no
// room; the caller passes before as the count at the start, so limit - before is the number added.
template <typename Names, typename InUse, typename Append>
void TMerge::CopyNames(int count, Names nameOf, InUse inUse, Append append, int limit, int before,
                       const std::string& fullText) {
    for (int i = 1; i <= count && !finished_; ++i) {
        const std::string name = nameOf(i);
        p_.Choices.push_back(name);
        if (!copy_ || !Wanted(name)) continue;
        if (inUse(name)) {
            if (!all_) Refuse();
            continue;
        }
        if (!append(i)) {
            ShowFull("Portfolio File Full", "The Portfolio file is now full." +
                                                std::string("\r\r") +
                                                std::to_string(limit - before) + fullText);
            finished_ = true;
            continue;
        }
        changed_ = true;
    }
}

// Files before version 5 have no lists: the five default types, no sectors and the header's
// currency stand for them, as when such a file is opened.
void TMerge::ReadLists(TLineReader& in) {
    // Lists are read into temporary objects, so this portfolio's own change only through append.
    // Types, business sectors, geographic sectors and currency follow each other in the file, and
    // each has to be read to reach the next.
    TInstruments types;
    if (HasLists())
        ReadInstruments(in, types);
    else
        types.DefaultTypes();
    if (kind_ == MergeTypes) {
        TInstruments& own = *p_.Instruments;
        CopyNames(
            types.Count, [&](int i) { return types.Records[static_cast<size_t>(i)].Name.Str(); },
            [&](const std::string& name) { return own.NameInUse(name, ""); },
            [&](int i) {
                if (own.Count >= MaxInstruments) return false;
                own.InsertEntry(own.Count + 1);
                own.Records[static_cast<size_t>(own.Count)] = types.Records[static_cast<size_t>(i)];
                // The new entry stands at the end, out of order, so the list is marked for
                // sorting.
                own.Resort = true;
                return true;
            },
            MaxInstruments, own.Count,
            " new security types added." + std::string("\r\r") +
                "No room for any more security types.");
        return;
    }
    TSectors business(p_.BusSectors->DefaultName());
    TSectors geographic(p_.GeoSectors->DefaultName());
    if (HasLists()) {
        // The result tells whether the geographic list has its count line; it must be handed on,
        // or that list would be read one line off.
        const bool geographicCount = ReadSectors(in, business);
        ReadSectors(in, geographic, geographicCount);
    }
    if (kind_ == MergeBusSectors || kind_ == MergeGeoSectors) {
        const TSectors& other = kind_ == MergeBusSectors ? business : geographic;
        TSectors& own = p_.SectorList(kind_ == MergeBusSectors ? 1 : 2);
        CopyNames(
            other.Count, [&](int i) { return other.Names[static_cast<size_t>(i)].Str(); },
            [&](const std::string& name) { return own.NameInUse(name, ""); },
            [&](int i) {
                if (own.Count >= MaxSectors) return false;
                own.InsertEntry(own.Count + 1);
                own.Names[static_cast<size_t>(own.Count)] = other.Names[static_cast<size_t>(i)];
                own.Resort = true;
                return true;
            },
            MaxSectors, own.Count,
            " new sectors added." + std::string("\r") + "No room for any more sectors types.");
        return;
    }
    if (kind_ != MergeCurrencies) return;
    TCurrencies currencies;
    if (HasLists())
        ReadCurrency(in, currencies);
    else
        currencies.Records[0] = oldCurrency_;
    // The portfolio has its one currency: a copy is always refused as full.
    CopyNames(
        1, [&](int) { return currencies.Records[0].Name.Str(); },
        [](const std::string&) { return false; }, [](int) { return false; }, p_.Currencies->Count,
        p_.Currencies->Count,
        " new currencies added." + std::string("\r") + "No room for any more currencies.");
}

// Does the costly follow-up work once, and only for what was touched. Resort has to be set before
// SortTransactions is called, and the dividends are marked and counted anew in the same way.
void TMerge::Finish() {
    // The request holds for one run; left set, the next copy of securities would go to the
    // companies file as well.
    p_.CopyIntoCompanies = false;
    if (companiesIndexed_) CompSwitch().ResortNameIndex();
    if (transactionsAdded_) {
        p_.Transactions->Resort = true;
        p_.SortTransactions();
    }
    if (dividendsAdded_) {
        p_.Dividends->Resort = true;
        p_.Dividends->CountOlder();
    }
    if (changed_) p_.MarkChanged();
}

} // namespace

// Listing only: the outcome is the entries in Choices, and Run's result is dropped. A file that
// cannot be opened leaves Choices empty without a message.
void TPortfolio::MergeFromFile(const std::string& fileName, int kind) {
    TMerge(*this, kind, false, false, false, "").Run(fileName);
}

// The name is that of one entry, or AllEntries for the whole list.
bool TPortfolio::MergeFromFileEx(const std::string& fileName, int kind, bool withTransactions,
                                 bool withDividends, const std::string& name) {
    return TMerge(*this, kind, true, withTransactions, withDividends, name).Run(fileName);
}

// ---- Prices from the download list ----

void TPortfolio::UpdatePricesFromDownloadList() {
    const int source = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(source)) return;
    DownloadList.SelectList(source);
    const std::string listDate = DownloadList.GetListDate();
    // A list without a date ("???????") has none to give.
    if (DownloadList.EntryCount() == 0 || TextToDay(listDate) <= 0) return;
    // A list older than the prices held changes nothing; one of the same day is still applied.
    if (TextToDay(listDate) < TextToDay(PriceDate.Str())) return;
    PriceDate = listDate;
    for (int i = 1; i <= Securities->Count; ++i) {
        TSecurityRec& rec = Securities->Records[static_cast<size_t>(i)];
        // The close: the open of a source that delivers closes only is empty.
        const double price = PriceIndex.PriceOfSecurity(ValueClose, rec.Name, rec.Code);
        // Values of -0.5 and below stand for no price, and the security keeps the one it has. A
        // price of 0 passes and is stored.
        if (price <= -0.5) continue;
        rec.Price = price;
        // Kind 2 is the percentage stop, measured from the highest price. The maximum only rises:
        // from 120, a price of 130 lifts it to 130, while 110 leaves it. It must be current before
        // CheckStopLoss runs.
        if (rec.StopKind == 2 && rec.Price > rec.StopMaximum) rec.StopMaximum = rec.Price;
        Securities->CheckStopLoss(i);
        Securities->CheckPriceTarget(i);
    }
    // Once after the loop, when all the new prices are in place.
    CalcTotals();
    FileState().Saved = false;
}
