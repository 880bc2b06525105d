/*
 * Decides whether to ask the user about updating a source's list of names or its prices, and words
 * the questions. Names are asked about once a chosen period has passed since their last update;
 * prices by comparing the files now expected with what was stored before. Sources that don't
 * publish files get no question of either kind.
 */
#include "DownloadPrompt.h"

#include <algorithm>
#include <array>

#include "DataSources.h"
#include "DateNamedFiles.h"
#include "Dates.h"

namespace {

constexpr int LastReminderCode = 8;
// Indexed by the same code as ReminderNames, so the two have to stay in step. Code 0 means no
// reminder.
constexpr std::array<int, LastReminderCode + 1> ReminderDays = {0, 1, 7, 14, 30, 60, 90, 180, 365};
constexpr std::array<const char*, LastReminderCode + 1> ReminderNames = {
    "", "1 day", "1 week", "2 weeks", "1 month", "2 month", "3 months", "6 months", "1 year"};

bool PublishesFiles(const TMasterFile& source) {
    return source.Method == MethodInternet || source.Method == MethodCitiFeed;
}

// Day numbers of two date texts, an unreadable or missing one counting as day 0.
double DayOf(const std::string& text) {
    return IsDateText(text) ? TextToDay(text) : 0;
}

} // namespace

int NamesReminderCode(int code) {
    // Out-of-range codes are pulled to the nearest end, which keeps both table lookups in bounds:
    // 12 reads as 8, a year, and -1 as 0, no reminder.
    return std::clamp(code, 0, LastReminderCode);
}

int NamesReminderDays(int code) {
    return ReminderDays[static_cast<size_t>(NamesReminderCode(code))];
}

std::string NamesReminderName(int code) {
    return ReminderNames[static_cast<size_t>(NamesReminderCode(code))];
}

TNamesQuestion NamesQuestion(const TMasterFile& source, const std::string& lastUpdate,
                             int periodCode, double today) {
    TNamesQuestion question;
    const int days = NamesReminderDays(periodCode);
    if (!PublishesFiles(source) || days == 0) return question;
    // With code 2 and an update on day 1000, day 1006 is too early and day 1007 is due. A missing
    // last update counts as day 0, so the question is due at once.
    if (today < DayOf(lastUpdate) + days) return question;
    question.Due = true;
    question.Text = "The names in the " + source.Name + " download list were last updated on " +
                    (IsDateText(lastUpdate) ? lastUpdate : std::string("installation")) +
                    ".\r\rNew names may now be available to add to the list.\r\r"
                    "Do you want to update the list of names now?";
    question.Hint = "Do not ask again for " + NamesReminderName(periodCode) +
                    " [Set period in Options + Download + Miscellaneous]";
    return question;
}

TPricesQuestion PricesQuestion(const TMasterFile& source, const std::string& listDate,
                               int storedCount, const std::string& storedDate, bool alwaysAsk) {
    TPricesQuestion question;
    question.StoredCount = storedCount;
    if (!PublishesFiles(source)) return question;
    TDateNamedFiles named;
    named.TakeSource(source);
    const int frequency = TDateNamedFiles::SourceFrequency(source);
    question.LatestDate = named.LatestDateText(frequency);
    const std::vector<std::string> files = named.BuildFileList(listDate, frequency);
    question.FileCount = static_cast<int>(files.size());
    question.Expected = !files.empty();
    // A stored count below the files now expected is out of date and starts again from 0.
    if (question.StoredCount < question.FileCount) question.StoredCount = 0;
    const bool byDate = source.DateStyle > 0;
    const bool newSinceStored = byDate ? DayOf(question.LatestDate) > DayOf(storedDate)
                                       : question.StoredCount < question.FileCount;
    const bool sameAsStored = byDate ? DayOf(question.LatestDate) == DayOf(storedDate)
                                     : question.StoredCount == question.FileCount;
    // With 5 files expected and no date style, a stored count of 5 asks only under alwaysAsk. A
    // count of 3 has become 0, so it asks and offers not to ask again; a count of 7 asks without
    // that offer.
    question.Ask = question.Expected && (alwaysAsk || !sameAsStored);
    question.OfferDontAsk = newSinceStored;
    // "to" speaks of a run of days, so it needs both a source that keeps several days and at least
    // two files to fetch.
    const char* word = source.DaysAvailable <= 1 || question.FileCount < 2 ? "for" : "to";
    question.Text =
        (IsDateText(listDate) ? "Last download from " + source.Name + " was on " + listDate + "."
                              : "Download from " + source.Name + ".") +
        "\r\rPrices should be available " + word + " " + question.LatestDate +
        ".\r\rDo you want to update prices now?";
    return question;
}
