/*
 * Merges the rows of one price history into one name of the open companies file. The source goes
 * through the shared import buffer, read from another companies file or imported there beforehand,
 * and its rows are walked in day order beside the file's dates. Count and CheckDigits work from
 * that placing and store nothing; SettleDigits then settles the ranges and Merge stores the
 * values. SettleDigits has to come before Merge, because a new name is made with the source's
 * ranges and a day the ranges cannot hold is skipped. The run functions at the end go through
 * these steps in one call.
 */
#include "PriceMerge.h"

#include <algorithm>
#include <array>

#include "Companies.h"
#include "CompaniesServices.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceCodes.h"
#include "SwitchServices.h"

namespace {

constexpr double NoValue = 0.000001;

// The series a merge stores, in the order it stores them: the close, then the volume, then the
// open, high and low; the first 1, 2 or 5 of them as the kind of merge says.
constexpr std::array<int, 5> StoreOrder{SeriesClose, SeriesVolume, SeriesOpen, SeriesHigh,
                                        SeriesLow};

TDatePrices& Prices() {
    return Companies.Prices;
}

// There is one buffer for the whole program, so loading a source replaces the rows of the one
// before it.
TPriceImport& Buffer() {
    return Companies.Import;
}

// The index counts from 1. The loops below test it against DateCount before they call this, and
// that order must stay.
double DayOf(int dateIndex) {
    return TDatePrices::DateInBlock(Prices().Dates, dateIndex);
}

// Buffer values are open, close, high, low, volume: series n is value n - 1.
double& Value(TCopyDatePrice& row, int series) {
    return row.Values[static_cast<size_t>(series - 1)];
}

} // namespace

// Codes stand for whole numbers scaled up by the record's own decimals: 6095 under a scale of 100
// gives 60.95. Volumes have a scale of their own, so the series picks the divisor.
double RecordSeriesValue(const TCompanyRec& record, int series, int dateIndex) {
    const double number = CodeToNumber(TDatePrices::GetCodeFromRecord(series, record, dateIndex));
    return number / (series == SeriesVolume ? record.VolumeScale : record.PriceScale);
}

// ---- The source ----

void TPriceMerge::LoadSourceFromFile(const std::string& fileName, const std::string& name,
                                     const std::string& code) {
    TPriceImport& buffer = Buffer();
    buffer.Clear();
    TCodeRows dates{};
    int dateCount = 0;
    // The count starts at 0, so a read that leaves it alone ends with an empty buffer and nothing
    // to merge.
    Companies.ReadEntryFromFile(fileName, name, code, Source, dates, dateCount);
    int rows = 0;
    for (int i = 1; i <= dateCount && rows < MaxPriceImportRows; ++i) {
        TCopyDatePrice row;
        row.Day = TDatePrices::DateInBlock(dates, i);
        row.Date = DayToText(row.Day);
        Value(row, SeriesClose) = RecordSeriesValue(Source, SeriesClose, i);
        if (SeriesKind != MergeClose)
            Value(row, SeriesVolume) = RecordSeriesValue(Source, SeriesVolume, i);
        if (SeriesKind == MergeOCHLV)
            for (int series : {SeriesOpen, SeriesHigh, SeriesLow})
                Value(row, series) = RecordSeriesValue(Source, series, i);
        // Days without a value are skipped before the row number goes up, so the buffer has no
        // gaps. A day with a volume but no close is kept here, though SourceRows drops it later.
        if (std::all_of(row.Values.begin(), row.Values.end(),
                        [](double v) { return v <= NoValue; }))
            continue;
        buffer.Row[static_cast<size_t>(++rows)] = row;
    }
    buffer.ImportRowCount = rows;
    buffer.RowsStored = rows;
}

// Sets only the name and the ranges of the source; the rows are already in the buffer. The ranges
// come from the New fields, so TakeRangesFromBuffer has to run first when they should follow the
// imported columns.
void TPriceMerge::LoadSourceFromBuffer(const std::string& name) {
    Source.Clear();
    Source.Name = name.substr(0, 24);
    Source.PriceDecimals = NewPriceDecimals;
    Source.PriceScale = PowerOfTen(NewPriceDecimals);
    Source.VolumeDecimals = NewVolumeDecimals;
    Source.VolumeScale = PowerOfTen(NewVolumeDecimals);
}

void TPriceMerge::TakeRangesFromBuffer() {
    NewPriceDecimals = Companies.ImportColumnDecimals(SeriesClose);
    NewVolumeDecimals = Companies.ImportColumnDecimals(SeriesVolume);
}

