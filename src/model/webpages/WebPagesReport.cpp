/*
 * Lays the list out in two columns and cuts a long address into pieces of the column's width, one
 * a line.
 */
#include "WebPagesReport.h"

#include <string>

#include "Report.h"
#include "WebPageList.h"

namespace {

constexpr int NameWidth = 28;
constexpr size_t URLWidth = 64;

} // namespace

void BuildWebPagesReport(TMyReport& report, const TWebPageList& list) {
    report.Title = "Web Pages";
    report.AddHeadingLeft("Name");
    report.AddHeadingLeft("Address [URL]");
    report.EndHeadingLine();
    // The first entry fixes the columns' widths.
    report.AddText(list.GetName(0), NameWidth);
    // In an empty list entry 0 reads as blank texts, so no test of the count is needed.
    report.AddText(list.GetURL(0), URLWidth);
    report.DropLine();
    for (int i = 0; i < list.Count(); ++i) {
        const std::string url = list.GetURL(i);
        report.AddText(list.GetName(i), NameWidth);
        report.AddText(url.substr(0, URLWidth), URLWidth);
        report.EndLine();
        // An address of 150 characters gives 64 on the entry's own line, then 64 and 22 on two
        // more.
        for (size_t at = URLWidth; at < url.size(); at += URLWidth) {
            report.AddText("", NameWidth);
            report.AddText("    " + url.substr(at, URLWidth), URLWidth);
            report.EndLine();
        }
    }
}
