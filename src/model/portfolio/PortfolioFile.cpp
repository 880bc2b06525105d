// The portfolio file (".ac7"): the writer, the reader of the current layout and of the older
// ones (".acc", ".ac2", ".ac4" to ".ac6") with the steps that follow every load, and the peeks
// at the header of files that are not open. The older layouts lack lines that later versions
// added; the record and section readers leave those fields at their empty-portfolio values.

#include "PortfolioFile.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "Companies.h"
#include "CostSettings.h"
#include "Dates.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OldPortfolioFiles.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "SafeFile.h"
#include "ShareTotals.h"
#include "SwitchServices.h"

int PortFileVersion = 7;
std::string PortSubVersion;

namespace {

// Lines that later layouts added. Versions 6 and 7 mark their later additions by sub-version
// letters; version 7 has every addition of version 6.
bool SubVersionAbove(std::string_view letter) {
    return PortFileVersion >= 6 && PortSubVersion > letter;
}
bool VersionSixAbove(std::string_view letter) {
    return PortFileVersion == 7 || (PortFileVersion == 6 && PortSubVersion > letter);
}

} // namespace

void ReadPortfolioHeader(TLineReader& in) {
    std::string_view line;
    in.NextLine(line);
    const std::string tag = LowCaseText(std::string(line));
    static constexpr std::pair<std::string_view, int> versions[] = {
        {"acc", 1}, {"ac2", 2}, {"ac4", 4}, {"ac5", 5}, {"ac6", 6}};
    PortFileVersion = 7;
    for (const auto& [text, version] : versions)
        if (tag == text) PortFileVersion = version;
    PortSubVersion.clear();
    if (PortFileVersion > 4) {
        in.NextLine(line);
        PortSubVersion = line.substr(0, 4);
    }
}

// ---- Records ----

bool TSecurities::ReadRecord(TLineReader& in, int n) {
    n = std::min(n, MaxSecurities);
    TSecurityRec& rec = Records[static_cast<size_t>(n)];
    ClearEntry(rec);
    if (PortFileVersion >= 6) in.Text(rec.Code);
    in.Text(rec.Name);
    rec.Price = in.Real();
    rec.PrevPrice = PortFileVersion >= 6 ? in.Real() : rec.Price;
    if (PortFileVersion >= 5) {
        rec.PriceDivisor = in.Int();
        rec.BookCost = in.Real();
        rec.NumberHeld = in.Real();
    }
    rec.PERatio = in.Real();
    rec.Yield = in.Real();
    rec.FixedStop = in.Real();
    rec.StopPercent = in.Real();
    rec.StopMaximum = in.Real();
    if (PortFileVersion >= 6) {
        rec.TargetPrice = in.Real();
        rec.MaxPrice = in.Real();
    }
    if (PortFileVersion >= 5) {
        rec.Price31Mar82 = in.Real();
        rec.SecurityType = in.Int();
        rec.BusSector = in.Int();
        rec.GeoSector = in.Int();
        rec.Currency = in.Int();
    }
    rec.PriceUpdated = in.Bool();
    in.Line();
    // The stop kind is not stored: a fixed stop wins over a percentage.
    if (rec.FixedStop > 0) {
        rec.StopKind = 1;
    } else if (rec.StopPercent > 0) {
        rec.StopKind = 2;
    } else {
        rec.StopKind = 0;
        rec.FixedStop = 0;
        rec.StopPercent = 0;
        rec.StopMaximum = 0;
    }
    CheckStopLoss(n);
    CheckPriceTarget(n);
    return in.Ok();
}

void TSecurities::WriteRecord(TLineWriter& out, int n) const {
    const TSecurityRec& rec = Records[static_cast<size_t>(n)];
    out.Line(rec.Code);
    out.Line(rec.Name);
    out.Real(rec.Price, 3);
    out.Real(rec.PrevPrice, 3);
    out.Int(rec.PriceDivisor);
    out.Real(rec.BookCost, 2);
    out.Real(rec.NumberHeld, 3);
    out.Real(rec.PERatio, 3);
    out.Real(rec.Yield, 3);
    out.Real(rec.FixedStop, 3);
    out.Real(rec.StopPercent, 3);
    out.Real(rec.StopMaximum, 3);
    out.Real(rec.TargetPrice, 3);
    out.Real(rec.MaxPrice, 3);
    out.Real(rec.Price31Mar82, 3);
    out.Int(rec.SecurityType);
    out.Int(rec.BusSector);
    out.Int(rec.GeoSector);
    out.Int(rec.Currency);
    out.Bool(rec.PriceUpdated);
    out.Blank(1);
}