// Gives row numbers, counted from 1, of the rows with a close, in day order. Both walks along the
// file's dates go forward only and rely on that order. Because the sort is stable, two rows of one
// day stay in file order: with Overwrite the later one that fits replaces the earlier, without it
// the first price stored stays.
std::vector<int> TPriceMerge::SourceRows() const {
    const TPriceImport& buffer = Buffer();
    std::vector<int> rows;
    for (int r = 1; r <= buffer.ImportRowCount; ++r)
        if (buffer.Row[static_cast<size_t>(r)].Values[1] > 0) rows.push_back(r);
    // A delimited file's rows keep the file's order.
    std::stable_sort(rows.begin(), rows.end(), [&buffer](int a, int b) {
        return buffer.Row[static_cast<size_t>(a)].Day < buffer.Row[static_cast<size_t>(b)].Day;
    });
    return rows;
}

// ---- The target ----

void TPriceMerge::SetTarget(const std::string& name) {
    // Blanks go before the cut, so they use up none of the 24 characters. A Target of 0 means that
    // Merge has to add the name first.
    TargetName = TrimLeadingBlanks(name).substr(0, 24);
    // Names are unique in a file whatever their case: "acme" is the file's "Acme".
    Target = TargetName.empty() ? 0 : Companies.IndexOfName(TargetName);
}

// Only the series being merged count: for a merge of closes, a day with a volume but no close is
// empty and gets its close even without Overwrite.
bool TPriceMerge::TargetEmptyOn(int record, int dateIndex) const {
    const auto none = [&](int series) {
        return Prices().GetPrice(series, record, dateIndex) < NoValue;
    };
    if (SeriesKind == MergeClose) return none(SeriesClose);
    if (SeriesKind == MergeCloseVolume) return none(SeriesClose) && none(SeriesVolume);
    return none(SeriesOpen) && none(SeriesClose) && none(SeriesHigh) && none(SeriesLow) &&
           none(SeriesVolume);
}

std::vector<TPriceMerge::TPlacedRow> TPriceMerge::PlacedRows() const {
    const TDatePrices& p = Prices();
    std::vector<TPlacedRow> placed;
    // Rows and file dates both ascend, so one index serves the whole walk and is not reset. With
    // file days 10, 12 and 15, a row of day 11 stops at index 2 and is a new date, day 12 matches
    // index 2, and day 16 runs past the end and is new.
    int f = 1;
    for (int r : SourceRows()) {
        const double day = Buffer().Row[static_cast<size_t>(r)].Day;
        while (f <= p.DateCount && DayOf(f) < day)
            ++f;
        if (f > p.DateCount || DayOf(f) != day)
            placed.push_back({r, TPlace::NewDate, 0});
        else if (Target > 0 && !TargetEmptyOn(Target, f))
            placed.push_back({r, TPlace::OnPrice, f});
        else
            placed.push_back({r, TPlace::OnEmpty, f});
    }
    return placed;
}

TMergeCounts TPriceMerge::Count() const {
    const TDatePrices& p = Prices();
    TMergeCounts counts;
    counts.ExistingDates = p.DateCount;
    for (const TPlacedRow& placed : PlacedRows()) {
        counts.NewDates += placed.Place == TPlace::NewDate ? 1 : 0;
        counts.Replacing += placed.Place == TPlace::OnPrice ? 1 : 0;
        counts.ForEmptyDates += placed.Place == TPlace::OnEmpty ? 1 : 0;
    }
    // A day counts once however many of its series have a value; a name still to be added has
    // none.
    for (int d = 1; Target > 0 && d <= p.DateCount; ++d)
        if (!TargetEmptyOn(Target, d)) ++counts.ExistingPrices;
    return counts;
}

// ---- Digits ----

TDigitsReport TPriceMerge::CheckDigits() const {
    std::vector<double> prices;
    std::vector<double> volumes;
    std::vector<int> replaced;
    const std::span<const int> series = StoredSeries();
    for (const TPlacedRow& placed : PlacedRows()) {
        // The same options decide in Merge which rows go in, so the two must change together.
        // Dates the user may yet refuse one by one are still counted here.
        if ((placed.Place == TPlace::NewDate && !AddDates) ||
            (placed.Place == TPlace::OnPrice && !Overwrite))
            continue;
        // New dates have index 0 and replace nothing. The others are passed on so that values
        // about to be overwritten do not count among those the name holds.
        if (placed.DateIndex > 0) replaced.push_back(placed.DateIndex);
        TCopyDatePrice& values = Buffer().Row[static_cast<size_t>(placed.Row)];
        for (int s : series)
            if (Value(values, s) > 0)
                (s == SeriesVolume ? volumes : prices).push_back(Value(values, s));
    }
    TDigitsReport report;
    if (Target > 0) {
        report.Add(NameDigitsOf(Prices(), Target, std::move(prices), false, replaced));
        report.Add(NameDigitsOf(Prices(), Target, std::move(volumes), true, replaced));
        return report;
    }
    // A new name holds nothing yet, and takes the source's ranges.
    for (const bool volume : {false, true}) {
        TNameDigits digits;
        digits.Name = TargetName;
        digits.Volumes = volume;
        digits.Decimals = volume ? Source.VolumeDecimals : Source.PriceDecimals;
        digits.Prices = std::move(volume ? volumes : prices);
        report.Add(std::move(digits));
    }
    return report;
}

