#include "MainWindow.h"

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "BankAccount.h"
#include "BankSwitch.h"
#include "BankTransactionDialog.h"
#include "Calendar.h"
#include "ColorComboBox.h"
#include "ChartNameDialog.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DateTimeEdits.h"
#include "DesktopFonts.h"
#include "DialogTestKit.h"
#include "DesktopOpener.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "OpenedPages.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PortfolioUpdateWindow.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "ReportDraw.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"
#include "ToolBarHook.h"

namespace fs = std::filesystem;

namespace {

struct TItem {
    QAction* action;
    std::string path; // captions from the menu bar down, joined by " > "
    bool reachable;   // every menu above it is enabled
};

// Every item a user can see; hidden ones (download sources beyond the sources) are left out.
void Walk(QMenu* menu, const std::string& path, bool reachable, std::vector<TItem>& items) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const std::string here = path + " > " + action->text().toStdString();
        items.push_back({action, here, reachable});
        if (action->menu()) Walk(action->menu(), here, reachable && action->isEnabled(), items);
    }
}

// The main window as the program starts it, with the switches installed.
class MainWindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        TLogoWindow::MinimumShowMs = 0;
        // The welcome wizard, shown at start-up, is a test of its own.
        TGenSwitch::Instance().WelcomeWanted = false;
        fs::remove_all(IniFilePath());
        ClearLastFiles();
        MasterFiles = TMasterFiles();
        CurrentPortfolio.InitEmpty();
        CurrentPortfolio.TotalFile = "";
        SetGenSwitch(&TGenSwitch::Instance());
        SetDownSwitch(&TDownSwitch::Instance());
        form = new TMainForm();
        form->show();
        bool done = true;
        form->AppIdle(done);
    }
    void TearDown() override {
        TGenSwitch::Instance().Closing = true;
        delete form;
        TGenSwitch::Instance().Closing = false;
        SetDownSwitch(nullptr);
        SetGenSwitch(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<TItem> MenuTree() const {
        std::vector<TItem> items;
        for (QAction* top : form->menuBar()->actions()) {
            items.push_back({top, top->text().toStdString(), true});
            Walk(top->menu(), top->text().toStdString(), top->isEnabled(), items);
        }
        return items;
    }
    QAction* Item(const char* name) const {
        QAction* item = form->findChild<QAction*>(name);
        if (!item)
            if (QMenu* menu = form->findChild<QMenu*>(name)) item = menu->menuAction();
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    void Open(int kind, const std::string& name) {
        FileOpen[static_cast<size_t>(kind)] = true;
        FileShortName[static_cast<size_t>(kind)] = name;
        TGenSwitch::Instance().UpdateCommands();
    }

    TMainForm* form = nullptr;
};

// Items enabled exactly while their kind's file is open (the companies file not being an index
// table where the second list says so).
const std::set<std::string> PortfolioItems = {
    "File_SavePortfolio",     "File_SaveAsPortfolio",    "File_RenamePortfolio",
    "File_DeletePortfolio",   "File_DescribePortfolio",  "Entries_PortfolioUpdateItem",
    "Entries_Transactions",   "Entries_Dividends",       "Entries_Securities",
    "Entries_Instruments",    "Entries_BusSectors",      "Entries_GeoSectors",
    "Entries_PortCurrency",   "Entries_AssocFilesItem",  "Reports_SummariesItem",
    "Reports_CurrentSummary", "Reports_HistoricSummary", "Reports_AssocFiles",
    "Reports_Transactions",   "Reports_Dividends",       "Reports_CGTItem",
    "Reports_Securities",     "Reports_Instruments",     "Reports_BusSectors",
    "Reports_GeoSectors",     "Analysis_PortfolioBar",   "Analysis_PortfolioPie"};
const std::set<std::string> NamedCompaniesItems = {
    "File_SaveCompanies",   "File_SaveAsCompanies",     "File_DescribeCompanies",
    "Entries_CompanyNames", "Entries_PriceAdjustments", "Entries_CompanyResults",
    "Reports_CompanyNames", "Reports_CompanyResults",   "Analysis_ResultsBar"};
const std::set<std::string> CompaniesItems = {"File_RenameCompanies",       "File_DeleteCompanies",
                                              "Entries_CompanyPrices",      "Reports_CompanyPrices",
                                              "Reports_CompanyPerformance", "Analysis_PricesBar"};
const std::set<std::string> BankItems = {
    "File_SaveBank",          "File_SaveAsBank",      "File_RenameBank",
    "File_DeleteBank",        "File_DescribeBank",    "Entries_BankTransactions",
    "Entries_BankCategories", "Entries_BankCurrency", "Reports_BankTransactions",
    "Reports_BankCategories", "Analysis_BankBar",     "Analysis_BankPie"};
const std::set<std::string> AnyFileItems = {"File_DescriptionItem", "File_SaveAsItem",
                                            "File_RenameItem",      "File_DeleteItem",
                                            "Entries_NamesItem",    "Reports_NamesItem"};
// Disabled whatever the files: the Edit placeholder, what needs a child window, an active name,
// a saved screen or a data source, and the menus the child windows fill.
const std::set<std::string> AlwaysOffItems = {
    "Edit_AddEntry", "Edit_EditEntry", "Edit_DeleteEntry", "Edit_ConfirmDelete",
    "Edit_CopyFromFile", "Edit_ByItem", "Edit_SortItem", "Edit_RaiseEntry", "Edit_LowerEntry",
    "Edit_SortName", "Edit_SortDate", "Edit_SortManual", "Window_Cascade", "Window_TileHorz",
    "Window_TileVert", "Window_Close", "Window_CloseAll", "File_NotesActiveName",
    "Charts_ActiveNameItem", "Charts_ActiveNameChart", "Charts_MiniChart", "Charts_PortfolioTotal",
    "Plot_Screen1", "Plot_Screen2", "Plot_Screen3", "Plot_Screen4", "Charts_SaveScreen",
    "Charts_SpecifyItem", "Analysis_SpecifyItem", "Entries_DownloadListsItem",
    "Entries_DownloadPrices", "Tools_EmailLogItem",
    // Printing, mailing and specifying need a report or chart window; none is open here.
    "File_Print", "Left_Print", "Single_Print", "Single_Email", "Tools_EmailCurrent", "Left_Email",
    "Reports_SaveToFile", "Reports_Specify", "Single_Specify"};

bool ExpectedEnabled(const std::string& name, bool p, bool c, bool cNamed, bool b) {
    if (PortfolioItems.count(name)) return p;
    if (NamedCompaniesItems.count(name)) return cNamed;
    if (CompaniesItems.count(name)) return c;
    if (BankItems.count(name)) return b;
    if (AnyFileItems.count(name)) return p || c || b;
    return !AlwaysOffItems.count(name);
}

} // namespace

TEST_F(MainWindowCommandsTest, EveryItemHasANameACaptionAndTheEnablingOfTheOpenFiles) {
    const struct {
        const char* what;
        int kind;
        const char* name;
    } states[] = {{"no file", 0, ""},
                  {"a portfolio", KindPortfolio, "holdings"},
                  {"a companies file", KindCompanies, "shares"},
                  {"the rpi table", KindCompanies, "rpi"},
                  {"a bank file", KindBank, "current"}};
    for (const auto& state : states) {
        for (int kind = KindPortfolio; kind <= KindBank; ++kind)
            FileOpen[static_cast<size_t>(kind)] = false;
        if (state.kind) Open(state.kind, state.name);
        const bool p = state.kind == KindPortfolio, b = state.kind == KindBank;
        const bool c = state.kind == KindCompanies;
        const bool cNamed = c && std::string(state.name) != "rpi";
        std::set<std::string> names;
        for (const TItem& item : MenuTree()) {
            const std::string name = item.action->objectName().toStdString();
            if (name.empty() || name.rfind("Window_List", 0) == 0) continue;
            EXPECT_TRUE(names.insert(name).second) << "two items named " << name;
            EXPECT_FALSE(item.action->text().isEmpty()) << name;
            if (!item.reachable) continue;
            EXPECT_EQ(item.action->isEnabled(), ExpectedEnabled(name, p, c, cNamed, b))
                << state.what << ": " << item.path << " (" << name << ")";
        }
        EXPECT_TRUE(Item("File_SaveItem")->isEnabled()) << state.what;
    }
}

TEST_F(MainWindowCommandsTest, MenuBarGroupsCaptionsAndShortCuts) {
    std::vector<std::string> tops;
    for (QAction* top : form->menuBar()->actions()) {
        tops.push_back(top->text().toStdString());
        EXPECT_EQ(MenuGroup(top->menu()), static_cast<int>(tops.size()) - 1) << tops.back();
    }
    EXPECT_EQ(tops,
              (std::vector<std::string>{"&File", "&Edit", "E&ntries", "&Reports", "&Charts",
                                        "&Analysis", "&Options", "&Tools", "&Window", "&Help"}));
    const struct {
        const char* name;
        const char* caption;
        const char* shortCut;
    } items[] = {
        {"File_Print", "&Print...", "Ctrl+P"},
        {"Reports_Specify", "Specif&y report...", "Ctrl+Y"},
        {"Reports_SaveToFile", "Sa&ve report to file...", "Ctrl+F"},
        {"Window_TileHorz", "Tile &horizontally", "Ctrl+Alt+H"},
        {"Window_TileVert", "Tile &vertically", "Ctrl+Alt+V"},
        {"Window_ScreenLeft", "Screen &left", "Ctrl+Alt+L"},
        {"Window_ScreenRight", "Screen &right", "Ctrl+Alt+R"},
        {"Window_ScreenFull", "&Full screen", "Ctrl+Alt+F"},
        {"Help_Contents", "&Contents", "F1"},
        {"Help_UserManual", "&User Manual", "Ctrl+F1"},
        {"Edit_AddEntry", "&Add...", "Ctrl+Ins"},
        {"Edit_EditEntry", "&Edit...", "F3"},
        {"Edit_SortName", "&Name", "Alt+F2"},
        {"Popup_DownloadPrices", "&Download prices", "Ctrl+D"},
        {"Popup_Notes", "No&tes...", "Ctrl+T"},
        {"Popup_WatchDog", "&WatchDog...", "Ctrl+W"},
        {"Popup_WebPages", "W&eb pages...", "Ctrl+E"},
        {"Popup_AutoPlot", "Aut&oPlot", "Ctrl+F9"},
        {"File_NewPortfolio", "New &Portfolio file...", ""},
        {"Entries_RPI", "&RPI  [Retail Price Index]", ""},
        {"Reports_CGTOneSale", "CGT calculation for &one sale", ""},
        {"Charts_Comparison", "&Comparison", ""},
        {"Plot_Screen1", "1: <Empty>", ""},
        {"Tools_EmailLogCorvanta", "To &Corvanta Software...", ""},
        {"Help_About", "&About Brandlewick Quintrel 4...", ""},
    };
    for (const auto& i : items) {
        QAction* item = Item(i.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), i.caption) << i.name;
        EXPECT_EQ(item->shortcut(), QKeySequence(i.shortCut)) << i.name;
    }
    EXPECT_EQ(Item("Reports_CGTOneSale")->property("helpContext").toInt(), 4110);
}

