/*
 * Keeps one portfolio's tables consistent while entries are added, renamed and deleted, and works
 * out its totals, choice lists and tax rates. Entries are counted from 1 and refer to each other
 * by number, so a deletion must also move down the numbers held in other tables. Currency record 0
 * is the portfolio's own currency, into which holdings are converted. Changes made by name need an
 * open file and end in MarkChanged; deletions by number, totals and tax rates do not mark the
 * file, which is left to their callers.
 */
#include "Portfolio.h"

#include "CostSettings.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"
#include "SwitchServices.h"

TPortfolio CurrentPortfolio;
TPortfolio SecondPortfolio{TPortfolio::TOwnFileState{}};

// The delegated constructor makes the tables first; only the import buffers are added here.
TPortfolio::TPortfolio() : TPortfolio(TDocumentOnly{}) {
    Import = std::make_unique<TImportBuffers>();
}

// Goes through the default constructor, so a portfolio with its own file state has import buffers
// too.
TPortfolio::TPortfolio(TOwnFileState) : TPortfolio() {
    ownState_ = std::make_unique<TDocumentFileState>();
}

TDocumentFileStateRef TPortfolio::FileState() const {
    return ownState_ ? StateRef(*ownState_) : ProgramFileState(KindPortfolio);
}

void TPortfolio::MarkChanged() {
    if (ownState_)
        ownState_->Saved = false;
    else
        GenSwitch().FileChanged(KindPortfolio);
}

// Makes every table, so the other methods use the pointers without a null check. Import stays null
// here, so nothing that needs the import buffers may be called on such a portfolio.
TPortfolio::TPortfolio(TDocumentOnly)
    : Securities(std::make_unique<TSecurities>()), Transactions(std::make_unique<TTransactions>()),
      Dividends(std::make_unique<TDividends>()), Instruments(std::make_unique<TInstruments>()),
      BusSectors(std::make_unique<TSectors>("Business sector")),
      GeoSectors(std::make_unique<TSectors>("Geographic sector")),
      Currencies(std::make_unique<TCurrencies>()), PortFiles(std::make_unique<TAssocFiles>()),
      BankFiles(std::make_unique<TAssocFiles>()) {}

TPortfolio::~TPortfolio() = default;

// Emptying counts as saved, since a fresh document holds nothing to lose. The flag is set here and
// not in ClearDocument, which leaves the file state alone.
void TPortfolio::InitEmpty() {
    ClearDocument();
    FileState().Saved = true;
}

// Resets the document's content only: LastBankFile, Choices, Import, CopyIntoCompanies and the
// file state keep their values. A new content field needs a line here and one in SwapDocument.
void TPortfolio::ClearDocument() {
    PriceDate = "";
    PrevPriceDate = "";
    TotalCost = 0;
    TotalValue = 0;
    PrevTotalValue = 0;
    DealingCostsTotal = 0;
    CompanyPortfolio = false;
    YearEndMonth = 3;

    Securities->InitEmpty();
    // Comes after the table is emptied, so that the emptying cannot undo the stop settings shared
    // by all files.
    if (PortStop.SameForAllFiles) {
        Securities->StopKind = PortStop.Method;
        Securities->StopPercent = PortStop.Amount;
    }
    Transactions->InitEmpty();
    Dividends->InitEmpty(DelDates.DividendsDate);
    // The day number is derived from the date text, so it has to be worked out again once
    // InitEmpty has been given the date.
    Dividends->DeletionDay = TextToDay(Dividends->DeletionDate);

    Instruments->InitEmpty();
    Instruments->DefaultTypes();
    BusSectors->InitEmpty();
    GeoSectors->InitEmpty();
    Currencies->InitEmpty();
    PortFiles->InitEmpty();
    BankFiles->InitEmpty();

    // A new portfolio names a total file from the start; "-" or an empty name would mean none.
    TotalFile = "totals";
    PricesChanged = false;
}