namespace {

// File names are kept as the file spells them: here case tells files apart, and a name tidied
// for the eye would no longer open.
TFixedText<16> LinkedFileName(std::string_view line) {
    return line.empty() ? TFixedText<16>("-") : TFixedText<16>(line);
}

void ReadSuccessors(TLineReader& in, TTransactionRec& rec) {
    for (int i = 1; i <= 4; ++i)
        rec.Successors[static_cast<size_t>(i)] = in.Count(MaxSecurities);
    for (int i = 0; i <= 4; ++i)
        rec.Ratios[RatioQuantity(i)] = in.Real();
    rec.Ratios[RatioCashPerShare] = in.Real();
    for (int i = 1; i <= 4; ++i)
        rec.Ratios[RatioValue(i)] = in.Real();
    for (int i = 0; i <= 4; ++i)
        rec.Ratios[RatioProportion(i)] = in.Real();
    rec.Ratios[RatioCashProportion] = in.Real();
}

} // namespace

bool TTransactions::ReadRecord(TLineReader& in, int n) {
    n = std::min(n, MaxTransactions);
    TTransactionRec& rec = At(n);
    ClearEntry(rec);
    rec.SecurityNo = in.Count(MaxSecurities);
    rec.TypeLetter = ValidType(in.Char());
    in.Text(rec.DateText);
    if (PortFileVersion >= 6) {
        in.Text(rec.BankDateText);
        rec.TimeCode = in.Int();
    }
    if (rec.BankDateText.empty()) rec.BankDateText = rec.DateText;
    if (VersionSixAbove("B")) {
        in.Text(rec.Reference);
        in.Text(rec.OldName);
        in.Text(rec.OldCode);
    }
    rec.Shares = in.Real();
    rec.Price = in.Real();
    rec.Cost = in.Real();
    if (PortFileVersion >= 5) {
        rec.SecondAmount = in.Real();
        rec.CostBasis = static_cast<uint8_t>(in.Int());
    } else {
        in.Line();
        rec.SecondAmount = rec.Cost;
    }
    rec.BankFile = LinkedFileName(in.Line());
    in.Text(rec.MovedMark);
    if (VersionSixAbove("C")) {
        in.Text(rec.PurchaseDateText);
        rec.PurchaseDateValue = TextToDay(rec.PurchaseDateText);
        rec.PurchaseTime = in.Int();
    }
    if (VersionSixAbove("A")) ReadSuccessors(in, rec);
    if (SubVersionAbove("A")) in.Text(rec.TransferMark);
    if (SubVersionAbove("B")) rec.CGTTreatment = in.Count(2);
    // Older files knew no choice: the cash of a rights sale was never a disposal.
    if (PortFileVersion < 7 && rec.TypeLetter == 'L') rec.CGTTreatment = 2;
    rec.DateValue = TextToDay(rec.DateText);
    rec.BankDateValue = TextToDay(rec.BankDateText);
    return in.Ok();
}

void TTransactions::WriteRecord(TLineWriter& out, int n) const {
    const TTransactionRec& rec = At(n);
    const int amountDecimals = StoredAmountDecimals(rec.TypeLetter);
    out.Int(rec.SecurityNo);
    out.Char(rec.TypeLetter);
    out.Line(rec.DateText);
    out.Line(rec.BankDateText);
    out.Int(rec.TimeCode);
    out.Line(rec.Reference);
    out.Line(rec.OldName);
    out.Line(rec.OldCode);
    out.Real(rec.Shares, StoredShareDecimals);
    out.Real(rec.Price, StoredPriceDecimals);
    out.Real(rec.Cost, amountDecimals);
    out.Real(rec.SecondAmount, amountDecimals);
    out.Int(rec.CostBasis);
    out.Line(rec.BankFile);
    out.Line(rec.MovedMark);
    out.Line(rec.PurchaseDateText);
    out.Int(rec.PurchaseTime);
    for (int i = 1; i <= 4; ++i)
        out.Int(rec.Successors[static_cast<size_t>(i)]);
    for (int i = 0; i <= 4; ++i)
        out.Real(rec.Ratios[RatioQuantity(i)], 3);
    out.Real(rec.Ratios[RatioCashPerShare], 2);
    for (int i = 1; i <= 4; ++i)
        out.Real(rec.Ratios[RatioValue(i)], 3);
    for (int i = 0; i <= 4; ++i)
        out.Real(rec.Ratios[RatioProportion(i)], 8);
    out.Real(rec.Ratios[RatioCashProportion], 8);
    out.Line(rec.TransferMark);
    out.Int(rec.CGTTreatment);
}

