/*
 * Turns a command's objectName into a QIcon by way of one constant table. FindPicture looks up the
 * row, and CommandIcon builds the icon from it: the drawing alone when the row has no theme name,
 * otherwise the theme's icon with the drawing as fallback. ApplyCommandIcons does this for the
 * actions below a root object. No state is kept between calls, but an action needs its objectName
 * before ApplyCommandIcons runs, and actions made later need another call.
 */
#include "CommandIcons.h"

#include <QAction>
#include <QObject>

namespace {

// A command's picture: the freedesktop icon name the desktop's theme may have (empty where no
// standard name fits) and the program's own drawing, ":/icons/<drawing>.svg".
struct TCommandPicture {
    // Compared with the whole objectName, case included: "PriceBtn" has a row, "priceBtn" has
    // none. Renaming an action without changing its row here makes it lose its picture, with no
    // error to show for it.
    const char* command;
    // No theme name is written as an empty string, not a null pointer, because CommandIcon reads
    // the first character without testing the pointer.
    const char* themeName;
    // The bare name without folder or extension. Commands may share a drawing, as Left_Print,
    // Single_Print and PrintReportBtn do. Rows with a theme name need one as well, since it is
    // their fallback.
    const char* drawing;
};

// clang-format off
constexpr TCommandPicture Pictures[] = {
    // Main window: the left tool bar beside the pages
    {"Left_Help", "help-contents", "help"},
    {"Left_Print", "document-print", "print"},
    {"Left_WatchDog", "", "watchdog"},
    {"Left_Web", "internet-web-browser", "web"},
    {"Left_Close", "window-close", "close"},
    {"Left_New", "document-new", "new"},
    {"Left_Email", "mail-send", "email"},
    {"Left_Notes", "accessories-text-editor", "notes"},
    {"Left_Calc", "accessories-calculator", "calculator"},
    {"Left_CloseAll", "", "close-all"},
    // Main window: the single tool bar
    {"Single_New", "document-new", "new"},
    {"Single_Open", "document-open", "open"},
    {"Single_Save", "document-save", "save"},
    {"Single_Print", "document-print", "print"},
    {"Single_Email", "mail-send", "email"},
    {"Single_Download", "", "download"},
    {"Single_Portfolio", "", "update-prices"},
    {"Single_Trans", "", "transactions"},
    {"Single_Divi", "", "dividends"},
    {"Single_Bank", "", "bank"},
    {"Single_Company", "", "prices"},
    {"Single_Reports", "", "reports"},
    {"Single_Specify", "document-properties", "specify"},
    {"Single_Charts", "", "charts"},
    {"Single_BarPie", "", "bar-pie"},
    {"Single_Watch", "", "watchdog"},
    {"Single_Notes", "accessories-text-editor", "notes"},
    {"Single_Internet", "internet-web-browser", "web"},
    {"Single_Calculator", "accessories-calculator", "calculator"},
    {"Single_Help", "help-contents", "help"},
    // Main window: the "Portfolio" page
    {"Port_Open", "document-open", "open"},
    {"Port_Save", "document-save", "save"},
    {"Port_Update", "", "update-prices"},
    {"Port_Trans", "", "transactions"},
    {"Port_Divi", "", "dividends"},
    {"Port_Current", "", "current-summary"},
    {"Port_Historic", "", "historic-summary"},
    {"Port_TransReport", "", "transactions-report"},
    {"Port_DiviReport", "", "dividends-report"},
    {"Port_CGTSum", "", "cgt-summary"},
    {"Port_CGTSale", "", "cgt-sale"},
    {"Port_CGTCur", "", "cgt-current"},
    {"Port_Bar", "", "bar-chart"},
    {"Port_Pie", "", "pie-chart"},
    // Main window: the "P'folio names" page
    {"Names_Security", "", "security"},
    {"Names_Type", "", "type"},
    {"Names_Sector", "", "sector"},
    {"Names_Assoc", "", "associated"},
    {"Names_SecurityReport", "", "security-report"},
    {"Names_TypeReport", "", "type-report"},
    {"Names_BusReport", "", "business-report"},
    {"Names_GeoReport", "", "geographic-report"},
    {"Names_AssocReport", "", "associated-report"},
    // Main window: the "Bank" page
    {"Bank_Open", "document-open", "open"},
    {"Bank_Save", "document-save", "save"},
    {"Bank_Trans", "", "transactions"},
    {"Bank_Categ", "", "category"},
    {"Bank_TransReport", "", "transactions-report"},
    {"Bank_CategReport", "", "category-report"},
    {"Bank_Bar", "", "bar-chart"},
    {"Bank_Pie", "", "pie-chart"},
    // Main window: the "Companies" page
    {"Comp_Open", "document-open", "open"},
    {"Comp_Save", "document-save", "save"},
    {"Comp_Prices", "", "prices"},
    {"Comp_Names", "", "names"},
    {"Comp_Adjust", "", "adjust"},
    {"Comp_Results", "", "results"},
    {"Comp_PricesReport", "", "prices-report"},
    {"Comp_NamesReport", "", "names-report"},
    {"Comp_Perform", "", "performance"},
    {"Comp_ResultsReport", "", "results-report"},
    {"Comp_Bar", "", "bar-chart"},
    {"Comp_ResultsBar", "", "results-bar"},
    // Main window: the chart pages
    {"Basic_Price", "", "price-chart"},
    {"Basic_OCHL", "", "ochl"},
    {"Basic_Candle", "", "candlestick"},
    {"Basic_Average", "", "average"},
    {"Basic_Bollinger", "", "bollinger"},
    {"Basic_Compare", "", "compare"},
    {"Ind_ROC", "", "roc"},
    {"Ind_Moment", "", "momentum"},
    {"Ind_MACD", "", "macd"},
    {"Ind_MFI", "", "mfi"},
    {"Ind_Force", "", "force"},
    {"Ind_Volume", "", "volume"},
    {"Diag_PointFig", "", "point-figure"},
    {"Diag_Kagi", "", "kagi"},
    {"PlotScreen1Item", "", "screen"},
    {"PlotScreen2Item", "", "screen"},
    {"PlotScreen3Item", "", "screen"},
    {"PlotScreen4Item", "", "screen"},
    {"Custom_Select", "", "select-screen"},
    {"AutoPlot_Start", "", "autoplot"},
    // Main window: the "Download" page
    {"Download_Source1", "", "download-list"},
    {"Download_Source2", "", "download-list"},
    {"Download_Source3", "", "download-list"},
    {"Download_Source4", "", "download-list"},
    {"Download_Source5", "", "download-list"},
    {"Download_SetupClose", "", "setup-source"},
    {"Download_SetupOCHLV", "", "setup-source"},
    // Chart window: its tool bars
    {"DeleteChartBtn", "edit-delete", "close"},
    {"LoadScreenBtn", "document-open", "open"},
    {"SaveScreenBtn", "document-save", "save"},
    {"ScreenNamesBtn", "", "names"},
    {"PriceBtn", "", "price-chart"},
    {"OCHLBtn", "", "ochl"},
    {"CandlesticksBtn", "", "candlestick"},
    {"Av1Btn", "", "average"},
    {"Av2Btn", "", "average"},
    {"Av3Btn", "", "average"},
    {"Av4Btn", "", "average"},
    {"BollBtn", "", "bollinger"},
    {"ComBtn", "", "compare"},
    {"ROCBtn", "", "roc"},
    {"MomBtn", "", "momentum"},
    {"MACDBtn", "", "macd"},
    {"MFIBtn", "", "mfi"},
    {"ForBtn", "", "force"},
    {"VolBtn", "", "volume"},
    {"PAFBtn", "", "point-figure"},
    {"KagiBtn", "", "kagi"},
    // Main window: the chart buttons of the status bar
    {"PrevFile", "go-first", "go-first"},
    {"PrevName", "go-previous", "go-previous"},
    {"NextName", "go-next", "go-next"},
    {"NextFile", "go-last", "go-last"},
    {"Pause", "media-playback-pause", "pause"},
    {"AutoPlot", "media-playback-start", "play"},
    // List windows and their report pages
    {"AddBtn", "list-add", "add"},
    {"EditBtn", "", "edit"},
    {"SortBtn", "view-sort-ascending", "sort"},
    {"UpBtn", "go-up", "go-up"},
    {"DownBtn", "go-down", "go-down"},
    {"ReportBtn", "", "reports"},
    {"PrintReportBtn", "document-print", "print"},
    {"CloseReportBtn", "window-close", "close"},
};
// clang-format on

const TCommandPicture* FindPicture(const QString& command) {
    // The first row that matches wins, so a second row for the same command would have no effect.
    // The pointer returned leads into the constant table and stays valid for the whole run.
    for (const TCommandPicture& picture : Pictures)
        if (command == QLatin1String(picture.command)) return &picture;
    // Unnamed actions end here too, as no row has an empty command.
    return nullptr;
}

// "go-first" becomes ":/icons/go-first.svg" in the program's resources. Qt loads the file on
// demand and needs its SVG support at run time to show it.
QIcon Drawing(const char* name) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace

QIcon CommandIcon(const QString& command) {
    const TCommandPicture* picture = FindPicture(command);
    if (!picture) return {};
    // Built before the theme is considered, because both ways out use it: as the result itself or
    // as the fallback.
    const QIcon drawing = Drawing(picture->drawing);
    // Left_WatchDog has an empty theme name and returns its drawing here. Left_Help goes on to ask
    // the theme for "help-contents" and gets the drawing "help" where the theme lacks that icon.
    if (*picture->themeName == '\0') return drawing;
    return QIcon::fromTheme(QLatin1String(picture->themeName), drawing);
}

void ApplyCommandIcons(QObject* root) {
    // findChildren searches all levels below root by QObject parentage. An action that is shown in
    // one of root's tool bars but owned by an object elsewhere is therefore not found.
    for (QAction* action : root->findChildren<QAction*>()) {
        const QIcon icon = CommandIcon(action->objectName());
        // Setting a null icon would clear the picture an action was given elsewhere, so actions
        // without a row are passed over.
        if (!icon.isNull()) action->setIcon(icon);
    }
}

QIcon ProgramIcon() {
    // Taken straight from the resources without asking the theme, so the program looks the same on
    // each desktop.
    return Drawing("quintrel");
}
