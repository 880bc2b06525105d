#include "ReportPrint.h"

#include <array>
#include <limits>
#include <string>

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include "Dates.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "PrintingDlg.h"
#include "QtText.h"
#include "ReportDraw.h"
#include "SwitchServices.h"

namespace {

constexpr int MinimumPageLines = 5;
constexpr std::array<TReportSection, 3> HeaderSections = {
    TReportSection::Header1, TReportSection::Header2, TReportSection::Header3};

QPrinter* printer = nullptr;
bool printing = false; // a run lets the message loop work; a second run must wait for it

int HeaderCount(const TPrintCounts& counts, TReportSection section) {
    switch (section) {
    case TReportSection::Header1:
        return counts.Header1;
    case TReportSection::Header2:
        return counts.Header2;
    default:
        return counts.Header3;
    }
}

int BodyStart(const TPrintCounts& counts) {
    if (counts.NoHeading) return 0;
    return counts.TitleLines + counts.Header1 + counts.Header2 + counts.Header3 + counts.Headings;
}

std::string Percent(double value) {
    return std::to_string(RoundPosition(value));
}

// ---- The print run ----

class TPrintRun {
public:
    TPrintRun(const TMyReport& report, QPrinter& printer, QWidget* view)
        : report_(report), printer_(printer), view_(view), dlg_(PrintingDlg()) {}

    // Margins, metrics and the questions; false when nothing is to be printed.
    bool Prepare();
    // True when every copy's pages went to the printer whole.
    bool PrintCopies(int copies);

private:
    void SetMargins();
    void Measure(double scale);
    void FitToWidth(double ratio);
    bool AskAboutWidth();
    bool CheckRoom() const;
    bool PrintCopy(int firstPage, int lastPage);
    bool PrintPage(QPainter& painter, int& printed, bool draw);
    bool MayContinue(bool toFront = false);
    void ShowPrinterError(const std::string& what) const;
    std::string PrinterName() const;

    const TMyReport& report_;
    QPrinter& printer_;
    QWidget* view_;
    TPrintingDlg& dlg_;
    QRect page_;
    TReportMetrics metrics_;
    TPrintCounts counts_;
    int linesPerPage_ = 0;
};

bool TPrintRun::Prepare() {
    SetMargins();
    Measure(1.0);
    if (!AskAboutWidth()) return false;
    return CheckRoom();
}

// Margins in centimetres become printer pixels; a margin that leaves no page becomes 0.
void TPrintRun::SetMargins() {
    const TOptReportMargins& m = ReportMargins;
    const int width = printer_.width(), height = printer_.height();
    const auto pixels = [](double cm, int dpi) { return RoundPosition(cm / 2.54 * dpi); };
    int left = pixels(m.LeftMargin, printer_.logicalDpiX());
    int right = pixels(m.RightMargin, printer_.logicalDpiX());
    int top = pixels(m.TopMargin, printer_.logicalDpiY());
    int bottom = pixels(m.BottomMargin, printer_.logicalDpiY());
    if (left > width) left = 0;
    if (right > width - left) right = 0;
    if (top > height) top = 0;
    if (bottom > height - top) bottom = 0;
    page_ = QRect(left, top, width - left - right, height - top - bottom);
}

void TPrintRun::Measure(double scale) {
    metrics_ = PrinterReportMetrics(report_, &printer_, scale);
    linesPerPage_ = page_.height() / metrics_.LineHeight;
    counts_ = PrintCountsOf(report_, metrics_.TitleLines);
}

// Shrinks the fonts by the ratio. Fonts come in whole pixels, so the shrunk report can still
// reach a little past the page; it is shrunk again until it fits, as a column cut by the page's
// edge would not be printed. A report a pixel too wide asks for a ratio that leaves the font as
// it was: each new try takes the font at least a pixel smaller.
void TPrintRun::FitToWidth(double ratio) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        Measure(ratio);
        const int width = ReportContentWidth(report_, metrics_, &printer_);
        if (width <= page_.width()) return;
        const int pixels = metrics_.NormalFont.pixelSize();
        if (pixels <= 1) return;
        ratio = std::min(ratio * page_.width() / width, ratio * (pixels - 1) / pixels);
    }
}