bool TDividends::ReadRecord(TLineReader& in, int n) {
    n = std::min(n, MaxDividends);
    TDividendRec& rec = At(n);
    ClearEntry(rec);
    rec.SecurityNo = in.Count(MaxSecurities);
    in.Text(rec.DateText);
    if (VersionSixAbove("B")) in.Text(rec.Reference);
    if (PortFileVersion >= 5) {
        rec.FidNet = in.Real();
        rec.FidTax = in.Real();
    }
    rec.Net = in.Real();
    rec.TaxCredit = in.Real();
    if (PortFileVersion == 7) {
        rec.Equalisation = in.Real();
        in.Text(rec.PurchaseDateText);
        rec.PurchaseDateValue = TextToDay(rec.PurchaseDateText);
        rec.PurchaseTime = in.Int();
    }
    rec.NumberHeld = in.Real();
    const char kind = in.Char();
    rec.Kind = kind == 'C' || kind == 'A' ? kind : 'O';
    rec.BankFile = LinkedFileName(in.Line());
    in.Line();
    rec.DateValue = TextToDay(rec.DateText);
    return in.Ok();
}

void TDividends::WriteRecord(TLineWriter& out, int n) const {
    const TDividendRec& rec = At(n);
    out.Int(rec.SecurityNo);
    out.Line(rec.DateText);
    out.Line(rec.Reference);
    out.Real(rec.FidNet, 2);
    out.Real(rec.FidTax, 2);
    out.Real(rec.Net, 2);
    out.Real(rec.TaxCredit, 2);
    out.Real(rec.Equalisation, 2);
    out.Line(rec.PurchaseDateText);
    out.Int(rec.PurchaseTime);
    out.Real(rec.NumberHeld, 3);
    out.Char(rec.Kind);
    out.Line(rec.BankFile);
    out.Blank(1);
}

// ---- Sections ----

