/*
 * Tests the capital gains report window against a small portfolio held in the program's globals,
 * and the caption builder on its own. The fixture fills the portfolio, chooses the security and
 * registers a recording switch; a window built after that reads those globals and reports the
 * active security back through the switch. The expected body comes from running the tax engine
 * directly with the same choices, so window and engine are compared line by line. Each window is a
 * local of its test and is gone before TearDown unregisters the switch and empties the portfolio.
 */
#include "CGTReportWindow.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>

#include "CapitalGains.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "Report.h"
#include "ReportChoices.h"
#include "ReportPrint.h"
#include "ReportSample.h"
#include "ReportView.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

// The main window's and the portfolio switch's side: records the active name and, as the
// portfolio switch does, rebuilds the open report when the portfolio changes.
class TRecordingSwitch : public TGenSwitchServices {
public:
    // Null except while a test wants rebuilds on change. SetUp itself reports a change through Add
    // before a window exists, so FileChanged has to test it.
    TCGTReportWindow* Window = nullptr;
    std::string ActiveName;
    std::string ActiveCode;

    void FileChanged(int kind) override {
        TGenSwitchServices::FileChanged(kind);
        if (kind == KindPortfolio && Window != nullptr) Window->RebuildReport();
    }
    void SetActiveName(const std::string& name, const std::string& code, int kind) override {
        (void)kind;
        ActiveName = name;
        ActiveCode = code;
    }
    void ClearActiveName() override { ActiveName = ActiveCode = ""; }
};

// The switch, portfolio and layout settings are shared by the whole program, so what SetUp changes
// TearDown puts back or empties; a test may then alter them freely.
class CGTReportWindowTest : public ::testing::Test {
protected:
    TRecordingSwitch gen;
    // Copied when the fixture is constructed, which is before SetUp turns the commas off, so
    // TearDown restores the settings as they were found.
    TOptReportMargins savedMargins = ReportMargins;

    void SetUp() override {
        SetGenSwitch(&gen);
        VarRepStartUp();
        // Off, so that figures appear without separators until a test asks for them.
        ReportMargins.ShowCommas = false;
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = true;
        FileSaved[KindPortfolio] = true;
        FileShortName[KindPortfolio] = "family";
        CurrentPortfolio.AddSecurity("Acme Holdings", "ACM");
        CurrentPortfolio.AddSecurity("Idle Trust", "IDL");
        Sec(1).Price = 250;
        CurrentPortfolio.PriceDate = "01Dec20";
        // Price is in hundredths of the net amount's unit: 1000 shares at 100 come to 1000 * 100 /
        // 100 = 1000.
        Add(1, 'B', "01Jun10", 1000, 100, 1000);
        // Set again because Add reports a change, which leaves the portfolio marked unsaved.
        // Without this the first test's title would end in "(+)".
        FileSaved[KindPortfolio] = true;
        // Securities count from 1 in the order added: 1 is Acme Holdings with its purchase, 2 is
        // Idle Trust with none.
        CGTRepSecurity = 1;
    }
    void TearDown() override {
        // Unregistered first: gen is a member of the fixture and is destroyed soon after this
        // method returns.
        SetGenSwitch(nullptr);
        ReportMargins = savedMargins;
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        VarRepStartUp();
    }

    static TSecurityRec& Sec(int n) {
        return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
    }
    // A transaction entered as the transactions window enters one: inserted, then the
    // portfolio re-sorted and the change reported.
    static void Add(int security, char type, const std::string& date, double shares, double price,
                    double net) {
        AppendTransaction(security, type, date, shares, price, net);
        CurrentPortfolio.SortTransactions();
        GenSwitch().FileChanged(KindPortfolio);
    }

    // What the engine writes for the specified security, run on its own.
    static std::vector<std::string> EngineBody() {
        TMyReport report;
        // Takes the window's comma setting, since one separator more or less would make the
        // compared lines differ.
        report.ShowCommas = ReportMargins.ShowCommas;
        TCapGainsTaxReport engine(CurrentPortfolio, &report);
        engine.OutputOn = true;
        // Uses the same global choice of security and transaction as the window. These arguments
        // have to ask for the same calculation as the window does, or the comparisons in the tests
        // fail.
        engine.CalculateSecurity(CGTRepSecurity, CGTRepTransaction, 0, false, false, NoDateLimit,
                                 0);
        return report.BodyLines();
    }

