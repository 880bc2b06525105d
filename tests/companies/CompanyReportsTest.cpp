/*
 * Drives the company reports and bar charts from their dialogs to the finished output, and checks
 * the windows, the report settings, the saved files and the printed PDF. A test first queues a
 * handler with WhenModal, then makes the call or triggers the action that opens the dialog; the
 * handler fills the dialog in and closes it while that call is still running, so the order cannot
 * be swapped. The accepted choices land in global report settings, from which the report window is
 * built. Those globals and the open companies file are shared between tests, so the fixture resets
 * the settings and opens a small file of known prices.
 */
#include "CompanyNamesReport.h"
#include "CompanyPricesReport.h"
#include "PerformanceReport.h"
#include "ResultsReport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CompanyReportTags.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "PieBarChart.h"
#include "PresentationSettings.h"
#include "PerformanceReportDialog.h"
#include "PricesReportDialog.h"
#include "PrintDialog.h"
#include "ReportPrint.h"
#include "ResultsReportDialog.h"
#include "ResultsWindow.h"
#include "ScriptedMessageBox.h"
#include "ReportChoices.h"
#include "ReportExport.h"
#include "ReportView.h"

namespace {

// The fields of a comma-separated line as a spreadsheet reads them (RFC 4180 quoting).
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field keeps fields.back() valid from the first character. An empty
    // line therefore gives one empty field, and otherwise there is one field more than there are
    // unquoted commas.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character. This has to be tested
        // before the single quote below, which would otherwise close and reopen the field and lose
        // the character. For example "a ""b""" is read as a "b", and its last quote, with no
        // partner after it, closes the field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            // Steps over the second quote of the pair, which would otherwise be taken as a closing
            // quote.
            ++i;
        } else if (c == '"') {
            // An opening or closing quote changes the state and is not part of the field's text.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A comma inside quotes does not get here but is added as text below, so "1,5",2 gives
            // the two fields 1,5 and 2.
            fields.emplace_back();
        } else if (c != '\r') {
            // Carriage returns are dropped because std::getline cuts at the line feed and leaves
            // the other half of a CR LF ending on the last field.
            fields.back() += c;
        }
    }
    return fields;
}

// Fixture with the file "prices" open, holding Acme and Bolt on three dates, and a main window
// with an MDI area. The static helpers queue the answers to a dialog that is yet to open; the
// others save or print a report and hand back what was written.
class CompanyReportsTest : public TCompaniesTest {
protected:
    CompanyReportsTest() {
        MakeFile("prices", {"Acme", "Bolt"}, {"06Apr98", "07Apr98", "08Apr98"});
        Open("prices");
        // Cleared before the test too, so that a name or tick left in this global cannot preset
        // the first dialog.
        PricesReportSpec = {};
        // The main window takes ownership of the area, so nothing here deletes it.
        main.setCentralWidget(new QMdiArea);
    }
    // The main window takes its report windows along.
    ~CompanyReportsTest() override {
        // These settings are globals that outlive the fixture, and a later test would start from
        // this test's choices. The body runs before the member main is destroyed, so the report
        // windows inside it go after the settings are cleared.
        PricesReportSpec = {};
        ResultsReportSpec = {};
        PerfReportSpec = {};
    }