// Exchanges the table pointers, not the records, so the cost does not grow with the tables. A
// reference taken to a table beforehand follows that table into the other portfolio. The file
// states and import buffers stay where they are.
void TPortfolio::SwapDocument(TPortfolio& other) {
    std::swap(Securities, other.Securities);
    std::swap(Transactions, other.Transactions);
    std::swap(Dividends, other.Dividends);
    std::swap(Instruments, other.Instruments);
    std::swap(BusSectors, other.BusSectors);
    std::swap(GeoSectors, other.GeoSectors);
    std::swap(Currencies, other.Currencies);
    std::swap(PortFiles, other.PortFiles);
    std::swap(BankFiles, other.BankFiles);
    std::swap(PriceDate, other.PriceDate);
    std::swap(PrevPriceDate, other.PrevPriceDate);
    std::swap(TotalCost, other.TotalCost);
    std::swap(TotalValue, other.TotalValue);
    std::swap(PrevTotalValue, other.PrevTotalValue);
    std::swap(DealingCostsTotal, other.DealingCostsTotal);
    std::swap(TotalFile, other.TotalFile);
    std::swap(CompanyPortfolio, other.CompanyPortfolio);
    std::swap(YearEndMonth, other.YearEndMonth);
    std::swap(PricesChanged, other.PricesChanged);
}

// ---- Changes ----

void TPortfolio::AddSecurity(std::string_view name, std::string_view code) {
    // A closed file, a name in use or a full table ends the call silently; the caller gets no
    // result to test.
    if (!FileState().Open || Securities->NameInUse(name, "")) return;
    if (Securities->Count >= MaxSecurities) return;
    // Inserting at Count + 1 appends. The next line relies on the insertion having raised Count:
    // with 7 securities the new entry goes in at 8, and Records[8] is then filled.
    Securities->InsertEntry(Securities->Count + 1);
    auto& rec = Securities->Records[static_cast<size_t>(Securities->Count)];
    rec.Name = name;
    rec.Code = code;
    MarkChanged();
}

void TPortfolio::RenameSecurity(std::string_view oldName, std::string_view newName) {
    if (!FileState().Open) return;
    const int n = Securities->IndexOfName(oldName);
    // IndexOfName gives 0 for an unknown name. Transactions refer to a security by number, so a
    // new name needs no change in them.
    if (n == 0) return;
    Securities->Records[static_cast<size_t>(n)].Name = newName;
    MarkChanged();
}

void TPortfolio::DeleteSecurityByName(std::string_view name, bool onlyWhenUnused) {
    if (!FileState().Open) return;
    const int n = Securities->IndexOfName(name);
    if (n == 0) return;
    // Starts true because DeleteSecurityWithEntries returns nothing and n is known to exist. Only
    // a refused deletion of a security in use makes it false, and the file then stays unmarked.
    bool deleted = true;
    if (onlyWhenUnused)
        deleted = DeleteUnusedSecurity(n);
    else
        DeleteSecurityWithEntries(n);
    if (deleted) MarkChanged();
}

void TPortfolio::AddAssocBankFile(std::string_view fileName, std::string_view description) {
    if (!FileState().Open || BankFiles->FileInUse(fileName, "")) return;
    if (BankFiles->Count >= MaxAssocFiles) return;
    BankFiles->InsertEntry(BankFiles->Count + 1);
    auto& entry = BankFiles->Entries[static_cast<size_t>(BankFiles->Count)];
    entry.FileName = std::string(fileName);
    entry.Description = description;
    MarkChanged();
}

// ---- Deletions that renumber references ----