bool TPriceMerge::SettleDigits(const TAskDigits& ask) {
    const TDigitsReport report = CheckDigits();
    const TDigitsChoice choice = ChooseDigits(report, ask);
    if (choice == TDigitsChoice::Stop) return false;
    if (choice == TDigitsChoice::Keep) return true;
    if (Target > 0) {
        // This converts the name in the file at once, before any row is stored, so a Cancel during
        // Merge leaves the wider range in place.
        WidenRanges(Prices(), report);
        return true;
    }
    // A new name is made with the source's ranges.
    for (const TNameDigits& name : report.Names) {
        // The report has an entry only for the kind with trouble, prices or volumes, so the other
        // range stays as it was. Decimals and scale must change together, as stored codes are read
        // back through the scale.
        const int wider = name.WiderDecimals();
        (name.Volumes ? Source.VolumeDecimals : Source.PriceDecimals) = wider;
        (name.Volumes ? Source.VolumeScale : Source.PriceScale) = PowerOfTen(wider);
    }
    return true;
}

// ---- Merging ----

bool TPriceMerge::AddTargetName() {
    TDatePrices& p = Prices();
    if (p.CompanyCount >= MaxCompanies) {
        ShowTaskMessage("Companies File Full", "File is full.", true, mbOK, mtWarning);
        return false;
    }
    // The entry goes in after the last one, and the count read afterwards is its record number.
    Companies.InsertEntry(p.CompanyCount + 1);
    TCompanyRec& rec = p.Company[static_cast<size_t>(p.CompanyCount)];
    rec.Name = TargetName;
    rec.Code = Source.Code.substr(0, 16);
    rec.PriceDecimals = Source.PriceDecimals;
    rec.PriceScale = Source.PriceScale;
    rec.VolumeDecimals = Source.VolumeDecimals;
    rec.VolumeScale = Source.VolumeScale;
    Target = p.CompanyCount;
    return true;
}

std::span<const int> TPriceMerge::StoredSeries() const {
    const size_t count = SeriesKind == MergeClose ? 1 : SeriesKind == MergeOCHLV ? 5 : 2;
    return std::span<const int>(StoreOrder).first(count);
}

bool TPriceMerge::RowFits(int record, int row, TRangeBounds& bounds) const {
    const TCompanyRec& rec = Prices().Company[static_cast<size_t>(record)];
    // A negative price bound means that none is worked out yet. The bounds are then reused from
    // row to row, and worked out again when the record's decimals differ from those they were made
    // for.
    if (bounds.Price < 0 || rec.PriceDecimals != bounds.PriceDecimals ||
        rec.VolumeDecimals != bounds.VolumeDecimals)
        bounds = {rec.PriceDecimals, rec.VolumeDecimals, FittingValueBound(rec.PriceDecimals),
                  FittingValueBound(rec.VolumeDecimals)};
    TCopyDatePrice& values = Buffer().Row[static_cast<size_t>(row)];
    const std::span<const int> series = StoredSeries();
    return std::all_of(series.begin(), series.end(), [&](int s) {
        // A value equal to the bound does not fit. Negative values are tested as 0, just as
        // StoreRow stores them.
        return std::max(Value(values, s), 0.0) < (s == SeriesVolume ? bounds.Volume : bounds.Price);
    });
}

void TPriceMerge::StoreRow(int record, int row, int dateIndex) {
    TCopyDatePrice& values = Buffer().Row[static_cast<size_t>(row)];
    for (int s : StoredSeries()) {
        double value = std::max(Value(values, s), 0.0);
        Prices().SetPrice(s, record, value, dateIndex);
    }
}

