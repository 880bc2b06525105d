#include "ReportPrint.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "Fixtures.h"
#include "PresentationSettings.h"
#include "PrintingDlg.h"
#include "ReportDraw.h"
#include "ReportExport.h"
#include "ReportSample.h"
#include "ReportView.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

// ---- Pages planned ----

namespace {

// 3 title rows, 2 header lines, 2 heading lines and 20 body lines under the date and identifier.
TPrintCounts LongReport() {
    TPrintCounts c;
    c.TitleLines = 3;
    c.Header1 = 2;
    c.Headings = 2;
    c.Body = 20;
    c.ShowDate = c.ShowIdentifier = true;
    return c;
}

struct TRowSeen {
    TPrintRow::TKind Kind;
    int Row;
    TReportSection Section;
    int Index;
    bool operator==(const TRowSeen&) const = default;
};

std::vector<TRowSeen> Seen(const std::vector<TPrintRow>& rows) {
    std::vector<TRowSeen> seen;
    for (const TPrintRow& r : rows)
        seen.push_back({r.Kind, r.Row, r.Section, r.Index});
    return seen;
}

void PrintTo(const TRowSeen& r, std::ostream* os) {
    *os << "{kind " << r.Kind << " row " << r.Row << " section " << static_cast<int>(r.Section)
        << " index " << r.Index << "}";
}

constexpr auto Body = TReportSection::Body;
constexpr auto Heading = TReportSection::Heading;

} // namespace

TEST(ReportPages, LaterPagesRepeatDateIdentifierBlankTitleBlockAndHeadings) {
    const TPrintCounts counts = LongReport();
    int printed = 0;
    const auto first = PlanReportPage(counts, 15, printed);
    EXPECT_EQ(first.size(), 2u + 1 + 2 + 2 + 5);
    EXPECT_EQ(Seen({first[2]}), (std::vector<TRowSeen>{{TPrintRow::Title, 3, Body, 0}}));
    EXPECT_EQ(printed, 3 + 2 + 2 + 5);

    // Rows 3 to 5 stay blank where the title was; the headings follow, then body line 6 on.
    const auto second = PlanReportPage(counts, 15, printed);
    std::vector<TRowSeen> expected = {{TPrintRow::Date, 0, Body, 0},
                                      {TPrintRow::Identifier, 1, Body, 0},
                                      {TPrintRow::Line, 6, Heading, 0},
                                      {TPrintRow::Line, 7, Heading, 1}};
    for (int i = 0; i < 7; ++i)
        expected.push_back({TPrintRow::Line, 8 + i, Body, 5 + i});
    EXPECT_EQ(Seen(second), expected);
    EXPECT_EQ(printed, 19);
    EXPECT_EQ(CountReportPages(counts, 15), 4);
}

TEST(ReportPages, WithoutHeadingEveryBodyLinePrintsOnce) {
    TPrintCounts counts;
    counts.NoHeading = true;
    counts.Body = 12;
    counts.ShowDate = true;
    int printed = 0;
    std::vector<int> lines;
    for (int page = 0; page < 3; ++page)
        for (const TPrintRow& row : PlanReportPage(counts, 6, printed))
            if (row.Kind == TPrintRow::Line) lines.push_back(row.Index);
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(CountReportPages(counts, 6), 3);
}

// A group's rule and the subtotal under it stay on one page: a page that would end with the
// rule ends before it. Two rules in a row (a double rule) go over together; a page that holds
// nothing of the body but rules keeps them.
TEST(ReportPages, ARuleIsNeverPartedFromTheTotalUnderIt) {
    TPrintCounts counts;
    counts.NoHeading = true;
    counts.Body = 12;
    counts.BodyRules.assign(12, false);
    counts.BodyRules[5] = true;
    counts.BodyRules[9] = counts.BodyRules[10] = true;
    int printed = 0;
    std::vector<std::vector<int>> pages;
    while (printed < counts.Total()) {
        pages.emplace_back();
        for (const TPrintRow& row : PlanReportPage(counts, 6, printed))
            pages.back().push_back(row.Index);
    }
    EXPECT_EQ(pages, (std::vector<std::vector<int>>{
                         {0, 1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11}}));
    EXPECT_EQ(CountReportPages(counts, 6), 3);

    counts.BodyRules.assign(12, true);
    EXPECT_EQ(CountReportPages(counts, 6), 2);
}