namespace {

// What a read leaves for the steps after it.
struct TLoadState {
    std::string Description;
    bool Locked = false;
    std::string Next;
    std::string Previous;
    bool ResortList1 = false; // asked by the state line of security list 3
    bool ResortList2 = false;
    bool ResortDisplay = false;
    TOldBankData OldBank; // version 4 only
};

// Reads an order list of count positions. A list that is not a permutation of 1..count can
// only come from a damaged file; the entries' own order replaces it.
template <typename Order> void ReadOrder(TLineReader& in, Order& order, int count) {
    for (int i = 1; i <= count; ++i)
        order[static_cast<size_t>(i)] = in.Int();
    std::vector<bool> seen(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const int entry = order[static_cast<size_t>(i)];
        if (entry < 1 || entry > count || seen[static_cast<size_t>(entry)]) {
            std::iota(order.begin() + 1, order.begin() + count + 1, 1);
            return;
        }
        seen[static_cast<size_t>(entry)] = true;
    }
}

template <typename Order> void WriteOrder(TLineWriter& out, const Order& order, int count) {
    for (int i = 1; i <= count; ++i)
        out.Int(order[static_cast<size_t>(i)]);
}

std::string SectorListName(std::string_view line, const TSectors& list) {
    return line.empty() || line == "3" || line == "G" ? list.DefaultName() : std::string(line);
}

void ReadHeader(TLineReader& in, TPortfolio& p, TLoadState& state) {
    TFixedText<24> description;
    in.Text(description);
    state.Description = description.Str();
    state.Locked = in.Bool();
    if (PortFileVersion >= 6) {
        state.Next = in.Line();
        state.Previous = in.Line();
    }
    in.Line(); // copies of the currency's name and symbol; the currency has its own section
    in.Line();
    if (PortFileVersion == 4) ReadVersion4Currency(in, p.Currencies->Records[0]);
    if (PortFileVersion < 5) return;
    p.TotalCost = in.Real();
    p.TotalValue = in.Real();
    p.TotalFile = in.Line();
    p.CompanyPortfolio = in.Line() == "C";
    if (SubVersionAbove("C")) {
        p.YearEndMonth = in.Int();
        if (p.YearEndMonth < 1 || p.YearEndMonth > 12) p.YearEndMonth = 3;
    }
}

void ReadSecurities(TLineReader& in, TPortfolio& p, TLoadState& state) {
    TSecurities& s = *p.Securities;
    s.Count = in.TableCount(MaxSecurities);
    for (int i = 1; i <= s.Count && in.Ok(); ++i)
        s.ReadRecord(in, i);
    for (int list = 1; list <= 3; ++list)
        ReadOrder(in, s.Order[static_cast<size_t>(list)], s.Count);
    if (PortFileVersion == 4) in.Skip(s.Count); // a fourth order list, no longer kept
    state.ResortList2 = in.State(s.SortState2, true);
    state.ResortList1 = in.State(s.SortState3, true);
    if (PortFileVersion >= 6) {
        s.StopKind = in.Int();
        s.StopPercent = in.Real();
    } else {
        in.Line();
        in.Line();
    }
    if (PortStop.SameForAllFiles) {
        s.StopKind = PortStop.Method;
        s.StopPercent = PortStop.Amount;
    }
    if (PortFileVersion >= 6) {
        in.Text(p.PriceDate);
        in.Text(p.PrevPriceDate);
    }
}

void ReadTransactions(TLineReader& in, TPortfolio& p, TLoadState& state) {
    TTransactions& t = *p.Transactions;
    t.Count = in.TableCount(MaxTransactions);
    for (int i = 1; i <= t.Count && in.Ok(); ++i)
        t.ReadRecord(in, i);
    TSortState read{'M'};
    if (PortFileVersion >= 5) state.ResortDisplay = in.State(read, false);
    t.SortState.Letter = read.Letter;
    const std::string_view priceDate = in.Line();
    if (p.PriceDate.empty()) p.PriceDate = priceDate;
    if (PortFileVersion >= 6) return;
    // Older files kept one price: the previous prices start equal to it.
    p.PrevPriceDate = p.PriceDate;
    TSecurities& s = *p.Securities;
    for (int i = 1; i <= s.Count; ++i) {
        s.Records[static_cast<size_t>(i)].PrevPrice = s.Records[static_cast<size_t>(i)].Price;
        s.CheckStopLoss(i);
        s.CheckPriceTarget(i);
    }
}

void ReadDividends(TLineReader& in, TPortfolio& p) {
    TDividends& d = *p.Dividends;
    if (PortFileVersion >= 5) in.Text(d.DeletionDate);
    if (DelDates.SameDividends) d.DeletionDate = DelDates.DividendsDate;
    d.DeletionDay = TextToDay(d.DeletionDate);
    d.Count = in.TableCount(MaxDividends);
    for (int i = 1; i <= d.Count && in.Ok(); ++i)
        d.ReadRecord(in, i);
    in.State(d.SortState, false);
}

void ReadInstrument(TLineReader& in, TInstrumentRec& rec) {
    in.Text(rec.Name);
    rec.ShowNumber = in.Int() == 1 ? 1 : 0;
    rec.DealingCosts = in.Int() == 1 ? 1 : 0;
    rec.InPence = in.Int() == 1 ? 1 : 0;
    rec.TaxRate = in.Int();
    if (rec.TaxRate < 1 || rec.TaxRate > 5) rec.TaxRate = 1;
    rec.CgtScale = in.Int();
    if (rec.CgtScale < 0 || rec.CgtScale > 2) rec.CgtScale = 0;
    rec.PriceDivisor = rec.InPence ? 100 : 1;
    in.Skip(2);
    // Older files numbered the tax rates before rate C was split off.
    if (PortFileVersion < 7 && rec.TaxRate == 3) rec.TaxRate = 4;
}

} // namespace

void ReadInstruments(TLineReader& in, TInstruments& types) {
    types.Count = in.TableCount(MaxInstruments);
    for (int i = 1; i <= types.Count; ++i)
        ReadInstrument(in, types.Records[static_cast<size_t>(i)]);
    ReadOrder(in, types.Order, types.Count);
    in.State(types.SortState, false);
    in.Skip(2);
    if (types.Count == 0) types.DefaultTypes();
}

// True when the second of the two lines that close the list is empty, as it should be: some
// older files put the next list's count there, and that list is then read as empty.
bool ReadSectors(TLineReader& in, TSectors& list, bool withCount) {
    list.Count = withCount ? in.TableCount(MaxSectors) : 0;
    list.ListName = SectorListName(in.Line(), list);
    for (int i = 1; i <= list.Count; ++i)
        in.Text(list.Names[static_cast<size_t>(i)]);
    ReadOrder(in, list.Order, list.Count);
    in.State(list.SortState, false);
    in.Line();
    return in.Line().empty();
}

void ReadCurrency(TLineReader& in, TCurrencies& currencies) {
    currencies.Count = in.Count(0);
    TCurrencyRec& rec = currencies.Records[0];
    in.Text(rec.Name);
    in.Text(rec.SecondName);
    in.Text(rec.Symbol);
    in.Text(rec.MinorSymbol);
    rec.MinorUnits = static_cast<uint8_t>(in.Int());
    rec.ExchangeRate = in.Real();
    rec.ExchangeRateCopy = rec.ExchangeRate;
    // Rates D and E came with version 6.
    for (int i = 0; i < (PortFileVersion >= 6 ? 5 : 3); ++i)
        rec.TaxRates[static_cast<size_t>(i)] = in.Real();
    rec.MarginalRate = in.Real();
    rec.VatRate = in.Real();
    rec.StampBuy = in.Real();
    rec.StampSell = in.Real();
    rec.StampStep = in.Real();
    in.Skip(2);
    in.Line(); // the order: the one currency
    in.State(currencies.SortState, false);
    in.Skip(2);
}