TEST_F(MainWindowCommandsTest, ClosingFileCommandsCloseOnlyPortfolioCompaniesAndBankWindows) {
    for (int tag : {101, 133, 201, 301, 501, 512})
        ShowMdiWindow(new QWidget(), tag);
    form->EnableFileCommands();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<int> tags;
    for (QWidget* w : OpenMdiForms())
        tags.push_back(WindowTag(w));
    EXPECT_EQ(tags, (std::vector<int>{501, 512}));
    EXPECT_TRUE(Item("Window_CloseAll")->isEnabled());
    EXPECT_TRUE(Item("Left_Close")->isEnabled());
}

// The WatchDog comes with its own area, which the program installs: without it its command
// does nothing. Single bank without a bank file asks for one first.
TEST_F(MainWindowCommandsTest, AnAreaNotInstalledDoesNothingAndSingleBankAsksForAFile) {
    TScriptedMessageBox box;
    Open(KindPortfolio, "holdings");
    Item("Tools_Movers")->trigger();
    QString title;
    WhenModal<QDialog>([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    Item("Single_Bank")->trigger();
    EXPECT_EQ(title, "Open Bank File");
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(MainWindowCommandsTest, TheEntryWindowsOpenOnceAndComeForward) {
    const struct {
        const char* Item;
        int Tag;
        const char* Form;
        const char* Title;
    } windows[] = {
        {"Entries_Transactions", 102, "TEnterTransactions", "Enter Transactions: holdings"},
        {"Entries_Dividends", 103, "TEnterDividends", "Enter Dividends: holdings"},
        {"Entries_Securities", 104, "TEnterSecurities", "Enter Securities: holdings"},
        {"Entries_Instruments", 105, "TEnterInstruments", "Enter Types of Security: holdings"},
        {"Entries_GeoSectors", 106, "TEnterSectors", "Enter Sectors: holdings"},
        {"Entries_AssocBank", 107, "TEnterAssocFiles", "Enter Associated Files: holdings"},
    };
    Open(KindPortfolio, "holdings");
    int open = 0;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Item);
        Item(w.Item)->trigger();
        QWidget* window = FindOpenWindow(w.Tag);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), w.Form);
        EXPECT_EQ(window->windowTitle().toStdString(), w.Title);
        Item(w.Item)->trigger();
        EXPECT_EQ(FindOpenWindow(w.Tag), window);
        EXPECT_EQ(OpenMdiForms().size(), ++open);
    }
    Item("Reports_AssocFiles")->trigger();
    QWidget* report = FindOpenWindow(130);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->objectName(), "AssocFilesReport");
    EXPECT_EQ(report->windowTitle().toStdString(), "Summary of Associated Files: holdings");
}

