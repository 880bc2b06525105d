/*
 * Builds the wording of the messages about a download run and about day price files: failed
 * downloads, days without prices, a day refused or read short, and names lacking, filled in later
 * or repeated. The functions keep no state: each public one takes the facts as its caller settled
 * them and returns a heading and a text, leaving the showing and logging to the caller. Small
 * helpers in the unnamed namespaces make the pieces that several messages share, so the refusal of
 * a day and the question about it give the same reasons. TDownloadRun passes the failed-run and
 * no-price-days messages to its Report, which splits the text into log lines and shows it unless
 * the run is automatic.
 */
#include "DownloadReport.h"

#include <algorithm>

namespace {

// TDownloadRun::Report splits the message at this character to write the log, so another break
// here would put the whole message on one log line.
const char* const Break = "\r";

// The files that failed, a group for each reason in the order the reasons first came: a file
// alone is named on its own line, several are listed together, and when every file of the list
// failed for that reason it says so instead of listing them all.
std::string FailureLines(int total, const std::vector<TFileFailure>& failures) {
    // A vector searched from the start, not a sorted set, keeps the reasons in the order they
    // came.
    std::vector<std::string> reasons;
    for (const TFileFailure& f : failures)
        if (std::find(reasons.begin(), reasons.end(), f.Reason) == reasons.end())
            reasons.push_back(f.Reason);
    std::string text;
    for (const std::string& reason : reasons) {
        std::vector<std::string> files;
        // Reasons are compared as whole texts. One that holds a path, such as "Cannot create the
        // file ...", differs from file to file where the paths do, and those files then stand in
        // groups of their own.
        for (const TFileFailure& f : failures)
            if (f.Reason == reason) files.push_back(f.File);
        // The break goes between groups, so the message does not start with an empty line.
        if (!text.empty()) text += Break;
        // Tested before the "all" case: in a list of one file that failed, size and total are both
        // 1, and the file is named rather than called "all 1 files".
        if (files.size() == 1) {
            text += "File:     " + files.front();
        } else if (static_cast<int>(files.size()) == total) {
            text += "Files:    all " + std::to_string(total) + " files of the list";
        } else {
            text += "Files:    ";
            for (size_t i = 0; i < files.size(); ++i)
                text += (i > 0 ? ", " : "") + files[i];
        }
        text += std::string(Break) + "Error:   " + reason;
    }
    return text;
}

// The order of the tests matters: a list of one that was tried and failed also has failed >=
// total, and must get the singular first. With total 5, failed 5 gives "None of the files has",
// failed 1 "1 of the 5 files has not" and failed 2 "2 of the 5 files have not".
std::string CountText(int total, int attempted, int failed) {
    if (attempted == 1 && total == 1) return "The file has not";
    if (failed >= total) return "None of the files has";
    return std::to_string(failed) + " of the " + std::to_string(total) + " files " +
           (failed == 1 ? "has not" : "have not");
}

} // namespace

TDownloadReport BuildDownloadReport(int total, int attempted,
                                    const std::vector<TFileFailure>& failures) {
    // Includes the files that were not tried, so it is measured against total and not against
    // attempted: 3 failures in a list of 3 drop the word "Partially" even when one file was tried.
    const int failed = static_cast<int>(failures.size());
    TDownloadReport report;
    report.Heading =
        std::string("Download ") + (failed < total ? "Partially " : "") + "Unsuccessful";
    const std::string twoBreaks = std::string(Break) + Break;
    report.Message = FailureLines(total, failures) + twoBreaks +
                     CountText(total, attempted, failed) + " been successfully downloaded." +
                     twoBreaks + "Look at the download log to see details." + twoBreaks +
                     "This may be because the data is not available on the website to download." +
                     twoBreaks + "You could wait and try to download later." + twoBreaks +
                     "Do not change any settings in this program. That is unlikely to the "
                     "problem. Any changes may make things worse.";
    return report;
}