    // Looks in the body lines alone, so text that stands only in a header is not found. The text
    // must lie within one line.
    static bool Shows(const TCGTReportWindow& w, const std::string& text) {
        for (const std::string& line : w.Report()->BodyLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST_F(CGTReportWindowTest, OpensOnTheSpecifiedSecurityWithTheEnginesReport) {
    TCGTReportWindow w;
    EXPECT_EQ(w.objectName(), "CapGainsTaxReport");
    EXPECT_EQ(w.windowTitle(), "Individual CGT Calculation: family");
    EXPECT_EQ(w.Report()->Title, "Individual CGT Calculation");
    EXPECT_EQ(gen.ActiveName, "Acme Holdings");
    EXPECT_EQ(gen.ActiveCode, "ACM");
    EXPECT_EQ(w.Report()->BodyLines(), EngineBody());
    // With no sale chosen the report values the holding as a notional sale.
    EXPECT_TRUE(Shows(w, " (if sold)"));

    w.resize(900, 500);
    w.show();
    w.Report()->EnsureLayout();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(ArtifactPath("cgt_report_window.png"))));
}

TEST_F(CGTReportWindowTest, ASecurityWithoutTransactionsShowsOnlyTheHeader) {
    CGTRepSecurity = 2;
    TCGTReportWindow w;
    EXPECT_EQ(gen.ActiveName, "Idle Trust");
    // The header names the security; the body is empty.
    ASSERT_FALSE(w.Report()->Header2Lines().empty());
    EXPECT_NE(w.Report()->Header2Lines().front().find("Idle Trust"), std::string::npos);
    EXPECT_TRUE(w.Report()->BodyLines().empty());
    EXPECT_DOUBLE_EQ(Sec(2).NumberHeld, 0);
}

TEST_F(CGTReportWindowTest, RebuildsWhenThePortfolioChanges) {
    TCGTReportWindow w;
    // Connected after construction, so the rebuild below can come only from the change that Add
    // reports.
    gen.Window = &w;
    EXPECT_FALSE(Shows(w, "01Jun15"));
    // A sale carries negative shares and a negative net amount: -400 at 300 gives -400 * 300 / 100
    // = -1200.
    Add(1, 'S', "01Jun15", -400, 300, -1200);
    EXPECT_TRUE(Shows(w, "01Jun15"));
    EXPECT_EQ(w.Report()->BodyLines(), EngineBody());
    EXPECT_EQ(w.windowTitle(), "Individual CGT Calculation: family (+)");
    // Cleared while the window still exists, so the switch is not left pointing at a destroyed
    // one.
    gen.Window = nullptr;
}

TEST_F(CGTReportWindowTest, SavesInTheFiveFileTypesHeadedWithThePortfolioFile) {
    TCGTReportWindow w;
    const std::string home = std::getenv("HOME");
    struct TCase {
        const char* Name;
        int Separator;
        const char* Marker;
    };
    // Separator 1 writes tabs and 2 writes commas. The three cases with 0 differ only in the file
    // name, so there the extension decides between plain text, RTF and HTML. Each marker is text
    // that the format or its file header must contain.
    for (const TCase& c :
         {TCase{"cgt.rpt", 0, "Portfolio: family"}, TCase{"cgt.tsv", 1, "\t"},
          TCase{"cgt.csv", 2, ","}, TCase{"cgt.rtf", 0, "{\\rtf"}, TCase{"cgt.htm", 0, "<"}}) {
        SCOPED_TRACE(c.Name);
        const std::string path = home + "/" + c.Name;
        EXPECT_EQ(w.PrintOrSave(c.Separator, path, 1), 0);
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(c.Marker), std::string::npos);
        EXPECT_NE(text.find("Acme Holdings"), std::string::npos);
    }
    // The file header follows the layout settings.
    ReportMargins.FileHeader = false;
    const std::string path = home + "/plain.rpt";
    // The window is not rebuilt after the setting changes, so this also shows that the file header
    // is decided when saving, not when the report is built.
    ASSERT_EQ(w.PrintOrSave(0, path, 1), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("Portfolio: family"), std::string::npos);
}