TEST_F(MainWindowCommandsTest, TheEntryWindowsPopupsOpenTheTaxRateOptionsOnTheirPages) {
    Open(KindPortfolio, "holdings");
    const struct {
        const char* Item;
        int Tag;
        const char* Popup;
        int Page;
    } cases[] = {{"Entries_Dividends", 103, "PopupSetTaxRates", 0},
                 {"Entries_Transactions", 102, "PopupSetCostRates", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Popup);
        Item(c.Item)->trigger();
        QWidget* window = FindOpenWindow(c.Tag);
        ASSERT_NE(window, nullptr);
        QString shown;
        int page = -1;
        WhenModal<QDialog>([&](QDialog* dialog) {
            shown = dialog->objectName();
            if (auto* tabs = dialog->findChild<QTabWidget*>("OptPages"))
                page = tabs->currentIndex();
            dialog->reject();
        });
        QAction* popup = window->findChild<QAction*>(c.Popup);
        ASSERT_NE(popup, nullptr);
        popup->trigger();
        EXPECT_EQ(shown, "TOptCostDlg");
        EXPECT_EQ(page, c.Page);
    }
}

TEST_F(MainWindowCommandsTest, EveryPortfolioReportOfTheReportsMenuOpensFromIt) {
    Open(KindPortfolio, "holdings");
    // Many windows: the question about them is a test of its own (the oldest close as the
    // limit says).
    TGenSwitch::Instance().WindowLimitAsked = true;
    TSecurities& securities = *CurrentPortfolio.Securities;
    securities.InsertEntry(1);
    securities.Records[1].Name = "Acme Holdings";
    TTransactions& t = *CurrentPortfolio.Transactions;
    t.InsertEntry(1);
    t.At(1).SecurityNo = 1;
    t.At(1).TypeLetter = 'B';
    t.At(1).DateText = "01Jun10";
    CurrentPortfolio.SortTransactions();
    // Reports specified before they open: the dialog is answered with OK, choosing the
    // security where there is one to choose.
    const auto answer = [](const char* button) {
        QTimer::singleShot(0, [button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (auto* security = dialog->findChild<QComboBox*>("SecurityName")) {
                security->setCurrentIndex(security->count() - 1);
                emit security->activated(security->currentIndex());
            }
            dialog->findChild<QPushButton*>(button)->click();
        });
    };
    const struct {
        const char* Item;
        int Tag;
        bool First;  // specified before it opens
        bool Second; // given again while maximised: specified again
    } reports[] = {
        {"Reports_CurrentSummary", 121, false, true},
        {"Reports_HistoricSummary", 122, false, true},
        {"Reports_Transactions", 123, false, true},
        {"Reports_Dividends", 124, false, true},
        {"Reports_Securities", 126, false, true},
        {"Reports_Instruments", 127, false, false},
        {"Reports_BusSectors", 128, false, false},
        {"Reports_GeoSectors", 129, false, false},
        {"Reports_CGTCurrent", 131, true, true},
        {"Reports_CGTSales", 132, true, true},
        {"Reports_CGTOneSale", 133, true, true},
        {"Reports_RPI", 511, true, true},
        {"Reports_CPI", 512, true, true},
        {"Entries_RPI", 501, false, false},
        {"Entries_CPI", 502, false, false},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Item);
        if (r.First) answer("OKBtn");
        Item(r.Item)->trigger();
        QWidget* window = FindOpenWindow(r.Tag);
        ASSERT_NE(window, nullptr);
        // The main window's menus count as tool-bar commands: given again, the maximised
        // report asks for its choices again; the same window stays.
        if (r.Second) answer("CancelBtn");
        Item(r.Item)->trigger();
        EXPECT_EQ(FindOpenWindow(r.Tag), window);
    }
    TGenSwitch::Instance().WindowLimitAsked = false;
}