void TPortfolio::DeleteSecurityWithEntries(int n) {
    // After the security and its entries are gone, the successors in the remaining transactions
    // are renumbered. With security 5 deleted, an event's successor 5 becomes 0, 6 becomes 5 and 4
    // stays.
    if (!Securities->Valid(n)) return;
    Securities->DeleteEntry(n);
    Transactions->DeleteForSecurity(n);
    Dividends->DeleteForSecurity(n);
    for (int i = 1; i <= Transactions->Count; ++i) {
        TTransactionRec& rec = Transactions->At(i);
        const bool event = std::string_view("KEke").find(rec.TypeLetter) != std::string_view::npos;
        for (int k = 1; k <= 4; ++k) {
            int32_t& successor = rec.Successors[static_cast<size_t>(k)];
            if (event && successor == n)
                successor = 0;
            else if (successor > n)
                --successor;
        }
    }
}

bool TPortfolio::DeleteUnusedSecurity(int n) {
    if (!Securities->Valid(n) || Transactions->CountForSecurity(n) > 0 ||
        Dividends->CountForSecurity(n) > 0)
        return false;
    // There are no entries to remove at this point, but the full deletion is still needed to
    // renumber the successors that name later securities.
    DeleteSecurityWithEntries(n);
    return true;
}

void TPortfolio::DeleteSecurityType(int n) {
    if (!Instruments->Valid(n)) return;
    Instruments->DeleteEntry(n);
    for (int i = 1; i <= Securities->Count; ++i) {
        int32_t& type = Securities->Records[static_cast<size_t>(i)].SecurityType;
        // Securities of the deleted type fall back to type 1, not to 0. Deleting type 3 turns 3
        // into 1 and 4 into 3, and leaves 2 as it is.
        if (type == n)
            type = 1;
        else if (type > n)
            --type;
    }
}

void TPortfolio::DeleteSector(int list, int n) {
    TSectors& sectors = SectorList(list);
    if (!sectors.Valid(n)) return;
    sectors.DeleteEntry(n);
    for (int i = 1; i <= Securities->Count; ++i) {
        auto& rec = Securities->Records[static_cast<size_t>(i)];
        // Any list other than 2 means the business sectors, as in SectorList; the two must agree,
        // or the wrong field is renumbered.
        int32_t& sector = list == 2 ? rec.GeoSector : rec.BusSector;
        // Unlike a type, a sector may be absent: 0 stands for unclassified.
        if (sector == n)
            sector = 0;
        else if (sector > n)
            --sector;
    }
}

// ---- Totals ----

namespace {

struct THoldingValues {
    double Cost = 0;
    double Value = 0;
    double PrevValue = 0;
};

// A holding's cost and values in the portfolio's currency.
THoldingValues HoldingValuesOf(const TSecurityRec& rec, const TCurrencies& currencies) {
    THoldingValues v;
    v.Cost = rec.BookCost;
    // The divisor turns the quoted price into currency units: 1000 held at 250 with divisor 100
    // are worth 2500. Below 1 there is no division; both values stay 0 and the cost is kept.
    if (rec.PriceDivisor >= 1) {
        v.Value = rec.NumberHeld * rec.Price / rec.PriceDivisor;
        v.PrevValue = rec.NumberHeld * rec.PrevPrice / rec.PriceDivisor;
    }
    // Currency 0 needs no conversion. The rate is foreign units to one of the portfolio's own,
    // hence the division: a cost of 300 at rate 1.5 counts as 200.
    if (rec.Currency > 0) {
        const double rate = currencies.Valid(rec.Currency)
                                ? currencies.Records[static_cast<size_t>(rec.Currency)].ExchangeRate
                                : 0;
        if (rate > 0) {
            v.Cost /= rate;
            v.Value /= rate;
            v.PrevValue /= rate;
        } else {
            // Without a usable rate the whole holding counts as nothing, cost included, so that no
            // unconverted amount gets into the totals.
            v = THoldingValues{};
        }
    }
    return v;
}

} // namespace