// A report wider than the page is printed cut off at the right, or shrunk to the page's width.
// Its width is what its lines reach, not the width its columns were laid out for: a narrow
// report in wide columns fits as it is.
bool TPrintRun::AskAboutWidth() {
    const int reportPixels = std::max(1, ReportContentWidth(report_, metrics_, &printer_));
    double ratio = double(page_.width()) / reportPixels;
    if (ratio >= 1.0) return true;
    // Nobody is there to answer in an automatic run: the report is fitted to the paper's width,
    // so that every figure is printed.
    if (GenSwitch().AutomaticMode()) {
        FitToWidth(ratio);
        return true;
    }
    const double overflow = double(reportPixels - page_.width()) / reportPixels * 100;
    const std::string tooWide = "This report is " + Percent(overflow + 0.5) +
                                "% too wide for the paper with the orientation, "
                                "font size and margins as set.\r\r";
    if (ratio < 0.5) {
        if (ShowTaskMessage("Report Too Wide",
                            tooWide + "Only the left of the report will be visible.\r\r"
                                      "Do you still want to print the report?",
                            false, mbYesNo, mtConfirmation) != mrYes)
            return false;
        ratio = 1.0001;
    }
    if (ratio < 1.0) {
        const int answer =
            ShowTaskMessage("Report Too Wide",
                            tooWide + "Do you want report size reduced to fit page width?\r\r"
                                      "[NB: This option may not work with all printers.]",
                            false, mbYesNoCancel, mtConfirmation);
        if (answer == mrCancel || answer == mrNone) return false;
        if (answer == mrYes) FitToWidth(ratio);
    }
    return true;
}

bool TPrintRun::CheckRoom() const {
    const std::string asSet =
        " with the paper size, font size and margins as set.\r\rNothing has been printed.";
    const TPageRoom room = PageRoom(counts_, linesPerPage_);
    // An automatic run prints what it can and waits on nobody.
    if (room != TPageRoom::Enough && GenSwitch().AutomaticMode()) return false;
    switch (room) {
    case TPageRoom::Enough:
        return true;
    case TPageRoom::TooFewLines:
        ShowTaskMessage("Page Too Small",
                        "Fewer than " + std::to_string(MinimumPageLines) +
                            " lines of the report fit on a page" + asSet,
                        false, mbOK, mtWarning);
        return false;
    case TPageRoom::NoLineRoom:
        ShowTaskMessage("Page Too Small",
                        "The rows repeated on every page (date, file name, title and column "
                        "headings) leave no room for the report's lines on a page" +
                            asSet,
                        false, mbOK, mtWarning);
        return false;
    }
    return false;
}

bool TPrintRun::PrintCopies(int copies) {
    // The pages the print dialog asked for; all of them unless a range was chosen.
    const bool range = printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0;
    const int first = range ? printer_.fromPage() : 1;
    const int last = range ? std::max(first, printer_.toPage()) : std::numeric_limits<int>::max();
    const int pages = CountReportPages(counts_, linesPerPage_);
    if (first > pages) {
        if (!GenSwitch().AutomaticMode())
            ShowTaskMessage("Nothing Printed",
                            "The report has " + std::to_string(pages) + " page" +
                                (pages == 1 ? "" : "s") + "; printing was asked to start at page " +
                                std::to_string(first) + ".\r\rNothing has been printed.",
                            false, mbOK, mtWarning);
        return false;
    }
    dlg_.ShowPages = true;
    dlg_.ShowCopyCount(copies);
    dlg_.ShowCopyNumber(1);
    dlg_.ShowPageCount(pages);
    dlg_.ShowPageNumber(first);
    dlg_.StartPrinting(&printer_, view_);
    bool whole = true;
    for (int copy = 1; copy <= copies && !dlg_.Aborted(); ++copy) {
        dlg_.ShowCopyNumber(copy);
        whole = PrintCopy(first, last) && whole;
    }
    dlg_.StopPrinting();
    return whole && !dlg_.Aborted();
}