namespace {

// Ends without a break, so the caller decides what follows the last day. No days give an empty
// text.
std::string DayLines(const std::vector<TDayOfFile>& days) {
    std::string lines;
    for (const TDayOfFile& day : days)
        lines += (lines.empty() ? "" : Break) + day.Date + "   " + day.File;
    return lines;
}

// The std::string is needed: Break is a plain character pointer, and two of those cannot be added.
std::string TwoBreaks() {
    return std::string(Break) + Break;
}

// The refused day's error line: what the file gives of the names priced on recent whole days.
std::string LackText(const TDayPricesCheck& check) {
    // With nothing priced there is no share to state, and the text below would speak of "0 of the
    // 0 names". The phrase starts in lower case because the refusal puts it after "Refused: "; the
    // other users pass it through UpCaseFirst.
    if (check.Priced == 0) return "the file holds no prices in the data source's layout";
    return "the file gives prices for " + std::to_string(check.Given) + " of the " +
           std::to_string(check.Priced) + " names priced on " + check.LastDay +
           (check.DaysBefore ? " or the whole days before it" : "");
}

// Changes a to z and leaves any other first character, and an empty text, as they are.
std::string UpCaseFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string WhyNotADay(const TDayPricesCheck& check) {
    // The same test as in LackText, so the reason fits the error line before it. The other
    // answer's "all of them" means the names that line counts, so this text has to follow it.
    if (check.Priced == 0)
        return "It is not a day's prices (an error answer of the data service, say).";
    return "A day's price file gives prices for all of them but a few (shares suspended): this "
           "one is not the whole day's prices (the data service may still have been writing it).";
}

std::string WaitingText(const std::vector<TDayOfFile>& waiting) {
    // An empty text for no waiting days, with the leading breaks made here too, lets callers
    // append the result without a test and without leaving a gap.
    if (waiting.empty()) return "";
    return TwoBreaks() +
           (waiting.size() == 1 ? "This later day was downloaded and waits"
                                : "These later days were downloaded and wait") +
           " until this day is read:" + Break + DayLines(waiting);
}

// How the user gets past a day that stays short: the buttons that do it.
std::string HowToGoOn(bool fetched) {
    // The fetched flag changes the first way on; the sentence about a day that stays short is
    // common to both.
    return TwoBreaks() + "To go on: " +
           (fetched ? "the next Complete update fetches the day again and, once the data service "
                      "has the whole file, reads it and the days after it."
                    : "once the whole file of the day is in the folder, Update list/files reads "
                      "it and the days after it.") +
           " Should the day stay short, Update list/files starts at it: it reads the day as it "
           "is if you say so, or passes it as a day without prices if you choose a later first "
           "file.";
}

} // namespace

TDownloadReport BuildNoPriceDaysReport(const std::vector<TDayOfFile>& days) {
    // The braces fill Heading and then Message by their order in TDownloadReport. Both are
    // strings, so swapping the fields there would still compile and exchange the two texts in
    // these returns.
    return {"Days Without Prices",
            "The web site has no price file for " +
                std::string(days.size() == 1 ? "this day" : "these days") +
                ", while the files of later days arrived:" + TwoBreaks() + DayLines(days) +
                TwoBreaks() +
                "They are taken as days without prices, such as bank holidays, not as failed "
                "downloads: the update reads the files that arrived and goes on past these days." +
                TwoBreaks() +
                "Should the file of such a day appear later, Load prices fetches it and Update "
                "list/files reads it: the Companies files take the day in its place, while the "
                "list and the portfolio files keep their later day."};
}

TDownloadReport BuildPassedDaysReport(const std::vector<TDayOfFile>& days) {
    // Chooses singular or plural throughout the text; a new phrase about the days must follow it
    // too.
    const bool one = days.size() == 1;
    return {"Days Without Prices",
            std::string(one ? "The file of this day was" : "The files of these days were") +
                " refused, not being the whole day's prices, and later days were read as you "
                "chose: the list has gone past " +
                (one ? "it" : "them") + ", and " + (one ? "it is" : "they are") + " taken as " +
                (one ? "a day" : "days") + " without prices:" + TwoBreaks() + DayLines(days) +
                TwoBreaks() + "What came for " + (one ? "it" : "them") +
                " is kept beside (.not-prices). Should the whole file of such a day come later, "
                "Load prices fetches it and Update list/files reads it: the Companies files take "
                "the day in its place, while the list and the portfolio files keep their later "
                "day."};
}

TDownloadReport BuildRefusedDayReport(const TRefusedDay& day) {
    std::string message = "File:     " + day.File + Break +
                          "Error:   Refused: " + LackText(day.Check) + TwoBreaks() +
                          WhyNotADay(day.Check) +
                          " Nothing was read from it, and the list and the files stay as they "
                          "were.";
    // An empty KeptAs means the file was not moved aside, so neither a new name nor another
    // request for the day is promised.
    if (!day.KeptAs.empty())
        message += TwoBreaks() + "It is kept as " + day.KeptAs +
                   ", and the next update asks for the day again.";
    // The way on is given when the day was set aside or later days wait for it. A file left in its
    // place with nothing waiting ends at "as they were". A kept file without waiting days gets
    // just the way on, WaitingText being empty then.
    if (!day.KeptAs.empty() || !day.Waiting.empty())
        message += WaitingText(day.Waiting) + HowToGoOn(day.Fetched);
    return {"Not a Day's Prices", message};
}

