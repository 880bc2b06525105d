#pragma once

// A name keeps its prices to the step of its price range: under one decimal 60.95 comes back as
// 61.0 and 0.01 as no price at all. Before prices go into a companies file, the roads that store
// them count, name by name, the prices that would not come back as given, and find the finer
// range that would keep them; the user is then asked, or a run without a person widens the range
// (which loses nothing) and says so in its log.

#include <functional>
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

// The question: its heading and text, for Yes, No and Cancel when a range can be widened, else
// OK and Cancel.
std::string DigitsQuestionHeading();
std::string DigitsQuestionText(const TDigitsReport& report);

// The lines a run without a person writes to its log once it has widened the ranges.
std::vector<std::string> WidenedLogLines(const TDigitsReport& report);
