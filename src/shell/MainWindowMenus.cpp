// The main window's menu bar: every command of this edition with its caption, short cut, help
// topic and target. Nearly every command forwards to a command switch.

#include "MainWindow.h"

#include <functional>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "AboutBox.h"
#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "Switches.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MdiWindows.h"
#include "PortfolioSwitch.h"
#include "QtText.h"

namespace {

// The maker's addresses: settings whose values are this program's own choice.
const char* const MakerWebSite = "https://www.corvanta.co.uk";
// Passed as the destination by the file entries of the email menu: a portfolio, bank, companies or
// notes file sent to the maker goes here, while the download log goes to the data address below.
const char* const MakerSalesAddress = "sales@corvanta.co.uk";
// The destination of the download log, used twice in CreateEmailMenu: by the menu entry and by the
// OnEmailLog hook. Both read this one constant, so a log goes to the same place whichever way it
// is sent.
const char* const MakerDataAddress = "data@corvanta.co.uk";

} // namespace

// Makes a menu and hangs it under a menu bar or another menu. The parent owns the new menu, so
// callers keep the returned pointer only to fill it. The order of the calls is the order in which
// the user sees the menus.
QMenu* TMainForm::AddMenu(QWidget* parent, const char* name, const QString& caption, int help) {
    QMenu* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    // The menu and the action that opens it are separate objects, so each gets its own name:
    // "File" for the menu, "FileItem" for its action. FillWindowList finds the Window menu by such
    // a name, so renaming a menu can break a lookup that the compiler does not check.
    menu->menuAction()->setObjectName(QString(name) + "Item");
    menu->setProperty("helpContext", help);
    // Giving the menu a parent in its constructor settles ownership only; it appears nowhere until
    // addMenu is called. QMenuBar and QMenu each have an addMenu of their own with no common base
    // for it, hence the two casts. With a parent of any other type the menu would exist but stay
    // unattached.
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else if (auto* owner = qobject_cast<QMenu*>(parent))
        owner->addMenu(menu);
    return menu;
}

// Makes one command at the end of the menu. The action gets the new item itself as its argument,
// which lets a handler read or change its own entry, as the mini-chart and the custom screens do,
// or pass it on as the sender, as many reports do. The item is returned for callers that still
// have to disable it or make it checkable.
QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption, int help,
                            std::function<void(QObject*)> action, const QKeySequence& shortCut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setProperty("helpContext", help);
    // An empty key sequence means no short cut, and the item then keeps Qt's default context.
    if (!shortCut.isEmpty()) {
        item->setShortcut(shortCut);
        // The key works in whichever window of the application has the focus, not just in the main
        // window. It must therefore be unique among the enabled commands: when two live actions
        // claim the same key, Qt reports it as ambiguous and triggers neither.
        item->setShortcutContext(Qt::ApplicationShortcut);
    }
    // An empty function, which is what callers passing nullptr supply, is not connected, because
    // calling it would throw. The lambda holds its own copy of the action, as the caller's
    // argument is gone by the time of the click, and it drops the checked flag that triggered
    // carries.
    if (action) connect(item, &QAction::triggered, this, [item, action] { action(item); });
    return item;
}

// Builds the whole menu bar. The calls below fix the order of the menus from left to right, and
// with it the group number each one gets at the end. CreateStandardKeys looks up File_Exit among
// the items made here, so it finds nothing unless this has run before it.
void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    CreateFileMenu(bar);
    CreateEditMenu(bar);
    CreateEntriesMenu(bar);
    CreateReportsMenu(bar);
    CreateChartsMenu(bar);
    CreateAnalysisMenu(bar);
    CreateOptionsMenu(bar);
    CreateToolsMenu(bar);
    CreateWindowMenu(bar);
    CreateHelpMenu(bar);
    // One number for each top-level menu created above, handed out from left to right: File gets
    // 0, Edit 1, and so on to Help with 9. The loop does not check the length, so a further menu
    // on the bar needs a further number here.
    const int groups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int n = 0;
    // An entry of the bar without a menu is passed over and uses up no number, so the numbers
    // count menus, not entries.
    for (QAction* top : bar->actions())
        if (top->menu()) SetMenuGroup(top->menu(), groups[n++]);
}