// What an active report window switches on through the general switch, and its help context.
TEST_F(MainWindowCommandsTest, TheActiveReportSwitchesThePrintAndSpecifyCommands) {
    // With no window open nothing can be printed or specified.
    for (const char* name : {"File_Print", "Single_Print", "Reports_Specify", "Single_Specify"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    TGenSwitch& gen = TGenSwitch::Instance();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const int context = on ? 4124 : 4600;
        gen.EnablePrintCommands(on);
        gen.EnableSpecifyCommand(on, context);
        for (const char* name : {"File_Print", "Reports_SaveToFile", "Tools_EmailCurrent"})
            EXPECT_EQ(Item(name)->isEnabled(), on) << name;
        for (const char* name : {"Reports_Specify", "Single_Specify"}) {
            EXPECT_EQ(Item(name)->isEnabled(), on) << name;
            EXPECT_EQ(Item(name)->property("helpContext").toInt(), context) << name;
        }
    }
}

TEST_F(MainWindowCommandsTest, ThePortfolioUpdateWindowOpensOnTheChosenPage) {
    Open(KindPortfolio, "holdings");
    Item("Entries_TargetPrices")->trigger();
    auto* window = qobject_cast<TEnterPortPrices*>(FindOpenWindow(PortfolioUpdateTag));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Portfolio Update: holdings");
    EXPECT_EQ(window->Page(), PageTargets);
    Item("Entries_CurrentPrices")->trigger();
    EXPECT_EQ(FindOpenWindow(PortfolioUpdateTag), window);
    EXPECT_EQ(window->Page(), PagePrices);
    EXPECT_FALSE(window->findChild<QWidget*>("ModestyPanel")->isVisible());
}

// Window > Cascade keeps the windows usable: each a title bar below and right of the one behind
// it, as large as the client area allows with the cascade's offsets, so that Portfolio Update
// shows its grid. Tiled side by side, a window narrower than its title cuts it with "...".
TEST_F(MainWindowCommandsTest, CascadedAndTiledWindowsShowTheirContent) {
    Open(KindPortfolio, "holdings");
    Open(KindCompanies, "shares");
    form->resize(640, 560);
    Item("Entries_CurrentPrices")->trigger();
    TPortSwitch::Instance().OpenTransactions();
    TCompSwitch::Instance().OpenCompanyNames();
    QMdiArea* area = MainMdiArea();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 3);

    Item("Window_Cascade")->trigger();
    const QSize client = area->viewport()->size();
    for (QMdiSubWindow* frame : area->subWindowList()) {
        SCOPED_TRACE(frame->windowTitle().toStdString());
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_GE(frame->width(), client.width() - 2 * 24);
        EXPECT_GE(frame->height(), client.height() - 2 * 24);
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(frame->geometry()));
    }
    QWidget* update = FindOpenWindow(PortfolioUpdateTag);
    ASSERT_NE(update, nullptr);
    const auto* grid = update->findChild<QWidget*>("MainGrid");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_GT(grid->height(), 3 * QFontMetrics(grid->font()).height());

    Item("Window_TileVert")->trigger();
    auto* title = update->findChild<QLabel*>("TitleLabel");
    ASSERT_NE(title, nullptr);
    ASSERT_GT(title->fontMetrics().horizontalAdvance(title->text()), update->width());
    EXPECT_TRUE(QRect(QPoint(0, 0), title->parentWidget()->size()).contains(title->geometry()));
    const QPoint middle = title->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, title->mapToGlobal(middle));
    QApplication::sendEvent(title, &help);
    EXPECT_EQ(QToolTip::text(), title->text());
    QToolTip::hideText();
}

// Window > Tile, either way, as Cascade: a minimised window stays minimised and the window the
// user is in stays the active one.
TEST_F(MainWindowCommandsTest, TilingKeepsMinimisedWindowsMinimised) {
    Open(KindPortfolio, "holdings");
    Item("Entries_CurrentPrices")->trigger();
    TPortSwitch::Instance().OpenTransactions();
    TPortSwitch::Instance().OpenDividends();
    QMdiArea* area = MainMdiArea();
    ASSERT_NE(area, nullptr);
    const QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(frames.size(), 3);
    // Tiled, then one window minimised and the user in another.
    Item("Window_TileVert")->trigger();
    frames.at(0)->showMinimized();
    area->setActiveSubWindow(frames.at(2));
    ASSERT_TRUE(frames.at(0)->isMinimized());
    for (const char* command : {"Window_TileHorz", "Window_TileVert"}) {
        SCOPED_TRACE(command);
        Item(command)->trigger();
        EXPECT_TRUE(frames.at(0)->isMinimized());
        EXPECT_FALSE(frames.at(1)->isMinimized());
        EXPECT_EQ(area->activeSubWindow(), frames.at(2));
    }
}

TEST_F(MainWindowCommandsTest, CompareButtonPlotsTheComparisonScreenLikeTheMenu) {
    // With no comparator in the index of names, the comparison asks for one: cancelled here.
    const auto cancelChartName = [] {
        WhenModal<TChartNameDlg>([](TChartNameDlg* dialog) { dialog->reject(); });
    };
    cancelChartName();
    Item("Charts_Comparison")->trigger();
    EXPECT_EQ(TCompSwitch::Instance().ChosenFixedScreen, 9);
    TCompSwitch::Instance().ChosenFixedScreen = 0;
    cancelChartName();
    Item("Basic_Compare")->trigger();
    EXPECT_EQ(TCompSwitch::Instance().ChosenFixedScreen, 9);
}

