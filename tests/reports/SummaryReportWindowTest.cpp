/*
 * Opens the summary report windows on a small portfolio and checks their titles, their text and
 * their saved and printed output. A window takes its kind from a global tag, so the tag is set
 * just before the window is built; opening also puts the filters back to "all". To show other
 * choices, a test therefore changes the globals after opening and calls RebuildReport, which reads
 * them again. The fixture installs a clock and a share totals object through global pointers and
 * removes both when the test ends.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

#include "CgtTestSupport.h"
#include "Clock.h"
#include "CurrentSummaryReport.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "HistoricSummaryReport.h"
#include "HoldingTotals.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "ReportPrint.h"
#include "ReportSample.h"
#include "ReportView.h"
#include "ShareTotals.h"

namespace {

// The base fixture supplies Security, Add and Sec; this one adds an open portfolio file, whose
// name and description appear in the window title and the report's identifier.
class SummaryWindowTest : public TCgtTest {
protected:
    TFixedClock clock{TextToDay("15Jun21") + 2.5};

    SummaryWindowTest() {
        SetClock(&clock);
        SetShareTotals(&HoldingTotals());
        VarRepStartUp();
        FileOpen[KindPortfolio] = true;
        FileSaved[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "family";
        FileDescription[KindPortfolio] = "Our shares";
        CurrentPortfolio.PriceDate = "01Jun21";
        const int acme = Security("Acme Holdings", 250);
        // Prices are in pence and amounts in pounds: 1000 shares at 200 cost 2000. After the sale
        // of 400 in 2014, 600 remain, so Acme has both a holding and a sale.
        Add(acme, 'B', "01Jun10", 1000, 200, 2000);
        Add(acme, 'S', "01Jun14", -400, 300, -1200);
        const int bolt = Security("Bolt Mining", 40);
        // Bolt is never sold, so it marks a report of present holdings.
        Add(bolt, 'B', "01Jun12", 500, 100, 500);
    }
    ~SummaryWindowTest() override {
        // Undoes the global settings, so that the next test does not start with this one's clock,
        // totals, file names or tags.
        SetShareTotals(nullptr);
        SetClock(nullptr);
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio].clear();
        FileDescription[KindPortfolio].clear();
        CurrentSummaryTag = TagCurrentSummary;
        HistoricSummaryTag = TagHistoricSummary;
        VarRepStartUp();
    }

    // Builds the window for a tag and hands its ownership to the caller. The tag must be in the
    // global before the constructor runs, since the window reports that value as its own Tag().
    static std::unique_ptr<TReportWindowFrame> Open(int tag) {
        if (tag == TagCurrentSummary || tag == TagCGTCurrentSummary) {
            CurrentSummaryTag = tag;
            return std::make_unique<TCurrentSummaryReport>();
        }
        HistoricSummaryTag = tag;
        return std::make_unique<THistoricSummaryReport>();
    }
    // Searches the body lines only, so text that stands just in the title or headings is not
    // found.
    static bool Shows(const TReportWindowFrame& w, const std::string& text) {
        for (const std::string& line : w.Report()->BodyLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SummaryWindowTest, EachTagOpensItsSummaryUnderItsTitle) {
    struct TCase {
        int Tag;
        const char* Form;
        const char* Title;
        int Help;
        const char* Shown;
    };
    // For the sales summary the marker is only "|", so that case asks for no particular security.
    for (const TCase& c :
         {TCase{TagCurrentSummary, "CurrentSummaryReport", "Current Summary", 4101, "Bolt Mining"},
          TCase{TagCGTCurrentSummary, "CurrentSummaryReport", "CGT Summary [Current holdings]",
                4128, "Bolt Mining"},
          TCase{TagHistoricSummary, "HistoricSummaryReport", "Historic Summary", 4102,
                "Acme Holdings"},
          TCase{TagCGTHistoricSummary, "HistoricSummaryReport", "CGT Summary [Sales]", 4122,
                "|"}}) {
        SCOPED_TRACE(c.Title);
        auto w = Open(c.Tag);
        EXPECT_EQ(w->objectName(), c.Form);
        EXPECT_EQ(w->Tag(), c.Tag);
        EXPECT_EQ(w->Report()->Title, c.Title);
        EXPECT_EQ(w->windowTitle().toStdString(), std::string(c.Title) + ": family");
        EXPECT_EQ(w->HelpContext(), c.Help);
        EXPECT_TRUE(Shows(*w, c.Shown));
        EXPECT_EQ(w->Report()->Identifier, "family: Our shares");
        w->resize(1000, 600);
        // Leaves any maximised state, so that the picture is not taken of a maximised window.
        w->setWindowState(Qt::WindowNoState);
        w->show();
        // The report is laid out before the picture is taken.
        w->Report()->EnsureLayout();
        EXPECT_TRUE(w->grab().save(
            QString::fromStdString(ArtifactPath("summary_" + std::to_string(c.Tag) + ".png"))));
    }
}

TEST_F(SummaryWindowTest, OpeningASummaryResetsItsFilters) {
    CurSumType = 2;
    CGTCurGeoSector = 1;
    CurSumCaptions[1] = "AIM Share";
    // Opening one current summary resets the filters of both, the ordinary and the capital gains
    // one; the historic pair below behaves alike.
    auto current = Open(TagCGTCurrentSummary);
    EXPECT_EQ(CurSumType, 0);
    // "All" is -1 for a sector, because 0 already means Unclassified; for a type it is 0.
    EXPECT_EQ(CGTCurGeoSector, -1);
    EXPECT_EQ(CurSumCaptions[1], "All Entries");
    HstSumBusSector = 3;
    CGTHstType = 1;
    auto historic = Open(TagHistoricSummary);
    EXPECT_EQ(HstSumBusSector, -1);
    EXPECT_EQ(CGTHstType, 0);
}

TEST_F(SummaryWindowTest, RebuildsFromTheChoicesAndLeavesThePresentHoldings) {
    auto w = Open(TagHistoricSummary);
    EXPECT_TRUE(Shows(*w, "Acme Holdings"));
    HstSumFromText = "01Jan15";
    HstSumToText = "31Dec15";
    // The day numbers are set along with the texts, so that both describe the same range.
    HstSumFrom = TextToDay(HstSumFromText);
    HstSumTo = TextToDay(HstSumToText);
    HstSumDateChoice = DateChoiceRange;
    w->RebuildReport();
    // Acme was bought in 2010 and sold in part in 2014, so a report on 2015 has nothing to show
    // for it.
    EXPECT_FALSE(Shows(*w, "Acme Holdings"));
    // Building a report on past dates must leave the portfolio at today's holding: 1000 - 400 =
    // 600.
    EXPECT_EQ(Sec(1).NumberHeld, 600);

    auto current = Open(TagCurrentSummary);
    EXPECT_FALSE(Shows(*current, "Cole"));
    // Bought after the window was opened, so only a rebuild can bring it into the report.
    Add(Security("Cole Energy", 500), 'B', "01Jun19", 100, 400, 400);
    current->RebuildReport();
    EXPECT_TRUE(Shows(*current, "Cole Energy"));
}

TEST_F(SummaryWindowTest, SavesInTheFiveFileTypesAndPrints) {
    auto w = Open(TagCurrentSummary);
    const std::string home = std::getenv("HOME");
    struct TCase {
        const char* Name;
        int Separator;
        const char* Marker;
    };
    // Separator 1 gives tabs and 2 commas. The other three files all pass 0, so their format can
    // come only from the file name's extension.
    for (const TCase& c : {TCase{"summary.rpt", 0, "family: Our shares"},
                           TCase{"summary.tsv", 1, "\t"}, TCase{"summary.csv", 2, ","},
                           TCase{"summary.rtf", 0, "{\\rtf"}, TCase{"summary.htm", 0, "<"}}) {
        SCOPED_TRACE(c.Name);
        const std::string path = home + "/" + c.Name;
        EXPECT_EQ(w->PrintOrSave(c.Separator, path, 1), 0);
        const std::string text = ReadFixture(path);
        EXPECT_NE(text.find(c.Marker), std::string::npos);
        EXPECT_NE(text.find("Bolt Mining"), std::string::npos);
    }
    const std::string pdf = home + "/summary.pdf";
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    w->resize(800, 600);
    // An empty path sends the report to the printer, which was set above to write a PDF file, so
    // no real device is needed.
    EXPECT_EQ(w->PrintOrSave(0, "", 1), 0);
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

} // namespace