// Fills the File menu. The handlers here, as in the other menus, call Gen() and its fellows when
// the user clicks and not while the menu is built. The kind constant in each handler decides which
// sort of file the shared command works on.
void TMainForm::CreateFileMenu(QMenuBar* bar) {
    QMenu* file = AddMenu(bar, "File", "&File", 1000);
    QMenu* m = AddMenu(file, "File_New", "&New", 1010);
    AddItem(m, "File_NewPortfolio", "New &Portfolio file...", 1011,
            [](QObject*) { Gen().NewFileCommand(KindPortfolio); });
    AddItem(m, "File_NewBank", "New &Bank file...", 1013,
            [](QObject*) { Gen().NewFileCommand(KindBank); });
    AddItem(m, "File_NewCompanies", "New &Companies file...", 1012,
            [](QObject*) { Gen().NewFileCommand(KindCompanies); });
    m = AddMenu(file, "File_Open", "&Open", 1020);
    AddItem(m, "File_OpenPortfolio", "Open &Portfolio file...", 1021,
            [](QObject*) { Gen().OpenFileDialog(KindPortfolio); });
    AddItem(m, "File_OpenBank", "Open &Bank file...", 1023,
            [](QObject*) { Gen().OpenFileDialog(KindBank); });
    AddItem(m, "File_OpenCompanies", "Open &Companies file...", 1022,
            [](QObject*) { Gen().OpenFileDialog(KindCompanies); });
    AddMenu(m, "File_Reopen", "&Reopen...", 1024);
    AddItem(m, "File_RestoreFiles", "&Restore files...", 1056,
            [](QObject*) { Gen().ShowRestoreDialog(); });
    // The Save and Open entries carry no short cut on purpose of the key handling: a live Ctrl+S
    // or Ctrl+O here would be taken by Qt before StandardKeyPressed saw it. SaveKeyPressed and
    // OpenKeyPressed choose the kind from the active window, then call the same SaveCommand and
    // OpenFileDialog as these entries.
    m = AddMenu(file, "File_Save", "&Save", 1030);
    AddItem(m, "File_SavePortfolio", "Save &Portfolio file", 1031,
            [](QObject*) { Gen().SaveCommand(KindPortfolio); });
    AddItem(m, "File_SaveBank", "Save &Bank file", 1033,
            [](QObject*) { Gen().SaveCommand(KindBank); });
    AddItem(m, "File_SaveCompanies", "Save &Companies file", 1032,
            [](QObject*) { Gen().SaveCommand(KindCompanies); });
    // The two index files are saved through SaveFile directly, where the portfolio, bank and
    // companies entries go through SaveCommand.
    QMenu* indices = AddMenu(m, "File_SaveIndices", "&Indices", 1035);
    AddItem(indices, "File_SaveRPI", "&RPI  [Retail Price Index]", 1035,
            [](QObject*) { Gen().SaveFile(KindRpi); });
    AddItem(indices, "File_SaveCPI", "&CPI  [Consumer Price Index]", 1035,
            [](QObject*) { Gen().SaveFile(KindCpi); });
    AddItem(m, "File_BackupFiles", "&Backup files...", 1055,
            [](QObject*) { Gen().ShowBackupDialog(); });
    m = AddMenu(file, "File_SaveAs", "Save &as", 1040);
    AddItem(m, "File_SaveAsPortfolio", "Save &Portfolio file as...", 1041,
            [](QObject*) { Gen().SaveFileAs(KindPortfolio); });
    AddItem(m, "File_SaveAsBank", "Save &Bank file as...", 1043,
            [](QObject*) { Gen().SaveFileAs(KindBank); });
    AddItem(m, "File_SaveAsCompanies", "Save &Companies file as...", 1042,
            [](QObject*) { Gen().SaveFileAs(KindCompanies); });
    // The rename, delete, description and import commands are methods of the main window itself,
    // so their handlers capture this instead of fetching a switch.
    m = AddMenu(file, "File_Rename", "R&ename", 1050);
    AddItem(m, "File_RenamePortfolio", "Rename &Portfolio file...", 1051,
            [this](QObject*) { RenameFileCommand(KindPortfolio); });
    AddItem(m, "File_RenameBank", "Rename &Bank file...", 1051,
            [this](QObject*) { RenameFileCommand(KindBank); });
    AddItem(m, "File_RenameCompanies", "Rename &Companies file...", 1051,
            [this](QObject*) { RenameFileCommand(KindCompanies); });
    m = AddMenu(file, "File_Delete", "De&lete", 2210);
    AddItem(m, "File_DeletePortfolio", "Delete &Portfolio file...", 2211,
            [this](QObject*) { DeleteFileCommand(KindPortfolio); });
    AddItem(m, "File_DeleteBank", "Delete &Bank file...", 2213,
            [this](QObject*) { DeleteFileCommand(KindBank); });
    AddItem(m, "File_DeleteCompanies", "Delete &Companies file...", 2212,
            [this](QObject*) { DeleteFileCommand(KindCompanies); });
    m = AddMenu(file, "File_Description", "&Description", 2230);
    AddItem(m, "File_DescribePortfolio", "&Portfolio file description...", 2231,
            [this](QObject*) { DescribeFileCommand(KindPortfolio); });
    AddItem(m, "File_DescribeBank", "&Bank file description...", 2233,
            [this](QObject*) { DescribeFileCommand(KindBank); });
    AddItem(m, "File_DescribeCompanies", "&Companies file description...", 2232,
            [this](QObject*) { DescribeFileCommand(KindCompanies); });
    m = AddMenu(file, "File_Import", "&Import data", 2240);
    AddItem(m, "File_ImportTrans", "Import Portfolio &transactions...", 2241,
            [this](QObject*) { File_ImportTransClick(); });
    AddItem(m, "File_ImportDivis", "Import Portfolio &dividends...", 2242,
            [this](QObject*) { File_ImportDivisClick(); });
    AddItem(m, "File_ImportPrices", "Import Company &prices", 2243,
            [this](QObject*) { File_ImportPricesClick(); });
    AddItem(m, "File_ImportQIF", "Import &QIF file...", 2245,
            [this](QObject*) { File_ImportQIFClick(); });
    m = AddMenu(file, "File_Notes", "No&tes", 1090);
    AddItem(m, "File_OpenNotes", "&Open Notes file...", 1091,
            [](QObject*) { Gen().OpenNotesFileDialog(); });
    AddItem(m, "File_DeleteNotes", "&Delete Notes file...", 1092,
            [](QObject*) { Gen().DeleteNotesFileDialog(); });
    // CurrentSecurity is read at the click, so the notes opened are those of the name that is
    // current then, not of the one that was current when the menu was built.
    AddItem(m, "File_NotesActiveName", "Not&es for active name", 1093,
            [](QObject*) { Gen().OpenNotesFile(CurrentSecurity.Name, CurrentSecurity.Code); });
    AddItem(
        file, "File_Print", "&Print...", 1060, [](QObject*) { Gen().PrintActiveWindow(); },
        QKeySequence("Ctrl+P"));
    AddItem(file, "File_PrinterSetup", "P&rinter setup...", 1070,
            [](QObject*) { Gen().PrinterSetup(); });
    // Ends the program by closing the main window, so leaving by the menu takes the same path as
    // the window's own close button. The key is not given here: CreateStandardKeys finds this item
    // by the name File_Exit and gives it Ctrl+Q. Under another name the item would lose its key
    // without any error.
    AddItem(file, "File_Exit", "E&xit", 1100, [this](QObject*) { close(); });
}