    // The next specify dialog chooses the name, ticks the boxes and presses the button.
    static void Specify(const char* name, bool datesOnly, bool comma, bool closing,
                        const char* button = "OKBtn") {
        // Captures by copy because the handler runs after Specify has returned. Only the pointers
        // of name and button are copied, so their text must live until the dialog opens, as string
        // literals do.
        WhenModal<TChartPricesReportDlg>([=](TChartPricesReportDlg* d) {
            auto* list = d->findChild<QComboBox*>("ChartName");
            // A name that is not in the list gives -1, which clears the selection. Passing "" uses
            // this to leave the dialog without a name.
            list->setCurrentIndex(list->findText(name));
            d->findChild<QCheckBox*>("DatesOnlyBox")->setChecked(datesOnly);
            d->findChild<QCheckBox*>("CommaSeparatedBox")->setChecked(comma);
            d->findChild<QCheckBox*>("ClosingPricesBox")->setChecked(closing);
            d->findChild<QPushButton*>(button)->click();
            // If the button did not close the dialog, rejecting it lets the waiting modal call
            // return, so the test can fail on its checks instead of hanging.
            if (d->isVisible()) d->reject();
        });
    }
    static TCompPricesReport* Window() {
        // Null when no such window is open or when it is of another type, so tests can use it to
        // check that a cancelled dialog opened nothing.
        return qobject_cast<TCompPricesReport*>(FindOpenWindow(CompPricesReportTag));
    }
    // Saves the report to a file and returns its bytes. Without a window it takes the open prices
    // report, which must then exist. A failed save is recorded as a test failure but does not stop
    // the function; a file that cannot be opened reads as an empty string.
    std::string Saved(const char* extension, int separator, TWindowOperations* window = nullptr) {
        const std::string path = home.Path() + "/report" + extension;
        if (window == nullptr) window = Window();
        EXPECT_EQ(window->PrintOrSave(separator, path, 1), 0) << extension;
        // Binary mode keeps the line endings as they were written.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The report saved as each of the five file types: each holds the text.
    void ExpectSavedInEveryType(TWindowOperations* window, const std::string& text) {
        // The separator matters for the first three types; .rtf and .htm both pass 0 and differ
        // only by extension. The search runs over the raw file, so the text must be a phrase that
        // RTF and HTML markup leave unbroken.
        for (const auto& [extension, separator] :
             {std::pair(".rpt", SeparatorFixed), std::pair(".tsv", SeparatorTab),
              std::pair(".csv", SeparatorComma), std::pair(".rtf", 0), std::pair(".htm", 0)})
            EXPECT_NE(Saved(extension, separator, window).find(text), std::string::npos)
                << extension;
    }
    // Printed through the print dialog into a PDF file: its size; 0 when nothing was printed.
    uintmax_t PrintedToPdf(QWidget* window) {
        const std::string pdf = home.Path() + "/printed.pdf";
        // Removes the output of an earlier call, whose size would otherwise pass for a successful
        // print.
        std::filesystem::remove(pdf);
        // Captures pdf by reference, which requires the dialog to open and close within
        // ExecPrintDialog below, while this function is still running.
        WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(QString::fromStdString(pdf));
            dialog->accept();
        });
        int copies = 0;
        if (!ExecPrintDialog(window, copies, "report")) return 0;
        // Names the file again on the printer that Printer() returns, after the dialog has closed.
        // QPrinter also switches to PDF output for a name ending in .pdf.
        Printer().setOutputFileName(QString::fromStdString(pdf));
        // An empty path asks for printing; the tests that save pass a path.
        EXPECT_EQ(WindowOperations(window)->PrintOrSave(0, "", copies), 0);
        return std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0;
    }
    // The next results dialog chooses the name, method and set or summary, then the button.
    static void SpecifyResults(const char* name, const char* method, const char* choice,
                               const char* button = "OKBtn") {
        WhenModal<TResultsReportDlg>([=](TResultsReportDlg* d) {
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user. It is emitted by hand so that the dialog reacts as it would to a click, for
            // example by refilling the list of sets for the chosen name.
            auto choose = [d](const char* list, const char* text) {
                auto* box = d->findChild<QComboBox*>(list);
                box->setCurrentIndex(box->findText(text));
                emit box->activated(box->currentIndex());
            };
            // The name goes first because choosing another one changes the list of sets, and the
            // choice made below has to be found in the new list.
            choose("NameBox", name);
            choose("MethodBox", method);
            // "One result" picks a single set by its exact text, such as "06Oct98  [Interim]" with
            // two spaces; other methods pick a kind of summary. The conversion to std::string
            // makes this compare text rather than pointers.
            choose(std::string(method) == "One result" ? "ResultsBox" : "SummaryBox", choice);
            d->findChild<QPushButton*>(button)->click();
            if (d->isVisible()) d->reject();
        });
    }
    static TResultsReport* ResultsWindow() {
        return qobject_cast<TResultsReport*>(FindOpenWindow(ResultsReportTag));
    }
    // A set of results of the name at the end of the table.
    static void AddResult(const std::string& name, const char* date, char kind, int32_t sales,
                          int32_t gross) {
        TResults& t = Companies.Results;
        // Entries are numbered from 1, so a new last entry goes in at Count + 1, and after the
        // insertion Count is its own number. The first call on an empty table fills Result[1].
        t.InsertEntry(t.Count + 1);
        TResultRec& r = t.Result[static_cast<size_t>(t.Count)];
        // The result refers to its company by index, so the name must belong to the companies file
        // that is open now.
        r.Company = Companies.IndexOfName(name);
        r.Date = date;
        r.Kind = kind;
        r.Sales = sales;
        r.GrossProfit = gross;
    }

    // Destroyed before the base fixture is torn down, so the report windows are gone by then.
    QMainWindow main;
};

} // namespace