void TPortfolio::CalcTotals() {
    TotalCost = 0;
    TotalValue = 0;
    PrevTotalValue = 0;
    for (int i = 1; i <= Securities->Count; ++i) {
        const auto& rec = Securities->Records[static_cast<size_t>(i)];
        // A security no longer held is left out, even if its record still has a book cost.
        if (rec.NumberHeld == 0) continue;
        const THoldingValues v = HoldingValuesOf(rec, *Currencies);
        TotalCost += v.Cost;
        TotalValue += v.Value;
        PrevTotalValue += v.PrevValue;
    }
}

// Renews the previous total alone; TotalCost and TotalValue keep their figures.
void TPortfolio::CalcPreviousTotal() {
    PrevTotalValue = 0;
    for (int i = 1; i <= Securities->Count; ++i) {
        const auto& rec = Securities->Records[static_cast<size_t>(i)];
        if (rec.NumberHeld != 0) PrevTotalValue += HoldingValuesOf(rec, *Currencies).PrevValue;
    }
}

namespace {

double DealingCostsOf(const TTransactionRec& rec, const TSecurities& securities) {
    // A transaction without a valid security costs 0. Otherwise the overload that takes a price
    // divisor does the work.
    if (!securities.Valid(rec.SecurityNo)) return 0;
    return DealingCostsOf(rec,
                          securities.Records[static_cast<size_t>(rec.SecurityNo)].PriceDivisor);
}

} // namespace

// DealingCostsTotal is a running sum that CalcTotals does not rebuild. To change a transaction,
// subtract its costs while the old record stands and add them once the new one is in place.
void TPortfolio::AddDealingCosts(int n) {
    if (Transactions->Valid(n))
        DealingCostsTotal += DealingCostsOf(Transactions->At(n), *Securities);
}

void TPortfolio::SubtractDealingCosts(int n) {
    if (Transactions->Valid(n))
        DealingCostsTotal -= DealingCostsOf(Transactions->At(n), *Securities);
}

void TPortfolio::ClearGainFields(TSecurityRec& rec) {
    rec.GainIfSold = 0;
    rec.IndexLossIfSold = 0;
    rec.IndexLossDisposals = 0;
}

// ---- Questions ----

int TPortfolio::CgtScaleOf(int n) const {
    // Goes from security to type to scale; an invalid number at either step gives 0, which
    // TaperApplies takes as no taper.
    if (!Securities->Valid(n)) return 0;
    const int type = Securities->Records[static_cast<size_t>(n)].SecurityType;
    return Instruments->Valid(type) ? Instruments->Records[static_cast<size_t>(type)].CgtScale : 0;
}

bool TPortfolio::TaperApplies(int n) const {
    const int scale = CgtScaleOf(n);
    return (scale == 1 || scale == 2) && !CompanyPortfolio;
}

std::string TPortfolio::CurrencyTag(int n) const {
    if (n == -1) return "   ";
    const int index = Currencies->Valid(n) ? n : 0;
    const std::string_view symbol = Currencies->Records[static_cast<size_t>(index)].Symbol;
    // Pads a one-character symbol so that its tag is as wide as that of a two-character one: "$"
    // gives " [$]", "SF" gives "[SF]".
    std::string tag(symbol.size() + 2 < 4 ? 1 : 0, ' ');
    tag.append(1, '[').append(symbol).append(1, ']');
    return tag;
}

// The view does not own its characters; copy it before changing the securities.
std::string_view TPortfolio::SecurityName(int s) const {
    return Securities->Valid(s) ? Securities->Records[static_cast<size_t>(s)].Name.View()
                                : std::string_view();
}

// ---- Choice lists ----

namespace {

// The transaction types offered in lists: all but the counterpart records and the takeover
// and demerger events, which have their own window.
bool OfferedType(char letter) {
    return std::string_view("tEeKk").find(letter) == std::string_view::npos;
}

} // namespace

