// The main window's menus and the enabling of its commands.

#include "MainWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "AboutBox.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "QtText.h"
#include "DataSources.h"
#include "FileKinds.h"

namespace {

// Enables or disables every item and button of the main window with one of the names.
void EnableItems(const QObject* form, std::initializer_list<const char*> names, bool on) {
    // The search goes through all descendants, so one name may reach several objects, or none. A
    // name that matches nothing is passed over silently, so a misspelt entry in a list shows up
    // only as a command that never changes state.
    for (const char* name : names) {
        for (QAction* item : form->findChildren<QAction*>(name))
            item->setEnabled(on);
        // A QMenu is a widget, not a QAction, so the search above misses submenus such as a named
        // group of reports. Disabling the menu also greys the entry that opens it.
        for (QMenu* menu : form->findChildren<QMenu*>(name))
            menu->setEnabled(on);
    }
}

// The match is exact and in lower case: "rpi" counts as an index table, "RPI" or "rpi2" does not.
bool IsIndexTable(const std::string& name) {
    return name == "rpi" || name == "cpi";
}

} // namespace

// Works entirely from the FileOpen flags and the companies file's short name, so whoever changes
// those must do so before calling. It can also close windows, not just grey out commands.
void TMainForm::EnableFileCommands() {
    const bool p = FileOpen[KindPortfolio];
    const bool c = FileOpen[KindCompanies];
    const bool b = FileOpen[KindBank];
    // An index table sits in the companies slot but has no use for company names or results. With
    // "cpi" open, c is true and cNamed false: the price commands stay on while names, results and
    // adjustments go off.
    const bool cNamed = c && !IsIndexTable(FileShortName[KindCompanies]);
    EnableItems(this,
                {"File_SavePortfolio",
                 "File_SaveAsPortfolio",
                 "File_RenamePortfolio",
                 "File_DeletePortfolio",
                 "File_DescribePortfolio",
                 "Port_Save",
                 "Port_Update",
                 "Port_Trans",
                 "Port_Divi",
                 "Port_Current",
                 "Port_Historic",
                 "Port_TransReport",
                 "Port_DiviReport",
                 "Port_CGTSum",
                 "Port_CGTSale",
                 "Port_CGTCur",
                 "Port_Bar",
                 "Port_Pie",
                 "Names_Security",
                 "Names_Type",
                 "Names_Sector",
                 "Names_Assoc",
                 "Names_SecurityReport",
                 "Names_TypeReport",
                 "Names_BusReport",
                 "Names_GeoReport",
                 "Names_AssocReport",
                 "Entries_PortfolioUpdate",
                 "Entries_Transactions",
                 "Entries_Dividends",
                 "Entries_Securities",
                 "Entries_Instruments",
                 "Entries_BusSectors",
                 "Entries_GeoSectors",
                 "Entries_PortCurrency",
                 "Entries_AssocFiles",
                 "Reports_Summaries",
                 "Reports_CurrentSummary",
                 "Reports_HistoricSummary",
                 "Reports_AssocFiles",
                 "Reports_Transactions",
                 "Reports_Dividends",
                 "Reports_CGT",
                 "Reports_Securities",
                 "Reports_Instruments",
                 "Reports_BusSectors",
                 "Reports_GeoSectors",
                 "Analysis_PortfolioBar",
                 "Analysis_PortfolioPie",
                 "Popup_SavePortfolio"},
                p);
    // CanPlotTotal is asked only when a portfolio is open; either condition failing turns the
    // chart off.
    EnableItems(this, {"Charts_PortfolioTotal"}, p && TGenSwitch::Instance().CanPlotTotal());
    if (!p) TGenSwitch::Instance().CloseWindowsOfKind(KindPortfolio);

    EnableItems(this,
                {"File_SaveCompanies", "File_SaveAsCompanies", "File_DescribeCompanies",
                 "Comp_Save", "Comp_Names", "Comp_Results", "Comp_Adjust", "Comp_NamesReport",
                 "Comp_ResultsReport", "Comp_ResultsBar", "Entries_CompanyNames",
                 "Entries_PriceAdjustments", "Entries_CompanyResults", "Reports_CompanyNames",
                 "Reports_CompanyResults", "Analysis_ResultsBar"},
                cNamed);
    // These need only an open file in the companies slot, so they work for an index table too.
    EnableItems(this,
                {"File_RenameCompanies", "File_DeleteCompanies", "Comp_Prices", "Comp_PricesReport",
                 "Comp_Perform", "Comp_Bar", "Entries_CompanyPrices", "Reports_CompanyPrices",
                 "Reports_CompanyPerformance", "Analysis_PricesBar", "Popup_SaveCompanies"},
                c);
    // Tests c rather than cNamed, so that opening an index table does not close the windows of its
    // own kind.
    if (!c) TGenSwitch::Instance().CloseWindowsOfKind(KindCompanies);

    EnableItems(this,
                {"File_SaveBank",
                 "File_SaveAsBank",
                 "File_RenameBank",
                 "File_DeleteBank",
                 "File_DescribeBank",
                 "Bank_Save",
                 "Bank_Trans",
                 "Bank_Categ",
                 "Bank_TransReport",
                 "Bank_CategReport",
                 "Bank_Bar",
                 "Bank_Pie",
                 "Entries_BankTransactions",
                 "Entries_BankCategories",
                 "Entries_BankCurrency",
                 "Reports_BankTransactions",
                 "Reports_BankCategories",
                 "Analysis_BankBar",
                 "Analysis_BankPie",
                 "Popup_SaveBank"},
                b);
    if (!b) TGenSwitch::Instance().CloseWindowsOfKind(KindBank);

    // Kinds 4 and 5 have no documents here, and the RPI and CPI windows (kind 5's hundred) stay
    // open: only the kinds above close their windows.
    const bool any = p || c || b;
    // Commands not tied to one kind need just one of the three files: with only a bank file open
    // they are all enabled.
    EnableItems(this,
                {"File_Description", "File_SaveAs", "File_Rename", "File_Delete", "Entries_Names",
                 "Reports_Names", "Single_Save", "Popup_Save"},
                any);
    EnableItems(this, {"File_Save"}, true);
}