TEST_F(MainWindowCommandsTest, StatusBarReadOuts) {
    TGenSwitch& gen = TGenSwitch::Instance();
    const struct {
        int row, count, maximum;
        const char* text;
        const char* hint;
    } rows[] = {
        {-3, 10, 0, "0:10", "Current row is 0; No. of entries is 10"},
        {5, 10, 2500, "5:10[2500]", "Current row is 5; No. of entries is 10; Max entries is 2500"}};
    for (const auto& r : rows) {
        gen.ShowRowStatus(r.row, r.count, r.maximum);
        EXPECT_EQ(form->StatusPanel(1)->text().toStdString(), r.text);
        EXPECT_EQ(form->StatusPanel(1)->toolTip().toStdString(), r.hint);
    }
    gen.ShowSecondRowStatus(12, 3, -9999);
    EXPECT_EQ(form->StatusPanel(2)->text(), "12:3");
    EXPECT_EQ(form->StatusPanel(2)->toolTip(), "No. of transactions is 12; No. of dividends is 3");
    gen.ShowBalanceText("Balance 1,234.56 and much more text");
    EXPECT_EQ(form->StatusPanel(5)->text(), "Balance 1,234.56 and muc");

    gen.SetActiveName("Acme plc\tother columns", "ACM", 1);
    EXPECT_EQ(CurrentSecurity.Name, "Acme plc");
    EXPECT_EQ(form->StatusPanel(5)->text(), "Acme plc");
    EXPECT_EQ(form->StatusPanel(5)->toolTip(), "Active name: Acme plc [ACM]");
    EXPECT_TRUE(Item("File_NotesActiveName")->isEnabled());
    form->StatusPanel(5)->setText("balance");
    gen.SetActiveName("Acme plc", "ACM", 1); // the same name leaves the panel alone
    EXPECT_EQ(form->StatusPanel(5)->text(), "balance");
    gen.ClearActiveName();
    EXPECT_EQ(form->StatusPanel(5)->text(), "");
    EXPECT_FALSE(Item("File_NotesActiveName")->isEnabled());
}

TEST_F(MainWindowCommandsTest, ToolBarStylesAndTheFileBar) {
    auto* tabbed = form->findChild<QToolBar*>("TabbedBar");
    auto* single = form->findChild<QToolBar*>("SingleToolBar");
    auto* fileBar = form->findChild<QToolBar*>("FileBar");
    MiscPres.FileBarPosition = 0;
    Item("SingleBarMenuItem")->trigger();
    EXPECT_EQ(MiscPres.ToolBarStyle, 0);
    EXPECT_TRUE(single->isVisible());
    EXPECT_FALSE(tabbed->isVisible());
    EXPECT_FALSE(fileBar->isVisible());
    SetupFile.Changed[SetupPartPres] = false;
    Item("FileBarPosition3")->trigger();
    EXPECT_EQ(MiscPres.FileBarPosition, 3);
    EXPECT_TRUE(SetupFile.Changed[SetupPartPres]);
    EXPECT_TRUE(fileBar->isVisible());
    EXPECT_EQ(form->toolBarArea(fileBar), Qt::BottomToolBarArea);
    Item("TabbedBarMenuItem")->trigger();
    EXPECT_TRUE(tabbed->isVisible());
    EXPECT_FALSE(fileBar->isVisible());
    EXPECT_TRUE(Item("TabbedBarMenuItem")->isChecked());
}

TEST_F(MainWindowCommandsTest, FileNamesAndMarks) {
    Open(KindPortfolio, "holdings");
    FileDescription[KindPortfolio] = "My shares";
    TGenSwitch::Instance().UpdateFileBar(KindPortfolio);
    auto label = [this](const QString& name) { return form->findChild<QLabel*>(name); };
    EXPECT_EQ(label("NameFile1")->text(), " holdings");
    EXPECT_EQ(label("NameFile1")->toolTip(), "holdings: My shares");
    EXPECT_EQ(label("FileBarName1")->text(), " holdings");
    EXPECT_EQ(label("NameFile3")->toolTip(), "No Bank file loaded");
    EXPECT_TRUE(label("NamePlus1")->isHidden());
    TGenSwitch::Instance().FileChanged(KindPortfolio);
    EXPECT_FALSE(label("NamePlus1")->isHidden());
    EXPECT_FALSE(label("FileBarPlus1")->isHidden());
    TGenSwitch::Instance().SetFileLocked(KindPortfolio, true);
    EXPECT_FALSE(label("NameLocked1")->isHidden());
}

TEST_F(MainWindowCommandsTest, DownloadSourcesNameTheirItems) {
    MasterFiles.SourceCount = 2;
    MasterFiles.Source(1).Name = "Alpha";
    MasterFiles.Source(2).Name = "Beta";
    TDownSwitch::Instance().NotifySourcesChanged();
    EXPECT_TRUE(Item("Entries_DownloadListsItem")->isEnabled());
    EXPECT_EQ(Item("Entries_DownloadList2")->text(), "Beta");
    EXPECT_TRUE(Item("Download_Source2")->isVisible());
    EXPECT_FALSE(Item("Download_Source3")->isVisible());
    EXPECT_EQ(Item("Download_Source1")->toolTip(),
              "Update: Alpha to download list to Portfolio/Companies files");
    MasterFiles.SourceCount = 0;
    TDownSwitch::Instance().NotifySourcesChanged();
    EXPECT_FALSE(Item("Entries_DownloadListsItem")->isEnabled());
    EXPECT_FALSE(Item("Download_Source1")->isVisible());
    EXPECT_FALSE(Item("Entries_DownloadList1")->isVisible());
}

