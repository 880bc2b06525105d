#pragma once

// A name keeps its prices to the step of its price range, and only up to the largest price the
// range holds: under one decimal 60.95 comes back as 61.0, 0.01 as no price at all, and 7,000
// is not stored. Where the user copies or imports the prices of one name, the prices that would
// not come back as given, and those the range cannot hold, are counted and the user is told
// before anything is stored, with the offer of a range that keeps them where one does. A run
// over many files asks nothing: it stores the prices as each name's range keeps them and counts
// those rounded, for the one note at its end.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DatePrices.h"

// True when the price comes back as given under the price decimals (-4 to 3).
bool KeepsDigits(double price, int decimals);

// The prices, or the volumes, about to be stored into one name.
struct TNameDigits {
    std::string Name;
    int Record = 0; // the name's record; 0 for a name the store is about to add
    // The volumes under the volume range rather than the prices: only those the range cannot
    // hold count, as a volume range keeps volumes to its step unasked.
    bool Volumes = false;
    // Prices worked out from others (an adjustment): they are rounded to the range as a matter
    // of course, so only those the range cannot hold count, and the range offered is no finer
    // than the one they have.
    bool Worked = false;
    int Decimals = 1;   // its decimals now
    double Largest = 0; // the largest value it holds already and keeps
    // The values it holds and keeps that the range offered would round: a coarser range rounds
    // them, to hold larger ones.
    int HeldRounded = 0;
    std::vector<double> Prices;

    // The values the range of the decimals holds that would not come back as given.
    int Lost(int decimals) const;
    // The values above the largest the range of the decimals holds: they cannot be stored.
    int TooLarge(int decimals) const;
    // The range to offer: the finest decimals the values need that still hold the largest value
    // held or to be stored (of those any range holds); the decimals now when no other range does
    // better.
    int WiderDecimals() const;
};

// The prices (or volumes) about to go into a name of the file, with its name, record and
// decimals; when some would lose digits or cannot be held, also the largest value the name
// holds and what the range offered would round of it. The dates the values replace are left
// out of what it holds.
TNameDigits NameDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore,
                         bool volumes = false, const std::vector<int>& replacedDates = {});
// The same for prices worked out from the name's own (the Worked kind above).
TNameDigits WorkedDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore,
                           const std::vector<int>& replacedDates);

// The names of one copy or update whose values would lose digits or cannot be held.
struct TDigitsReport {
    std::vector<TNameDigits> Names;
    // The values go in on every day or on none (an adjustment): no answer stores a part.
    bool Whole = false;
    // The prices that would become no price, rounded to nothing under the decimals they are
    // stored with, and the days they are on.
    int Emptied = 0;
    int EmptiedDecimals = 0;
    std::vector<std::string> EmptiedDays;

    // Keeps the name when some of its values would lose digits or cannot be held.
    void Add(TNameDigits name);
    bool Empty() const { return Names.empty(); }
    // The prices that would lose digits under the ranges as they stand, and under the ranges
    // widened.
    int Lost() const;
    int LostWidened() const;
    // The values the ranges cannot hold as they stand, and once widened.
    int TooLarge() const;
    int TooLargeWidened() const;
    // The values the names hold that the widened ranges would round.
    int HeldRounded() const;
    // Some name has another range that keeps more of its values.
    bool CanWiden() const;
};

// Gives each name of the file in the report its wider decimals; the stored values are converted.
void WidenRanges(TDatePrices& prices, const TDigitsReport& report);

// What the user chose: widen the ranges first, store the values as the ranges keep them (the
// days a range cannot hold are left out), or store nothing.
enum class TDigitsChoice { Widen, Keep, Stop };
using TAskDigits = std::function<TDigitsChoice(const TDigitsReport&)>;

// The user is asked when a range can be widened, and always when a range cannot hold values,
// which are then not stored; otherwise the prices are stored as the ranges keep them, for no
// answer could change that. Without a question the ranges are widened when that rounds nothing
// the names hold.
TDigitsChoice ChooseDigits(const TDigitsReport& report, const TAskDigits& ask);

// The question, for Yes, No and Cancel when a range can be widened, else for OK and Cancel. For
// values that go in whole: Yes and Cancel, or only OK when no range holds them.
std::string DigitsQuestionHeading(const TDigitsReport& report);
std::string DigitsQuestionText(const TDigitsReport& report);

// The prices a run over companies files stored rounded to their names' ranges, counted name by
// name in each file over the whole run. Volumes are not prices.
class TRoundedPrices {
public:
    // Counts those of the prices stored into the name of the file that its decimals round.
    void Count(const std::string& file, const std::string& name, int decimals,
               const std::vector<double>& prices);
    void Add(const TRoundedPrices& other);
    void Clear() { files_.clear(); }
    bool Empty() const { return files_.empty(); }
    int Total() const;
    // How many prices were rounded in how many names, then a line for each file naming its names
    // with their counts; at most `listed` files and names a file when it is above 0.
    std::vector<std::string> NoteLines(size_t listed = 0) const;
    // The same for a message: the first line, an empty one, and the files, a few of each.
    std::string MessageText() const;

private:
    // File, then name, to the number of its prices rounded.
    std::map<std::string, std::map<std::string, int>> files_;
};