namespace {

void ReadAssocFiles(TLineReader& in, TAssocFiles& files) {
    files.Count = in.TableCount(MaxAssocFiles);
    for (int i = 1; i <= files.Count; ++i) {
        TAssocFile& entry = files.Entries[static_cast<size_t>(i)];
        entry.FileName = in.Line();
        entry.ExchangeRate = in.Real();
    }
    in.State(files.SortState, false);
    in.Skip(2);
}

// Every layout from line 3 on; the version read from the header tells which lines there are.
bool ReadPortfolio(TLineReader& in, TPortfolio& p, TLoadState& state) {
    ReadHeader(in, p, state);
    ReadSecurities(in, p, state);
    ReadTransactions(in, p, state);
    ReadDividends(in, p);
    if (PortFileVersion >= 5) {
        ReadInstruments(in, *p.Instruments);
        const bool geoCount = ReadSectors(in, *p.BusSectors, true);
        ReadSectors(in, *p.GeoSectors, geoCount);
        ReadCurrency(in, *p.Currencies);
    }
    if (PortFileVersion == 4) ReadOldBankData(in, state.OldBank);
    p.DealingCostsTotal = in.Real();
    p.Dividends->DividendsTotal = in.Real();
    in.Skip(2);
    if (PortFileVersion >= 5) {
        ReadAssocFiles(in, *p.PortFiles);
        ReadAssocFiles(in, *p.BankFiles);
    }
    return in.Ok();
}

// Writes the whole file; false as soon as the drive is found full.
template <typename DiskFull>
bool WritePortfolio(TLineWriter& out, const TPortfolio& p, DiskFull diskFull) {
    if (diskFull()) return false;
    const TCurrencyRec& currency = p.Currencies->Records[0];
    out.Line(UpCaseText(KindsTable.Extension[KindPortfolio]));
    out.Line(PortCurrentSubVersion);
    const TDocumentFileStateRef state = p.FileState();
    out.Line(state.Description.substr(0, 24));
    out.Bool(state.Locked);
    out.Line(state.Next);
    out.Line(state.Previous);
    out.Line(currency.Name);
    out.Line(currency.Symbol);
    out.Real(p.TotalCost, 2);
    out.Real(p.TotalValue, 2);
    out.Line(p.TotalFile);
    out.Line(p.CompanyPortfolio ? "C" : "");
    out.Int(p.YearEndMonth);

    const TSecurities& s = *p.Securities;
    out.Int(s.Count);
    for (int i = 1; i <= s.Count; ++i) {
        if (diskFull()) return false;
        s.WriteRecord(out, i);
    }
    if (diskFull()) return false;
    for (int list = 1; list <= 3; ++list)
        WriteOrder(out, s.Order[static_cast<size_t>(list)], s.Count);
    out.State(s.SortState2);
    out.State(s.SortState3);
    out.Int(s.StopKind);
    out.Real(s.StopPercent, 3);
    out.Line(p.PriceDate);
    out.Line(p.PrevPriceDate);

    const TTransactions& t = *p.Transactions;
    out.Int(t.Count);
    for (int i = 1; i <= t.Count; ++i) {
        if (diskFull()) return false;
        t.WriteRecord(out, t.DisplayOrder[static_cast<size_t>(i)]);
    }
    out.State(t.SortState);
    out.Line(p.PriceDate);

    const TDividends& d = *p.Dividends;
    out.Line(d.DeletionDate);
    out.Int(d.Count);
    for (int i = 1; i <= d.Count; ++i) {
        if (diskFull()) return false;
        d.WriteRecord(out, i);
    }
    out.State(d.SortState);

    const TInstruments& types = *p.Instruments;
    out.Int(types.Count);
    for (int i = 1; i <= types.Count; ++i) {
        if (diskFull()) return false;
        const TInstrumentRec& rec = types.Records[static_cast<size_t>(i)];
        out.Line(rec.Name);
        out.Int(rec.ShowNumber);
        out.Int(rec.DealingCosts);
        out.Int(rec.InPence);
        out.Int(rec.TaxRate);
        out.Int(rec.CgtScale);
        out.Blank(2);
    }
    WriteOrder(out, types.Order, types.Count);
    out.State(types.SortState);
    out.Blank(2);

    for (const TSectors* list : {p.BusSectors.get(), p.GeoSectors.get()}) {
        out.Int(list->Count);
        out.Line(list->ListName);
        for (int i = 1; i <= list->Count; ++i) {
            if (diskFull()) return false;
            out.Line(list->Names[static_cast<size_t>(i)]);
        }
        WriteOrder(out, list->Order, list->Count);
        out.State(list->SortState);
        out.Blank(2);
    }

    out.Int(0);
    if (diskFull()) return false;
    out.Line(currency.Name);
    out.Line(currency.SecondName);
    out.Line(currency.Symbol);
    out.Line(currency.MinorSymbol);
    out.Int(currency.MinorUnits);
    out.Real(currency.ExchangeRate, 3);
    for (double rate : currency.TaxRates)
        out.Real(rate, 2);
    out.Real(currency.MarginalRate, 2);
    out.Real(currency.VatRate, 2);
    out.Real(currency.StampBuy, 2);
    out.Real(currency.StampSell, 2);
    out.Real(currency.StampStep, 1);
    out.Blank(2);
    out.Line("0");
    out.State(p.Currencies->SortState);
    out.Blank(2);

    out.Real(p.DealingCostsTotal, 2);
    out.Real(d.DividendsTotal, 2);
    out.Blank(2);
    for (const TAssocFiles* files : {p.PortFiles.get(), p.BankFiles.get()}) {
        out.Int(files->Count);
        for (int i = 1; i <= files->Count; ++i) {
            if (diskFull()) return false;
            const TAssocFile& entry = files->Entries[static_cast<size_t>(i)];
            out.Line(entry.FileName);
            out.Real(entry.ExchangeRate, 3);
        }
        out.State(files->SortState);
        out.Blank(2);
    }
    return true;
}

bool SameExtension(const std::string& fileName, const char* ext) {
    return LowCaseText(ExtNoDot(fileName)) == LowCaseText(ext);
}

// A name that the program joins to a data folder must not lead out of it. Such names can only
// come from a damaged or crafted file; they are dropped, and the user is told.
void RefuseUnsafeNames(TPortfolio& p) {
    std::vector<std::string> refused;
    const auto check = [&](auto& name, const char* none) {
        const std::string text{std::string_view(name)};
        if (text.empty() || text == "-" || IsPlainFileName(text)) return;
        refused.push_back(text);
        name = none;
    };
    check(p.TotalFile, "-");
    const TDocumentFileStateRef state = p.FileState();
    check(state.Next, "");
    check(state.Previous, "");
    for (int i = 1; i <= p.Transactions->Count; ++i)
        check(p.Transactions->At(i).BankFile, "-");
    for (int i = 1; i <= p.Dividends->Count; ++i)
        check(p.Dividends->At(i).BankFile, "-");
    if (refused.empty() || GenSwitch().AutomaticMode()) return;
    std::string list;
    for (const std::string& name : refused)
        list += "\r" + name;
    ShowTaskMessage("Unsafe File Names",
                    "The portfolio file [" + state.ShortName +
                        "] names other files by paths that lead out of their folders:\r" + list +
                        "\r\rThose links have been removed.",
                    false, mbOK, mtWarning);
}

// Codes that a file lacks, and names that the user asked to update, from the download list of
// the data source in use; true when a code or a name changed.
bool ApplyDownloadList(TSecurities& s, int version) {
    TDownloadListServices& list = DownloadListServices();
    bool changed = false;
    if (AddCodesRequest) {
        AddCodesRequest = false;
        if (list.SelectCurrentSourceList()) {
            for (int i = 1; i <= s.Count; ++i) {
                TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
                if (!rec.Code.empty()) continue;
                rec.Code = list.CodeOfName(rec.Name.Str()).substr(0, 16);
                changed = changed || !rec.Code.empty();
            }
        }
    }
    if (version >= 5 && UpdateNamesRequest) {
        UpdateNamesRequest = false;
        if (!list.SelectCurrentSourceList()) return changed;
        for (int i = 1; i <= s.Count; ++i) {
            TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
            if (rec.Code.empty()) continue;
            const std::string name = list.NameOfCode(rec.Code.Str()).substr(0, 24);
            // Names tell securities apart: one held by another security stays put.
            if (name.empty() || name == rec.Name.Str() || s.IndexOfName(name, rec.Name.Str()) > 0)
                continue;
            rec.Name = name;
            changed = true;
        }
    }
    return changed;
}

void AfterLoad(TPortfolio& p, const TLoadState& state, int version) {
    p.CalcPreviousTotal();
    TSecurities& s = *p.Securities;
    for (int i = 1; i <= s.Count; ++i) {
        TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        if (!p.Instruments->Valid(rec.SecurityType)) rec.SecurityType = 1;
        if (rec.BusSector < 0 || rec.BusSector > p.BusSectors->Count) rec.BusSector = 0;
        if (rec.GeoSector < 0 || rec.GeoSector > p.GeoSectors->Count) rec.GeoSector = 0;
        if (!p.Currencies->Valid(rec.Currency)) rec.Currency = 0;
    }
    // Codes and names taken from the list are saved, and the lists sorted by them follow.
    const bool fromList = ApplyDownloadList(s, version);
    if (fromList) p.FileState().Saved = false;
    const auto fixSecurity = [&](int32_t& n) {
        if (n < 0 || n > s.Count) n = 0;
    };
    for (int i = 1; i <= p.Transactions->Count; ++i) {
        TTransactionRec& rec = p.Transactions->At(i);
        fixSecurity(rec.SecurityNo);
        for (int k = 1; k <= 4; ++k)
            fixSecurity(rec.Successors[static_cast<size_t>(k)]);
    }
    for (int i = 1; i <= p.Dividends->Count; ++i)
        fixSecurity(p.Dividends->At(i).SecurityNo);
    int position = 1;
    if (state.ResortList1 || fromList) s.SortOrder(1, position);
    if (state.ResortList2 || fromList) s.SortOrder(2, position);
    if (fromList) s.SortOrder(3, position);
    if (state.ResortDisplay) p.SortTransactionOrder(p.Transactions->DisplayOrder, position);
    p.SortTransactions();
    ShareTotals().RecalcAll(99999, 0);
    p.Dividends->CountOlder();
    if (MiscOper.UpdatePortfolioOnOpening) {
        p.UpdatePricesFromDownloadList();
        p.CheckPortfolioTotal(false);
    }
}

} // namespace