void TMainForm::CreateEditMenu(QMenuBar* bar) {
    // A placeholder: the entry windows bring their own Edit menu.
    QMenu* edit = AddMenu(bar, "Edit", "&Edit", 0);
    // The nullptr leaves the item without a handler, so it shows the caption and the key but
    // carries out nothing. The same holds for the other entries of this menu.
    AddItem(edit, "Edit_AddEntry", "&Add...", 0, nullptr, QKeySequence("Ctrl+Ins"));
    AddItem(edit, "Edit_EditEntry", "&Edit...", 0, nullptr, QKeySequence("F3"));
    AddItem(edit, "Edit_DeleteEntry", "&Delete...", 0, nullptr, QKeySequence("Ctrl+Del"));
    QAction* confirm = AddItem(edit, "Edit_ConfirmDelete", "Con&firm before deleting", 0, nullptr);
    confirm->setCheckable(true);
    confirm->setChecked(true);
    AddItem(edit, "Edit_CopyFromFile", "C&opy from another file...", 0, nullptr);
    AddItem(edit, "Edit_ByItem", "Edit by &item", 0, nullptr, QKeySequence("Ctrl+F3"));
    QMenu* sort = AddMenu(edit, "Edit_Sort", "&Sort entries", 0);
    AddItem(sort, "Edit_SortName", "&Name", 0, nullptr, QKeySequence("Alt+F2"));
    AddItem(sort, "Edit_SortDate", "&Date", 0, nullptr, QKeySequence("Alt+F3"));
    AddItem(sort, "Edit_SortManual", "&Manually", 0, nullptr);
    AddItem(edit, "Edit_RaiseEntry", "&Raise entry", 0, nullptr, QKeySequence("Alt+F7"));
    AddItem(edit, "Edit_LowerEntry", "&Lower entry", 0, nullptr, QKeySequence("Alt+F8"));
    // A disabled action does not answer its short cut, so keys such as F3 and Ctrl+Ins stay free
    // for the entry windows although they are shown here. The list holds the direct entries only:
    // the entry that opens the sort menu is among them, the items inside it are not.
    for (QAction* item : edit->actions())
        item->setEnabled(false);
    // The items of the sort menu need a loop of their own, since the one above does not reach
    // them.
    for (QAction* item : sort->actions())
        item->setEnabled(false);
    sort->setEnabled(false);
}

// Fills the Entries menu, whose commands open the windows in which data is entered. Portfolio
// commands go to Port(), bank commands to Bank() and company commands to Comp(), also within the
// shared Names submenu.
void TMainForm::CreateEntriesMenu(QMenuBar* bar) {
    QMenu* entries = AddMenu(bar, "Entries", "E&ntries", 130);
    QMenu* update = AddMenu(entries, "Entries_PortfolioUpdate", "Portfolio &update", 3010);
    // Each row is one entry of the update menu. The page number is what OpenPortfolioUpdate
    // receives, so it has to match the page and not merely the row: "Stop losses" passes 2, for
    // example.
    const struct {
        const char* name;
        const char* caption;
        int help;
        int page;
    } pages[] = {{"Entries_CurrentPrices", "Current &prices", 3020, 0},
                 {"Entries_PERatios", "PE ratios / &Yields", 3030, 1},
                 {"Entries_StopLosses", "&Stop losses", 3040, 2},
                 {"Entries_TargetPrices", "&Target prices", 3050, 3},
                 {"Entries_MaxPrices", "Ma&x prices", 3060, 4},
                 {"Entries_Mar82Prices", "31&Mar82 prices", 3070, 5}};
    // The page is copied into the handler. Capturing p by reference would leave the handler
    // pointing into a local table that is gone once this method returns.
    for (const auto& p : pages)
        AddItem(update, p.name, p.caption, p.help,
                [page = p.page](QObject*) { Port().OpenPortfolioUpdate(page); });
    // The exchange rates belong to the same update window as the table above and carry its page
    // numbers on, with 6 for portfolio files and 7 for bank files. They stand apart only because
    // they have a submenu of their own.
    QMenu* rates = AddMenu(update, "Entries_ExchangeRates", "&Exchange rates", 3080);
    AddItem(rates, "Entries_ExchPortfolio", "Associated &Portfolio files", 3081,
            [](QObject*) { Port().OpenPortfolioUpdate(6); });
    AddItem(rates, "Entries_ExchBank", "Associated &Bank files", 3082,
            [](QObject*) { Port().OpenPortfolioUpdate(7); });
    AddItem(entries, "Entries_Transactions", "&Transactions", 3120,
            [](QObject*) { Port().OpenTransactions(); });
    AddItem(entries, "Entries_Dividends", "&Dividends", 3130,
            [](QObject*) { Port().OpenDividends(); });
    AddItem(entries, "Entries_BankTransactions", "&Bank transactions", 3310,
            [](QObject*) { Bank().ShowTransactionsWindow(); });
    AddItem(entries, "Entries_CompanyPrices", "Company &prices", 3210,
            [](QObject*) { Comp().OpenCompanyPrices(); });
    AddItem(entries, "Entries_PriceAdjustments", "Price &adjustments...", 3220,
            [](QObject*) { Comp().ShowPriceAdjustments(); });
    AddItem(entries, "Entries_CompanyResults", "Company re&sults", 3240,
            [](QObject*) { Comp().OpenCompanyResults(); });
    QMenu* names = AddMenu(entries, "Entries_Names", "&Names", 0);
    AddItem(names, "Entries_Securities", "Portfolio &securities", 3140,
            [](QObject*) { Port().OpenSecurities(); });
    AddItem(names, "Entries_Instruments", "&Types of security", 3150,
            [](QObject*) { Port().OpenInstruments(); });
    AddItem(names, "Entries_BusSectors", "&Business sectors", 3160,
            [](QObject*) { Port().OpenBusSectors(); });
    AddItem(names, "Entries_GeoSectors", "&Geographic sectors", 3170,
            [](QObject*) { Port().OpenGeoSectors(); });
    AddItem(names, "Entries_PortCurrency", "Portfolio c&urrency...", 3080,
            [](QObject*) { Port().SetPortfolioCurrency(); });
    QMenu* assoc = AddMenu(names, "Entries_AssocFiles", "&Associated files", 3178);
    AddItem(assoc, "Entries_AssocPortfolio", "&Portfolio files", 3180,
            [](QObject*) { Port().OpenAssocPortFiles(); });
    AddItem(assoc, "Entries_AssocBank", "&Bank files", 3190,
            [](QObject*) { Port().OpenAssocBankFiles(); });
    AddItem(names, "Entries_BankCategories", "Bank &categories", 3320,
            [](QObject*) { Bank().ShowCategoriesWindow(); });
    AddItem(names, "Entries_BankCurrency", "Bank cu&rrency...", 3330,
            [](QObject*) { Bank().ChooseCurrency(); });
    AddItem(names, "Entries_CompanyNames", "Company &names", 3230,
            [](QObject*) { Comp().OpenCompanyNames(); });
    QMenu* lists = AddMenu(entries, "Entries_DownloadLists", "Do&wnload lists", 3420);
    // Makes Entries_DownloadList1 to Entries_DownloadList5, each with its bare number as caption.
    // The text behind qPrintable lives until the end of the AddItem call, which is long enough
    // because AddItem copies it into the object name.
    for (int n = 1; n <= 5; ++n)
        AddItem(lists, qPrintable(QString("Entries_DownloadList%1").arg(n)), QString::number(n),
                3420, [n](QObject*) { TDownSwitch::Instance().OpenDownloadList(n); });
    // The setting is read at each click, so a change in the options counts at once. The start-up
    // makes the same call in FinishStartUp, but with false.
    AddItem(lists, "Entries_DownloadPrices", "&Download prices", 3420,
            [](QObject*) { Gen().AskDownloadPrices(MiscDown.PromptOnList); });
    QMenu* indices = AddMenu(entries, "Entries_Indices", "&Indices", 3905);
    AddItem(indices, "Entries_RPI", "&RPI  [Retail Price Index]", 3910,
            [](QObject*) { Port().OpenRPI(); });
    AddItem(indices, "Entries_CPI", "&CPI  [Consumer Price Index]", 3920,
            [](QObject*) { Port().OpenCPI(); });
}