// One copy is one print job; an error of the printer ends the copy, not the run. True when
// the copy's pages went to the printer whole.
bool TPrintRun::PrintCopy(int firstPage, int lastPage) {
    QPainter painter;
    if (!painter.begin(&printer_)) {
        ShowPrinterError("Cannot start printing on ");
        return false;
    }
    int printed = 0;
    bool whole = false;
    for (int page = 1;; ++page) {
        // Pages before the range are planned, not drawn: each page continues the one before.
        const bool draw = page >= firstPage;
        if (draw) dlg_.ShowPageNumber(page);
        if (!PrintPage(painter, printed, draw)) break;
        if (printed >= counts_.Total() || page >= lastPage) {
            whole = true;
            break;
        }
        if (!MayContinue(draw)) break;
        if (draw && !printer_.newPage()) {
            ShowPrinterError("Cannot start a new page on ");
            break;
        }
    }
    // The job is written out only as it ends: a file that cannot be finished is no print.
    if (!painter.end() && whole) {
        ShowPrinterError("Cannot finish printing on ");
        whole = false;
    }
    return whole;
}

// Returns false when the run was cancelled part way.
bool TPrintRun::PrintPage(QPainter& painter, int& printed, bool draw) {
    const std::vector<TPrintRow> rows = PlanReportPage(counts_, linesPerPage_, printed);
    if (!draw) return true;
    TLineCanvas canvas;
    canvas.Device = &printer_;
    canvas.Metrics = &metrics_;
    canvas.NormalColour = ToQColor(report_.NormalColor());
    canvas.HeadingColour = ToQColor(report_.HeadingColor());
    canvas.OriginX = page_.left();
    canvas.Clip = page_;
    const TColumnWidths& plain = report_.Widths(TReportSection::Header1);
    for (const TPrintRow& row : rows) {
        if (!MayContinue()) return false;
        const int top = page_.top() + row.Row * metrics_.LineHeight;
        switch (row.Kind) {
        case TPrintRow::Date:
            DrawReportLine(painter, canvas, TodayText(), top, plain, TReportSection::Header1);
            break;
        case TPrintRow::Identifier:
            DrawReportLine(painter, canvas, report_.Identifier, top, plain,
                           TReportSection::Header1);
            break;
        case TPrintRow::Title:
            DrawReportTitle(painter, canvas, report_.Title, top, counts_.TitleLines,
                            report_.ReportWidth, ToQColor(report_.TitleColor()));
            break;
        case TPrintRow::Line:
            DrawReportLine(painter, canvas,
                           report_.Lines(row.Section)[static_cast<size_t>(row.Index)], top,
                           report_.Widths(row.Section), row.Section);
            break;
        }
    }
    return true;
}

// Lets the Cancel button and repainting work between lines and pages; between pages the Printing
// window comes back to the front.
bool TPrintRun::MayContinue(bool toFront) {
    QApplication::processEvents();
    if (toFront) dlg_.raise();
    if (view_ != nullptr) view_->update();
    return !dlg_.Aborted();
}

std::string TPrintRun::PrinterName() const {
    const QString name = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                        : printer_.printerName();
    return FromQString(name);
}

void TPrintRun::ShowPrinterError(const std::string& what) const {
    ShowTaskMessage("Error", what + PrinterName(), false, mbOK, mtError);
}

} // namespace