// ---- Writing and reading ----

int TPortfolio::SaveToFile(const std::string& fileName, const TBackupChain& backups) {
    if (fileName.empty()) return SaveFailed;
    TSafeFileWriter file(fileName, backups, TFileAccess::Like, &FileState().Read);
    if (!file.IsOpen()) return file.Status();
    PrepareForSave();
    TLineWriter out(file.Stream());
    // The free space is asked at the records' boundaries, but only once a stretch of output has
    // gathered since the last answer: each question costs system calls, and thousands of them
    // cost tens of milliseconds. A drive that fills within a stretch fails the write; asking
    // again then tells that failure apart from the others.
    constexpr std::size_t askEvery = 16 * 1024;
    std::size_t askedAt = 0;
    bool asked = false;
    const auto diskFull = [&] {
        if (asked && out.Written() - askedAt < askEvery) return false;
        asked = true;
        askedAt = out.Written();
        return DiskIsFull(fileName);
    };
    if (!WritePortfolio(out, *this, diskFull)) {
        file.Abort();
        return SaveDiscFull;
    }
    out.Flush();
    if (file.Commit()) FileState().Saved = true;
    return file.Status();
}

bool TPortfolio::LoadFromFile(const std::string& fileName) {
    if (SameExtension(fileName, "qif")) return ImportQif(fileName);
    TLineReader in;
    if (!in.Open(fileName, MaxPortfolioFileBytes)) return false;
    ReadPortfolioHeader(in);
    const int version = PortFileVersion;
    // The file is read into a document of its own, which replaces this one only once it is
    // whole. The tables it replaces are kept for the next load to read into: a full portfolio's
    // tables take megabytes, and a fresh set for every load costs more in the system's work of
    // handing out new memory than reading the file does.
    static std::unique_ptr<TPortfolio> spare;
    if (!spare) spare.reset(new TPortfolio(TDocumentOnly{}));
    TPortfolio& fresh = *spare;
    fresh.ClearDocument();
    TLoadState state;
    if (!ReadPortfolio(in, fresh, state)) return false;

    SwapDocument(fresh);
    // Tax rates the same for every portfolio live in the settings; otherwise the rates of the
    // file the user works on become the settings' while it is open.
    if (TaxRates.SameForAllFiles)
        ApplyOptionTaxRates();
    else if (!HasOwnFileState())
        CopyTaxRatesToOptions();
    const TDocumentFileStateRef fileState = FileState();
    fileState.Description = state.Description;
    fileState.Locked = state.Locked;
    fileState.Next = state.Next;
    fileState.Previous = state.Previous;
    fileState.Open = true;
    // A file of an older version is converted, and one of an older format's extension or the
    // backup's is saved as the file of the kind's extension: either waits to be saved. A current
    // file under a name of its own is that file as it is.
    fileState.Saved = version == 7 && SavesUnderOwnName(KindPortfolio, fileName);
    fileState.ShortName = FileNameNoExt(fileName);
    fileState.Path = fileName;
    fileState.Read.Remember(fileName, in.Seen());
    RefuseUnsafeNames(*this);
    if (GenSwitch().AutomaticMode()) return true;
    // The conversion asks its questions only once the whole file has been read, so that a
    // damaged file changes neither the companies nor the bank side.
    if (version == 4) ConvertVersion4(*this, state.OldBank);
    // Version 5 files have no codes.
    if (version == 5) AddCodesRequest = true;
    AfterLoad(*this, state, version);
    if (version == 4) StoreVersion4Total(*this);
    return true;
}