// Fills the Reports menu. Where a handler names its parameter s, the menu item is handed on as the
// sender, so that the report can tell what asked for it; the others ignore it.
void TMainForm::CreateReportsMenu(QMenuBar* bar) {
    QMenu* reports = AddMenu(bar, "Reports", "&Reports", 140);
    QMenu* sums = AddMenu(reports, "Reports_Summaries", "Portfolio &summaries", 0);
    AddItem(sums, "Reports_CurrentSummary", "&Current summary", 4101,
            [](QObject* s) { Port().ShowCurrentSummary(s); });
    AddItem(sums, "Reports_HistoricSummary", "&Historic summary", 4102,
            [](QObject* s) { Port().ShowHistoricSummary(s); });
    AddItem(sums, "Reports_AssocFiles", "&Associated files", 4103,
            [](QObject* s) { Port().ShowAssocFilesReport(s); });
    AddItem(reports, "Reports_Transactions", "&Transactions", 4104,
            [](QObject* s) { Port().ShowTransactionsReport(s); });
    AddItem(reports, "Reports_Dividends", "&Dividends", 4105,
            [](QObject* s) { Port().ShowDividendsReport(s); });
    QMenu* cgt = AddMenu(reports, "Reports_CGT", "&Capital Gains Tax (CGT)", 0);
    AddItem(cgt, "Reports_CGTSales", "CGT summary (&Sales)", 4102,
            [](QObject* s) { Port().ShowCGTHistoricSummary(s); });
    AddItem(cgt, "Reports_CGTOneSale", "CGT calculation for &one sale", 4110,
            [](QObject* s) { Port().ShowCGTReport(s); });
    AddItem(cgt, "Reports_CGTCurrent", "CGT summary (&Current)", 4102,
            [](QObject* s) { Port().ShowCGTCurrentSummary(s); });
    // The bank report takes a flag where the portfolio reports take the sender itself, so the
    // question whether the sender is a menu item is put to Gen() here.
    AddItem(reports, "Reports_BankTransactions", "&Bank transactions", 4301,
            [](QObject* s) { Bank().ShowTransactionsReport(Gen().IsNotMenuItem(s)); });
    AddItem(reports, "Reports_CompanyPrices", "Company &prices", 4201,
            [](QObject*) { Comp().ShowPricesReport(); });
    AddItem(reports, "Reports_CompanyPerformance", "Company per&formance", 4203,
            [](QObject*) { Comp().ShowPerformanceReport(); });
    AddItem(reports, "Reports_CompanyResults", "Company &results", 4204,
            [](QObject*) { Comp().ShowResultsReport(); });
    QMenu* names = AddMenu(reports, "Reports_Names", "&Names", 0);
    AddItem(names, "Reports_Securities", "Portfolio &securities", 4106,
            [](QObject* s) { Port().ShowSecuritiesReport(s); });
    AddItem(names, "Reports_Instruments", "&Types of security", 4107,
            [](QObject*) { Port().ShowInstrumentsReport(); });
    AddItem(names, "Reports_BusSectors", "&Business sectors", 4108,
            [](QObject*) { Port().ShowBusSectorsReport(); });
    AddItem(names, "Reports_GeoSectors", "&Geographic sectors", 4109,
            [](QObject*) { Port().ShowGeoSectorsReport(); });
    AddItem(names, "Reports_BankCategories", "Bank &categories", 4302,
            [](QObject*) { Bank().ShowCategoriesReport(); });
    AddItem(names, "Reports_CompanyNames", "Company &names", 4202,
            [](QObject*) { Comp().ShowNamesReport(); });
    QMenu* indices = AddMenu(reports, "Reports_Indices", "Indices", 0);
    AddItem(indices, "Reports_RPI", "&RPI  [Retail Price Index]", 3952,
            [](QObject* s) { Port().ShowRPIReport(s); });
    AddItem(indices, "Reports_CPI", "&CPI  [Consumer Price Index]", 3954,
            [](QObject* s) { Port().ShowCPIReport(s); });
    // The second argument separates this call from the one at start-up: the menu passes true,
    // FinishStartUp passes false.
    AddItem(reports, "Reports_StopLossAlarms", "&Stop loss alarms...", 8503,
            [](QObject*) { Port().ShowStopLossAlarms("", true); });
    AddItem(reports, "Reports_CompaniesList", "Companies list...", 4205,
            [](QObject*) { Comp().ShowCompaniesList(); });
    // All three switches are asked in turn, with no test here of whose report is in front. Each
    // SpecifyActiveReport is therefore also called when the active window belongs to another
    // switch, or when there is none.
    AddItem(
        reports, "Reports_Specify", "Specif&y report...", 4900,
        [](QObject*) {
            Port().SpecifyActiveReport();
            Bank().SpecifyActiveReport();
            Comp().SpecifyActiveReport();
        },
        QKeySequence("Ctrl+Y"));
    AddItem(
        reports, "Reports_SaveToFile", "Sa&ve report to file...", 0,
        [](QObject*) { Gen().SaveReportToFile(); }, QKeySequence("Ctrl+F"));
}