TEST_F(MainWindowCommandsTest, RecentFilesAreListedPinnedMovedAndReopened) {
    const std::string inFolder = AddBackslash(PortfolioDataPath()) + "holdings.ac7";
    const std::string elsewhere = AddBackslash(MiscDataPath()) + "old.ac7";
    LastFiles.Portfolio[0] = {inFolder, false};
    LastFiles.Portfolio[1] = {elsewhere, true};
    TGenSwitch::Instance().LinkRecentFiles();
    QMenu* reopen = form->findChild<QMenu*>("File_Reopen");
    std::vector<std::string> captions;
    for (QAction* item : reopen->actions())
        if (!item->isSeparator()) captions.push_back(item->text().toStdString());
    // Portfolio files first, then the empty bank and companies lists.
    EXPECT_EQ(captions, (std::vector<std::string>{"holdings.ac7", elsewhere, " -", " -"}));
    // The entry of an empty list opens nothing and is shown inactive.
    for (QAction* item : reopen->actions()) {
        if (item->text() == " -") {
            EXPECT_FALSE(item->isEnabled());
        }
    }

    // Raise is off for the first entry, Lower for the last filled one.
    QAction* first = form->findChild<QAction*>("Recent1_1");
    QAction* second = form->findChild<QAction*>("Recent1_2");
    TToolItemRightClick clickFirst(first, QPoint(10, 10));
    QCoreApplication::sendEvent(form, &clickFirst);
    EXPECT_FALSE(Item("Recent_Raise")->isEnabled());
    EXPECT_TRUE(Item("Recent_Lower")->isEnabled());
    EXPECT_TRUE(Item("Recent_Pin")->isEnabled());
    EXPECT_FALSE(Item("Recent_Unpin")->isEnabled());
    form->findChild<QMenu*>("RecentFilePopup")->hide();
    TToolItemRightClick click(second, QPoint(10, 10));
    QCoreApplication::sendEvent(form, &click);
    EXPECT_FALSE(Item("Recent_Lower")->isEnabled());
    EXPECT_TRUE(Item("Recent_Unpin")->isEnabled());
    SetupFile.Changed[SetupPartOper] = false;
    Item("Recent_Raise")->trigger();
    EXPECT_EQ(LastFiles.Portfolio[0].FileName, elsewhere);
    EXPECT_TRUE(LastFiles.Portfolio[0].Pinned);
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]);
    form->findChild<QMenu*>("RecentFilePopup")->hide();

    // A file that has gone is reported and stays listed; one that is there opens.
    TScriptedMessageBox box({mrOk});
    form->findChild<QAction*>("Recent1_1")->trigger();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Cannot Find File");
    EXPECT_EQ(box.Last().Message, "Cannot find file " + elsewhere);
    EXPECT_EQ(LastFiles.Portfolio[0].FileName, elsewhere);
    CurrentPortfolio.InitEmpty();
    FileOpen[KindPortfolio] = true;
    ASSERT_EQ(CurrentPortfolio.SaveToFile(inFolder), 0);
    FileOpen[KindPortfolio] = false;
    MiscOper.InitialPortfolioWindow = 0; // no first window after the open
    form->findChild<QAction*>("Recent1_2")->trigger();
    EXPECT_TRUE(FileOpen[KindPortfolio]);
    EXPECT_EQ(FileShortName[KindPortfolio], "holdings");
}

