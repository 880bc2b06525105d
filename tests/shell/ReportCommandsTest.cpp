// Printing, saving and e-mailing the active report, and what the general switch opens on the
// desktop: manuals, the calculator, notes files.

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QUrl>

#include "ChartNames.h"
#include "ChartScreen.h"
#include "ChartWindow.h"
#include "Clock.h"
#include "EmailMethodDialog.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MailRecorder.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NotesWindow.h"
#include "OperationSettings.h"
#include "PieBarChart.h"
#include "Report.h"
#include "ReportChoices.h"
#include "ReportExport.h"
#include "SaveDialogSteps.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

// A portfolio report window of one line that the switches print and save as reports are.
class TSampleReport : public QWidget, public TWindowOperations {
public:
    // Heading, date and identifier are switched off, so the report consists of its single line and
    // its text does not depend on the day of the test.
    TSampleReport() {
        report.NoHeading = true;
        report.ShowDateToday = false;
        report.ShowIdentifier = false;
        report.AddText("Acme", 6);
        report.AddNumber(8, 2, 12.5);
        report.EndLine();
    }
    // With a file name the call goes to the report's own writer, so the saved bytes are real.
    // Without one it is a print: nothing reaches a printer, the copies are added to a running
    // total and 0 is returned. A print that should not have happened therefore shows as a higher
    // total.
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies) override {
        if (!fileName.empty()) return report.PrintOrSave(separatorKind, fileName, copies);
        printed += copies;
        return 0;
    }
    TMyReport report;
    int printed = 0;
};

// A main window with its client area and the general switch over it; the settings' presets.
class ReportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An RTF file carries the minute it was written; the expected bytes are made before
        // the save, so the clock stands still lest a minute turn between the two.
        SetClock(&clock);
        VarGloStartUp();
        // Settings left on disk by an earlier test are removed before loading, as they would
        // otherwise be read in place of the presets.
        fs::remove_all(IniFilePath());
        SetupFile.LoadAllSetupParts();
        main.setCentralWidget(area);
        main.show();
        Gen().MainWindow = &main;
        SetGenSwitch(&Gen());
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "holdings";
        // Both folders are emptied and made again, because the tests check that certain files do
        // not exist and one counts the files in the notes folder.
        fs::remove_all(DataPaths[11]);
        fs::create_directories(DataPaths[11]);
        fs::remove_all(DataPaths[KindNotes]);
        fs::create_directories(DataPaths[KindNotes]);
    }
    // The windows are closed and deleted while the switch still has its main window; only then are
    // the pointers cleared. The main window and the clock are members of the fixture, so neither
    // may stay registered once the fixture is gone.
    void TearDown() override {
        area->closeAllSubWindows();
        // A window deleted with deleteLater() normally waits for the event loop. Naming the event
        // type here delivers the pending deletions at once, and the tests do the same whenever a
        // closed window must be gone before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Gen().MainWindow = nullptr;
        SetGenSwitch(nullptr);
        FileOpen[KindPortfolio] = false;
        SetClock(nullptr);
    }
    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }
    // The tag tells the switch which report the window shows, and so decides the name proposed for
    // its file; 121, the default, is proposed as "[Cur]". Use the returned pointer only while the
    // window is open.
    TSampleReport* OpenReport(int tag = 121) {
        auto* window = new TSampleReport();
        ShowMdiWindow(window, tag);
        return window;
    }
    static std::string Misc(const std::string& name) { return AddBackslash(DataPaths[11]) + name; }
    // A chart window charting the security, as the company switch opens one.
    TPlotChart4* OpenChart(const std::string& security) {
        // The security is put in place 1 and selected there. Selecting 0 afterwards, as one test
        // does, leaves the chart without a security.
        auto* chart = new TPlotChart4(&main);
        TNameData name;
        name.Record().Name = security;
        chart->SetScreenName(1, name);
        chart->Screen().SelectName(1);
        ShowMdiWindow(chart, 1101);
        return chart;
    }

    TFixedClock clock{NowDateTime()};
    QMainWindow main;
    // The area is a child of the main window, which deletes it, so the fixture must not.
    QMdiArea* area = new QMdiArea(&main);
};

} // namespace