void TMainForm::CreateChartsMenu(QMenuBar* bar) {
    QMenu* charts = AddMenu(bar, "Charts", "&Charts", 5000);
    // Makes a handler for one screen number, so that each chart entry below is a single line:
    // plot(5) yields a function that calls PlotAFixedScreen(5). The number is captured by value
    // because the handler outlives this method. Screen numbers do not follow the position in the
    // menu; "Comparison" is the sixth entry and passes 9.
    const auto plot = [](int screen) {
        return [screen](QObject*) { Comp().PlotAFixedScreen(screen); };
    };
    QMenu* basic = AddMenu(charts, "Charts_Basic", "&Basic charts", 5110);
    AddItem(basic, "Charts_Price", "&Price", 5111, plot(1));
    AddItem(basic, "Charts_OCHL", "&OCHL", 5112, plot(2));
    AddItem(basic, "Charts_Candlesticks", "C&andlesticks", 5113, plot(3));
    AddItem(basic, "Charts_Average", "A&verage", 5115, plot(5));
    AddItem(basic, "Charts_Bollinger", "&Bollinger bands", 5117, plot(7));
    AddItem(basic, "Charts_Comparison", "&Comparison", 5118, plot(9));
    QMenu* active = AddMenu(basic, "Charts_ActiveName", "Active &name", 5185);
    AddItem(active, "Charts_ActiveNameChart", "Active &name chart", 5185,
            [](QObject*) { Comp().PlotCurrentSecurity(); });
    QAction* mini =
        AddItem(active, "Charts_MiniChart", "Active name &mini-chart", 5190, [](QObject* item) {
            // The tick follows the company switch's mini-chart event.
            auto* action = static_cast<QAction*>(item);
            // Qt flips the tick of a checkable action before it sends triggered, and this flips it
            // back, so that the test below sees the state from before the click. With the chart
            // showing, the tick is on, the click turns it off, this line turns it on again, and
            // CloseQuickChart is called. Without the line, each click would ask for the opposite.
            action->setChecked(!action->isChecked());
            if (action->isChecked())
                Comp().CloseQuickChart();
            else
                Comp().ShowQuickChart();
        });
    // The handler above relies on this: Qt flips the tick on a click only for a checkable action.
    mini->setCheckable(true);
    AddItem(basic, "Charts_PortfolioTotal", "Portfolio &total", 0,
            [](QObject*) { Comp().PlotPortfolioTotal(); });
    QMenu* indicators = AddMenu(charts, "Charts_Indicators", "&Indicators", 5130);
    AddItem(indicators, "Charts_ROC", "Rate of &Change", 5131, plot(101));
    AddItem(indicators, "Charts_Momentum", "&Momentum", 5132, plot(102));
    AddItem(indicators, "Charts_MACD", "M&ACD", 5133, plot(103));
    AddItem(indicators, "Charts_MoneyFlow", "Money &Flow", 5134, plot(109));
    AddItem(indicators, "Charts_ForceIndex", "F&orce Index", 5135, plot(110));
    AddItem(indicators, "Charts_Volume", "&Volume", 5141, plot(112));
    QMenu* diagrams = AddMenu(charts, "Charts_Diagrams", "&Diagrams", 5150);
    AddItem(diagrams, "Charts_PointFigure", "&Point + Figure", 5151, plot(201));
    AddItem(diagrams, "Charts_Kagi", "&Kagi", 5152, plot(202));
    QMenu* custom = AddMenu(charts, "Charts_Custom", "&Custom charts", 5170);
    // The four entries start with captions such as "<1: Empty>", and NameScreenMenuItems is called
    // to name them. The handler passes its item along because PlotCustomScreen takes the title
    // from the caption as it reads at the click, so the number and the item must belong together.
    for (int n = 1; n <= 4; ++n)
        AddItem(custom, qPrintable(QString("Plot_Screen%1").arg(n)), QString("<%1: Empty>").arg(n),
                5171,
                [this, n](QObject* item) { PlotCustomScreen(n, static_cast<QAction*>(item)); });
    QMenu* screens = AddMenu(custom, "Charts_Screens", "&Screens / Menu entries", 0);
    AddItem(screens, "Charts_LoadScreen", "&Load screen...", 5172,
            [](QObject*) { Comp().PlotScreen(99); });
    // Nothing is connected to this entry, so it starts disabled. Enabling it is not enough to make
    // it work; it also needs a handler.
    AddItem(screens, "Charts_SaveScreen", "&Save screen...", 5173, nullptr)->setEnabled(false);
    AddItem(screens, "Charts_DeleteScreen", "&Delete screen...", 5174,
            [](QObject*) { Gen().DeleteScreenFile(); });
    // The entries are named again once the editing has returned. In the other order the menu would
    // go on showing the captions from before the edit.
    AddItem(screens, "Charts_EditMenuEntries", "&Edit menu entries...", 5175, [](QObject*) {
        Gen().EditScreenMenu();
        Gen().NameScreenMenuItems();
    });
    QMenu* autoPlot = AddMenu(charts, "Charts_AutoPlotMenu", "&AutoPlot chart", 5180);
    // The click only starts the plotting. AppIdle calls the company switch's StepAutoPlots in its
    // idle passes, and sets done to false as long as that returns true.
    AddItem(autoPlot, "Charts_AutoPlot", "&AutoPlot", 5180,
            [](QObject*) { Comp().StartAutoPlot(1001); });
    // The dummy entry keeps the submenu from being empty. Disabling a QMenu also disables the
    // action that opens it, so the user sees a grey "Specify" and never the dummy. The Analysis
    // menu does the same.
    QMenu* specify = AddMenu(charts, "Charts_Specify", "&Specify", 5000);
    AddItem(specify, "Charts_SpecifyDummy", "Dummy", 0, nullptr);
    specify->setEnabled(false);
}