TEST_F(MainWindowCommandsTest, WithHintsOffTheHintGoesToTheStatusBar) {
    auto* panel = form->findChild<QLabel*>("StatusPanel1");
    form->StatusPanel(1)->setToolTip("Current row is 5");
    const bool saved = MiscPres.Hint;
    MiscPres.Hint = false;
    QHelpEvent off(QEvent::ToolTip, QPoint(1, 1), panel->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(panel, &off);
    EXPECT_EQ(form->StatusPanel(0)->text(), "Current row is 5");
    form->StatusPanel(0)->clear();
    MiscPres.Hint = true;
    QHelpEvent on(QEvent::ToolTip, QPoint(1, 1), panel->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(panel, &on);
    EXPECT_EQ(form->StatusPanel(0)->text(), "");
    MiscPres.Hint = saved;
}

// A button's hint that tells its state changes when the button is used: the status bar shows
// the new one, not the hint of the state that was left.
TEST_F(MainWindowCommandsTest, TheStatusBarHintFollowsTheButtonsState) {
    const bool saved = MiscPres.Hint;
    MiscPres.Hint = false;
    auto* bar = form->addToolBar(QStringLiteral("Scales"));
    QAction* invert = bar->addAction(QStringLiteral("Invert"));
    invert->setToolTip("Show chart with price scale inverted [scale is currently not inverted]");
    QWidget* button = bar->widgetForAction(invert);
    QHelpEvent pointed(QEvent::ToolTip, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(button, &pointed);
    invert->setToolTip("Show chart with price scale inverted [scale is currently inverted]");
    EXPECT_EQ(form->StatusPanel(0)->text(),
              "Show chart with price scale inverted [scale is currently inverted]");
    form->StatusPanel(0)->setText("Another hint");
    invert->setToolTip("Show chart with price scale inverted [scale is currently not inverted]");
    EXPECT_EQ(form->StatusPanel(0)->text(), "Another hint") << "a hint shown since is kept";
    MiscPres.Hint = saved;
}

// F1 opens the help page of the window or dialog in front, as the build lays the pages out
// beside the program; the desktop's browser is stood in for.
namespace {

// The program as if it ran from the build's folder, where the build laid the help pages out.
class TBuiltProgram {
public:
    TBuiltProgram() { SetProgramFolder(Q4_PROGRAM_FILE); }
    ~TBuiltProgram() { SetProgramFolder(""); }
    TBuiltProgram(const TBuiltProgram&) = delete;
    TBuiltProgram& operator=(const TBuiltProgram&) = delete;
};

// A desktop with no browser: every address is refused a moment later, as xdg-open refuses it.
class TNoBrowser : public TDesktopOpener {
public:
    TNoBrowser() { SetDesktopOpener(this); }
    ~TNoBrowser() override { SetDesktopOpener(nullptr); }
    TNoBrowser(const TNoBrowser&) = delete;
    TNoBrowser& operator=(const TNoBrowser&) = delete;
    void Open(const QUrl&, std::function<void()> failed) override {
        ++Asked;
        QTimer::singleShot(0, qApp, failed);
    }
    size_t Asked = 0;
};

// The page an opened context page leads the browser on to, without its section.
std::string LeadsTo(const QUrl& opened) {
    const fs::path page = opened.toLocalFile().toStdString();
    EXPECT_EQ(page.parent_path(), fs::path(HelpPath()));
    static const std::regex refresh("url=([a-z0-9-]+\\.htm)");
    const std::string html = ReadFixture(page.string());
    std::smatch found;
    return std::regex_search(html, found, refresh) ? found[1].str() : html;
}

// The pages the opened context pages lead on to, in order; the record is emptied.
std::vector<std::string> PagesOpened(TOpenedPages& opened) {
    std::vector<std::string> pages;
    for (const QUrl& url : opened.Pages)
        pages.push_back(LeadsTo(url));
    opened.Pages.clear();
    return pages;
}

// The page the one opened context page leads on to.
std::string PageOpened(TOpenedPages& opened) {
    if (opened.Pages.size() != 1) return "(" + std::to_string(opened.Pages.size()) + " pages)";
    return PagesOpened(opened).front();
}

} // namespace

// Help Contents (F1) opens one page in the browser: the page of the window in front when one is
// open (its links lead on to the contents), else the contents. Help Index opens the index the
// user asked for, whatever window is in front.
TEST_F(MainWindowCommandsTest, HelpContentsOpensTheWindowsPageElseItsOwnAndIndexTheIndex) {
    TBuiltProgram built;
    TOpenedPages opened;
    TScriptedMessageBox box({});
    QAction* contents = Item("Help_Contents");
    QAction* index = Item("Help_Index");
    EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
    contents->trigger();
    EXPECT_EQ(PagesOpened(opened), std::vector<std::string>{"index.htm"});
    // The index leads to its part of the contents page through a context page of its own.
    index->trigger();
    ASSERT_EQ(opened.Pages.size(), 1u);
    EXPECT_EQ(fs::path(opened.Pages[0].toLocalFile().toStdString()).filename(), "9120.htm");
    const std::string indexPage = PagesOpened(opened).front();
    Open(KindPortfolio, "holdings");
    Open(KindCompanies, "shares");
    const struct {
        std::function<void()> open;
        const char* page;
    } windows[] = {
        {[] { TPortSwitch::Instance().OpenTransactions(); }, "transactions.htm"},
        {[] { TPortSwitch::Instance().OpenSecurities(); }, "securities.htm"},
        {[] { TPortSwitch::Instance().OpenGeoSectors(); }, "sectors.htm"},
        {[] { TPortSwitch::Instance().OpenRPI(); }, "rpi-cpi.htm"},
        {[] { TCompSwitch::Instance().OpenCompanyNames(); }, "company-names.htm"},
    };
    QApplication::setActiveWindow(form);
    for (const auto& window : windows) {
        window.open();
        contents->trigger();
        EXPECT_EQ(PagesOpened(opened), std::vector<std::string>{window.page});
        index->trigger();
        EXPECT_EQ(PagesOpened(opened), std::vector<std::string>{indexPage}) << window.page;
        QTest::keyClick(form, Qt::Key_F1);
        EXPECT_EQ(PagesOpened(opened), std::vector<std::string>{window.page}) << "F1";
    }
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
}

// On a desktop without a browser, F1 says so once, naming the page that could not be shown.
TEST_F(MainWindowCommandsTest, F1WithoutABrowserSaysSoOnceAndNamesThePage) {
    TBuiltProgram built;
    TNoBrowser desktop;
    TScriptedMessageBox box({mrOk});
    Open(KindPortfolio, "holdings");
    TPortSwitch::Instance().OpenTransactions();
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F1);
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(desktop.Asked, 1u);
    ASSERT_EQ(box.Headings(), std::vector<std::string>{"Cannot Open Help"});
    const int context = WindowHelpContext(ActiveMdiForm());
    ASSERT_GT(context, 0);
    EXPECT_NE(box.Last().Message.find(AddBackslash(HelpPath()) + std::to_string(context) + ".htm"),
              std::string::npos);
}

TEST_F(MainWindowCommandsTest, F1InADialogOpensThePageOfItsHelpButtonOrContext) {
    TBuiltProgram built;
    TOpenedPages opened;
    TScriptedMessageBox box({});
    const auto pressF1In = [&opened](const std::function<void()>& command) {
        WhenModalShows("QDialog", [](QWidget* modal) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == modal ? focus : modal, Qt::Key_F1);
            static_cast<QDialog*>(modal)->reject();
        });
        command();
        return PageOpened(opened);
    };
    TGenSwitch& gen = TGenSwitch::Instance();
    EXPECT_EQ(pressF1In([&] { gen.ShowOperationOptions(2); }), "operation-options.htm");
    EXPECT_EQ(pressF1In([&] { gen.ShowTaxRateOptions(0); }), "tax-rates.htm");
    EXPECT_EQ(pressF1In([&] { gen.ShowTaxRateOptions(1); }), "dealing-costs.htm");
    // The file dialogs that save: a data file as another, a report or a chart to a file.
    Open(KindPortfolio, "holdings");
    Open(KindCompanies, "shares");
    Open(KindBank, "cash");
    for (int kind : {KindPortfolio, KindCompanies, KindBank})
        EXPECT_EQ(pressF1In([&] { gen.SaveFileAs(kind); }), "files.htm") << kind;
    TPortSwitch::Instance().OpenTransactions();
    EXPECT_EQ(pressF1In([&] { gen.SaveReportToFile(); }), "report-windows.htm");
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
}