TMergeResult TPriceMerge::Merge(const TAskAddDate& ask) {
    // A full file ends the merge here, before it is marked as changed.
    if (Target == 0 && !AddTargetName()) return TMergeResult::FileFull;
    TDatePrices& p = Prices();
    TMergeResult result = TMergeResult::Merged;
    TRangeBounds bounds;
    int f = 1;
    for (int r : SourceRows()) {
        const double day = Buffer().Row[static_cast<size_t>(r)].Day;
        while (f <= p.DateCount && DayOf(f) < day)
            ++f;
        bool onDate = f <= p.DateCount && DayOf(f) == day;
        const bool wanted = onDate ? Overwrite || TargetEmptyOn(Target, f) : AddDates;
        // A day the ranges cannot hold whole is left as it is: no close of one history beside
        // the volume of another.
        if (wanted && !RowFits(Target, r, bounds)) continue;
        if (AddDates && !onDate) {
            // Without a question to ask, dates are added as if the answer were Yes. The fit was
            // tested above, so nobody is asked about a day that would not be stored.
            const int answer = AskAdd && ask ? ask(DayToText(day)) : mrYes;
            if (answer == mrCancel) {
                result = TMergeResult::Cancelled;
                break;
            }
            if (answer == mrYes) {
                // The walk goes on from the index of the added date, so a second row of the same
                // day finds it as an existing one.
                f = p.AddDate(DayToText(day));
                onDate = f > 0;
            }
        }
        // After a No the day is still not in the file, and the row is dropped here.
        if (onDate && (Overwrite || TargetEmptyOn(Target, f))) StoreRow(Target, r, f);
        // Past the last file date no later row can match either, and none may be added.
        if (!AddDates && f > p.DateCount) break;
    }
    // What was merged before a Cancel stays in the file: it counts as changed too.
    GenSwitch().FileChanged(KindCompanies);
    CompSwitch().RefreshAll();
    return result;
}

// ---- Runs without the dialog ----

void TPriceMerge::PrepareRunMerge(const std::string& fileName, const std::string& name,
                                  const std::string& code) {
    SeriesKind = MergeClose;
    SetTarget(name);
    LoadSourceFromFile(fileName, name, code);
    Overwrite = AddDates = true;
    AskAdd = false;
}

TMergeResult TPriceMerge::RunMerge(const std::string& fileName, const std::string& name,
                                   const std::string& code, const TAskDigits& ask) {
    // The target is set before the source is loaded, and both before SettleDigits, which compares
    // the two. A refusal returns before any row is stored.
    PrepareRunMerge(fileName, name, code);
    if (!SettleDigits(ask)) return TMergeResult::Declined;
    return Merge();
}

void TPriceMerge::RunMergeList(const std::string& fileName, const std::vector<std::string>& names,
                               const TAskDigits& ask) {
    // One question for every name: the closes of all of them are counted first.
    TDigitsReport report;
    for (const std::string& name : names) {
        PrepareRunMerge(fileName, name, "");
        // The loop refers to a member of the returned report, which keeps the whole temporary
        // report alive until the loop ends. A function returning a reference in between could
        // break that.
        for (TNameDigits& digits : CheckDigits().Names)
            report.Add(std::move(digits));
    }
    const TDigitsChoice choice = ChooseDigits(report, ask);
    if (choice == TDigitsChoice::Stop) return;
    // Each name is loaded again in the second pass, as the buffer holds one source at a time.
    // ChooseDigits still judges each name by itself, but any question it puts gets the answer
    // already given.
    const TAskDigits answered = [choice](const TDigitsReport&) { return choice; };
    for (const std::string& name : names)
        if (RunMerge(fileName, name, "", answered) == TMergeResult::FileFull) return;
}

TMergeResult TPriceMerge::RunMergeToName(const std::string& name, const TAskDigits& ask) {
    SeriesKind = MergeClose;
    // The caller must have filled the buffer already. The decimals are taken from its columns
    // first, because the next call copies them into the source.
    TakeRangesFromBuffer();
    LoadSourceFromBuffer(name);
    SetTarget(name);
    Overwrite = AddDates = true;
    AskAdd = false;
    if (!SettleDigits(ask)) return TMergeResult::Declined;
    return Merge();
}

bool RunMergeFromFile(const std::string& companiesFile, const std::string& historyFile,
                      const std::string& name, const TAskDigits& ask) {
    const std::string path = CompaniesFilePath(companiesFile);
    if (!Companies.IsOpenFile(path)) {
        // Opening another file takes the place of the open one, so unsaved changes are saved
        // first, and a failed save stops the run.
        if (FileOpen[KindCompanies] && !FileSaved[KindCompanies] &&
            !GenSwitch().SaveFile(KindCompanies))
            return false;
        if (!GenSwitch().OpenNamedFile(KindCompanies, path)) return false;
    }
    // The name has to be in the file already; this run is not meant to add one.
    if (Companies.IndexOfName(name) == 0) return false;
    int rows = 0;
    // Detecting leaves the rows of the last layout tried in the buffer, not those of the best.
    const int layout = Companies.DetectImportLayout(historyFile, rows);
    if (layout == 0) return false;
    Companies.ImportTextFile(historyFile, layout);
    TPriceMerge merge;
    merge.SeriesKind = MergeClose;
    merge.TakeRangesFromBuffer();
    merge.LoadSourceFromBuffer(historyFile);
    merge.SetTarget(name);
    merge.Overwrite = merge.AddDates = true;
    // True only when every step went through: a refused question ends it before Merge is called.
    return merge.SettleDigits(ask) && merge.Merge() == TMergeResult::Merged;
}