// Fills the Analysis menu. For the portfolio and the bank one method draws both charts, and its
// argument chooses between them: 1 for the bar chart, 0 for the pie chart.
void TMainForm::CreateAnalysisMenu(QMenuBar* bar) {
    // The bar and pie chart items stand in the Analysis menu itself.
    QMenu* analysis = AddMenu(bar, "Analysis", "&Analysis", 160);
    AddItem(analysis, "Analysis_PortfolioBar", "Portfolio &bar chart", 6101,
            [](QObject*) { Port().ShowPortfolioBarPie(1); });
    AddItem(analysis, "Analysis_PortfolioPie", "Portfolio &pie chart", 6102,
            [](QObject*) { Port().ShowPortfolioBarPie(0); });
    AddItem(analysis, "Analysis_BankBar", "Bank ba&r chart", 6105,
            [](QObject*) { Bank().ShowBarPieChart(1); });
    AddItem(analysis, "Analysis_BankPie", "Bank pi&e chart", 6106,
            [](QObject*) { Bank().ShowBarPieChart(0); });
    AddItem(analysis, "Analysis_PricesBar", "Pri&ces bar chart", 6103,
            [](QObject*) { Comp().ShowPricesBarChart(); });
    AddItem(analysis, "Analysis_ResultsBar", "Re&sults bar chart", 6104,
            [](QObject*) { Comp().ShowResultsBarChart(); });
    QMenu* specify = AddMenu(analysis, "Analysis_Specify", "&Specify", 6200);
    AddItem(specify, "Analysis_SpecifyDummy", "Dummy", 0, nullptr);
    specify->setEnabled(false);
}

void TMainForm::CreateOptionsMenu(QMenuBar* bar) {
    QMenu* options = AddMenu(bar, "Options", "&Options", 7000);
    QMenu* oper = AddMenu(options, "Options_Operation", "&Operation", 7010);
    // One row type serves three tables, one for each options dialog. The page is given outright
    // because it does not always equal the row: the last operation row is the sixth but opens page
    // 6, counted from 0, and the last download row is the third but opens page 4. Numbering the
    // pages by a loop counter would open the wrong ones.
    const struct {
        const char* name;
        const char* caption;
        int help;
        int page;
    } operPages[] = {{"Options_DataFolders", "&Normal data folders...", 7011, 0},
                     {"Options_OpenSave", "&Opening / saving...", 7012, 1},
                     {"Options_FileInfo", "&File information...", 7013, 2},
                     {"Options_Deletions", "&Deletion dates...", 7014, 3},
                     {"Options_StopLoss", "Normal &stop loss...", 7015, 4},
                     {"Options_MiscOper", "&Miscellaneous...", 7017, 6}},
      presPages[] = {{"Options_ReportFonts", "Report &fonts...", 7031, 0},
                     {"Options_ReportLayout", "Report &layout...", 7032, 1},
                     {"Options_BasicCharts", "&Basic charts...", 7033, 2},
                     {"Options_Indicators", "&Indicators...", 7034, 3},
                     {"Options_Diagrams", "&Diagrams...", 7035, 4},
                     {"Options_ChartScales", "Chart &scales/lines...", 7036, 5},
                     {"Options_ChartDesign", "Chart d&esign...", 7037, 6},
                     {"Options_MiscPres", "&Miscellaneous...", 7038, 7}},
      downPages[] = {{"Options_DataSources", "&Data sources...", 7051, 0},
                     {"Options_Internet", "&Internet connection...", 7052, 1},
                     {"Options_MiscDown", "&Miscellaneous...", 7054, 4}};
    // As with the update pages, the number is copied into the handler, since the tables end with
    // this method. The two loops below work in the same way.
    for (const auto& p : operPages)
        AddItem(oper, p.name, p.caption, p.help,
                [page = p.page](QObject*) { Gen().ShowOperationOptions(page); });
    QMenu* pres = AddMenu(options, "Options_Presentation", "&Presentation", 7030);
    for (const auto& p : presPages)
        AddItem(pres, p.name, p.caption, p.help,
                [page = p.page](QObject*) { Gen().ShowPresentationOptions(page); });
    QMenu* down = AddMenu(options, "Options_Download", "&Download", 7050);
    for (const auto& p : downPages)
        AddItem(down, p.name, p.caption, p.help,
                [page = p.page](QObject*) { Gen().ShowDownloadOptions(page); });
    QMenu* tax = AddMenu(options, "Options_TaxCosts", "&Tax / costs", 7060);
    AddItem(tax, "Options_TaxRates", "&Tax rates...", 7061,
            [](QObject*) { Gen().ShowTaxRateOptions(0); });
    AddItem(tax, "Options_DealingCosts", "&Dealing cost rates...", 7062,
            [](QObject*) { Gen().ShowTaxRateOptions(1); });
    AddItem(options, "Options_Password", "Set pass&word...", 7070,
            [](QObject*) { Gen().ShowPasswordOptions(); });
}