// ---- Peeks at files that are not open ----

int TPortfolio::FileVersion(const std::string& fileName) {
    TLineReader in;
    if (!in.OpenHead(fileName, 2)) return 0;
    ReadPortfolioHeader(in);
    return PortFileVersion;
}

std::string TPortfolio::ReadDescription(const std::string& fileName) {
    TLineReader in;
    if (fileName.empty() || !in.OpenHead(fileName, 3)) return "[File not found]";
    ReadPortfolioHeader(in);
    std::string_view line;
    in.NextLine(line);
    return TrimLeadingBlanks(std::string(line));
}

void TPortfolio::ReadFileLinks(const std::string& fileName, std::string& next,
                               std::string& previous) {
    if (IsOpenFileName(KindPortfolio, FileNameOf(fileName))) {
        next = NextFile[KindPortfolio];
        previous = PrevFile[KindPortfolio];
        return;
    }
    TLineReader in;
    if (!in.OpenHead(fileName, 6)) return;
    ReadPortfolioHeader(in);
    next.clear();
    previous.clear();
    if (PortFileVersion < 6) return;
    in.Skip(2);
    std::string_view line;
    if (in.NextLine(line)) next = line;
    if (in.NextLine(line)) previous = line;
    // The same names that loading the file refuses: none may lead out of the folder.
    for (std::string* name : {&next, &previous})
        if (!name->empty() && !IsPlainFileName(*name)) name->clear();
}

