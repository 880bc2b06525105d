#pragma once

// The merge of one price history into a name of the open companies file: into an existing name
// (filling its empty dates, overwriting its prices when asked, adding the dates the file does
// not have when asked) or into a new name appended to the file. The history is a name of another
// companies file, or rows already read into the import buffer of the companies document (by a
// price import, a history download or a file dropped on the program). The "Copy company prices
// to" dialog shows the counts and sets the options; the runs without the dialog merge at once.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "DatePrices.h"
#include "PriceDigits.h"

// The values a merge copies: 0 the close, 2 the close and the volume, 5 every series.
constexpr int MergeClose = 0;
constexpr int MergeCloseVolume = 2;
constexpr int MergeOCHLV = 5;

// The value of a series of a record on one of its file's dates.
double RecordSeriesValue(const TCompanyRec& record, int series, int dateIndex);

struct TMergeCounts {
    int Replacing = 0;      // the target's prices the source would replace
    int ForEmptyDates = 0;  // the file's dates without a price of the target that the source has
    int NewDates = 0;       // the source's dates the file does not have
    int ExistingDates = 0;  // the file's dates
    int ExistingPrices = 0; // the target's dates with a price
};

// What a merge did.
enum class TMergeResult {
    Merged,
    // Stopped at "Add New Date": what was merged before stays, and the file counts as changed.
    Cancelled,
    // A new name could not be added: the file holds 500 names ("Companies File Full" shown).
    FileFull,
    // The user chose to store nothing rather than prices that would lose digits or that the
    // name's range cannot hold.
    Declined,
};

// The answer to "Add New Date": Yes, No or Cancel (mrYes, mrNo, mrCancel).
using TAskAddDate = std::function<int(const std::string& dateText)>;

class TPriceMerge {
public:
    int SeriesKind = MergeOCHLV;
    // The source's record: its name, code and ranges (a new name takes its code and ranges).
    TCompanyRec Source;
    // The ranges of a new name when the source rows come from the import buffer.
    int NewPriceDecimals = 1;
    int NewVolumeDecimals = -2;
    // The target: the record of an existing name, or 0 for a new name of that name.
    int Target = 0;
    std::string TargetName;
    bool Overwrite = false;
    bool AddDates = false;
    bool AskAdd = false;

    // The import buffer emptied and filled with the rows of a name of another companies file
    // (found by code when updating by code, else by name); none when it cannot be read. Rows
    // whose values are all 0 are left out.
    void LoadSourceFromFile(const std::string& fileName, const std::string& name,
                            const std::string& code);
    // The rows are in the import buffer already: the source record takes the name and the
    // ranges for a new name.
    void LoadSourceFromBuffer(const std::string& name);
    // The new name's ranges suggested by the largest close and volume of the import buffer.
    void TakeRangesFromBuffer();
    // The target of that name: the file's name of it, whatever its case, else a new name.
    void SetTarget(const std::string& name);
    TMergeCounts Count() const;
    // The prices and the volumes the merge would store, as the boxes are ticked, under the
    // target's ranges: those that would lose digits or that the ranges cannot hold.
    TDigitsReport CheckDigits() const;
    // When the target's ranges would not keep every value the merge stores, or cannot hold
    // some, and another range would keep more of them, or when none can: asks (see
    // ChooseDigits) and widens the ranges when so chosen. False when the answer is to store
    // nothing.
    bool SettleDigits(const TAskDigits& ask);

    // Merges the import buffer's rows into the target, each day whole or not at all: a row with
    // a value the target's ranges cannot hold is left out, its date not added. The file is
    // marked changed and the companies windows refreshed afterwards (also after Cancel). The
    // question "Add New Date" is asked through ask, when asking is on.
    TMergeResult Merge(const TAskAddDate& ask = {});

    // Without the dialog: the close of a name of another file into the name of the same name
    // (new when the open file does not have it), overwriting and adding dates. Closes that the
    // name's range would not keep are settled first (SettleDigits).
    TMergeResult RunMerge(const std::string& fileName, const std::string& name,
                          const std::string& code, const TAskDigits& ask = {});
    // RunMerge for each name, with one question for the closes of all of them.
    void RunMergeList(const std::string& fileName, const std::vector<std::string>& names,
                      const TAskDigits& ask = {});
    // Without the dialog: the import buffer's closes into the named name (new when absent),
    // settled first as RunMerge does.
    TMergeResult RunMergeToName(const std::string& name, const TAskDigits& ask = {});

private:
    // Where a source row falls: on a date the file does not have, on a date where the target
    // has a price, or on a date where it has none.
    enum class TPlace { NewDate, OnPrice, OnEmpty };
    struct TPlacedRow {
        int Row;
        TPlace Place;
        int DateIndex; // the file's date of the row; 0 for a new date
    };
    // The source rows with a close, in date order, each with its place.
    std::vector<TPlacedRow> PlacedRows() const;
    // The source of RunMerge read, the target named, overwriting and adding dates.
    void PrepareRunMerge(const std::string& fileName, const std::string& name,
                         const std::string& code);
    // The series a row puts into the file.
    std::span<const int> StoredSeries() const;
    // The rows of the import buffer with a close, in date order: indexes into the buffer.
    std::vector<int> SourceRows() const;
    bool TargetEmptyOn(int record, int dateIndex) const;
    void StoreRow(int record, int row, int dateIndex);
    // The bounds a record's ranges put on the values stored (see FittingValueBound), worked out
    // once for the days of a merge, and again only should storing a day change the ranges.
    struct TRangeBounds {
        int PriceDecimals = 0;
        int VolumeDecimals = 0;
        double Price = -1; // nothing fits until worked out
        double Volume = -1;
    };
    // Every value of the row that is stored fits the record's ranges as they stand.
    bool RowFits(int record, int row, TRangeBounds& bounds) const;
    bool AddTargetName();
};

// Every dated line of a price history file read into the import buffer with the layout that
// keeps most of them, then merged into the name of the companies file `companiesFile` (its short
// name in the Companies data folder), which becomes the open file first. Nothing happens when
// that file does not hold the name. Closes that the name's range would not keep are settled
// first (TPriceMerge::SettleDigits). False when nothing was merged.
bool RunMergeFromFile(const std::string& companiesFile, const std::string& historyFile,
                      const std::string& name, const TAskDigits& ask = {});
