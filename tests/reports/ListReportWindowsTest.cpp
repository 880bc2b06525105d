/*
 * Opens the list and index reports through the portfolio switch, as menu and tool-bar commands do,
 * and checks the windows, saved files, printed pages and menus that come of it. The fixture fills
 * the portfolio and an index table, and installs a recorder that receives the active name and
 * command states the windows send out. Report choices travel through globals such as
 * TransReportSpec and SecListOrder, which the dialogs write and the tests read back. A dialog runs
 * modally inside the call that opens it, so its answer has to be queued before that call.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include "CGTReportWindow.h"
#include "DataGrid.h"
#include "DividendsWindow.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "IndexReports.h"
#include "ListReports.h"
#include "MdiWindows.h"
#include "PdfText.h"
#include "PresentationSettings.h"
#include "PriceIndexes.h"
#include "ReferenceLists.h"
#include "ReportChoices.h"
#include "ReportPrint.h"
#include "ReportSample.h"
#include "ReportSwitchTestSupport.h"
#include "ReportView.h"
#include "ReportWindowFrame.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TransactionsWindow.h"

namespace {

// Records what the windows tell the main window about the active name and the commands.
class TCommandsRecorder : public TGenSwitchServices {
public:
    // Starts as a dash, so that a name never reported can be told from one cleared, which leaves
    // the string empty.
    std::string ActiveName = "-";
    bool Specify = false;
    // Starts at -1 because 0 is a value that a window really sends: the index report does.
    int SpecifyHelp = -1;
    int MenuKind = 0;
    // Keeps the name alone; the other two arguments are dropped.
    void SetActiveName(const std::string& name, const std::string&, int) override {
        ActiveName = name;
    }
    void ClearActiveName() override { ActiveName.clear(); }
    void EnableSpecifyCommand(bool on, int help) override {
        Specify = on;
        SpecifyHelp = help;
    }
    void SetMenuHelpContexts(int kind) override { MenuKind = kind; }
};

// Acme (a share, 1000 bought, 400 sold, a dividend) and a gilt in the Mining sector; an RPI
// table of two years.
class ListReportWindowsTest : public TReportSwitchTest {
protected:
    TCommandsRecorder gen;

    // The base constructor has already installed the clock, the switch and the main window. The
    // recorder is a member, so it exists by the time its address is handed out here.
    ListReportWindowsTest() {
        SetGenSwitch(&gen);
        // Becomes the second half of the identifier checked after printing, behind the short file
        // name that the base fixture sets.
        FileDescription[KindPortfolio] = "Our shares";
        // The entry is inserted before its name is set; entries count from 1.
        CurrentPortfolio.BusSectors->InsertEntry(1);
        CurrentPortfolio.BusSectors->Names[1] = "Mining";
        const int acme = Security("Acme Holdings", 250);
        Add(acme, 'B', "01Jun10", 1000, 200, 2050);
        // A sale is entered with both its number and its amount negative.
        Add(acme, 'S', "01Jun14", -400, 300, -1180);
        const int gilt = Security("Treasury 4pc", 110);
        Sec(gilt).SecurityType = 4;
        // Acme gets no sector here, and that is what puts an Unclassified heading in the
        // securities list by business sector.
        Sec(gilt).BusSector = 1;
        Add(gilt, 'B', "01Jan15", 1000, 100, 1000);
        TDividends& d = *CurrentPortfolio.Dividends;
        d.InsertEntry(1);
        d.At(1).SecurityNo = acme;
        d.At(1).DateText = "01Dec12";
        d.At(1).Net = 45;
        // 1990 runs from 121 to 132 and 1991 from 131 to 142. The 131.0 looked for in the index
        // report is therefore both November 1990 and January 1991.
        for (int m = 1; m <= 12; ++m) {
            Rpi(1990, m, 120 + m);
            Rpi(1991, m, 130 + m);
        }
    }
    // Runs before the recorder is destroyed and before the base destructor deletes the windows.
    // The pointer has to be cleared here, or closing those windows could reach a recorder that is
    // gone.
    ~ListReportWindowsTest() override {
        SetGenSwitch(nullptr);
        FileDescription[KindPortfolio].clear();
    }
    // Gives null when the window found is not a report frame, so callers test the result before
    // using it.
    static TReportWindowFrame* Window(int tag) {
        return qobject_cast<TReportWindowFrame*>(FindOpenWindow(tag));
    }
    // The heading line that names the security listed.
    static std::string SecurityHeading(TReportWindowFrame* w) {
        // The first matching line wins. Without one the result is empty, and a search for a name
        // in it fails as it should.
        for (const std::string& line : w->Report()->Header2Lines())
            if (line.find("Security") != std::string::npos) return line;
        return "";
    }
};

// One row of the table below: how to open a list and what its window must then have. Specify is
// whether the specify command is enabled, and PortfolioItems whether the popup has the portfolio's
// own entries at all.
struct TListCase {
    const char* Title;
    int Tag;
    const char* Form;
    const char* Caption;
    int Help;
    bool Specify;
    bool PortfolioItems;
    // Text expected in the report's body; an empty string leaves that check out.
    const char* Shown;
    // Called twice for a case, first to create the window and then to bring it back, so it has to
    // work in both states.
    std::function<void(TPortSwitch&)> Open;
};

// Takes each list through its whole life: opened, opened again, saved in five formats, printed to
// PDF and grabbed as a picture. The windows stay open from case to case, which lets the last two
// checks look up the index and transactions reports again.
TEST_F(ListReportWindowsTest, EveryListOpensFromTheSwitchPrintsAndSavesTheFiveFileTypes) {
    const std::vector<TListCase> cases = {
        {"List of Transactions", TagTransactionsList, "TransactionsReport",
         "List of Transactions: family", 4104, true, true, "Acme Holdings",
         [](TPortSwitch& s) { s.ShowTransactionsReport(nullptr); }},
        {"List of Dividends", TagDividendsList, "DividendsReport", "List of Dividends: family",
         4105, true, true, "45.00", [](TPortSwitch& s) { s.ShowDividendsReport(nullptr); }},
        {"List of Security Names", TagSecuritiesList, "SecuritiesReport",
         "List of Security Names: family", 4106, true, true, "Treasury 4pc",
         [](TPortSwitch& s) { s.ShowSecuritiesReport(nullptr); }},
        {"List of Security Types", TagInstrumentsList, "InstrumentsReport",
         "List of Security Types: family", 4107, false, true, "AIM Share",
         [](TPortSwitch& s) { s.ShowInstrumentsReport(); }},
        {"List of Business sectors", TagBusSectorsList, "BusSectorsReport",
         "List of Business sectors: family", 4108, false, true, "Mining",
         [](TPortSwitch& s) { s.ShowBusSectorsReport(); }},
        {"List of Geographic sectors", TagGeoSectorsList, "GeoSectorsReport",
         "List of Geographic sectors: family", 4109, false, true, "",
         [](TPortSwitch& s) { s.ShowGeoSectorsReport(); }},
        {"Retail Price Index", TagRpiReport, "IndexReport", "List of RPI Data", 3952, false, false,
         "131.0",
         [](TPortSwitch& s) {
             // Specified before it first opens.
             if (!FindOpenWindow(TagRpiReport)) Answer("OKBtn");
             // Nothing is queued for the second opening, because an answer that finds no modal
             // dialog fails its own assertion.
             s.ShowRPIReport(nullptr);
         }},
    };
    // HOME has to be set, since a std::string cannot be built from a null pointer. The saved and
    // printed files go there.
    const std::string home = std::getenv("HOME");
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.Title);
        c.Open(sw);
        TReportWindowFrame* w = Window(c.Tag);
        // A failure here leaves the whole test, not just this case, because the lines that follow
        // use the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(MdiFrameOf(w)->isMaximized());
        EXPECT_EQ(w->objectName(), c.Form);
        EXPECT_EQ(w->Report()->Title, c.Title);
        EXPECT_EQ(w->windowTitle().toStdString(), c.Caption);
        EXPECT_EQ(w->HelpContext(), c.Help);
        // The geographic list has no entry in this fixture, so its Shown is empty and the second
        // half of the condition lets it pass.
        EXPECT_TRUE(Shows(w, c.Shown) || !*c.Shown);
        // The specify item is in the popup of all these windows and is merely disabled where it
        // does not apply. The portfolio items are different: the index report does not have them,
        // so the next check goes by presence.
        EXPECT_EQ(w->findChild<QAction*>("PopupSpecifyReport")->isEnabled(), c.Specify);
        EXPECT_EQ(w->findChild<QAction*>("PopupOpenFile") != nullptr, c.PortfolioItems);
        // Opening it again brings the same window forward.
        MdiFrameOf(w)->showNormal();
        c.Open(sw);
        EXPECT_EQ(Window(c.Tag), w);
        // Proves something only because showNormal took the window out of its maximised state
        // before the second opening.
        EXPECT_TRUE(MdiFrameOf(w)->isMaximized());

        // The lists of one column have no separators to show.
        const bool columns = c.Tag != TagBusSectorsList && c.Tag != TagGeoSectorsList;
        // The middle value is the separator passed on saving: 1 goes with tabs, 2 with commas and
        // 0 with the other formats. The last is text that the saved file must contain.
        for (const auto& [ext, separator, marker] :
             std::vector<std::tuple<std::string, int, std::string>>{
                 {".rpt", 0, c.Title},
                 {".tsv", 1, columns ? "\t" : c.Title},
                 {".csv", 2, columns ? "," : c.Title},
                 {".rtf", 0, "{\\rtf"},
                 {".htm", 0, "<"}}) {
            // The tag in the name keeps the files of one list from overwriting those of another,
            // for example the .rpt of the dividends and of the transactions.
            const std::string path = home + "/" + std::to_string(c.Tag) + ext;
            // A path makes PrintOrSave write that file, and 0 is its result on success. The PDF
            // further down is made with an empty path, which sends the report to the printer
            // instead.
            EXPECT_EQ(w->PrintOrSave(separator, path, 1), 0) << ext;
            EXPECT_NE(ReadFixture(path).find(marker), std::string::npos) << ext;
        }
        const std::string pdf = home + "/" + std::to_string(c.Tag) + ".pdf";
        // This is a reference to the printer that PrintOrSave uses, so the settings made on it
        // decide where the pages go.
        QPrinter& printer = Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_EQ(w->PrintOrSave(0, "", 1), 0);
        EXPECT_GE(PdfPageCount(pdf), 1);
        w->Report()->EnsureLayout();
        EXPECT_TRUE(w->grab().save(
            QString::fromStdString(ArtifactPath("list_" + std::to_string(c.Tag) + ".png"))));
    }
    // The index report names its table, not the portfolio, when printed.
    EXPECT_EQ(Window(TagRpiReport)->Report()->Identifier, "rpi.ix1: Retail Price Index");
    // The short file name comes from the base fixture and the description from this one, joined by
    // a colon.
    EXPECT_EQ(Window(TagTransactionsList)->Report()->Identifier, "family: Our shares");
}

// A report shrunk to fit the paper keeps every column, the last one too, whatever the margins
// make of its width: the PDF printed shows the references' heading and values as the screen
// and the saved files do.
TEST_F(ListReportWindowsTest, AReportShrunkToThePageKeepsEveryColumn) {
    TDividends& d = *CurrentPortfolio.Dividends;
    d.At(1).Reference = "DV-0001";
    d.At(1).NumberHeld = 1000;
    d.At(1).TaxCredit = 5;
    d.InsertEntry(2);
    // The copy carries over the security, the number held and the tax credit, so only the date,
    // the amount and the reference are set anew.
    d.At(2) = d.At(1);
    d.At(2).DateText = "01Jun13";
    // A long amount and a longer reference make this row wider than the first, which helps push
    // the report past the paper's width.
    d.At(2).Net = 1234567.89;
    d.At(2).Reference = "DV-0002 final";
    sw.ShowDividendsReport(nullptr);
    TReportWindowFrame* w = Window(TagDividendsList);
    ASSERT_NE(w, nullptr);
    const std::string pdf = std::string(std::getenv("HOME")) + "/shrunk.pdf";
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The margins are global, so the loop works on them directly and this copy puts them back
    // afterwards.
    const TOptReportMargins saved = ReportMargins;
    int shrunk = 0;
    // Margins that leave the report from a little to a quarter too wide for the paper.
    for (double margins = 2.0; margins <= 9.0; margins += 0.25) {
        SCOPED_TRACE(margins);
        // The total is split evenly: 3.0 gives 1.5 on each side, and the last pass gives 4.5.
        ReportMargins.LeftMargin = ReportMargins.RightMargin = margins / 2;
        // Answers Yes to the question whether to shrink. A new box is made in each pass, so its
        // count tells whether this print asked at all.
        TScriptedMessageBox box({mrYes});
        // With the file of the pass before removed, the text read below can only come from this
        // print.
        std::filesystem::remove(pdf);
        EXPECT_EQ(w->PrintOrSave(0, "", 1), 0);
        if (box.Count() == 0) continue; // it fits as it is
        ASSERT_EQ(box.Last().Heading, "Report Too Wide");
        ++shrunk;
        QStringList texts;
        for (const QStringList& page : PdfPageTexts(pdf))
            texts += page;
        // The bar between the pieces stops a match from running across two of them: a heading or
        // value has to be found whole within one piece.
        const QString all = texts.join(QLatin1Char('|'));
        for (const char* shown : {"Reference", "DV-0001", "DV-0002", "1234567.89", "Held"})
            EXPECT_TRUE(all.contains(QLatin1String(shown)))
                << shown << " in " << all.toStdString() << " (" << box.Last().Message << ")";
    }
    ReportMargins = saved;
    // If the report had fitted at all the margins, the loop would have checked no text. At least
    // four of the passes must have shrunk it.
    EXPECT_GT(shrunk, 3);
}

TEST_F(ListReportWindowsTest, TheListsNameTheirSecurityAndTheCommandsTheyOffer) {
    // A filter left over from earlier; if it survived the opening, the list would be limited to
    // one security.
    TransReportSpec.SecurityFilter = 1;
    sw.ShowTransactionsReport(nullptr);
    // Creating the window resets what it lists.
    EXPECT_EQ(TransReportSpec.SecurityFilter, 0);
    TReportWindowFrame* w = Window(TagTransactionsList);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shows(w, "Treasury 4pc"));
    // Specified for one security, it shows only that one and names it as the active name.
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityName", "Acme Holdings"); });
    // Acts on the active window, here the transactions list, and returns once the queued answer
    // has closed the dialog.
    sw.SpecifyActiveReport();
    EXPECT_FALSE(Shows(w, "Treasury 4pc"));
    EXPECT_EQ(gen.ActiveName, "Acme Holdings");
    EXPECT_EQ(TransReportSpec.ChoiceTexts[4], "Acme Holdings");

    // Sent by hand, so the result does not hang on the platform activating windows. sendEvent does
    // not take ownership, which lets one event on the stack serve several windows.
    QEvent activate(QEvent::WindowActivate);
    sw.ShowInstrumentsReport();
    QApplication::sendEvent(Window(TagInstrumentsList), &activate);
    EXPECT_FALSE(gen.Specify);
    // Empty and not a dash: the list of security types actively cleared the name, as it has no
    // security of its own.
    EXPECT_EQ(gen.ActiveName, "");
    QApplication::sendEvent(w, &activate);
    EXPECT_TRUE(gen.Specify);
    EXPECT_EQ(gen.SpecifyHelp, 4604);
    EXPECT_EQ(gen.MenuKind, KindPortfolio);
    EXPECT_EQ(gen.ActiveName, "Acme Holdings");

    // The values of the table window rebuild the index report; the view comes from the window.
    sw.ShowRPIInflation();
    TReportWindowFrame* rpi = Window(TagRpiReport);
    ASSERT_NE(rpi, nullptr);
    EXPECT_EQ(rpi->Report()->Title, "Annual Inflation Rate [RPI]");
    QApplication::sendEvent(rpi, &activate);
    EXPECT_EQ(gen.MenuKind, KindIndex);
    EXPECT_TRUE(gen.Specify);
    EXPECT_EQ(gen.SpecifyHelp, 0);
    // Above the 142 that ends the fixture's table, so a 150.0 in the report can only be this
    // changed entry.
    Rpi(1991, 1, 150);
    sw.ShowRPIValues();
    // Read through the pointer fetched before the call, which shows that the open window was
    // rebuilt and not replaced by a second one.
    EXPECT_EQ(rpi->Report()->Title, "Retail Price Index");
    EXPECT_TRUE(Shows(rpi, "150.0"));
}

TEST_F(ListReportWindowsTest, TheSecuritiesListTakesItsLayoutFromItsDialog) {
    // With no action passed, the list opens at once without asking for its layout.
    sw.ShowSecuritiesReport(nullptr);
    TReportWindowFrame* w = Window(TagSecuritiesList);
    ASSERT_NE(w, nullptr);
    // A tool-bar button while it is maximised asks for the layout.
    Answer("OKBtn", [](QDialog& d) {
        // Runs while the dialog is still open, inside the event loop of the call that shows it.
        EXPECT_EQ(d.windowTitle(), "Specify Security Names Report");
        d.findChild<QRadioButton*>("BusinessBtn")->click();
    });
    QAction button;
    // Passing an action stands for the tool-bar press, and with the window open and maximised that
    // brings up the dialog.
    sw.ShowSecuritiesReport(&button);
    EXPECT_EQ(SecListOrder, SecListByBusSector);
    // Only a list divided by business sector has this heading; Acme, which has no sector, falls
    // under it.
    EXPECT_TRUE(Shows(w, "Unclassified:"));
}

} // namespace

namespace {

// Checks that the popup of a report carries the portfolio's entries and reports as submenus, and
// that Ctrl+E belongs to the entry that suits the report in front.
TEST_F(ListReportWindowsTest, ThePortfolioMenuIsMergedIntoEachReportsPopup) {
    struct TCase {
        int Tag;
        const char* ShortCutItem; // the portfolio entry that answers Ctrl+E
    };
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityName", "Acme Holdings"); });
    // Asks for its security before the window opens, hence the answer queued above. The three
    // lists after it open without a dialog.
    sw.ShowCGTReport(nullptr);
    sw.ShowTransactionsReport(nullptr);
    sw.ShowInstrumentsReport();
    sw.ShowGeoSectorsReport();
    for (const TCase& c :
         {TCase{CGTReportTag, "PopupTransactions"}, TCase{TagTransactionsList, "PopupDividends"},
          TCase{TagInstrumentsList, "PopupInstruments"},
          TCase{TagGeoSectorsList, "PopupSectors"}}) {
        SCOPED_TRACE(c.Tag);
        TReportWindowFrame* w = Window(c.Tag);
        ASSERT_NE(w, nullptr);
        auto* entries = w->findChild<QMenu*>("PopupEntries");
        auto* reports = w->findChild<QMenu*>("PopupReports");
        ASSERT_NE(entries, nullptr);
        ASSERT_NE(reports, nullptr);
        // Being a child of the window is not enough: the submenu's action has to be among the
        // popup's own actions to be reachable.
        EXPECT_TRUE(w->PopupMenu()->actions().contains(entries->menuAction()));
        bool transactionsItem = false;
        for (QAction* item : reports->actions())
            transactionsItem = transactionsItem || item->objectName() == "PopupTransactionsReport";
        EXPECT_TRUE(transactionsItem);
        // Compares two yes-or-no values, so the named entry must have the shortcut and the others
        // must not. Qt treats a shortcut shared by two enabled actions as ambiguous and triggers
        // neither.
        for (QAction* item : entries->actions())
            EXPECT_EQ(item->shortcut() == QKeySequence("Ctrl+E"),
                      item->objectName() == c.ShortCutItem)
                << item->objectName().toStdString();
    }
    // A report item of the merged menu opens its report.
    TReportWindowFrame* transactions = Window(TagTransactionsList);
    // Stays null if the menu lacks the item, and the assertion then ends the test before the
    // pointer is used.
    QAction* dividends = nullptr;
    for (QAction* item : transactions->findChild<QMenu*>("PopupReports")->actions())
        if (item->objectName() == "PopupDividendsReport") dividends = item;
    ASSERT_NE(dividends, nullptr);
    dividends->trigger();
    EXPECT_NE(Window(TagDividendsList), nullptr);
}

} // namespace

// Rebuilt behind another window after a change made there, a list leaves the active name of
// the window in front; brought forward, it names its security again.
TEST_F(ListReportWindowsTest, AListRebuiltBehindLeavesTheActiveNameOfTheWindowInFront) {
    sw.ShowTransactionsReport(nullptr);
    TReportWindowFrame* w = Window(TagTransactionsList);
    ASSERT_NE(w, nullptr);
    Answer("OKBtn", [](QDialog& d) { Choose(d, "SecurityName", "Acme Holdings"); });
    sw.SpecifyActiveReport();
    // Not deleted here; the base destructor deletes the frames of the forms still open.
    auto* front = new QWidget();
    ShowMdiWindow(front, 101);
    gen.ActiveName = "Treasury 4pc"; // named by the window in front
    // The list still holds Acme as its chosen security but is not the active window, so rebuilding
    // it must not send that name out.
    w->RebuildReport();
    EXPECT_EQ(gen.ActiveName, "Treasury 4pc");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(gen.ActiveName, "Acme Holdings");
}

// The Report commands of the transactions and dividends windows list the highlighted entry's
// security alone (the transactions with their takeover details) and name it in the heading; from
// the blank row they list every security. The active name's reports list its security alike.
TEST_F(ListReportWindowsTest, AListAskedForOneSecurityListsItAndNamesIt) {
    // Looks at the heading only. The body is checked apart with Shows, because a list of one
    // security names it above and not in its rows.
    const auto names = [](TReportWindowFrame* list, const std::string& name) {
        return SecurityHeading(list).find(name) != std::string::npos;
    };
    // Window is the text for the trace here; the call of Window inside the lambda further down is
    // still the fixture's function.
    const struct {
        const char* Window;
        std::function<void()> Open;
        int WindowTag;
        int ListTag;
    } cases[] = {
        {"transactions", [this] { sw.OpenTransactions(); }, TransactionsWindowTag,
         TagTransactionsList},
        {"dividends", [this] { sw.OpenDividends(); }, DividendsWindowTag, TagDividendsList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        c.Open();
        QApplication::processEvents();
        auto* window = qobject_cast<TListWindow*>(FindOpenWindow(c.WindowTag));
        ASSERT_NE(window, nullptr);
        // Asks for the report of one grid entry and returns the list window. Moving the grid is
        // not enough by itself: the newly selected handler is called as well, so that the window
        // takes up the entry before its report button is triggered.
        const auto report = [&](int entry) {
            BringForward(window);
            window->MainGrid()->GotoEntry(entry);
            window->MainGridNewlySelectedCell();
            // A list maximised behind may ask to be specified first: Cancel keeps it.
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            window->findChild<QAction*>("ReportBtn")->trigger();
            // Lets the queued callback run now if no dialog used it; left pending, it could cancel
            // a dialog opened later.
            QApplication::processEvents();
            return Window(c.ListTag);
        };
        // Entry 1 is one of Acme's.
        TReportWindowFrame* list = report(1);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(names(list, "Acme Holdings")) << SecurityHeading(list);
        EXPECT_FALSE(Shows(list, "Acme Holdings")) << "no security column";
        EXPECT_FALSE(Shows(list, "Treasury 4pc"));
        if (c.ListTag == TagTransactionsList) {
            EXPECT_TRUE(TransReportSpec.TakeOvers);
        }

        // The entry count is also the number of the blank row at the end, which has no security.
        // The result is dropped because the list already open is the one rebuilt.
        report(window->MainGrid()->EntryCount);
        EXPECT_TRUE(names(list, AllEntriesText)) << SecurityHeading(list);
        EXPECT_TRUE(Shows(list, "Acme Holdings"));
        if (c.ListTag == TagTransactionsList) {
            EXPECT_FALSE(TransReportSpec.TakeOvers);
        }
    }

    // The active name's commands take their security from this global, not from a grid. It is
    // emptied at the end so that no later test finds it set.
    CurrentSecurity.Name = "Treasury 4pc";
    sw.ActiveNameTransactions();
    sw.ActiveNameDividends();
    for (int tag : {TagTransactionsList, TagDividendsList}) {
        EXPECT_TRUE(names(Window(tag), "Treasury 4pc")) << SecurityHeading(Window(tag));
        EXPECT_FALSE(Shows(Window(tag), "Acme Holdings"));
    }
    CurrentSecurity.Name.clear();
}