TEST_F(CompanyReportsTest, ThePricesReportOpensAfterItsDialogAndExportsReadableCsv) {
    TCompSwitch& comp = TCompSwitch::Instance();
    // A cancelled dialog must open no window; the same choices are then accepted below.
    Specify("Bolt", false, true, false, "CancelBtn");
    comp.ShowPricesReport();
    EXPECT_EQ(Window(), nullptr);

    Specify("Bolt", false, true, false);
    comp.ShowPricesReport();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->objectName(), "TCompPricesReport");
    EXPECT_EQ(PricesReportSpec.Company, Companies.IndexOfName("Bolt"));
    EXPECT_TRUE(Window()->windowTitle().startsWith("List of Price Data"));

    // The saved comma-separated file reads back row by row, whatever its extension.
    for (const auto& [extension, separator] :
         {std::pair(".csv", SeparatorComma), std::pair(".txt", SeparatorFixed)}) {
        // The .txt file is saved with the fixed-width separator and still comes out
        // comma-separated, because the box ticked in the dialog decides.
        std::istringstream in(Saved(extension, separator));
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);)
            rows.push_back(CsvFields(line));
        // Three dates give three rows, with no heading row. The assertion also guards the indexing
        // below.
        ASSERT_EQ(rows.size(), 3u) << extension;
        // Bolt is the second name: closes 12, 22, 32.
        EXPECT_EQ(rows[0],
                  (std::vector<std::string>{"06-Apr-98", "0.0", "12.0", "0.0", "0.0", "0"}));
        // The third date of the second name closes at 2 + 10 x 3 = 32.
        EXPECT_EQ(rows[2][0], "08-Apr-98");
        EXPECT_EQ(rows[2][2], "32.0");
    }

    // The other three file types are written too.
    for (const auto& [extension, separator] :
         {std::pair(".tsv", SeparatorTab), std::pair(".rtf", 0), std::pair(".htm", 0)})
        EXPECT_NE(Saved(extension, separator).find("08-Apr-98"), std::string::npos) << extension;
}

TEST_F(CompanyReportsTest, SpecifyingAgainRebuildsAndTheEntriesShortCutIsThePricesWindow) {
    TCompSwitch& comp = TCompSwitch::Instance();
    Specify("Acme", false, false, true);
    comp.ShowPricesReport();
    ASSERT_NE(Window(), nullptr);
    const QList<QAction*> entries = Window()->findChildren<QAction*>("PopupCompanyPrices");
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first()->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(Window()->findChild<QAction*>("PopupOpenFile")->text(), "Open Companies &file");

    // Dates only needs no name: the name of the previous report stays chosen.
    const int acme = PricesReportSpec.Company;
    // The empty name clears the selection, yet OK is accepted because only dates are wanted, and
    // the company stored earlier is left alone.
    Specify("", true, false, false);
    // The dialog runs inside trigger(), so the settings and the rebuilt report can be checked
    // straight after it.
    Window()->findChild<QAction*>("PopupSpecifyReport")->trigger();
    EXPECT_TRUE(PricesReportSpec.DatesOnly);
    EXPECT_EQ(PricesReportSpec.Company, acme);
    EXPECT_EQ(Saved(".tsv", SeparatorTab).find("Name:"), std::string::npos);
}

TEST_F(CompanyReportsTest, WithoutANameTheDialogStaysOpenAndTheClosingPresetComesFromTheFile) {
    // The dialog takes the preset of its closing-prices box from this global, which is put back at
    // the end of the test.
    CompaniesCloseOnly = true;
    bool stayedOpen = false;
    WhenModal<TChartPricesReportDlg>([&](TChartPricesReportDlg* d) {
        EXPECT_TRUE(d->findChild<QCheckBox*>("ClosingPricesBox")->isChecked());
        d->findChild<QComboBox*>("ChartName")->setCurrentIndex(-1);
        d->findChild<QPushButton*>("OKBtn")->click();
        // Noted while the dialog is still up; after the call below has returned there is no dialog
        // left to ask.
        stayedOpen = d->isVisible();
        EXPECT_EQ(d->focusWidget(), d->findChild<QComboBox*>("ChartName"));
        d->reject();
    });
    EXPECT_FALSE(TCompSwitch::Instance().SpecifyPricesReport());
    EXPECT_TRUE(stayedOpen);
    // The preset is recorded although the dialog was cancelled.
    EXPECT_TRUE(PricesReportSpec.ClosingOnlyPreset);
    CompaniesCloseOnly = false;
}