TEST(ReportPages, APageMustHoldFiveLinesAndTheRepeatedRowsWithALineMore) {
    TPrintCounts noHeading;
    noHeading.NoHeading = true;
    noHeading.Body = 50;
    struct TCase {
        TPrintCounts Counts;
        int LinesPerPage;
        TPageRoom Room;
    };
    // The repeated rows of the long report: 3 date rows, 3 title rows and 2 headings.
    const TCase cases[] = {
        {LongReport(), 4, TPageRoom::TooFewLines}, {LongReport(), 8, TPageRoom::NoLineRoom},
        {LongReport(), 9, TPageRoom::Enough},      {noHeading, 4, TPageRoom::TooFewLines},
        {noHeading, 5, TPageRoom::Enough},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PageRoom(c.Counts, c.LinesPerPage), c.Room) << c.LinesPerPage;
    EXPECT_EQ(CountReportPages(LongReport(), 8), 0);
    EXPECT_EQ(CountReportPages(LongReport(), 9), 21);
}

// ---- Printing to PDF ----

namespace {

class ReportPrintTest : public ::testing::Test {
protected:
    TReportView view;
    TOptReportMargins savedMargins = ReportMargins;
    std::string pdf = std::string(std::getenv("HOME")) + "/report.pdf";

    void SetUp() override {
        fs::remove(pdf);
        QPrinter& printer = Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        FillSampleReport(view, 150);
        view.resize(800, 600);
        view.LayoutAndPaint();
        view.EnsureLayout();
    }
    void TearDown() override {
        ReportMargins = savedMargins;
        Printer().setPrintRange(QPrinter::AllPages);
    }

    // The status of the print: ReportSaved when its pages went to the printer.
    int Print(int copies = 1) { return view.PrintOrSave(0, "", copies); }

    int PrintableWidth() const {
        const QPrinter& printer = Printer();
        return printer.width() -
               RoundPosition((ReportMargins.LeftMargin + ReportMargins.RightMargin) / 2.54 *
                             printer.logicalDpiX());
    }

    // The sample report with a header line whose right-aligned text ends `factor` times the
    // printable width from the page's left edge.
    void MakeWide(double factor) {
        FillSampleReport(view, 150);
        const TReportMetrics m = PrinterReportMetrics(view, &Printer(), 1.0);
        const int columns =
            RoundPosition((factor * PrintableWidth() + m.SmallMargin) / m.CharWidth) - 1;
        const int lead = std::max(0, columns - 100);
        if (lead > 0) view.AddHeader2Text("", lead);
        view.AddHeader2Right("End", columns - lead);
        view.EndHeader2Line();
        view.LayoutAndPaint();
        view.EnsureLayout();
    }

