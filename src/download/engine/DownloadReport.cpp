#include "DownloadReport.h"

#include <algorithm>

namespace {

const char* const Break = "\r";

// The files that failed, a group for each reason in the order the reasons first came: a file
// alone is named on its own line, several are listed together, and when every file of the list
// failed for that reason it says so instead of listing them all.
std::string FailureLines(int total, const std::vector<TFileFailure>& failures) {
    std::vector<std::string> reasons;
    for (const TFileFailure& f : failures)
        if (std::find(reasons.begin(), reasons.end(), f.Reason) == reasons.end())
            reasons.push_back(f.Reason);
    std::string text;
    for (const std::string& reason : reasons) {
        std::vector<std::string> files;
        for (const TFileFailure& f : failures)
            if (f.Reason == reason) files.push_back(f.File);
        if (!text.empty()) text += Break;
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

std::string CountText(int total, int attempted, int failed) {
    if (attempted == 1 && total == 1) return "The file has not";
    if (failed >= total) return "None of the files has";
    return std::to_string(failed) + " of the " + std::to_string(total) + " files " +
           (failed == 1 ? "has not" : "have not");
}

} // namespace

TDownloadReport BuildDownloadReport(int total, int attempted,
                                    const std::vector<TFileFailure>& failures) {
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

TDownloadReport BuildNoPriceDaysReport(const std::vector<TNoPriceDay>& days) {
    std::string lines;
    for (const TNoPriceDay& day : days)
        lines += (lines.empty() ? "" : Break) + day.Date + "   " + day.File;
    const std::string twoBreaks = std::string(Break) + Break;
    return {"Days Without Prices",
            "The web site has no price file for " +
                std::string(days.size() == 1 ? "this day" : "these days") +
                ", while the files of later days arrived:" + twoBreaks + lines + twoBreaks +
                "They are taken as days without prices, such as bank holidays, not as failed "
                "downloads: the update reads the files that arrived and goes on past these days." +
                twoBreaks +
                "Should the file of such a day appear later, Load prices fetches it and Update "
                "list/files reads it: the Companies files take the day in its place, while the "
                "list and the portfolio files keep their later day."};
}

TDownloadReport BuildRefusedDayReport(const std::string& file, const TDayPricesCheck& check,
                                      const std::string& listDate, const std::string& keptAs) {
    const std::string twoBreaks = std::string(Break) + Break;
    const bool firstDay = check.Priced == 0;
    const std::string error =
        firstDay
            ? "Refused: the file holds no prices in the data source's layout"
            : "Refused: the file gives prices for " + std::to_string(check.Given) + " of the " +
                  std::to_string(check.Priced) + " names that had a price on " + listDate;
    const std::string why = firstDay ? "It is not a day's prices (an error answer of the data "
                                       "service, say)."
                                     : "A day's price file gives prices for most of them: this "
                                       "one is not the whole day's prices (the data service may "
                                       "still have been writing it).";
    std::string message = "File:     " + file + Break + "Error:   " + error + twoBreaks + why +
                          " Nothing was read from it, and the list and the files stay as they "
                          "were.";
    if (!keptAs.empty())
        message +=
            twoBreaks + "It is kept as " + keptAs + ", and the next update asks for the day again.";
    return {"Not a Day's Prices", message};
}