TEST_F(CompanyReportsTest, TheNamesReportListsTheNamesInThreeColumnsWithNothingToSpecify) {
    MakeFile("names", {"Acme", "Bolt", "Cedar", "Delta", "Echo", "Fox", "A very long company name"},
             {"06Apr98"});
    Open("names");
    const int nameChars = ReportMargins.NameChars;
    // Narrower than the 24 characters of the longest name, so that name has to be cut.
    ReportMargins.NameChars = 12;
    TCompSwitch::Instance().ShowNamesReport();
    auto* window = qobject_cast<TCompNamesReport*>(FindOpenWindow(CompNamesReportTag));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("List of Names"));
    // Seven names in three columns need three lines: 3 + 3 + 1.
    EXPECT_EQ(window->Report()->BodyLines().size(), 3u);
    // The long name is cut, not wrapped.
    EXPECT_EQ(window->Report()->BodyLines()[0].find("A very long company name"), std::string::npos);
    EXPECT_FALSE(window->findChild<QAction*>("PopupSpecifyReport")->isEnabled());
    EXPECT_EQ(window->findChildren<QAction*>("PopupCompanyNames").first()->shortcut(),
              QKeySequence("Ctrl+E"));
    // Shown again, the one window comes forward.
    TCompSwitch::Instance().ShowNamesReport();
    // The count proves that the second call reused the window rather than adding another.
    EXPECT_EQ(main.findChildren<TCompNamesReport*>().size(), 1);
    ReportMargins.NameChars = nameChars;
}

TEST_F(CompanyReportsTest, TheResultsReportIsSpecifiedShownPrintedAndSavedInEveryFileType) {
    AddResult("Acme", "06Apr98", 'F', 1000, 400);
    AddResult("Bolt", "07Apr98", 'I', 50, 20);
    AddResult("Acme", "06Oct98", 'I', 600, 150);
    TCompSwitch& comp = TCompSwitch::Instance();
    SpecifyResults("Acme", "One result", "06Oct98  [Interim]", "CancelBtn");
    comp.ShowResultsReport();
    EXPECT_EQ(ResultsWindow(), nullptr);

    SpecifyResults("Acme", "One result", "06Oct98  [Interim]");
    comp.ShowResultsReport();
    TResultsReport* window = ResultsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "TResultsReport");
    EXPECT_TRUE(window->windowTitle().startsWith("Company Results"));
    EXPECT_EQ(ResultsReportSpec.Company, Companies.IndexOfName("Acme"));
    // Acme's second set is number 2, although Bolt's was added between the two and this one went
    // in third.
    EXPECT_EQ(ResultsReportSpec.ResultNo, 2);
    EXPECT_EQ(window->findChildren<QAction*>("PopupCompanyResults").first()->shortcut(),
              QKeySequence("Ctrl+E"));
    ExpectSavedInEveryType(window, "Cost of sales");
    // Cost of sales is sales less gross profit: 600 - 150 = 450.
    EXPECT_NE(Saved(".tsv", SeparatorTab, window).find("450"), std::string::npos);
    EXPECT_GT(PrintedToPdf(window), 0u);

    // Specified again from its menu, it becomes the ratios of all of Acme's results.
    SpecifyResults("Acme", "All results", "Ratios");
    // The open window is rebuilt in place, so the pointer taken earlier stays in use.
    window->findChild<QAction*>("PopupSpecifyReport")->trigger();
    EXPECT_TRUE(window->windowTitle().startsWith("Results Summary: Ratios"));
    // Gross profit over sales of the October set: 150 / 600 = 0.25.
    EXPECT_NE(Saved(".tsv", SeparatorTab, window).find("0.25"), std::string::npos);
}

