/*
 * Builds a fixed, repeatable report through the report's own Add and End calls, and counts the
 * pages of a PDF by searching its raw bytes. Cells are added left to right and each line is closed
 * by its End call, so the order of the calls decides the column a value lands in.
 */
#include "ReportSample.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

void FillSampleReport(TMyReport& report, int bodyRows) {
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    report.ClearReport();
    report.ChangeNormalFont({"DejaVu Sans", 0x000000, 10});
    // Colours hold blue in the high byte: 0xFF0000 is blue and 0x800000 dark blue, which the
    // screen test looks for as RGB (0, 0, 0x80).
    report.ChangeTitleColor(0xFF0000);
    report.ChangeHeadingColor(0x800000);
    report.TitleSize = 18;
    report.TitleUnderline = true;
    report.Title = "Individual CGT Calculation";
    report.Identifier = "Portfolio: sample";

    report.AddHeader1Label("Security:", 12);
    report.AddHeader1Text("Example Holdings plc", 40);
    report.EndHeader1Line();

    report.AddHeadingLeft("Date");
    report.AddHeadingLeft("Transaction");
    report.AddHeadingRight("Quantity");
    report.AddHeadingRight("Price");
    report.AddHeadingSigned("Gain");
    report.EndHeadingLine();

    for (int i = 0; i < bodyRows; ++i) {
        // Days run from 10 to 27, so each date has seven characters and exists in any month: i =
        // 13 gives "23Feb23".
        std::string date =
            std::to_string(10 + i % 18) + Months[i % 12] + "2" + std::to_string(i % 10);
        report.AddDate(date, 10);
        report.AddText(i % 2 == 0 ? "Buy" : "Sell", 16);
        report.AddNumber(10, 0, 100.0 * (i + 1));
        report.AddNumber(10, 2, 12.5 + i * 7.25);
        // Rows divisible by three are losses, so both signs appear: i = 3 gives -124.5, i = 4
        // gives 68.
        report.AddSignedNumber(10, 2, i % 3 == 0 ? -41.5 * i : 17.0 * i);
        report.EndLine();
    }
    // Two empty cells fill the date and transaction columns, so the rules fall under the three
    // number columns.
    report.AddText("", 0);
    report.AddText("", 0);
    report.AddRule(1);
    report.AddRule(1);
    report.AddSignedRule(2);
    report.EndLine();
}

int PdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The character after "Page" must not be an s, or the "/Type /Pages" tree nodes would be
    // counted as pages too.
    static const std::regex Page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), Page), std::sregex_iterator()));
}