// An unknown kind leaves the list empty. Where entries are listed through an Order table, a line's
// position is not the entry's number.
void TPortfolio::BuildChoiceList(int kind) {
    Choices.clear();
    switch (kind) {
    case 5:
        for (int i = 1; i <= Securities->Count; ++i)
            Choices.emplace_back(SecurityName(Securities->Order[1][static_cast<size_t>(i)]));
        break;
    case 8:
        for (int i = 1; i <= Instruments->Count; ++i)
            Choices.push_back(
                Instruments
                    ->Records[static_cast<size_t>(Instruments->Order[static_cast<size_t>(i)])]
                    .Name.Str());
        break;
    case 9:
    case 10: {
        const TSectors& list = kind == 9 ? *BusSectors : *GeoSectors;
        Choices.push_back("Unclassified");
        for (int i = 1; i <= list.Count; ++i)
            Choices.push_back(
                list.Names[static_cast<size_t>(list.Order[static_cast<size_t>(i)])].Str());
        break;
    }
    case 12:
        Choices.push_back(Currencies->Records[0].Symbol.Str());
        Choices.push_back(Currencies->Records[0].MinorSymbol.Str());
        break;
    case 13:
        // These two stand in for types 1 and 2, so the loop starts at 3. No type is filtered out,
        // unlike in kinds 14 and 15.
        Choices.push_back("Purchases");
        Choices.push_back("Sales");
        for (int i = 3; i <= TransactionTypeCount; ++i)
            Choices.push_back(std::string(TransactionTypes[static_cast<size_t>(i)].Name) + "s");
        break;
    case 14:
    case 15:
        for (int i = 1; i <= TransactionTypeCount; ++i) {
            const auto& type = TransactionTypes[static_cast<size_t>(i)];
            if (!OfferedType(type.Letter)) continue;
            Choices.push_back(kind == 14 ? std::string(1, type.Letter) + ": " + type.Name
                                         : std::string(type.Name));
        }
        break;
    case 16:
    case 18:
        for (const auto& k : DividendKinds)
            Choices.push_back(k.Name);
        if (kind == 16 && MiscPres.ShowFID) Choices.push_back("Foreign Income");
        break;
    case 17:
        for (const auto& k : DividendKinds)
            Choices.push_back(std::string(1, k.Letter) + ": " + k.Name);
        break;
    case 19:
        Choices.push_back("Not Divided");
        Choices.push_back("Type of security");
        Choices.push_back(BusSectors->ListName.Str());
        Choices.push_back(GeoSectors->ListName.Str());
        break;
    default:
        break;
    }
}

void TPortfolio::BuildChoiceListAll(int kind) {
    BuildChoiceList(kind);
    // Moves every other line down by one place, which matters to a caller that works by position.
    Choices.insert(Choices.begin(), "All Entries");
}

// ---- Tax rates ----

void TPortfolio::ApplyOptionTaxRates() {
    // Only the portfolio's own currency, record 0, exchanges rates with the settings. A rate added
    // here must also be added to CopyTaxRatesToOptions, or it is lost on the way back.
    TCurrencyRec& c = Currencies->Records[0];
    c.VatRate = TaxRates.Vat;
    c.StampBuy = TaxRates.StampDutyBuy;
    c.StampSell = TaxRates.StampDutySell;
    c.StampStep = TaxRates.StampDutyStep;
    c.MarginalRate = TaxRates.MarginalTax;
    c.TaxRates = TaxRates.Rates;
}

// Can be const because it writes the program-wide settings, not the portfolio. It does not test
// HasOwnFileState, so a caller that must leave the settings alone has to do so.
void TPortfolio::CopyTaxRatesToOptions() const {
    const TCurrencyRec& c = Currencies->Records[0];
    TaxRates.Vat = c.VatRate;
    TaxRates.StampDutyBuy = c.StampBuy;
    TaxRates.StampDutySell = c.StampSell;
    TaxRates.StampDutyStep = c.StampStep;
    TaxRates.MarginalTax = c.MarginalRate;
    TaxRates.Rates = c.TaxRates;
}