void TPortfolio::ReadFileSummary(const std::string& name, std::string& description,
                                 std::string& currencyName, std::string& symbol, double& totalValue,
                                 double& totalCost, bool& locked) {
    description = "  [File not found]";
    currencyName.clear();
    symbol.assign(1, '?');
    totalValue = 0;
    totalCost = 0;
    locked = false;
    const std::string path = FindFileNoCase(AddBackslash(DataPaths[KindPortfolio]) + name + "." +
                                            KindsTable.Extension[KindPortfolio]);
    TLineReader in;
    // The header as far as the totals is all a summary needs.
    if (path.empty() || !in.OpenHead(path, 12)) return;
    ReadPortfolioHeader(in);
    description = in.Line();
    locked = in.Bool();
    // A file too short for its header is no portfolio: it is listed as not found.
    if (!in.Ok()) {
        description = "  [File not found]";
        locked = false;
        return;
    }
    // The currency lines and the totals are known from version 5 on.
    if (PortFileVersion < 5) return;
    if (PortFileVersion >= 6) in.Skip(2);
    currencyName = in.Line();
    symbol = in.Line();
    if (symbol == "\x9C") symbol.assign(1, '\xA3'); // the pound sign of the old DOS code page
    if (symbol.empty()) symbol.assign(1, '?');
    totalCost = in.Real();
    totalValue = in.Real();
}

bool TPortfolio::ReadFileHeader(const std::string& fileName, std::string& description, int& count,
                                std::vector<TSecurityRec>& buffer, bool& locked) {
    count = 0;
    TLineReader in;
    if (!in.Open(fileName, MaxPortfolioFileBytes)) return false;
    ReadPortfolioHeader(in);
    if (PortFileVersion <= 2) {
        ShowStandardMessage(3);
        return false;
    }
    description = in.Line();
    locked = in.Bool();
    // The links, the currency copies, then the totals or the version 4 currency lines.
    if (PortFileVersion == 4) in.Skip(5);
    if (PortFileVersion == 5) in.Skip(6);
    if (PortFileVersion >= 6) in.Skip(SubVersionAbove("C") ? 9 : 8);
    count = in.TableCount(MaxSecurities);
    if (!in.Ok()) {
        count = 0;
        return false;
    }
    buffer.assign(static_cast<size_t>(count) + 1, TSecurityRec{});
    for (int i = 1; i <= count; ++i) {
        Securities->ReadRecord(in, 0);
        buffer[static_cast<size_t>(i)] = Securities->Records[0];
    }
    return in.Ok();
}
