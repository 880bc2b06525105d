/*
 * Turns a security's transactions into the texts offered for the capital gains report, and a
 * chosen text back into a transaction number. CgtReportEvents writes a prefix and a date;
 * EventDate cuts the date out again and FindEventTransaction searches for it, with IsEvent as the
 * shared filter. TaperOptionsApply judges a date separately.
 */
#include "CgtReportChoices.h"

#include <string_view>

#include "Dates.h"
#include "Portfolio.h"

namespace {

constexpr std::string_view EventLetters = "AKLST";
// Every text from EventPrefix must be exactly this long, padding included, or EventDate cuts in
// the wrong place.
constexpr size_t PrefixChars = 6;

const char* EventPrefix(char letter) {
    switch (letter) {
    case 'A':
        return "Cap : ";
    case 'K':
        return "Take: ";
    case 'L':
        return "Nil : ";
    case 'S':
        return "Sale: ";
    default:
        return "Trnf: ";
    }
}

bool IsEvent(const TTransactionRec& r, int security) {
    return r.SecurityNo == security && r.TypeLetter != 0 &&
           EventLetters.find(r.TypeLetter) != std::string_view::npos;
}

} // namespace

std::vector<TCgtEvent> CgtReportEvents(const TPortfolio& portfolio, int security) {
    std::vector<TCgtEvent> events;
    const TSecurities& secs = *portfolio.Securities;
    if (!secs.Valid(security)) return events;
    if (secs.Records[static_cast<size_t>(security)].NumberHeld > 0)
        events.push_back({"Current holding", 0});
    const TTransactions& t = *portfolio.Transactions;
    // CalcOrder holds transaction numbers at positions 1 to Count, so walking it backwards lists
    // the latest first.
    for (int pos = t.Count; pos >= 1; --pos) {
        const int n = t.CalcOrder[static_cast<size_t>(pos)];
        const TTransactionRec& r = t.At(n);
        if (IsEvent(r, security))
            events.push_back({EventPrefix(r.TypeLetter) + r.DateText.Str(), n});
    }
    return events;
}

std::string EventDate(const std::string& text) {
    // "Sale: 12Mar99" gives "12Mar99". "Current holding" is longer than a prefix too and would
    // yield "t holdi" without its own test.
    return text.size() > PrefixChars && text != "Current holding" ? text.substr(PrefixChars, 7)
                                                                  : std::string();
}

int FindEventTransaction(const TPortfolio& portfolio, int security, const std::string& text) {
    const std::string date = EventDate(text);
    if (date.empty()) return 0;
    const TTransactions& t = *portfolio.Transactions;
    for (int pos = 1; pos <= t.Count; ++pos) {
        const int n = t.CalcOrder[static_cast<size_t>(pos)];
        // Only the date is compared, not the prefix: a sale and a transfer on the same day both
        // lead to whichever is calculated first.
        if (IsEvent(t.At(n), security) && t.At(n).DateText.Str() == date) return n;
    }
    return 0;
}

bool TaperOptionsApply(const TPortfolio& portfolio, int security, const std::string& date) {
    // The limits are parsed once, at the first call.
    static const double first = TextToDay("06Apr98");
    static const double end = TextToDay("06Apr08");
    const double day = TextToDay(date);
    return day >= first && day < end && portfolio.TaperApplies(security);
}