    static QString LabelText(const char* name) {
        return PrintingDlg().findChild<QLabel*>(name)->text();
    }
};

// Calls `act` whenever the message loop runs while the Printing window is up.
class TWhilePrinting {
public:
    explicit TWhilePrinting(std::function<void()> act) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [act] {
            if (PrintingDlg().isVisible()) act();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

} // namespace

TEST_F(ReportPrintTest, ALongReportPrintsPageByPageToThePrinter) {
    TScriptedMessageBox box;
    Print();
    EXPECT_EQ(box.Count(), 0u);
    const int pages = PdfPageCount(pdf);
    EXPECT_GT(pages, 2);
    // The Printing window counted the same pages, showed the file name and is gone again.
    EXPECT_EQ(LabelText("PageLabel"), QStringLiteral("%1 of %1").arg(pages));
    EXPECT_EQ(PrintingDlg().PrinterName(), QString::fromStdString(pdf));
    EXPECT_FALSE(PrintingDlg().findChild<QLabel*>("CopyCaption")->isVisibleTo(&PrintingDlg()));
    EXPECT_FALSE(PrintingDlg().isVisible());
    fs::copy_file(pdf, ArtifactPath("report_print.pdf"), fs::copy_options::overwrite_existing);
}

TEST_F(ReportPrintTest, AReportTooWideAsksWhetherToShrinkOrToPrintItsLeftOnly) {
    const std::string tooWide = "% too wide for the paper with the orientation, font size and "
                                "margins as set.\r\r";
    struct TCase {
        double Factor;
        std::initializer_list<int> Answers;
        std::vector<TMsgDlgButtons> Asked;
        bool Printed;
    };
    const TCase cases[] = {
        {0.6, {}, {}, true},
        {1.5, {mrNo}, {mbYesNoCancel}, true},
        {1.5, {mrCancel}, {mbYesNoCancel}, false},
        {3.0, {mrYes}, {mbYesNo}, true}, // printed as it is: no second question
        {3.0, {mrNo}, {mbYesNo}, false},
    };
    for (const TCase& c : cases) {
        fs::remove(pdf);
        MakeWide(c.Factor);
        TScriptedMessageBox box(c.Answers);
        const int status = Print();
        std::vector<TMsgDlgButtons> asked;
        for (const TTaskMessage& m : box.Messages()) {
            asked.push_back(m.Buttons);
            EXPECT_EQ(m.Heading, "Report Too Wide");
            EXPECT_EQ(m.Kind, mtConfirmation);
            EXPECT_NE(m.Message.find(tooWide), std::string::npos) << m.Message;
        }
        EXPECT_EQ(asked, c.Asked) << c.Factor;
        EXPECT_EQ(fs::exists(pdf), c.Printed) << c.Factor;
        EXPECT_EQ(status, c.Printed ? ReportSaved : ReportNotPrinted) << c.Factor;
    }
    // 1.5 times the width overflows by a third.
    MakeWide(1.5);
    TScriptedMessageBox box({mrCancel});
    Print();
    EXPECT_EQ(box.Last().Message, "This report is 34" + tooWide +
                                      "Do you want report size reduced to fit page width?\r\r"
                                      "[NB: This option may not work with all printers.]");
}

// The width that counts is what the lines reach, not the width the report was laid out for: a
// short report laid out far wider than its lines prints as it is.
TEST_F(ReportPrintTest, AReportIsAsWideAsWhatItHolds) {
    FillSampleReport(view, 4);
    view.ReportWidth = 120;
    view.LayoutAndPaint();
    view.EnsureLayout();
    TScriptedMessageBox box;
    EXPECT_EQ(Print(), ReportSaved);
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // Measured on the printer: the right-aligned figure at the end of a header line reaches
    // its column's edge, less the small margin.
    MakeWide(0.8);
    const TReportMetrics m = PrinterReportMetrics(view, &Printer(), 1.0);
    const int width = ReportContentWidth(view, m, &Printer());
    EXPECT_NEAR(width, 0.8 * PrintableWidth(), m.CharWidth);
}

TEST_F(ReportPrintTest, FittingToTheWidthShrinksTheFontsAndPrintsMoreLinesPerPage) {
    MakeWide(1.5);
    TScriptedMessageBox box({mrNo, mrYes});
    Print();
    const int unscaled = PdfPageCount(pdf);
    Print();
    const int fitted = PdfPageCount(pdf);
    EXPECT_LT(fitted, unscaled);
    EXPECT_GE(fitted, unscaled * 2 / 3 - 1);
    fs::copy_file(pdf, ArtifactPath("report_fitted.pdf"), fs::copy_options::overwrite_existing);
}

TEST_F(ReportPrintTest, EachCopyIsAPrintJobOfItsOwn) {
    TScriptedMessageBox box;
    Print();
    const int pages = PdfPageCount(pdf);
    std::set<QString> copies;
    TWhilePrinting watch([&] {
        if (copies.insert(LabelText("CopyLabel")).second && copies.size() == 2)
            PrintingDlg().grab().save(QString::fromStdString(ArtifactPath("printing_window.png")));
        EXPECT_TRUE(PrintingDlg().findChild<QLabel*>("CopyCaption")->isVisibleTo(&PrintingDlg()));
    });
    Print(3);
    EXPECT_EQ(copies, (std::set<QString>{"1 of 3", "2 of 3", "3 of 3"}));
    // Every job rewrote the file with one copy's pages.
    EXPECT_EQ(PdfPageCount(pdf), pages);
}

TEST_F(ReportPrintTest, CancelStopsThePrintJobAndTheCopiesAfterIt) {
    TScriptedMessageBox box;
    std::set<QString> copies;
    TWhilePrinting watch([&] {
        copies.insert(LabelText("CopyLabel"));
        if (LabelText("PageLabel").startsWith(QStringLiteral("2 of ")))
            PrintingDlg().findChild<QPushButton*>("CancelBtn")->click();
    });
    Print(2);
    EXPECT_TRUE(PrintingDlg().Aborted());
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(copies, std::set<QString>{"1 of 2"});
}

TEST_F(ReportPrintTest, APrinterErrorEndsTheCopyAndTheNextIsTried) {
    Printer().setOutputFileName(
        QString::fromStdString(std::string(std::getenv("HOME")) + "/no such folder/report.pdf"));
    TScriptedMessageBox box({mrOk, mrOk});
    Print(2);
    ASSERT_EQ(box.Count(), 2u);
    for (const TTaskMessage& m : box.Messages()) {
        EXPECT_EQ(m.Heading, "Error");
        EXPECT_EQ(m.Kind, mtError);
    }
}

TEST_F(ReportPrintTest, MarginsWiderThanThePageCountAsNone) {
    ReportMargins.LeftMargin = ReportMargins.RightMargin = 50;
    ReportMargins.TopMargin = ReportMargins.BottomMargin = 50;
    TScriptedMessageBox box;
    Print();
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_GT(PdfPageCount(pdf), 0);
}

TEST_F(ReportPrintTest, APageWithoutRoomForTheReportsLinesPrintsNothingAndSaysWhy) {
    // About three lines between the margins.
    ReportMargins.TopMargin = 27.5;
    ReportMargins.BottomMargin = 0.8;
    TScriptedMessageBox box({mrOk});
    EXPECT_EQ(Print(), ReportNotPrinted);
    EXPECT_FALSE(fs::exists(pdf));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Page Too Small");
    EXPECT_EQ(box.Last().Message.rfind("Fewer than 5 lines of the report fit on a page", 0), 0u);

    // Column headings that fill a whole page would leave no room for any body line.
    ReportMargins = savedMargins;
    for (int i = 0; i < 80; ++i) {
        view.AddHeadingLeft("Heading");
        view.EndHeadingLine();
    }
    box.Answer({mrOk});
    Print();
    EXPECT_FALSE(fs::exists(pdf));
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Message.rfind("The rows repeated on every page", 0), 0u);
}

namespace {

class TAutomaticRun : public TGenSwitchServices {
public:
    TAutomaticRun() { SetGenSwitch(this); }
    ~TAutomaticRun() override { SetGenSwitch(nullptr); }
    bool AutomaticMode() override { return true; }
};

} // namespace

// A run without a person waits on no question: a report too wide is fitted to the paper, and a
// page without room prints nothing, silently.
TEST_F(ReportPrintTest, AnAutomaticRunAsksNothing) {
    TAutomaticRun automatic;
    TScriptedMessageBox box;
    for (double factor : {1.5, 3.0}) {
        fs::remove(pdf);
        MakeWide(factor);
        Print();
        EXPECT_GT(PdfPageCount(pdf), 0) << factor;
    }
    MakeWide(1.5);
    Print();
    const int fitted = PdfPageCount(pdf);
    {
        TGenSwitchServices person;
        SetGenSwitch(&person);
        box.Answer({mrNo});
        Print();
        SetGenSwitch(&automatic);
    }
    EXPECT_LT(fitted, PdfPageCount(pdf));

    fs::remove(pdf);
    ReportMargins.TopMargin = 27.5;
    Print();
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(box.Count(), 1u); // only the person's question
}

TEST_F(ReportPrintTest, APageRangeChosenInThePrintDialogPrintsThosePagesOnly) {
    TScriptedMessageBox box;
    Print();
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    Printer().setPrintRange(QPrinter::PageRange);
    Printer().setFromTo(2, 3);
    std::set<QString> shown;
    TWhilePrinting watch([&] { shown.insert(LabelText("PageLabel")); });
    Print();
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(shown.count(QStringLiteral("1 of %1").arg(pages)), 0u);
    EXPECT_EQ(shown.count(QStringLiteral("3 of %1").arg(pages)), 1u);

    // A range past the report's end prints nothing, and says so.
    fs::remove(pdf);
    Printer().setFromTo(pages + 1, pages + 2);
    box.Answer({mrOk});
    EXPECT_EQ(Print(), ReportNotPrinted);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(box.Last().Heading, "Nothing Printed");
}

// A long printer or file name is cut in its middle with an ellipsis: the file's own name stays.
TEST(PrintingDlg, ALongPrinterNameShowsAnEllipsis) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = QStringLiteral("/home/someone/Documents/Quintrel reports/Individual "
                                        "capital gains calculation of Example Holdings plc.pdf");
    printer.setOutputFileName(path);
    TPrintingDlg& dlg = PrintingDlg();
    dlg.StartPrinting(&printer, nullptr);
    const auto* label = dlg.findChild<QLabel*>("PrinterLabel");
    const QString shown = label->text();
    dlg.StopPrinting();
    EXPECT_EQ(dlg.PrinterName(), path);
    EXPECT_EQ(label->toolTip(), path);
    EXPECT_TRUE(shown.startsWith("/home") && shown.endsWith("plc.pdf") &&
                shown.contains(QStringLiteral("\u2026")))
        << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
}