TEST_F(CGTReportWindowTest, PrintsToThePrinter) {
    const std::string pdf = std::string(std::getenv("HOME")) + "/cgt.pdf";
    // A reference to the printer that the program shares: the settings made here are the ones
    // PrintOrSave prints with. Output goes to a PDF so that its pages can be counted, on a fixed
    // paper size so that the count does not depend on a default.
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    TCGTReportWindow w;
    w.resize(800, 600);
    EXPECT_EQ(w.PrintOrSave(0, "", 1), 0);
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(CGTReportWindowTest, PopupMenuOffersTheReportAndPortfolioCommands) {
    // Removed before the window is built, so nothing fills the portfolio submenus and they start
    // hidden. The call returns the former factory, which is put back below.
    const TPortfolioPopupFactory portfolioMenu =
        TReportWindowFrame::SetPortfolioPopupFactory(nullptr);
    TCGTReportWindow w;
    for (const char* name : {"PopupPrint", "PopupSaveReport", "PopupSpecifyReport", "PopupFont",
                             "PopupLayout", "PopupOpenFile", "PopupSaveFile", "PopupClose"}) {
        QAction* item = w.PopupMenu()->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isVisible()) << name;
    }
    for (const char* name : {"PopupShowCommas", "PopupSmartScrolling", "DummyItem"})
        EXPECT_FALSE(w.PopupMenu()->findChild<QAction*>(name)->isVisible()) << name;
    // The portfolio's Entries and Reports submenus are offered once something fills them.
    for (const char* name : {"PopupEntries", "PopupReports"}) {
        auto* sub = w.PopupMenu()->findChild<QMenu*>(name);
        ASSERT_NE(sub, nullptr) << name;
        EXPECT_FALSE(sub->menuAction()->isVisible()) << name;
        QAction* entry = sub->addAction("Transactions");
        // Lets pending events run before the check, so that an update of the submenu's visibility
        // that waits for the event loop has happened. The same holds after the entry is removed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(sub->menuAction()->isVisible()) << name;
        sub->removeAction(entry);
        QCoreApplication::processEvents();
        EXPECT_FALSE(sub->menuAction()->isVisible()) << name;
    }
    TReportWindowFrame::SetPortfolioPopupFactory(portfolioMenu);

    // Show commas rebuilds the report with separators in its figures.
    Add(1, 'B', "01Jun12", 20000, 100, 20000);
    // Needed here because gen.Window is null in this test, so Add alone does not rebuild the
    // report.
    w.RebuildReport();
    // The holding is now 1000 + 20000 = 21000, the first figure here large enough to tell the two
    // settings apart by this text.
    EXPECT_FALSE(Shows(w, "21,000"));
    w.PopupMenu()->findChild<QAction*>("PopupShowCommas")->trigger();
    EXPECT_TRUE(w.Report()->ShowCommas);
    EXPECT_TRUE(Shows(w, "21,000"));

    w.show();
    w.setWindowState(Qt::WindowNoState);
    w.resize(40, 60);
    // The window holds a minimum of 100 each way, so the 40 by 60 asked for becomes 100 by 100.
    EXPECT_EQ(w.size(), QSize(100, 100));
}

TEST(MakeCaption, NamesTheOpenFileWithItsMarks) {
    // This test has no fixture, so it keeps its own copies of the globals it changes. std::tuple
    // deduces values, not references; the std::tie at the end must list them in the same order.
    const auto saved =
        std::tuple(FileOpen, FileSaved, FileLocked, FileShortName, IndexLoaded, IndexSaved);
    struct TCase {
        int Kind;
        bool Open, Saved, Locked;
        const char* Caption;
    };
    // "+" stands for unsaved and "L" for locked, sharing one pair of brackets. A portfolio that is
    // not open gives the bare title. The index table shows its mark but no file name.
    for (const TCase& c :
         {TCase{KindPortfolio, false, false, false, "Title"},
          TCase{KindPortfolio, true, true, false, "Title: family"},
          TCase{KindPortfolio, true, false, false, "Title: family (+)"},
          TCase{KindPortfolio, true, true, true, "Title: family (L)"},
          TCase{KindPortfolio, true, false, true, "Title: family (+L)"},
          TCase{KindRpi, false, false, false, "Title"}, TCase{KindRpi, true, true, false, "Title"},
          TCase{KindRpi, true, false, false, "Title (+)"}, TCase{0, true, false, true, "Title"}}) {
        SCOPED_TRACE(c.Caption);
        // Kind 0 takes neither branch, so its row runs on what earlier rows left: a portfolio
        // open, unsaved and locked. The bare title expected there shows that those marks do not
        // leak into other kinds.
        if (c.Kind == KindRpi) {
            IndexLoaded[1] = c.Open;
            IndexSaved[1] = c.Saved;
        } else if (c.Kind == KindPortfolio) {
            FileOpen[KindPortfolio] = c.Open;
            FileSaved[KindPortfolio] = c.Saved;
            FileLocked[KindPortfolio] = c.Locked;
            FileShortName[KindPortfolio] = "family";
        }
        EXPECT_EQ(MakeCaption(c.Kind, "Title"), c.Caption);
    }
    std::tie(FileOpen, FileSaved, FileLocked, FileShortName, IndexLoaded, IndexSaved) = saved;
}