// The popup calendar is made at start-up and serves the date fields of the entry dialogs, which
// are modal: it takes the mouse and the keys over its dialog, and its date goes into the field.
TEST_F(MainWindowCommandsTest, TheStartUpMakesTheCalendarThatADialogsDateButtonPopsUp) {
    ASSERT_NE(Calendar, nullptr);
    EXPECT_EQ(Calendar->parentWidget(), form);
    EXPECT_FALSE(Calendar->isVisible());
    BankAccount.InitEmpty();
    TBankTransactionDlg& dlg = BankTransactionDlg();
    dlg.Mode = 0;
    dlg.Entry = {};
    dlg.PrepareForEntry();
    bool shown = false;
    WhenModal<TBankTransactionDlg>([&](TBankTransactionDlg* modal) {
        shown = true;
        auto* field = modal->findChild<TDateEdit*>("DateEdit");
        auto* button = modal->findChild<QToolButton*>("CalendarItem");
        field->SetDateNow("06Apr98");
        button->click();
        EXPECT_TRUE(Calendar->isVisible());
        EXPECT_EQ(Calendar->parentWidget(), modal) << "the calendar stands over its dialog";
        const QRect work = Calendar->screen()->availableGeometry();
        EXPECT_TRUE(work.contains(Calendar->frameGeometry())) << "on the work area";
        EXPECT_EQ(Calendar->MonthTitle(), "April 1998");
        // As the desktop delivers them: a window the modal dialog blocks would never see them.
        QWindow* window = Calendar->windowHandle();
        if (window == nullptr) return modal->reject();
        QTest::keyClick(window, Qt::Key_Right);
        const QPushButton* ok = Calendar->findChild<QPushButton*>("OKBtn");
        QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapTo(Calendar, ok->rect().center()));
        EXPECT_FALSE(Calendar->isVisible());
        EXPECT_EQ(Calendar->ModalResult(), mrOk);
        // Back in the dialog, the date goes into the field and its leave step runs. (The test
        // platform does not hand the activation back to the dialog as the desktop does.)
        EXPECT_TRUE(Calendar->TakeDateInto(*field));
        EXPECT_EQ(field->DateNow(), "07Apr98");
        EXPECT_EQ(modal->Entry.DateText.Str(), "07Apr98");
        modal->reject();
    });
    dlg.exec();
    EXPECT_TRUE(shown);
    // The dialog done with, the calendar is the main window's again.
    EXPECT_EQ(Calendar->parentWidget(), form);
}

// F1 on a highlighted menu item opens the page of that item (of its submenu for an item that
// opens one), in the main window's menus and in a child window's own: not the help contents.
TEST_F(MainWindowCommandsTest, F1OnAHighlightedMenuItemOpensThatItemsPage) {
    TBuiltProgram built;
    TOpenedPages opened;
    TScriptedMessageBox box({});
    const auto pressF1On = [&opened](QMenu* menu, const char* item) {
        menu->popup(QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* highlighted = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == item ||
                (action->menu() && action->menu()->objectName() == item))
                highlighted = action;
        EXPECT_NE(highlighted, nullptr) << item;
        menu->setActiveAction(highlighted);
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_FALSE(menu->isVisible()) << item;
        std::vector<std::string> pages;
        for (const QUrl& url : opened.Pages)
            pages.push_back(fs::path(url.toLocalFile().toStdString()).filename().string());
        opened.Pages.clear();
        return pages;
    };
    using TPages = std::vector<std::string>;
    QMenu* file = form->findChild<QMenu*>("File");
    EXPECT_EQ(pressF1On(file->findChild<QMenu*>("File_New"), "File_NewPortfolio"),
              TPages{"1011.htm"});
    EXPECT_EQ(pressF1On(file, "File_New"), TPages{"1010.htm"});
    Open(KindCompanies, "shares");
    TCompSwitch::Instance().OpenCompanyNames();
    QWidget* names = FindOpenWindow(202);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(pressF1On(names->findChild<QMenu*>("EditMenu"), "Edit_AddEntry"), TPages{"3231.htm"});
    EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
}

// The titles of the list windows are drawn in the presentation title font and its colour, and
// follow it when it is changed in the options.
TEST_F(MainWindowCommandsTest, ListWindowTitlesFollowThePresentationTitleFont) {
    const TFontSpec savedTitleFont = PresentationFont;
    Open(KindPortfolio, "holdings");
    Open(KindCompanies, "shares");
    Open(KindBank, "cash");
    BankAccount.InitEmpty();
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    // Four windows: a fifth would ask whether to limit them.
    port.OpenTransactions();
    comp.OpenCompanyPrices();
    comp.OpenCompanyNames();
    TBankSwitch::Instance().ShowTransactionsWindow();
    const std::map<int, std::string> windows = {
        {102, "transactions"}, {201, "prices"}, {202, "names"}, {301, "bank transactions"}};
    const auto titleLooks = [&windows](const QColor& colour) {
        const QFont font = ToQFont(PresentationFont);
        for (const auto& [tag, name] : windows) {
            const QWidget* window = FindOpenWindow(tag);
            ASSERT_NE(window, nullptr) << name;
            const auto* title = window->findChild<QLabel*>("TitleLabel");
            ASSERT_NE(title, nullptr) << name;
            EXPECT_EQ(title->font().family(), font.family()) << name;
            EXPECT_EQ(title->font().pointSize(), font.pointSize()) << name;
            EXPECT_EQ(title->palette().color(QPalette::WindowText), colour) << name;
        }
    };
    titleLooks(ToQColor(PresentationFont.Color));
    WhenModal<TOptPresDlg>([](TOptPresDlg* dialog) {
        ShowActive(*dialog);
        Choose(dialog->findChild<TColorComboBox*>("TitleColorBox"), QStringLiteral("Red"));
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    TGenSwitch::Instance().ShowPresentationOptions(PresPageMiscell);
    titleLooks(QColor(Qt::red));
    PresentationFont = savedTitleFont;
}