void TMainForm::CreateToolsMenu(QMenuBar* bar) {
    QMenu* tools = AddMenu(bar, "Tools", "&Tools", 8000);
    QMenu* watch = AddMenu(tools, "Tools_WatchDog", "&WatchDog", 8500);
    // Names and captions are matched by position, and that position is also the page shown. A new
    // page needs an entry at the same place in both arrays and a higher limit in the loop.
    const char* const watchNames[] = {"Tools_Movers", "Tools_ShareWatch", "Tools_StopLosses",
                                      "Tools_Valuations", "Tools_Search"};
    const char* const watchCaptions[] = {"&Biggest movers...", "Share &watch...", "Stop &losses...",
                                         "&Valuations...", "Portfolio &search..."};
    // The help topic is worked out from the page: page 2, "Stop losses", gets 8501 + 2 = 8503, the
    // topic that the stop loss alarms in the Reports menu also use. The topics must therefore stay
    // consecutive and in page order.
    for (int page = 0; page < 5; ++page)
        AddItem(watch, watchNames[page], watchCaptions[page], 8501 + page,
                [page](QObject*) { Gen().ShowWatchDog(page); });
    QMenu* wizards = AddMenu(tools, "Tools_Wizards", "W&izards", 8350);
    AddItem(wizards, "Tools_Welcome", "&Welcome...", 8100,
            [](QObject*) { Gen().ShowWelcomeWizard(); });
    // Both entries start the same wizard of the download switch; only the number passed tells it
    // which kind of data to set up.
    QMenu* source = AddMenu(wizards, "Tools_SetupSource", "Set up &data source", 8200);
    AddItem(source, "Tools_SetupOCHLV", "Set up &OCHLV data ...", 8201,
            [](QObject*) { TDownSwitch::Instance().RunCorvantaWizard(5); });
    AddItem(source, "Tools_SetupClose", "Set up &Closing prices ...", 8201,
            [](QObject*) { TDownSwitch::Instance().RunCorvantaWizard(1); });
    AddItem(wizards, "Tools_VirtualPortfolio", "Start a &Virtual Portfolio...", 8300,
            [](QObject*) { Port().RunVirtualWizard(); });
    QMenu* web = AddMenu(tools, "Tools_WebPages", "W&eb pages", 8400);
    AddItem(web, "Tools_OpenWebPage", "&Open Web page...", 8410,
            [](QObject*) { Comp().OpenWebPage(); });
    AddItem(web, "Tools_EditWebPages", "&Edit Web pages...", 8420,
            [](QObject*) { Comp().EditWebPages(1); });
    QMenu* checks = AddMenu(tools, "Tools_NameChecks", "&Name checks", 8600);
    AddItem(checks, "Tools_PortfolioCheck", "General Port&folio check...", 8601,
            [](QObject*) { Gen().ShowNameCheck(1); });
    AddItem(checks, "Tools_CompanyCheck", "General C&ompany check...", 8602,
            [](QObject*) { Gen().ShowNameCheck(2); });
    QMenu* portChecks =
        AddMenu(checks, "Tools_PortfolioChecks", "Specific &Portfolio checks", 8601);
    const char* const portCaptions[] = {"No c&ode name entered...", "Not in &Companies file...",
                                        "Not in &Download list...", "No &price entered..."};
    // The checks are numbered from 1 and the captions from 0, hence n - 1: check 3 takes
    // portCaptions[2], "Not in Download list", and passes 3 on.
    for (int n = 1; n <= 4; ++n)
        AddItem(portChecks, qPrintable(QString("Tools_PortCheck%1").arg(n)), portCaptions[n - 1], 0,
                [n](QObject*) { Port().CheckPortfolioNames(n); });
    QMenu* compChecks = AddMenu(checks, "Tools_CompanyChecks", "Specific &Company checks", 8602);
    const char* const compCaptions[] = {"No c&ode name entered...", "Duplicate &names in files...",
                                        "Duplicate &codes in files...", "Not in &Download list...",
                                        "No &price entered..."};
    // The numbers are those of CheckCompanyNames and differ from the portfolio ones: "Not in
    // Download list" is 4 here but 3 above, because two checks for duplicates stand in between.
    for (int n = 1; n <= 5; ++n)
        AddItem(compChecks, qPrintable(QString("Tools_CompCheck%1").arg(n)), compCaptions[n - 1], 0,
                [n](QObject*) { Comp().CheckCompanyNames(n); });
    // Called at this point because entries appear in the order they are added, which puts the
    // email menu between the name checks and the calculator.
    CreateEmailMenu(tools);
    AddItem(tools, "Tools_Calculator", "&Calculator...", 8700,
            [](QObject*) { Gen().ShowCalculator(); });
}

// Fills the email submenu of Tools and also sets the download switch's OnEmailLog hook, so leaving
// this call out would cost the download list window its mailing too. In EmailDataFile the first
// argument says what to send, 101 for the log or a file kind, and the second gives the
// destination, left empty for "any destination".
void TMainForm::CreateEmailMenu(QMenu* tools) {
    QMenu* email = AddMenu(tools, "Tools_Email", "&Send Email", 8800);
    QMenu* report = AddMenu(email, "Tools_EmailReport", "&Report / chart", 8810);
    AddItem(report, "Tools_EmailCurrent", "&Current report / chart...", 8810,
            [](QObject*) { Gen().EmailActiveWindow(); });
    AddItem(report, "Tools_EmailSaved", "&Saved report / chart...", 8815,
            [](QObject*) { Gen().EmailSavedReports(); });
    QMenu* log = AddMenu(email, "Tools_EmailLog", "&Download log", 8825);
    AddItem(log, "Tools_EmailLogAny", "To &any destination...", 8825,
            [](QObject*) { Gen().EmailDataFile(101, ""); });
    AddItem(log, "Tools_EmailLogCorvanta", "To &Corvanta Software...", 8825,
            [](QObject*) { Gen().EmailDataFile(101, MakerDataAddress); });
    // The download list window mails its log the same way.
    TDownSwitch::Instance().OnEmailLog = [] { Gen().EmailDataFile(101, MakerDataAddress); };
    QMenu* files = AddMenu(email, "Tools_EmailFile", "&File", 8820);
    // The name in each row does double duty: it names the submenu and is the stem for its two
    // items, so "Tools_EmailBank" also gives "Tools_EmailBankAny".
    const struct {
        const char* name;
        const char* caption;
        int kind;
    } kinds[] = {{"Tools_EmailPortfolio", "&Portfolio file", KindPortfolio},
                 {"Tools_EmailBank", "&Bank file", KindBank},
                 {"Tools_EmailCompanies", "&Companies file", KindCompanies},
                 {"Tools_EmailNotes", "&Notes file", KindNotes}};
    // Each kind of file gets a submenu with two entries that differ only in the destination. The
    // kind is copied into both handlers, as the table does not outlive this method.
    for (const auto& k : kinds) {
        QMenu* kind = AddMenu(files, k.name, k.caption, 8820);
        AddItem(kind, qPrintable(QString(k.name) + "Any"), "To &any destination...", 8820,
                [n = k.kind](QObject*) { Gen().EmailDataFile(n, ""); });
        AddItem(kind, qPrintable(QString(k.name) + "Corvanta"), "To &Corvanta Software...", 8820,
                [n = k.kind](QObject*) { Gen().EmailDataFile(n, MakerSalesAddress); });
    }
}