TEST_F(CompanyReportsTest, AnotherCompanyInTheResultsDialogForgetsTheSetEvenOnCancel) {
    AddResult("Acme", "06Apr98", 'F', 1000, 400);
    // Presets the settings as an earlier report would leave them, so the dialog opens with Acme's
    // set already chosen.
    ResultsReportSpec.Company = Companies.IndexOfName("Acme");
    ResultsReportSpec.ResultNo = 1;
    TScriptedMessageBox box({mrOk});
    bool stayedOpen = false;
    WhenModal<TResultsReportDlg>([&](TResultsReportDlg* d) {
        auto* results = d->findChild<QComboBox*>("ResultsBox");
        EXPECT_EQ(results->currentText(), "06Apr98  [Final]");
        auto* names = d->findChild<QComboBox*>("NameBox");
        names->setCurrentIndex(names->findText("Bolt"));
        emit names->activated(names->currentIndex());
        // Bolt has no results, so its list of sets is empty and "One result" cannot be completed.
        EXPECT_EQ(results->count(), 0);
        // One result without a set is incomplete.
        d->findChild<QPushButton*>("OKBtn")->click();
        stayedOpen = d->isVisible();
        d->reject();
    });
    EXPECT_FALSE(TCompSwitch::Instance().SpecifyResultsReport());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    // Choosing another name writes to the settings at once, so rejecting the dialog does not bring
    // back Acme or its set.
    EXPECT_EQ(ResultsReportSpec.Company, Companies.IndexOfName("Bolt"));
    EXPECT_EQ(ResultsReportSpec.ResultNo, 0);
}

TEST_F(CompanyReportsTest, TheResultsWindowReportsItsCompanyAndTheReportFollowsItsChanges) {
    AddResult("Bolt", "07Apr98", 'I', 50, 20);
    // A global flag, put back at the end of the test.
    FileOpen[KindCompanies] = true;
    TCompSwitch::Instance().OpenCompanyResults();
    auto* entries = qobject_cast<TEnterResults*>(FindOpenWindow(CompanyResultsTag));
    ASSERT_NE(entries, nullptr);
    entries->MainGrid()->GotoEntry(1);
    // Queued before the button is clicked, since the click opens the dialog and returns after it
    // has closed.
    SpecifyResults("Bolt", "All results", "Basic data");
    entries->ReportBtnClick();
    TResultsReport* window = ResultsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Report()->BodyLines().size(), 1u);

    // A set deleted in the results window leaves the report at once.
    TScriptedMessageBox box;
    // Switches the confirmation off, so the deletion below goes through without a question; the
    // message box has no answers prepared.
    entries->findChild<QAction*>("Edit_ConfirmDelete")->trigger();
    entries->MainGrid()->GotoEntry(1);
    entries->Edit_DeleteEntryClick();
    EXPECT_EQ(Companies.Results.Count, 0);
    // The report window was neither specified nor opened again; it empties because the table it
    // lists has changed.
    EXPECT_TRUE(window->Report()->BodyLines().empty());
    FileOpen[KindCompanies] = false;
}