// Two different questions are answered here: whether child windows exist at all, which governs the
// arranging and closing commands, and whether one of them is active, which governs the client
// menu's short cuts.
void TMainForm::EnableWindowCommands() {
    const bool any = !mdiArea_->subWindowList().isEmpty();
    EnableItems(this,
                {"Left_Close", "Left_CloseAll", "Window_Cascade", "Window_TileHorz",
                 "Window_TileVert", "Window_Close", "Window_CloseAll"},
                any);
    // A report or chart window enables printing and specifying while it is active; with no
    // window open nothing could take them.
    if (!any) {
        // Print and specify are only ever switched off here. When windows remain open their state
        // is left as it was.
        EnablePrintCommands(false);
        EnableSpecifyCommand(false, 4600);
    }
    const bool childActive = ActiveMdiForm() != nullptr;
    // as_const keeps the loop from detaching the Qt list, which would copy it if it were shared.
    for (QShortcut* key : std::as_const(clientPopupKeys_))
        key->setEnabled(!childActive);
}

void TMainForm::RenameFileCommand(int kind) {
    if (TGenSwitch::Instance().RenameCurrentFile(kind)) ShowFileNames(kind);
}

void TMainForm::DeleteFileCommand(int kind) {
    TGenSwitch& gen = TGenSwitch::Instance();
    // A false result leaves the flags, the names and the commands exactly as they were.
    if (!gen.DeleteCurrentFile(kind)) return;
    const auto k = static_cast<size_t>(kind);
    gen.ClearFileOfKind(kind);
    FileShortName[k] = "-";
    // Must be cleared before EnableFileCommands below, which reads this flag both to disable the
    // kind's commands and to close its windows. After the only open file, a bank file, is deleted,
    // the commands shared by all kinds go off as well.
    FileOpen[k] = false;
    FileLocked[k] = false;
    FileChanged(kind);
    ShowFileNames(kind);
    EnableFileCommands();
}