TDownloadReport BuildShortDayQuestion(const TRefusedDay& day, const std::string& fileDate) {
    // The question gives a number and no names, so the two counts are enough: 1200 priced and 900
    // given make "The 300 names it lacks".
    const int lacking = day.Check.Priced - day.Check.Given;
    std::string message =
        "File:     " + day.File + Break + "Error:   " + UpCaseFirst(LackText(day.Check)) +
        TwoBreaks() + WhyNotADay(day.Check) + WaitingText(day.Waiting) + TwoBreaks() +
        "Do you want to read it as it is? The " + std::to_string(lacking) +
        (lacking == 1 ? " name" : " names") + " it lacks would have no price (0) on " + fileDate +
        ", in the list and in every file.";
    // What No does has three forms: a file not moved aside is left where it is; a kept one is
    // offered first by Update list/files; and a kept one of a fetched source is also asked for
    // again by the next Complete update. The comma stands in both kept forms, because " and
    // Update" follows either.
    message +=
        TwoBreaks() + "No reads nothing of it: " +
        (day.KeptAs.empty()
             ? std::string("the file is left where it is.")
             : "it is kept as " + day.KeptAs +
                   (day.Fetched ? ", the next Complete update asks for the day again," : ",") +
                   " and Update list/files offers it first.");
    return {"Not a Day's Prices", message};
}

TDownloadReport BuildLackingNamesNote(const std::string& file, const TDayPricesCheck& check,
                                      const std::string& fileDate, bool readAsItIs) {
    // Counted from the names themselves, not from Priced less Given, so the number agrees with the
    // lines listed below it.
    const int lacking = static_cast<int>(check.Lacking.size());
    std::string message =
        "File:     " + file + Break + UpCaseFirst(LackText(check)) + "; " +
        (lacking == 1 ? "this name has" : "these " + std::to_string(lacking) + " names have") +
        " no price (0) on " + fileDate + ":";
    for (const std::string& name : check.Lacking)
        message += Break + name;
    // Sets this closing line and the heading apart from a day that was taken without asking the
    // user.
    if (readAsItIs)
        message += std::string(Break) + "The file was read as it is, at the user's word.";
    return {readAsItIs ? "Read as it is" : "Day read", message};
}

namespace {

// "This name ..." or "These n names ...", then the names a line each.
std::string NamesText(const std::vector<std::string>& names, const std::string& one,
                      const std::string& many) {
    // The text for one name is a whole sentence, while the one for several is joined to the number
    // and must start with a space: "These 3" and " names now have their prices on ...".
    std::string text = names.size() == 1 ? one : "These " + std::to_string(names.size()) + many;
    for (const std::string& name : names)
        text += Break + name;
    return text;
}

} // namespace

TDownloadReport BuildAskedAgainNote(const std::string& file, const std::string& day, bool fetched,
                                    const std::vector<std::string>& filled,
                                    const std::vector<std::string>& missing) {
    std::string message = "File:     " + file + Break + "The day, taken with names lacking, " +
                          (fetched ? "was asked of the service again."
                                   : "was asked of the service again, but did not come.");
    // An empty group is left out with its heading line, so a file that did not come, with nothing
    // filled, lists just the names still lacking.
    if (!filled.empty())
        message += Break + NamesText(filled, "This name now has its price on " + day + ":",
                                     " names now have their prices on " + day + ":");
    if (!missing.empty())
        message += Break + NamesText(missing, "This name still has no price (0) on " + day + ":",
                                     " names still have no price (0) on " + day + ":");
    return {"Day asked again", message};
}

TDownloadReport BuildRepeatedNamesNote(const std::string& file,
                                       const std::vector<std::string>& names) {
    // Every entry of names counts as a name of its own, so the caller should list a repeated name
    // once, however many lines the file gives it.
    const bool one = names.size() == 1;
    std::string message = "File:     " + file + Break + "The file gives " +
                          (one ? "this name" : "these " + std::to_string(names.size()) + " names") +
                          " more than once: the first line of " + (one ? "it" : "each") +
                          " is its price, and the others were left:";
    for (const std::string& name : names)
        message += Break + name;
    return {"Names given more than once", message};
}