QPrinter& Printer() {
    if (printer == nullptr) {
        printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}

int TPrintCounts::DateRows() const {
    return (ShowDate ? 1 : 0) + (ShowIdentifier ? 1 : 0) + (ShowDate || ShowIdentifier ? 1 : 0);
}

int TPrintCounts::RepeatedRows() const {
    return DateRows() + (NoHeading ? 0 : TitleLines + Headings);
}

int TPrintCounts::Total() const {
    return BodyStart(*this) + Body;
}

TPrintCounts PrintCountsOf(const TMyReport& report, int titleLines) {
    TPrintCounts counts;
    counts.TitleLines = titleLines;
    counts.Header1 = static_cast<int>(report.Header1Lines().size());
    counts.Header2 = static_cast<int>(report.Header2Lines().size());
    counts.Header3 = static_cast<int>(report.Header3Lines().size());
    counts.Headings = static_cast<int>(report.HeadingLines().size());
    counts.Body = static_cast<int>(report.BodyLines().size());
    counts.NoHeading = report.NoHeading;
    counts.ShowDate = report.ShowDateToday;
    counts.ShowIdentifier = report.ShowIdentifier;
    for (const std::string& line : report.BodyLines()) {
        const std::vector<TReportCell> cells = ReadReportLine(line);
        bool rule = false, other = false;
        for (const TReportCell& cell : cells) {
            if (IsRuleKind(cell.Kind))
                rule = true;
            else if (!cell.Text.empty() && cell.Text.find_first_not_of(' ') != std::string::npos)
                other = true;
        }
        counts.BodyRules.push_back(rule && !other);
    }
    return counts;
}

std::vector<TPrintRow> PlanReportPage(const TPrintCounts& counts, int linesPerPage, int& printed) {
    std::vector<TPrintRow> rows;
    int row = 0;
    const auto add = [&](TPrintRow::TKind kind, TReportSection section, int index) {
        rows.push_back({kind, row++, section, index});
    };
    if (counts.ShowDate) add(TPrintRow::Date, TReportSection::Body, 0);
    if (counts.ShowIdentifier) add(TPrintRow::Identifier, TReportSection::Body, 0);
    row = counts.DateRows();
    if (!counts.NoHeading) {
        if (row + counts.TitleLines > linesPerPage) return rows;
        // The title is printed once; later pages keep its rows blank.
        if (printed == 0) {
            rows.push_back({TPrintRow::Title, row, TReportSection::Body, 0});
            printed = counts.TitleLines;
        }
        row += counts.TitleLines;
        int number = counts.TitleLines;
        for (TReportSection section : HeaderSections)
            for (int i = 0; i < HeaderCount(counts, section); ++i)
                if (++number > printed && row < linesPerPage) {
                    add(TPrintRow::Line, section, i);
                    ++printed;
                }
        if (row + counts.Headings > linesPerPage || printed < number) return rows;
        for (int i = 0; i < counts.Headings; ++i) {
            add(TPrintRow::Line, TReportSection::Heading, i);
            if (++number > printed) ++printed;
        }
    }
    const int firstBody = printed - BodyStart(counts);
    int i = firstBody;
    for (; i < counts.Body && row < linesPerPage; ++i) {
        add(TPrintRow::Line, TReportSection::Body, i);
        ++printed;
    }
    // A page cut after a rule would part the rule from its total: the rule goes over with it,
    // unless nothing else of the body is on the page.
    const auto isRule = [&counts](int line) {
        return line >= 0 && static_cast<size_t>(line) < counts.BodyRules.size() &&
               counts.BodyRules[static_cast<size_t>(line)];
    };
    int rules = i;
    while (rules > firstBody && isRule(rules - 1))
        --rules;
    if (i < counts.Body && rules > firstBody)
        for (; i > rules; --i) {
            rows.pop_back();
            --printed;
        }
    return rows;
}

TPageRoom PageRoom(const TPrintCounts& counts, int linesPerPage) {
    if (linesPerPage < MinimumPageLines) return TPageRoom::TooFewLines;
    if (counts.RepeatedRows() + 1 > linesPerPage) return TPageRoom::NoLineRoom;
    return TPageRoom::Enough;
}

int CountReportPages(const TPrintCounts& counts, int linesPerPage) {
    if (PageRoom(counts, linesPerPage) != TPageRoom::Enough) return 0;
    int printed = 0, pages = 0;
    do {
        PlanReportPage(counts, linesPerPage, printed);
        ++pages;
    } while (printed < counts.Total());
    return pages;
}

bool PrintReport(const TMyReport& report, QPrinter& printer, int copies, QWidget* view) {
    if (printing) return false;
    printing = true;
    if (view != nullptr) view->repaint();
    TPrintRun run(report, printer, view);
    const bool printed = run.Prepare() && run.PrintCopies(copies);
    printing = false;
    return printed;
}