TEST_F(ReportCommandsTest, AReportIsSavedInTheKindItsExtensionNamesWhateverTheCase) {
    TSampleReport* window = OpenReport();
    const TMyReport& r = window->report;
    // The expected bytes come from the same functions that format reports elsewhere, so the test
    // checks which format an extension picks, not the format itself. "Txt" and "rpt" both give
    // fixed columns.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"report.TSV", ReportText(r, SeparatorTab)},
        {"report.csv", ReportText(r, SeparatorComma)},
        {"report.Txt", ReportText(r, SeparatorFixed)},
        {"report.rpt", ReportText(r, SeparatorFixed)},
        {"report.RTF", ReportRtf(r, ReportMargins)},
        {"report.htm", ReportHtml(r)},
    };
    for (const auto& c : cases) {
        const std::string path = Misc(c.name);
        EXPECT_EQ(Gen().SaveReportToFile(path), path);
        EXPECT_EQ(ReadFixture(path), c.bytes) << c.name;
    }
    // The flag must not stay up after the last save.
    EXPECT_FALSE(Gen().SavingToFile);
}

TEST_F(ReportCommandsTest, TheSaveDialogProposesTheReportsNameInTheMiscellaneousFolder) {
    Gen().ActiveName = "Acme plc";
    Gen().ActiveCode = "ACM";
    FileShortName[KindBank] = "cash";
    FileShortName[KindCompanies] = "shares";
    // The performance settings are global and the loop changes their method, so they are kept here
    // and put back after it.
    const TPerfReportSpec savedPerf = PerfReportSpec;
    const struct {
        int tag;
        const char* proposal;
        int perfMethod = 0;
    } cases[] = {{121, "holdings [Cur]"},
                 {122, "holdings [Hist]"},
                 {123, "holdings [Trans]"},
                 {124, "holdings [Divis]"},
                 {126, "holdings [Securities]"},
                 {127, "holdings [Types]"},
                 {128, "holdings [Bus Sectors]"},
                 {129, "holdings [Geo Sectors]"},
                 {130, "holdings [Assoc Files]"},
                 {132, "holdings [CGT Hist]"},
                 {133, "ACM [CGT]"},
                 {134, "ACM [CGN19]"},
                 {221, "ACM [Prices]"},
                 {222, "shares [Names]"},
                 {223, "ACM [Perf]", 0},
                 {223, "shares [Perf]", 1},
                 {223, "shares [Perf]", 2},
                 {224, "ACM [Results]"},
                 {321, "cash [Trans]"},
                 {322, "cash [Cat]"},
                 {511, "RPI"},
                 {512, "CPI"},
                 {101, "*"}};
    // Tag 223 appears three times because its name depends on the method: 0 is named after the
    // security's code, "ACM [Perf]", while 1 and 2 are named after the companies file, "shares
    // [Perf]". Tag 101 has no name to offer and gives "*". Each window is closed and deleted
    // before the next opens, so that the new one is the active one.
    for (const auto& c : cases) {
        PerfReportSpec.Method = c.perfMethod;
        TSampleReport* window = OpenReport(c.tag);
        EXPECT_EQ(Gen().SuggestReportFileName(), c.proposal) << c.tag;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PerfReportSpec = savedPerf;
    // Without a code, the security's name.
    Gen().ActiveCode.clear();
    OpenReport(133);
    EXPECT_EQ(Gen().SuggestReportFileName(), "Acme plc [CGT]");
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OpenReport(122);
    QString title, folder, name;
    // Title, folder and name are read before the steps change anything, so they show what the
    // dialog proposed. They are checked after the save, when the dialog is gone.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        name = dialog->selectedFiles().value(0);
        // The type shown decides the file's type: a web page is chosen as one.
        for (const QString& filter : dialog->nameFilters())
            if (filter.contains(QStringLiteral("(*.htm)"))) dialog->selectNameFilter(filter);
        dialog->selectFile(QString::fromStdString(Misc("history.htm")));
        // QFileDialog declares accept() protected, while it is public in QDialog, hence the cast.
        // The call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(Gen().SaveReportToFile(), Misc("history.htm"));
    EXPECT_EQ(title, "Save (print) report to file");
    EXPECT_EQ(folder.toStdString(), fs::canonical(DataPaths[11]).string());
    EXPECT_TRUE(name.contains("/holdings [Hist]")) << name.toStdString();
    EXPECT_NE(ReadFixture(Misc("history.htm")).find("<html>"), std::string::npos);
}

// A bar and pie chart is named after its file and its mode, the results chart after the
// companies file; a chart window after the security it charts.
TEST_F(ReportCommandsTest, AChartIsProposedUnderItsFileAndModeOrItsSecuritysName) {
    FileShortName[KindCompanies] = "shares";
    FileShortName[KindBank] = "cash";
    const struct {
        int docKind;
        int tag;
        bool bar;
        const char* proposal;
    } barPies[] = {
        {PieBarPortfolio, PortfolioBarPieTag, true, "holdings [Bar]"},
        {PieBarPortfolio, PortfolioBarPieTag, false, "holdings [Pie]"},
        {PieBarPrices, PricesBarChartTag, true, "shares [Bar]"},
        {PieBarPrices, PricesBarChartTag, false, "shares [Pie]"},
        {PieBarBank, BankBarPieTag, true, "cash [Bar]"},
        {PieBarBank, BankBarPieTag, false, "cash [Pie]"},
        {PieBarResults, ResultsBarChartTag, true, "shares [Results]"},
    };
    for (const auto& c : barPies) {
        // The kind is a global and is set before the chart is made. It is put back to the
        // portfolio after the loop, since it would otherwise outlast this test.
        PieBarDocKind = c.docKind;
        auto* chart = new TPieBarChart;
        ShowMdiWindow(chart, c.tag);
        chart->ShowBarOrPie(c.bar);
        EXPECT_TRUE(Gen().ActiveIsChart());
        EXPECT_EQ(Gen().SuggestReportFileName(), c.proposal) << c.tag << " " << c.bar;
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PieBarDocKind = PieBarPortfolio;

    TPlotChart4* chart = OpenChart("Acme plc");
    EXPECT_TRUE(Gen().ActiveIsChart());
    EXPECT_EQ(Gen().SuggestReportFileName(), "Acme plc");
    // A chart with no security yet has no name to give.
    chart->Screen().SelectName(0);
    EXPECT_EQ(Gen().SuggestReportFileName(), "*");
}

// With a name typed without an extension, the file is of the type shown in the dialog and named
// with its extension; under "Any file" such a name writes an RTF report, and no chart (see the
// refusal below).
TEST_F(ReportCommandsTest, ASavedChartOrReportIsOfTheTypeChosenInTheDialog) {
    // Only the type is chosen and the proposed name is accepted as it stands, so the extension in
    // the result comes from the type alone.
    const auto saveAs = [this](const char* type) {
        WhenModal<QFileDialog>([type](QFileDialog* dialog) {
            dialog->selectNameFilter(type);
            static_cast<QDialog*>(dialog)->accept();
        });
        return Gen().SaveReportToFile();
    };
    OpenChart("Acme plc");
    // Pictures are compared by their first bytes only, the signature of the format: the rest
    // depends on how the chart was drawn and packed.
    const struct {
        const char* type;
        const char* file;
        std::string magic;
    } pictures[] = {{"JPEG file (*.jpg)", "Acme plc.jpg", "\xFF\xD8\xFF"},
                    {"Portable Network Graphics file (*.png)", "Acme plc.png", "\x89PNG"},
                    {"Bitmap file (*.bmp)", "Acme plc.bmp", "BM"}};
    for (const auto& c : pictures) {
        EXPECT_EQ(saveAs(c.type), Misc(c.file)) << c.type;
        EXPECT_EQ(ReadFixture(Misc(c.file)).substr(0, c.magic.size()), c.magic) << c.type;
    }
    {
        // One answer is scripted for the one message expected. The save then returns an empty
        // path, which is how the switch tells that nothing was saved.
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(saveAs("Any file (*.*)"), "");
        EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Save Picture"});
        EXPECT_FALSE(fs::exists(Misc("Acme plc.gif")));
    }
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The reference points into the open window, so it holds until that window is closed.
    const TMyReport& r = OpenReport(122)->report;
    const struct {
        const char* type;
        const char* file;
        std::string bytes;
    } reports[] = {
        {"Comma separated file (*.csv)", "holdings [Hist].csv", ReportText(r, SeparatorComma)},
        {"Tab separated file (*.tsv)", "holdings [Hist].tsv", ReportText(r, SeparatorTab)},
        {"Plain text file (*.rpt)", "holdings [Hist].rpt", ReportText(r, SeparatorFixed)},
        {"Hypertext file (*.htm)", "holdings [Hist].htm", ReportHtml(r)},
        {"Any file (*.*)", "holdings [Hist].rtf", ReportRtf(r, ReportMargins)},
    };
    for (const auto& c : reports) {
        EXPECT_EQ(saveAs(c.type), Misc(c.file)) << c.type;
        EXPECT_EQ(ReadFixture(Misc(c.file)), c.bytes) << c.type;
    }
}

// The user's name keeps every character, points too; the file is of the type chosen in the
// dialog, before or after typing, and ends in its extension.
TEST_F(ReportCommandsTest, ANameWithAPointIsSavedAsTheTypeChosen) {
    // A negative type leaves the type as it is, and a null name keeps the proposed one. This lets
    // a case choose the type before typing, after it, or not at all.
    const auto save = [](int typeFirst, const char* typed, int typeAfter) {
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            if (typeFirst >= 0) ChooseFileType(dialog, typeFirst);
            if (typed) TypeFileName(dialog, typed);
            if (typeAfter >= 0) ChooseFileType(dialog, typeAfter);
            PressEnterInFileName(dialog);
            // If Enter did not close the dialog, it is cancelled here, so the test fails on the
            // returned path instead of waiting for a user.
            if (dialog->isVisible()) dialog->reject();
        });
        return Gen().SaveReportToFile();
    };
    // Places in the dialog's list of types, counted from zero. Reports and pictures have different
    // lists: 3 and 4 apply to a report, 0 to a chart. A change to the order of either list must be
    // followed here.
    constexpr int Tsv = 3, Csv = 4, Jpeg = 0;
    const TMyReport& r = OpenReport(122)->report;
    const struct {
        int typeFirst;
        const char* typed;
        int typeAfter;
        const char* file;
        std::string bytes;
    } reports[] = {
        {Csv, "VOD.L", -1, "VOD.L.csv", ReportText(r, SeparatorComma)},
        {-1, "VOD.L", Csv, "VOD.L.csv", ReportText(r, SeparatorComma)},
        {Csv, "VOD.csv", -1, "VOD.csv", ReportText(r, SeparatorComma)},
        {Tsv, "dot.", -1, "dot.tsv", ReportText(r, SeparatorTab)},
    };
    for (const auto& c : reports) {
        SCOPED_TRACE(c.file);
        // Two cases write "VOD.L.csv", so the file of the first is removed before the second;
        // otherwise the old file could pass for the new one.
        fs::remove(Misc(c.file));
        EXPECT_EQ(save(c.typeFirst, c.typed, c.typeAfter), Misc(c.file));
        EXPECT_EQ(ReadFixture(Misc(c.file)), c.bytes);
    }
    // The extension is added to the whole name and just once: "VOD.L" becomes "VOD.L.csv",
    // "VOD.csv" stays as it is, and "dot." gets "tsv" without a second point.
    EXPECT_FALSE(fs::exists(Misc("VOD.L")));
    EXPECT_FALSE(fs::exists(Misc("VOD.csv.csv")));
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Typed, and proposed: a chart of a price-history file is named after it.
    const struct {
        const char* security;
        const char* typed;
        const char* file;
    } charts[] = {{"Acme plc", "BT.A", "BT.A.jpg"}, {"VODL.txt", nullptr, "VODL.txt.jpg"}};
    // With JPEG shown, neither ending belongs to a picture type, so ".jpg" is added to both:
    // "BT.A" gives "BT.A.jpg", and the proposed "VODL.txt" gives "VODL.txt.jpg".
    for (const auto& c : charts) {
        SCOPED_TRACE(c.file);
        OpenChart(c.security);
        EXPECT_EQ(save(Jpeg, c.typed, -1), Misc(c.file));
        EXPECT_EQ(ReadFixture(Misc(c.file)).substr(0, 3), "\xFF\xD8\xFF");
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(fs::exists(Misc("BT.A")));
    EXPECT_FALSE(fs::exists(Misc("VODL.txt")));
}

// With the dialog's first type shown (rich text for a report, JPEG for a picture), a name typed
// with the extension of another of its types is saved as that type, under that name; ".txt" is
// a plain text report. A name ending in no type's extension still takes the shown type's.
TEST_F(ReportCommandsTest, ATypedExtensionPicksTheTypeWhateverTypeIsShown) {
    const auto save = [](const char* typed) {
        WhenModal<QFileDialog>([typed](QFileDialog* dialog) {
            TypeFileName(dialog, typed);
            PressEnterInFileName(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        return Gen().SaveReportToFile();
    };
    const TMyReport& r = OpenReport(122)->report;
    // The typed spelling is kept, so "tabs.TSV" is not turned into lower case. ".2024" is no type
    // of the dialog and counts as part of the name, which gives "club.2024.rtf".
    const struct {
        const char* typed;
        const char* file;
        std::string bytes;
    } reports[] = {
        {"report.csv", "report.csv", ReportText(r, SeparatorComma)},
        {"tabs.TSV", "tabs.TSV", ReportText(r, SeparatorTab)},
        {"x.txt", "x.txt", ReportText(r, SeparatorFixed)},
        {"plain.rpt", "plain.rpt", ReportText(r, SeparatorFixed)},
        {"page.htm", "page.htm", ReportHtml(r)},
        {"club.2024", "club.2024.rtf", ReportRtf(r, ReportMargins)},
        {"trail.", "trail.rtf", ReportRtf(r, ReportMargins)},
    };
    for (const auto& c : reports) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(save(c.typed), Misc(c.file));
        EXPECT_EQ(ReadFixture(Misc(c.file)), c.bytes);
    }
    EXPECT_FALSE(fs::exists(Misc("report.csv.rtf")));
    EXPECT_FALSE(fs::exists(Misc("x.txt.rtf")));
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A price chart and a bar chart shown as JPEG, saved as a PNG and a bitmap.
    const struct {
        bool barPie;
        const char* typed;
        std::string magic;
    } pictures[] = {{false, "chart.png", "\x89PNG"},
                    {false, "chart.bmp", "BM"},
                    {true, "bars.png", "\x89PNG"},
                    {true, "bars.gif", "GIF8"}};
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.typed);
        // Both kinds of chart window go through the same save, so each is tried with extensions
        // other than the JPEG shown.
        if (c.barPie) {
            auto* chart = new TPieBarChart;
            ShowMdiWindow(chart, PortfolioBarPieTag);
            chart->ShowBarOrPie(true);
        } else {
            OpenChart("Acme plc");
        }
        EXPECT_EQ(save(c.typed), Misc(c.typed));
        EXPECT_EQ(ReadFixture(Misc(c.typed)).substr(0, c.magic.size()), c.magic);
        EXPECT_FALSE(fs::exists(Misc(std::string(c.typed) + ".jpg")));
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A report is proposed under the whole name of its file, "x.2024" as the title shows it; a name
// made from a security's (program text) is proposed as the file system takes it, in UTF-8.
TEST_F(ReportCommandsTest, AReportIsProposedUnderTheWholeNameOfItsFile) {
    // Path and short name differ on purpose: the short name has lost ".2024", so a proposal of
    // "x.2024 [Cur]" can only come from the path.
    FilePath[KindPortfolio] = AddBackslash(DataPaths[KindPortfolio]) + "x.2024";
    FileShortName[KindPortfolio] = "x";
    OpenReport(121);
    EXPECT_EQ(Gen().SuggestReportFileName(), "x.2024 [Cur]");
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The name holds one byte, E9, for the accented letter; the proposal holds the same letter in
    // UTF-8 as the two bytes C3 A9.
    Gen().ActiveName = "Soci\xE9t\xE9";
    Gen().ActiveCode.clear();
    OpenReport(133);
    EXPECT_EQ(Gen().SuggestReportFileName(), "Soci\xC3\xA9t\xC3\xA9 [CGT]");
    // The path is global, so it is cleared again; a path left here could change the names proposed
    // in a later test.
    FilePath[KindPortfolio].clear();
}

// Under "Any file" a chart named with the extension of a picture the program does not write, or
// with no extension, is refused with a message: no picture stands under a name that says
// otherwise, nor under one the user did not type.
TEST_F(ReportCommandsTest, APictureOfATypeTheProgramCannotWriteIsRefused) {
    OpenChart("Acme plc");
    // The first name ends in a type that is not written, the second has no ending at all. For
    // each, the bare name is looked for as well as the name with every picture extension added, so
    // a file saved under a changed name would be found.
    for (const char* typed : {"c12.tif", "c6"}) {
        SCOPED_TRACE(typed);
        WhenModal<QFileDialog>([typed](QFileDialog* dialog) {
            ChooseFileType(dialog, 4);
            TypeFileName(dialog, typed);
            PressEnterInFileName(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        TScriptedMessageBox box({mrOk});
        EXPECT_EQ(Gen().SaveReportToFile(), "");
        for (const char* extension : {"", ".gif", ".jpg", ".png", ".bmp"})
            EXPECT_FALSE(fs::exists(Misc(typed + std::string(extension)))) << extension;
        EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Save Picture"});
    }
}

// "Save then email" with a page's name typed attaches that page.
TEST_F(ReportCommandsTest, AReportSavedThenMailedAsAPageIsAttachedAsThePage) {
    const TMyReport& r = OpenReport(122)->report;
    TMailRecorder mail;
    TScriptedMessageBox box;
    WhenModal<TEmailMethodDlg>([](TEmailMethodDlg* dialog) {
        dialog->findChild<QRadioButton*>("SaveThenSendBtn")->click();
        // The steps for the file dialog are registered from within the steps of the first dialog,
        // before its OK is pressed, because OK is what leads to the file dialog.
        WhenModal<QFileDialog>([](QFileDialog* files) {
            TypeFileName(files, "mail.htm");
            PressEnterInFileName(files);
            if (files->isVisible()) files->reject();
        });
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Gen().EmailActiveWindow();
    // The counts are asserted before the elements are read, so a mail that was not sent fails the
    // test instead of reading past the end.
    ASSERT_EQ(mail.Sent.size(), 1u);
    ASSERT_EQ(mail.Sent[0].Attachments.size(), 1u);
    EXPECT_EQ(mail.Sent[0].Attachments[0].Path, Misc("mail.htm"));
    EXPECT_EQ(ReadFixture(Misc("mail.htm")), ReportHtml(r));
    EXPECT_FALSE(fs::exists(Misc("mail.htm.rtf")));
}

TEST_F(ReportCommandsTest, PrintingGoesThroughThePrintDialogWithTheCopiesAsked) {
    TScriptedMessageBox box;
    // Nothing printable: no dialog.
    Gen().PrintActiveWindow();
    TSampleReport* window = OpenReport();
    QString named;
    WhenModal<QPrintDialog>([&named](QPrintDialog* dialog) {
        named = dialog->printer()->docName();
        // The box for the copies is found by the object name it has inside Qt's own print dialog.
        dialog->findChild<QSpinBox*>("copies")->setValue(2);
        dialog->accept();
    });
    Gen().PrintActiveWindow();
    EXPECT_EQ(window->printed, 2);
    // Named as the report would be saved, not "print".
    EXPECT_EQ(named, "holdings [Cur]");
    // Cancelled this time. The total adds up over all prints, so a 2 that stays 2 shows that
    // nothing more was printed.
    WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    Gen().PrintActiveWindow();
    EXPECT_EQ(window->printed, 2);
}

TEST_F(ReportCommandsTest, AReportMailedWithoutSavingIsTheMessageAndItsFileGoesAfterwards) {
    OpenReport();
    TMailRecorder mail;
    TScriptedMessageBox box;
    WhenModal<TEmailMethodDlg>([](TEmailMethodDlg* dialog) {
        // Without saving, the report is the message itself; the choice cannot be changed.
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("MainMessageBtn")->isChecked());
        EXPECT_FALSE(dialog->findChild<QRadioButton*>("AttachmentBtn")->isEnabled());
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Gen().EmailActiveWindow();
    ASSERT_EQ(mail.Sent.size(), 1u);
    const TMailMessage& sent = mail.Sent[0];
    EXPECT_EQ(sent.Subject, ApplicationTitle());
    EXPECT_EQ(sent.Body, "");
    ASSERT_EQ(sent.Attachments.size(), 1u);
    // The report is written as a page in the miscellaneous folder and handed over as the only
    // attachment, while the body stays empty.
    EXPECT_EQ(sent.Attachments[0].Path, Misc("email.htm"));
    EXPECT_FALSE(Gen().Emailing);
    // The mail program reads the file after it has taken the message: it goes with the program.
    EXPECT_TRUE(fs::exists(Misc("email.htm")));
    Gen().CloseDesktopTools();
    EXPECT_FALSE(fs::exists(Misc("email.htm")));
}

TEST_F(ReportCommandsTest, AReportThatCannotBeWrittenIsNeitherMailedNorNamed) {
    OpenReport();
    // A directory cannot be opened for writing as a file, so the failure does not depend on the
    // rights of the user running the test.
    TMailRecorder mail;
    // A folder standing where the file would go makes the write fail.
    fs::create_directories(Misc("email.htm"));
    TScriptedMessageBox box({mrOk});
    WhenModal<TEmailMethodDlg>(
        [](TEmailMethodDlg* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    Gen().EmailActiveWindow();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Save File"});
    EXPECT_TRUE(mail.Sent.empty());
    // The same failure on a plain save: the message is answered and an empty path comes back, so a
    // caller cannot take the name for a saved file.
    fs::create_directories(Misc("report.rtf"));
    box.Answer({mrOk});
    EXPECT_EQ(Gen().SaveReportToFile(Misc("report.rtf")), "");
}

TEST_F(ReportCommandsTest, AMailThatFailsIsReportedAndTheFileMadeForItStillGoes) {
    OpenReport();
    TMailRecorder mail;
    mail.SendResult = MailFailure;
    TScriptedMessageBox box({mrOk});
    WhenModal<TEmailMethodDlg>(
        [](TEmailMethodDlg* dialog) { dialog->findChild<QPushButton*>("OKBtn")->click(); });
    Gen().EmailActiveWindow();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Error Sending Email"});
    // Unlike after a mail that was taken, the file goes at once and does not wait for
    // CloseDesktopTools, since no mail program is going to read it.
    EXPECT_FALSE(fs::exists(Misc("email.htm")));
}

TEST_F(ReportCommandsTest, AMessageOfSavedFilesCountsThemAndAChartPageShowsItsPicture) {
    const std::vector<std::string> three{"/a/one.rtf", "/a/two.htm", "/a/three.gif"};
    // The last argument tells whether the file is the message itself: if so the body is empty,
    // otherwise it refers to the attached file or files. Attachments are numbered from zero, in
    // the order given.
    const std::vector<std::string> list = EmailMessageList("Quintrel 4", three, false);
    EXPECT_EQ(list,
              (std::vector<std::string>{"to=", "subject=Quintrel 4",
                                        "body=Please see attached files.", "attachment0=/a/one.rtf",
                                        "attachment1=/a/two.htm", "attachment2=/a/three.gif"}));
    EXPECT_EQ(EmailMessageList("Q", {"/a/one.rtf"}, false)[2], "body=Please see attached file.");
    EXPECT_EQ(EmailMessageList("Q", {"/a/one.htm"}, true)[2], "body=");

    // The path is written as a file address inside a quoted attribute. The space becomes %20 and
    // each quote %22, as a bare quote would end the attribute too early.
    ASSERT_TRUE(Gen().WriteEmailPictureHtml(Misc("email.htm"), "/tmp/my \"chart\".jpg"));
    EXPECT_EQ(ReadLines(Misc("email.htm")),
              (std::vector<std::string>{"<html>", "<body>",
                                        "<p><img src= \"file:///tmp/my%20%22chart%22.jpg\" ></p>",
                                        "</body>", "</html>"}));
}

TEST_F(ReportCommandsTest, ADataFileForTheMakerIsSentOnlyAfterTheWarningWithTheSupportForm) {
    TMailRecorder mail;
    const std::string path = AddBackslash(DataPaths[KindPortfolio]) + "holdings.ac7";
    WriteFixture(path, "ac7\r\n");
    const auto choose = [path] {
        WhenModal<QDialog>([path](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("FileNameEdit")->setText("holdings");
            dialog->findChild<QPushButton*>("OKBtn")->click();
        });
    };
    FileOpen[KindPortfolio] = false;
    // The answers are used in order: Cancel for the first attempt, which must send nothing, and OK
    // for the second.
    TScriptedMessageBox box({mrCancel, mrOk});
    choose();
    EXPECT_FALSE(Gen().EmailDataFile(KindPortfolio, "help@example.com"));
    EXPECT_TRUE(mail.Sent.empty());
    EXPECT_EQ(box.Last().Heading, "Email File");
    // Searching backwards from position 0 can only match at the start, so this checks how the
    // message begins and leaves the rest of its text open.
    EXPECT_EQ(
        box.Last().Message.rfind("This will create an email containing the Portfolio file.", 0),
        0u);
    // The dialog opens a second time, so its steps are registered again.
    choose();
    EXPECT_TRUE(Gen().EmailDataFile(KindPortfolio, "help@example.com"));
    ASSERT_EQ(mail.Sent.size(), 1u);
    EXPECT_EQ(mail.Sent[0].To, "help@example.com");
    // Only "holdings" was typed; the attachment has the full path with its folder and the ".ac7"
    // extension.
    EXPECT_EQ(mail.Sent[0].Attachments[0].Path, path);
    EXPECT_NE(mail.Sent[0].Body.find("Program:     " + ApplicationTitle() + "\r\n"),
              std::string::npos);
}

// Records the addresses handed to the desktop instead of starting a browser.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Schemes that should be refused are caught as well as the web ones, so an address wrongly let
    // through is recorded here and does not start a program. Qt calls the handler by its name, so
    // Open must remain a slot taking one QUrl.
    TUrlRecorder() {
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // Qt keeps the handlers for the whole program, so they are taken out before the object they
    // point to is gone.
    ~TUrlRecorder() override {
        for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    std::vector<QString> Opened;
public slots:
    void Open(const QUrl& url) { Opened.push_back(url.toString()); }
};

TEST_F(ReportCommandsTest, OnlyWebAddressesAreHandedToTheBrowser) {
    TUrlRecorder browser;
    Gen().OpenBrowser("www.example.com/q?s=AB");
    Gen().OpenBrowser("HTTPS://example.com");
    EXPECT_EQ(browser.Opened,
              (std::vector<QString>{"http://www.example.com/q?s=AB", "https://example.com"}));
    for (const char* other :
         {"file:///etc/passwd", "file:/etc/passwd", " FILE:/etc/passwd", "javascript:alert(1)",
          "data:text/html,<b>x</b>", "ftp://files.example.com/a", "mailto://x", "http:x.com"}) {
        TScriptedMessageBox box({mrOk});
        Gen().OpenBrowser(other);
        EXPECT_EQ(box.Last().Message,
                  std::string("This is not a web address (http:// or https://), so it is not "
                              "opened:\r\r") +
                      other);
    }
    // Still the two from the start of the test: none of the refused addresses was passed on.
    EXPECT_EQ(browser.Opened.size(), 2u);
}

TEST_F(ReportCommandsTest, AManualThatIsNotInstalledIsNamedWithItsFolder) {
    TScriptedMessageBox box({mrOk});
    Gen().OpenManual("Quintrel 4 User Manual.pdf");
    EXPECT_EQ(box.Last().Heading, "Cannot Open Manual");
    EXPECT_EQ(box.Last().Message, "Cannot find this manual: \r            Quintrel 4 User "
                                  "Manual.pdf\r\rThe file should be in this folder:\r            " +
                                      ManualsPath());
}

TEST_F(ReportCommandsTest, NotesFilesAreNamedSafelyAndOldOnesAreTakenOver) {
    const std::string notes = AddBackslash(DataPaths[KindNotes]);
    WriteFixture(notes + "berkshire.txt", "Notes on Berkshire\r\n");
    // The order of the cases matters. The first finds "berkshire.txt" and takes it over as
    // "brk_b.txt"; the second finds that file already there, so neither asks. A code of "-" counts
    // as no code, like an empty one, and the name is used instead.
    const struct {
        const char* name;
        const char* code;
        const char* file;
        bool asked; // the file had to be made
    } cases[] = {
        // An old file named after the security is taken over under the code's name.
        {"Berkshire", "BRK.B", "brk_b.txt", false},
        {"Berkshire", "BRK.B", "brk_b.txt", false},
        // Names from downloaded lists never lead out of the notes folder.
        {"../../etc/passwd", "-", "______etc_passwd.txt", true},
        {"Marks & Spencer", "", "marks___spencer.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TScriptedMessageBox box;
        // Where no question is expected none is scripted, so an unexpected one fails the test.
        if (c.asked) box.Answer({mrYes});
        Gen().OpenNotesFile(c.name, c.code);
        EXPECT_EQ(box.Count(), c.asked ? 1u : 0u);
        const std::string path = notes + c.file;
        ASSERT_TRUE(fs::exists(path));
        EXPECT_NE(TNotesWindow::Showing(path), nullptr);
        EXPECT_EQ(Gen().NotesWindowTitle, path);
    }
    // The old file was renamed and not copied, so the folder holds just three files at the end:
    // one for Berkshire and the two made on request.
    EXPECT_FALSE(fs::exists(notes + "berkshire.txt"));
    // Characters that are not letters or digits become underscores and capitals become small: " &
    // " gives three underscores, and "../../" in the case before gives six. The heading inside the
    // file keeps the name as it was given.
    EXPECT_EQ(
        ReadLines(notes + "marks___spencer.txt"),
        (std::vector<std::string>{"Notes on Marks & Spencer", "========================", ""}));
    EXPECT_EQ(std::distance(fs::directory_iterator(notes), fs::directory_iterator()), 3);
    Gen().CloseNotepad();
    // The window is looked up again only after its pending deletion has been carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TNotesWindow::Showing(notes + "marks___spencer.txt"), nullptr);
}

TEST_F(ReportCommandsTest, TheCalculatorAskedForTwiceStartsOnceAndClosesWithTheProgram) {
    // A stand-in calculator that notes each start and waits to be closed.
    const std::string bin = std::string(std::getenv("HOME")) + "/q4-calculator";
    const std::string marks = bin + "/started";
    fs::remove_all(bin);
    // Each start adds a line to the marks file, so starts can be counted. With exec the sleep
    // replaces the shell, so the process that was started is the one that waits, and closing it
    // leaves no child behind.
    WriteFixture(bin + "/gnome-calculator",
                 "#!/bin/sh\necho started >> \"" + marks + "\"\nexec sleep 30\n");
    // A program is found through PATH only if it may be executed.
    fs::permissions(bin + "/gnome-calculator", fs::perms::owner_all);
    // Kept as a copy, because the text returned by getenv may change once setenv has been called.
    // The folder is then put in front of the old path, so this program is found before an
    // installed calculator.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    TScriptedMessageBox box;
    // The start is noted by another process, so the count is polled up to 300 times at 10
    // milliseconds, about three seconds, and ends early once n lines are there. It returns the
    // count it finds, so a start that never came shows as too low a number.
    const auto startsNoted = [&marks](size_t n) {
        for (int i = 0; i < 300 && ReadLines(marks).size() < n; ++i)
            QThread::msleep(10);
        return ReadLines(marks).size();
    };
    Gen().ShowCalculator();
    Gen().ShowCalculator();
    EXPECT_EQ(startsNoted(1), 1u);
    EXPECT_TRUE(Gen().CalculatorStarted);
    // Closed with the program, it is started anew when asked for again.
    Gen().CloseDesktopTools();
    Gen().ShowCalculator();
    // The marks file is not cleared in between, so the second start brings the count to 2.
    EXPECT_EQ(startsNoted(2), 2u);
    Gen().CloseDesktopTools();
    // The search path belongs to the whole process and is put back for the tests that follow.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(box.Count(), 0u);
}

#include "ReportCommandsTest.moc"
