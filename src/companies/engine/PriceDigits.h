#pragma once

// A name keeps its prices to the step of its price range: under one decimal 60.95 comes back as
// 61.0 and 0.01 as no price at all. Where the user copies or imports the prices of one name, the
// prices that would not come back as given are counted and, when a finer range would keep them,
// the user is asked first. A run over many files asks nothing: it stores the prices as each
// name's range keeps them and counts those rounded, for the one note at its end.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DatePrices.h"

// True when the price comes back as given under the price decimals (-4 to 3).
bool KeepsDigits(double price, int decimals);

// The prices about to be stored into one name.
struct TNameDigits {
    std::string Name;
    int Record = 0;     // the name's record; 0 for a name the store is about to add
    int Decimals = 1;   // its price decimals now
    double Largest = 0; // the largest price it holds already
    std::vector<double> Prices;

    // The prices that would not come back as given under the decimals.
    int Lost(int decimals) const;
    // The finest decimals the prices need that still hold the largest price, held or to be
    // stored; the decimals now when no finer ones do.
    int WiderDecimals() const;
};

// The prices about to go into a name of the file, with its name, record and decimals, and the
// largest price it holds when some of them would lose digits (only then is it needed).
TNameDigits NameDigitsOf(const TDatePrices& prices, int record, std::vector<double> toStore);

// The names of one copy or update whose prices would lose digits.
struct TDigitsReport {
    std::vector<TNameDigits> Names;

    // Keeps the name when some of its prices would lose digits.
    void Add(TNameDigits name);
    bool Empty() const { return Names.empty(); }
    // The prices that would lose digits under the ranges as they stand, and under the ranges
    // widened.
    int Lost() const;
    int LostWidened() const;
    // Some name has a finer range that keeps more of its prices.
    bool CanWiden() const;
};

// Gives each name of the file in the report its wider decimals; the stored prices are converted.
void WidenPriceRanges(TDatePrices& prices, const TDigitsReport& report);

// What the user chose: widen the ranges first, store the prices as the ranges keep them, or
// store nothing.
enum class TDigitsChoice { Widen, Keep, Stop };
using TAskDigits = std::function<TDigitsChoice(const TDigitsReport&)>;

// The user is asked only when a finer range would keep digits; otherwise the prices are stored as
// the ranges keep them, for no answer could change that. Without a question the ranges are
// widened, which loses nothing.
TDigitsChoice ChooseDigits(const TDigitsReport& report, const TAskDigits& ask);

// The question, for Yes, No and Cancel, asked when a range can be widened.
std::string DigitsQuestionHeading();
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