// Fills the fixed part of the Window menu and marks where the list of open windows begins. The
// area for the windows is looked up through mdiArea_ at the click, not here.
void TMainForm::CreateWindowMenu(QMenuBar* bar) {
    QMenu* window = AddMenu(bar, "Window", "&Window", 190);
    AddItem(window, "Window_Cascade", "Ca&scade", 9010,
            [this](QObject*) { CascadeMdiWindows(*mdiArea_); });
    AddItem(
        window, "Window_TileHorz", "Tile &horizontally", 9020,
        [this](QObject*) { TileMdiWindows(*mdiArea_, Qt::Horizontal); },
        QKeySequence("Ctrl+Alt+H"));
    AddItem(
        window, "Window_TileVert", "Tile &vertically", 9020,
        [this](QObject*) { TileMdiWindows(*mdiArea_, Qt::Vertical); }, QKeySequence("Ctrl+Alt+V"));
    // No key is given here. Ctrl+F4 is handled in CloseKeyPressed, which carries out the close
    // command of the active window's own menu; a live short cut on this item would take the key
    // before it got there.
    AddItem(window, "Window_Close", "&Close", 9030, [](QObject*) { Gen().CloseActiveWindow(); });
    AddItem(window, "Window_CloseAll", "Close &all", 9040,
            [](QObject*) { Gen().CloseAllWindows(); });
    QMenu* place = AddMenu(window, "Window_ScreenPosition", "Screen position", 9030);
    AddItem(
        place, "Window_ScreenLeft", "Screen &left", 9030,
        [](QObject*) { Gen().PlaceMainWindow(0); }, QKeySequence("Ctrl+Alt+L"));
    AddItem(
        place, "Window_ScreenRight", "Screen &right", 9030,
        [](QObject*) { Gen().PlaceMainWindow(1); }, QKeySequence("Ctrl+Alt+R"));
    AddItem(
        place, "Window_ScreenFull", "&Full screen", 9030,
        [](QObject*) { Gen().PlaceMainWindow(2); }, QKeySequence("Ctrl+Alt+F"));
    // Everything after this separator belongs to FillWindowList, which deletes and rebuilds it. A
    // fixed command must be added above this line, or it vanishes the first time the menu is
    // opened.
    windowListStart_ = window->addSeparator();
    windowListStart_->setObjectName("Window_ListSeparator");
    // The list is made afresh each time the menu is about to open, so windows opened, closed or
    // renamed since then need no bookkeeping of their own.
    connect(window, &QMenu::aboutToShow, this, &TMainForm::FillWindowList);
}

void TMainForm::CreateHelpMenu(QMenuBar* bar) {
    QMenu* help = AddMenu(bar, "Help", "&Help", 200);
    // The number is used twice: as the help topic of the entry and as the page ShowHelpContents
    // falls back on. F1 inside a dialog is dealt with separately, in DialogHelpKeyPressed.
    AddItem(
        help, "Help_Contents", "&Contents", 9110, [this](QObject*) { ShowHelpContents(9110); },
        QKeySequence("F1"));
    // The index the user asked for, whatever window is in front.
    AddItem(help, "Help_Index", "&Index", 9120, [](QObject*) { ShowHelpTopic(9120); });
    // Opens the wizard whenever it is asked for. The conditions in AppIdle, such as the
    // ShowWelcome setting, apply only to its opening by itself.
    AddItem(help, "Help_Welcome", "&Welcome...", 8100, [](QObject*) { Gen().ShowWelcomeWizard(); });
    QMenu* manuals = AddMenu(help, "Help_Manuals", "&Manuals", 0);
    // The file name is put together from the edition's short title at the click, so the manuals
    // must be named after the edition, with exactly these endings.
    AddItem(manuals, "Help_GettingStarted", "&Getting Started", 0,
            [](QObject*) { Gen().OpenManual(EditionShortTitle + " Getting Started.pdf"); });
    AddItem(
        manuals, "Help_UserManual", "&User Manual", 0,
        [](QObject*) { Gen().OpenManual(EditionShortTitle + " User Manual.pdf"); },
        QKeySequence("Ctrl+F1"));
    AddItem(help, "Help_WebSite", "Corvanta Software we&b site", 9150,
            [](QObject*) { Gen().OpenBrowser(MakerWebSite); });
    AddItem(help, "Help_About", ToQString("&About " + EditionTitle + "..."), 9160,
            [this](QObject*) { ShowAboutBox(this); });
    AddItem(help, "Help_AboutComputer", "About your com&puter...", 9170,
            [this](QObject*) { ShowAboutComputerBox(this); });
}

// Rebuilds the list of open windows below the separator, just before the menu is shown. It first
// removes the entries of the last showing, then adds one for each sub-window, numbered from 1.
void TMainForm::FillWindowList() {
    QMenu* window = findChild<QMenu*>("Window");
    const QList<QAction*> items = window->actions();
    // Deleting an action also takes it out of the menu; the loop runs over a copy of the list, so
    // its positions stay valid meanwhile. The separator must be in this menu: if it were not
    // found, indexOf would give -1, the loop would start at 0, and the fixed commands would be
    // deleted as well.
    for (qsizetype i = items.indexOf(windowListStart_) + 1; i < items.size(); ++i)
        delete items.at(i);
    int n = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        // The first window, titled "Prices", becomes "&1 Prices", so that pressing 1 in the open
        // menu chooses it. The title is filled in last, so a percent sign followed by a digit in
        // it is not taken for a place to fill.
        QAction* item = window->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
        item->setObjectName(QString("Window_List%1").arg(n));
        item->setCheckable(true);
        item->setChecked(sub == mdiArea_->activeSubWindow());
        // The handler keeps a plain pointer to the sub-window. That works because the entries have
        // no short cut and are reached only through the open menu, whose list was made just before
        // it was shown.
        connect(item, &QAction::triggered, this,
                [this, sub] { mdiArea_->setActiveSubWindow(sub); });
    }
    // With no windows open, the separator would be a stray line at the end of the menu. It is
    // hidden and not removed, because the next call needs it again to find where the list starts.
    windowListStart_->setVisible(n > 0);
}

void TMainForm::ShowHelpContents(int page) {
    // One page in the browser: the page of the window in front, whose links lead on to the
    // contents; without a window, the contents themselves.
    const int context = WindowHelpContext(ActiveMdiForm());
    // A context of 0 or less counts as no topic of its own. A window with context 4104 opens page
    // 4104; one with 0 opens the page passed in, which is 9110 from the Contents entry.
    ShowHelpTopic(context > 0 ? context : page);
}

// Draws custom screen n for its menu entry. The title has to be set before PlotScreen, which is
// given only the number. The entries are named again afterwards, as they are after editing the
// menu entries.
void TMainForm::PlotCustomScreen(int n, QAction* item) {
    Comp().ChosenScreenTitle = FromQString(item->text());
    Comp().PlotScreen(n);
    Gen().NameScreenMenuItems();
}