void TMainForm::DescribeFileCommand(int kind) {
    if (!TGenSwitch::Instance().EditFileDescription(kind)) return;
    // An edited description counts as a change to the file, so it is marked as not yet saved.
    FileSaved[static_cast<size_t>(kind)] = false;
    TGenSwitch::Instance().ResetKindWindows(kind);
}

void TMainForm::EnablePrintCommands(bool enabled) {
    EnableItems(this,
                {"File_Print", "Left_Print", "Single_Print", "Single_Email", "Tools_EmailCurrent",
                 "Left_Email", "Reports_SaveToFile"},
                enabled);
}

void TMainForm::EnableSpecifyCommand(bool enabled, int helpContext) {
    EnableItems(this, {"Reports_Specify", "Single_Specify"}, enabled);
    // The help context is stored on the items even when they are being disabled, replacing the one
    // left by the previous window.
    for (const char* name : {"Reports_Specify", "Single_Specify"})
        for (QAction* item : findChildren<QAction*>(name))
            item->setProperty("helpContext", helpContext);
}

void TMainForm::EnableDownloadCommands() {
    const int current = MasterFiles.CurrentSource;
    EnableItems(this, {"Entries_DownloadPrices", "Single_Download", "Tools_EmailLog"}, current > 0);
    // Zero or less means no current source. Leaving here keeps Source() from being asked for such
    // a number; the disabled button keeps its previous hint.
    if (current <= 0) return;
    // The button is used unchecked, so the tool bars must have been created before this runs with
    // a source chosen.
    QAction* button = findChild<QAction*>("Single_Download");
    // A source the program fetches itself downloads automatically.
    const QString hint = MasterFiles.Source(current).Method != MethodIndependent
                             ? "Automatically download prices; update Portfolio/Companies files"
                             : "Update Portfolio/Companies files";
    button->setToolTip(hint);
    button->setStatusTip(hint);
}

void TMainForm::UpdateDownloadSources() {
    const int count = MasterFiles.SourceCount;
    EnableItems(this, {"Entries_DownloadLists"}, count > 0);
    // Works on a fixed set of numbered items, one tool-bar and one menu item for each possible
    // source, which must all exist already. Unused ones are hidden, not removed: with two sources,
    // items 1 and 2 show their names, and item 3 onwards get an empty text and disappear.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n) {
        // Source(n) is read only up to count; beyond it the name stays empty.
        const QString name = n <= count ? ToQString(MasterFiles.Source(n).Name) : QString();
        const QString hint = "Update: " + name + " to download list to Portfolio/Companies files";
        for (const QString& objectName :
             {QString("Download_Source%1").arg(n), QString("Entries_DownloadList%1").arg(n)}) {
            QAction* item = findChild<QAction*>(objectName);
            item->setText(name);
            item->setVisible(n <= count);
            // Only the "Download_Source" item gets the hint; "Entries_DownloadList" does not begin
            // with "Download" and gets just its text and visibility.
            if (objectName.startsWith("Download")) {
                item->setToolTip(hint);
                item->setStatusTip(hint);
            }
        }
    }
    // The set-up buttons show while the maker's sources are not among the sources.
    TMasterFile preset{};
    // The presets are filled in only to learn their names; nothing is added to the sources. The
    // first name is copied out before the same record is filled again.
    TMasterFiles::PresetCorvantaOCHLV(preset);
    const std::string ochlv = preset.Name;
    TMasterFiles::PresetCorvantaClose(preset);
    const std::string close = preset.Name;
    bool hasOchlv = false, hasClose = false;
    for (int n = 1; n <= count; ++n) {
        // Sources are recognised by exact name, so one that has been given another name counts as
        // absent and its set-up button shows again.
        hasOchlv = hasOchlv || MasterFiles.Source(n).Name == ochlv;
        hasClose = hasClose || MasterFiles.Source(n).Name == close;
    }
    findChild<QAction*>("Download_SetupOCHLV")->setVisible(!hasOchlv);
    // The OCHLV source makes the close-only one unnecessary, but not the reverse. With only the
    // close source present, the OCHLV button still shows; with only OCHLV present, both buttons
    // are hidden.
    findChild<QAction*>("Download_SetupClose")->setVisible(!hasClose && !hasOchlv);
}