TEST_F(CompanyReportsTest, ThePerformanceReportIsSpecifiedFromABaseDateShownPrintedAndSaved) {
    // The dates of the file are 06Apr98, 07Apr98 and 08Apr98.
    TCompSwitch& comp = TCompSwitch::Instance();
    WhenModal<TPerfReportDlg>([](TPerfReportDlg* d) {
        // At first the newest date of the file, and the preset choices.
        EXPECT_EQ(d->findChild<QLineEdit*>("BaseDate")->text(), "   08Apr98");
        EXPECT_TRUE(d->findChild<QCheckBox*>("ResetBox")->isChecked());
        EXPECT_TRUE(d->findChild<QGroupBox*>("CompanyBox")->isVisibleTo(d));
        auto* method = d->findChild<QComboBox*>("MethodBox");
        method->setCurrentIndex(method->findText("Period"));
        // Choosing "Period" hides the company group, shows the scope group and unticks the reset
        // box, which the checks below follow one by one.
        emit method->activated(method->currentIndex());
        EXPECT_FALSE(d->findChild<QGroupBox*>("CompanyBox")->isVisibleTo(d));
        EXPECT_TRUE(d->findChild<QGroupBox*>("ScopeBox")->isVisibleTo(d));
        EXPECT_FALSE(d->findChild<QCheckBox*>("ResetBox")->isChecked());
        auto* period = d->findChild<QComboBox*>("PeriodBox");
        EXPECT_EQ(period->currentText(), "1 year  ");
        // The list counts from 0 and the settings from 1, so this first entry is stored as period
        // 1 and appears in the report as "1 week".
        period->setCurrentIndex(0);
        // A date typed snaps to the nearest date of the file.
        auto* date = d->findChild<QLineEdit*>("BaseDate");
        // Setting the text does not emit editingFinished, so it is emitted by hand to make the
        // dialog read the date. This one is not in the file, and the nearest that is there is the
        // newest, 08Apr98.
        date->setText("9/4/98");
        emit date->editingFinished();
        EXPECT_EQ(date->text(), "   08Apr98");
        // A date of the file typed with a four-digit year is accepted as it stands and stored in
        // the short form, 06Apr98.
        date->setText("06Apr1998");
        emit date->editingFinished();
        d->findChild<QPushButton*>("OKBtn")->click();
        if (d->isVisible()) d->reject();
    });
    comp.ShowPerformanceReport();
    auto* window = qobject_cast<TPerformanceReport*>(FindOpenWindow(PerformanceReportTag));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Company Performance"));
    EXPECT_EQ(PerfReportSpec.Method, 1);
    EXPECT_EQ(PerfReportSpec.Period, 1);
    EXPECT_EQ(PerfReportSpec.BaseDateText, "06Apr98");
    EXPECT_EQ(window->findChildren<QAction*>("PopupCompanyPrices").first()->shortcut(),
              QKeySequence("Ctrl+E"));
    ExpectSavedInEveryType(window, "1 week");
    EXPECT_GT(PrintedToPdf(window), 0u);

    // Asked for again from the tool bar while it is open and maximised, it is specified again.
    TScriptedMessageBox box({mrOk});
    // This second dialog changes the method from period to name, which is stored as 0 instead of
    // 1, and first tries OK without a name. The scripted message box answers the complaint, so the
    // handler can go on to choose Bolt.
    WhenModal<TPerfReportDlg>([](TPerfReportDlg* d) {
        auto* method = d->findChild<QComboBox*>("MethodBox");
        method->setCurrentIndex(method->findText("Name"));
        emit method->activated(method->currentIndex());
        d->findChild<QComboBox*>("NameBox")->setCurrentIndex(-1);
        d->findChild<QPushButton*>("OKBtn")->click();
        // Without a name the dialog stays open.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), d->findChild<QComboBox*>("NameBox"));
        auto* name = d->findChild<QComboBox*>("NameBox");
        name->setCurrentIndex(name->findText("Bolt"));
        d->findChild<QPushButton*>("OKBtn")->click();
        if (d->isVisible()) d->reject();
    });
    comp.ShowPerformanceReport(true);
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_EQ(PerfReportSpec.Method, 0);
    EXPECT_EQ(PerfReportSpec.Company, Companies.IndexOfName("Bolt"));
    // The window from the first run now shows the new report; no second one is looked up.
    EXPECT_NE(Saved(".tsv", SeparatorTab, window).find("Base price"), std::string::npos);
}

TEST_F(CompanyReportsTest, ThePricesAndResultsBarChartsOpenOnceEachAndPrintThroughTheSwitch) {
    // Back to the default choices, under which the prices chart shows the first name, Acme.
    PieBarChoices = TPieBarChoices{};
    TCompSwitch& comp = TCompSwitch::Instance();
    comp.ShowPricesBarChart();
    // Asking twice must leave one prices chart, so together with the results chart the main window
    // holds two.
    comp.ShowPricesBarChart();
    comp.ShowResultsBarChart();
    const auto* prices = qobject_cast<TPieBarChart*>(FindOpenWindow(PricesBarChartTag));
    const auto* results = qobject_cast<TPieBarChart*>(FindOpenWindow(ResultsBarChartTag));
    ASSERT_NE(prices, nullptr);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(main.findChildren<TPieBarChart*>().size(), 2);
    EXPECT_EQ(prices->DocKind(), PieBarPrices);
    EXPECT_EQ(results->DocKind(), PieBarResults);
    EXPECT_TRUE(prices->windowTitle().startsWith("Prices Bar Chart"));
    EXPECT_EQ(prices->Data().Title, "Chart of price for Acme");
    // The switch prints and saves its bar charts as its reports.
    BringForward(const_cast<TPieBarChart*>(prices));
    const std::string path = home.Path() + "/prices.png";
    EXPECT_EQ(comp.PrintOrSaveActive(0, path, 1), 0);
    EXPECT_TRUE(std::ifstream(path).good());
}
