// The main window's tool bars: the tabbed bar (left tool bar, pages, name panel), the single
// tool bar with the file bar, and the popup menu of the client area.

#include "MainWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTabWidget>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "MdiWindows.h"
#include "Switches.h"
#include "Globals.h"
#include "PortfolioSwitch.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"

namespace {

// Page names and their help topics, in page order.
const struct {
    // Becomes the object name of the tab's holder widget, which ShowToolbarPage searches for; with
    // "Bar" added it names the tool bar inside, so entry 2 gives "BankPage" and "BankPageBar".
    const char* name;
    const char* caption;
    // AddPage puts this number on the page's tool bar, and SetPageHelpContext looks it up again by
    // tab index, so the order of this table must match the order of the tabs.
    int help;
} Pages[] = {{"PortfolioPage", "Portfolio", 9380}, {"NamesPage", "P'folio names", 9380},
             {"BankPage", "Bank", 9950},           {"CompaniesPage", "Companies", 9760},
             {"BasicPage", "Basic charts", 5110},  {"IndicatorsPage", "Indicators", 5130},
             {"DiagramsPage", "Diagrams", 5150},   {"CustomPage", "Custom", 5170},
             {"AutoPlotPage", "AutoPlot", 5180},   {"DownloadPage", "Download", 3420}};

} // namespace

// Makes the action on the given bar and connects its click to the handler. The handler receives
// the action itself, which lets it work out where to open a menu or pass the clicked item on to a
// report. The name is copied into the object name, so a caller may pass a temporary string. An
// empty handler leaves the action without a connection.
QAction* TMainForm::AddButton(QToolBar* bar, const char* name, const QString& caption,
                              const QString& hint, int help, std::function<void(QObject*)> action) {
    QAction* item = bar->addAction(caption);
    item->setObjectName(name);
    item->setToolTip(hint);
    item->setStatusTip(hint);
    // The help number travels with the action as a dynamic property, so it can be replaced later
    // without rebuilding the button, as SetMenuHelpContexts does for two of them.
    item->setProperty("helpContext", help);
    if (action) connect(item, &QAction::triggered, this, [item, action] { action(item); });
    return item;
}

// Gives the screen position of the bottom left corner of the button that a tool bar made for this
// action, so that a menu can drop down from it. Every tool bar under the main window is asked in
// turn, since the action doesn't say which one shows it; a bar without the action returns null and
// is passed over.
QPoint TMainForm::BelowButton(QObject* item) const {
    // The cast gives null for anything that is not a QAction, and the search then finds no button
    // on any bar.
    auto* action = qobject_cast<QAction*>(item);
    for (QToolBar* bar : findChildren<QToolBar*>())
        if (QWidget* button = action ? bar->widgetForAction(action) : nullptr)
            return button->mapToGlobal(QPoint(0, button->height()));
    // With no button found, the top left corner of the main window serves as the position.
    return mapToGlobal(QPoint(0, 0));
}

// Adds one tab from the Pages table and returns its empty tool bar for the caller to fill. Tabs
// are appended, so the tab index equals the table index only if the calls run from 0 upwards
// without a gap: CreatePortfolioPages adds 0 to 3, then CreateChartPages adds 4 to 9.
QToolBar* TMainForm::AddPage(int page) {
    auto* bar = new QToolBar(pages_);
    bar->setObjectName(QString(Pages[page].name) + "Bar");
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setProperty("helpContext", Pages[page].help);
    auto* holder = new QWidget(pages_);
    // The name goes on the holder and not on the bar, because the holder is what pages_->widget()
    // returns when ShowToolbarPage compares names.
    holder->setObjectName(Pages[page].name);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    // The stretch takes up the spare width, so the bar keeps to the left of the page.
    layout->addStretch();
    pages_->addTab(holder, Pages[page].caption);
    return bar;
}

// Builds both sets of bars once and then shows the one chosen in the settings. The bars come
// first, then their popup menus, then the style, because SetToolBarStyle uses all three bars and
// both style menu items without testing them for null.
void TMainForm::CreateToolBars() {
    tabbedBar_ = new QToolBar("Tabbed bars", this);
    tabbedBar_->setObjectName("TabbedBar");
    tabbedBar_->setMovable(false);
    auto* strip = new QWidget(tabbedBar_);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(CreateLeftToolBar(strip));
    pages_ = new QTabWidget(strip);
    pages_->setObjectName("ButtonBarPages");
    // The stretch factor of 1 gives the pages the spare width, while the left buttons and the name
    // panel keep their own size.
    layout->addWidget(pages_, 1);
    layout->addWidget(CreateNamePanel(strip));
    tabbedBar_->addWidget(strip);
    addToolBar(Qt::TopToolBarArea, tabbedBar_);
    // The two calls must stay in this order, since the tab positions follow from it.
    CreatePortfolioPages();
    CreateChartPages();
    // Connected only after the pages are filled: adding the first tab already emits
    // currentChanged, and the handler should not run while the bars are half built.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { ButtonBarPagesChange(); });

    singleBar_ = new QToolBar("Single bar", this);
    singleBar_->setObjectName("SingleToolBar");
    singleBar_->setMovable(false);
    singleBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    CreateSingleToolBar();
    addToolBar(Qt::TopToolBarArea, singleBar_);
    // The file bar is created here but not yet put into a tool bar area; SetFileBarPosition does
    // that. It must exist before the loop below, which connects its context menu.
    fileBar_ = CreateFileBar();
    for (QToolBar* bar : {tabbedBar_, singleBar_, fileBar_}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        // The popup menus are read from their members at the click and not captured here, which is
        // why CreateBarPopups may run after this loop.
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
            (bar == fileBar_ ? fileBarPopup_ : toolBarPopup_)->popup(bar->mapToGlobal(at));
        });
    }
    CreateBarPopups();
    SetToolBarStyle(MiscPres.ToolBarStyle);
}

// Builds the actions on a tool bar that stays hidden and shows them through separate small buttons
// in a grid, because a tool bar by itself would lay them out in a single line. The hidden bar
// still owns the actions, so it must live as long as the buttons.
QWidget* TMainForm::CreateLeftToolBar(QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName("LeftPanel");
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* bar = new QToolBar(holder);
    bar->setObjectName("LeftToolBar");
    const auto below = [this](QObject* item) { return BelowButton(item); };
    AddButton(bar, "Left_Help", "Help", "Show Help", 0, [this](QObject*) { HelpBtnTClick(); });
    AddButton(bar, "Left_Print", "Print", "Print current report", 1060,
              [](QObject*) { Gen().PrintActiveWindow(); });
    AddButton(bar, "Left_WatchDog", "WatchDog", "WatchDog: Stop losses, risers, fallers, etc", 8500,
              [below](QObject* i) { Gen().ShowAskWatchDog(below(i)); });
    AddButton(bar, "Left_Web", "Web", "Open Web page", 8410,
              [](QObject*) { Comp().OpenWebPage(); });
    AddButton(bar, "Left_Close", "Close", "Close active window", 9030,
              [](QObject*) { Gen().CloseActiveWindow(); });
    AddButton(bar, "Left_New", "New", "Create a new Portfolio, Bank or Companies file", 1010,
              [below](QObject* i) { Gen().ShowAskNewFile(below(i)); });
    AddButton(bar, "Left_Email", "Email", "Email the current report / chart", 8810,
              [](QObject*) { Gen().EmailActiveWindow(); });
    // The current security is read when the button is clicked, so the notes are those of the name
    // active at that moment and not at start-up.
    AddButton(bar, "Left_Notes", "Notes", "Display notes for active name", 1093,
              [](QObject*) { Gen().OpenNotesFile(CurrentSecurity.Name, CurrentSecurity.Code); });
    AddButton(bar, "Left_Calc", "Calc", "Show calculator", 8700,
              [](QObject*) { Gen().ShowCalculator(); });
    AddButton(bar, "Left_CloseAll", "CloseAll", "Close all windows", 9040,
              [](QObject*) { Gen().CloseAllWindows(); });
    // Two rows of five small buttons.
    bar->hide();
    // The actions come back in the order they were added, so moving an AddButton call above also
    // moves its button in the grid.
    const QList<QAction*> items = bar->actions();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QToolButton(holder);
        // The button takes its text, hint and click from the action, so nothing needs connecting
        // here.
        button->setDefaultAction(items.at(i));
        button->setObjectName(items.at(i)->objectName() + "Button");
        // Five to a row: the first action, i = 0, lands in row 0, column 0, and Left_Notes, i = 7,
        // in row 1, column 2. An eleventh action would start a third row.
        grid->addWidget(button, i / 5, i % 5);
    }
    return holder;
}

// Builds one row for each kind of file: a caption, the file name and two marks. No pointers are
// kept; each label's object name ends in the number of its kind, so a row's labels can be found by
// name from the kind alone.
QWidget* TMainForm::CreateNamePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName("NamePanel");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setVerticalSpacing(0);
    const char* const labels[] = {"Port", "Comp", "Bank"};
    // Runs parallel to the captions above, so both lists must be changed together. The order here
    // is Portfolio, Companies, Bank, unlike the list in CreateClientPopup.
    const int kinds[] = {KindPortfolio, KindCompanies, KindBank};
    for (int row = 0; row < 3; ++row) {
        const int kind = kinds[row];
        auto* label = new QLabel(labels[row], panel);
        label->setObjectName(QString("NameLabel%1").arg(kind));
        auto* name = new QLabel(panel);
        name->setObjectName(QString("NameFile%1").arg(kind));
        // The label starts empty, so a width of twelve capital Ms keeps room for a name and stops
        // the panel from collapsing or jumping.
        name->setMinimumWidth(fontMetrics().horizontalAdvance("MMMMMMMMMMMM"));
        auto* plus = new QLabel("+", panel);
        plus->setObjectName(QString("NamePlus%1").arg(kind));
        auto* locked = new QLabel("L", panel);
        locked->setObjectName(QString("NameLocked%1").arg(kind));
        // Both marks exist from the start and are only shown or hidden afterwards.
        plus->hide();
        locked->hide();
        grid->addWidget(label, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(plus, row, 2);
        grid->addWidget(locked, row, 3);
    }
    return panel;
}

// Lays out the same facts as the name panel, but side by side and as a tool bar of its own for use
// with the single bar. The object names have other prefixes ("FileBarName", "FileBarPlus",
// "FileBarLocked"), so a search by name never confuses the two sets.
QToolBar* TMainForm::CreateFileBar() {
    auto* bar = new QToolBar("File bar", this);
    bar->setObjectName("FileBar");
    bar->setMovable(false);
    const char* const captions[] = {"P'folio", "Comp", "Bank"};
    const int kinds[] = {KindPortfolio, KindCompanies, KindBank};
    for (int i = 0; i < 3; ++i) {
        const int kind = kinds[i];
        auto* panel = new QWidget(bar);
        panel->setObjectName(QString("FilePanel%1").arg(kind));
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(6, 0, 6, 0);
        layout->addWidget(new QLabel(captions[i], panel));
        auto* name = new QLabel(panel);
        name->setObjectName(QString("FileBarName%1").arg(kind));
        name->setFrameShape(QFrame::StyledPanel);
        name->setMinimumWidth(fontMetrics().horizontalAdvance("MMMMMMMMMMMM"));
        layout->addWidget(name);
        for (const char* mark : {"+", "L"}) {
            auto* label = new QLabel(mark, panel);
            // The first character of the mark selects the name: "+" gives FileBarPlus and "L"
            // gives FileBarLocked, each followed by the number of the kind.
            label->setObjectName(
                QString(mark[0] == '+' ? "FileBarPlus%1" : "FileBarLocked%1").arg(kind));
            label->hide();
            layout->addWidget(label);
        }
        bar->addWidget(panel);
    }
    // The bar is not in any tool bar area yet, so it stays hidden until the position and style
    // settings ask for it.
    bar->hide();
    return bar;
}

// Builds the menu for choosing the bar style and the one for placing the file bar. Both write the
// choice to MiscPres and mark the presentation part of the setup file as changed.
void TMainForm::CreateBarPopups() {
    toolBarPopup_ = new QMenu(this);
    toolBarPopup_->setObjectName("ToolBarPopup");
    singleBarItem_ = toolBarPopup_->addAction("&Single bar");
    singleBarItem_->setObjectName("SingleBarMenuItem");
    singleBarItem_->setCheckable(true);
    // The number passed is the style that MiscPres.ToolBarStyle stores: 0 for the single bar, 1
    // for the tabbed bars.
    connect(singleBarItem_, &QAction::triggered, this, [this] { ChooseToolBarStyle(0); });
    tabbedBarItem_ = toolBarPopup_->addAction("&Tabbed bars");
    tabbedBarItem_->setObjectName("TabbedBarMenuItem");
    tabbedBarItem_->setCheckable(true);
    connect(tabbedBarItem_, &QAction::triggered, this, [this] { ChooseToolBarStyle(1); });

    fileBarPopup_ = new QMenu(this);
    fileBarPopup_->setObjectName("FileBarPopup");
    const char* const captions[] = {"Do &not show", "&Above toolbar", "&Below toolbar",
                                    "Bottom of s&creen"};
    // The index of a caption is also the stored setting, so the order of the captions is fixed by
    // SetFileBarPosition: 0 hides the bar, 1 puts it above the single bar, 2 below it and 3 at the
    // bottom of the window.
    for (int position = 0; position < 4; ++position) {
        QAction* item = fileBarPopup_->addAction(captions[position]);
        item->setObjectName(QString("FileBarPosition%1").arg(position));
        connect(item, &QAction::triggered, this, [position] {
            // The setting is stored first, because SetToolBarStyle decides from it whether the
            // file bar may be seen.
            MiscPres.FileBarPosition = position;
            Gen().SetFileBarPosition(position);
            SetupFile.Changed[SetupPartPres] = true;
        });
    }
}

// Handles a click on either style item. Choosing the style already in use changes no setting and
// marks nothing as changed, but the ticks are still put right.
void TMainForm::ChooseToolBarStyle(int style) {
    if (MiscPres.ToolBarStyle != style) {
        MiscPres.ToolBarStyle = style;
        Gen().SetToolBarStyle(style);
        SetupFile.Changed[SetupPartPres] = true;
    }
    // A checkable item flips its own tick when clicked. Clicking "Tabbed bars" while style 1 is in
    // use would clear that tick, so both are set again from the setting. setChecked does not emit
    // triggered, so this cannot call itself.
    singleBarItem_->setChecked(MiscPres.ToolBarStyle != 1);
    tabbedBarItem_->setChecked(MiscPres.ToolBarStyle == 1);
}

// Fills tabs 0 to 3 in table order, reusing one variable for the bar being filled. Captions repeat
// within a page, so the object name is what tells buttons apart: Port_Trans edits transactions,
// while Port_TransReport reports on them.
void TMainForm::CreatePortfolioPages() {
    QToolBar* bar = AddPage(0);
    AddButton(bar, "Port_Open", "Open", "Open an existing Portfolio file", 1021,
              [](QObject*) { Gen().OpenFileDialog(KindPortfolio); });
    AddButton(bar, "Port_Save", "Save", "Save Portfolio file", 1031,
              [](QObject*) { Gen().SaveCommand(KindPortfolio); });
    AddButton(bar, "Port_Update", "Update", "Edit by line or by item", 3020,
              [](QObject*) { Port().OpenPortfolioUpdate(0); });
    AddButton(bar, "Port_Trans", "Trans",
              "Add, edit, delete transactions (purchases, sales, scrips, etc)", 3120,
              [](QObject*) { Port().OpenTransactions(); });
    AddButton(bar, "Port_Divi", "Divi'd", "Add, edit, delete dividends", 3130,
              [](QObject*) { Port().OpenDividends(); });
    // The report receives the clicked action as its sender. The bank and company reports further
    // down pass on the result of IsNotMenuItem for it instead.
    AddButton(bar, "Port_Current", "Current", "Summary of current shareholdings", 4101,
              [](QObject* s) { Port().ShowCurrentSummary(s); });
    AddButton(bar, "Port_Historic", "Historic", "Summary of past shareholdings", 4102,
              [](QObject* s) { Port().ShowHistoricSummary(s); });
    AddButton(bar, "Port_TransReport", "Trans", "Report of transactions made", 4104,
              [](QObject* s) { Port().ShowTransactionsReport(s); });
    AddButton(bar, "Port_DiviReport", "Divi'd", "Report of dividends received", 4105,
              [](QObject* s) { Port().ShowDividendsReport(s); });
    AddButton(bar, "Port_CGTSum", "CGT Sum", "Summary of CGT liability for past share sales", 4102,
              [](QObject* s) { Port().ShowCGTHistoricSummary(s); });
    AddButton(bar, "Port_CGTSale", "CGT Sale",
              "Report of CGT liability for one individual security sale", 4110,
              [](QObject* s) { Port().ShowCGTReport(s); });
    AddButton(bar, "Port_CGTCur", "CGT Cur",
              "Summary of potential CGT liability for current shareholdings", 4102,
              [](QObject* s) { Port().ShowCGTCurrentSummary(s); });
    // The argument chooses the chart: 1 draws bars and 0 a pie. The bank page's ShowBarPieChart
    // calls use the same two values.
    AddButton(bar, "Port_Bar", "Bar", "Bar charts of portfolio", 6101,
              [](QObject*) { Port().ShowPortfolioBarPie(1); });
    AddButton(bar, "Port_Pie", "Pie", "Pie charts of portfolio", 6102,
              [](QObject*) { Port().ShowPortfolioBarPie(0); });

    // This page belongs to the portfolio as well, and SelectToolbarPage leaves it in front when a
    // portfolio is selected.
    bar = AddPage(1);
    AddButton(bar, "Names_Security", "Secur'y", "Add, edit, delete a security name", 3140,
              [](QObject*) { Port().OpenSecurities(); });
    AddButton(bar, "Names_Type", "Type", "Add, edit, delete a type of security", 3150,
              [](QObject*) { Port().OpenInstruments(); });
    AddButton(bar, "Names_Sector", "Sector", "Add, edit, delete a business/geographic sector name",
              3160, [](QObject*) { Port().OpenSectors(); });
    AddButton(bar, "Names_Assoc", "Assoc'", "Add, delete names of associated portfolio/bank files",
              3180, [](QObject*) { Port().OpenAssocFiles(); });
    AddButton(bar, "Names_SecurityReport", "Secur'y", "Report of security names", 4106,
              [](QObject* s) { Port().ShowSecuritiesReport(s); });
    AddButton(bar, "Names_TypeReport", "Type", "Report of types of security", 4107,
              [](QObject*) { Port().ShowInstrumentsReport(); });
    AddButton(bar, "Names_BusReport", "Busin's", "Report of business sector names", 4108,
              [](QObject*) { Port().ShowBusSectorsReport(); });
    AddButton(bar, "Names_GeoReport", "Geog", "Report of geographic sector names", 4109,
              [](QObject*) { Port().ShowGeoSectorsReport(); });
    AddButton(bar, "Names_AssocReport", "Assoc'",
              "Report of valuations of associated portfolio/bank files", 4103,
              [](QObject* s) { Port().ShowAssocFilesReport(s); });

    bar = AddPage(2);
    AddButton(bar, "Bank_Open", "Open", "Open an existing Bank file", 1023,
              [](QObject*) { Gen().OpenFileDialog(KindBank); });
    AddButton(bar, "Bank_Save", "Save", "Save Bank file", 1033,
              [](QObject*) { Gen().SaveCommand(KindBank); });
    AddButton(bar, "Bank_Trans", "Trans",
              "Add, edit, delete transactions (purchases, sales, scrips, etc)", 3310,
              [](QObject*) { Bank().ShowTransactionsWindow(); });
    AddButton(bar, "Bank_Categ", "Cat'g'y", "Add, edit, delete transaction category names", 3320,
              [](QObject*) { Bank().ShowCategoriesWindow(); });
    AddButton(bar, "Bank_TransReport", "Trans", "Reports on Portfolio, Bank and Companies files",
              4301, [](QObject* s) { Bank().ShowTransactionsReport(Gen().IsNotMenuItem(s)); });
    AddButton(bar, "Bank_CategReport", "Cat'g'y", "Reports on Portfolio, Bank and Companies files",
              4302, [](QObject*) { Bank().ShowCategoriesReport(); });
    AddButton(bar, "Bank_Bar", "Bar", "Bar charts of bank account", 6105,
              [](QObject*) { Bank().ShowBarPieChart(1); });
    AddButton(bar, "Bank_Pie", "Pie", "Pie charts of bank account", 6106,
              [](QObject*) { Bank().ShowBarPieChart(0); });

    bar = AddPage(3);
    AddButton(bar, "Comp_Open", "Open", "Open an existing Companies file", 1022,
              [](QObject*) { Gen().OpenFileDialog(KindCompanies); });
    AddButton(bar, "Comp_Save", "Save", "Save Companies file", 1032,
              [](QObject*) { Gen().SaveCommand(KindCompanies); });
    AddButton(bar, "Comp_Prices", "Prices", "Add, edit, delete company prices for different dates",
              3210, [](QObject*) { Comp().OpenCompanyPrices(); });
    AddButton(bar, "Comp_Names", "Names", "Add, edit, delete a company name", 3230,
              [](QObject*) { Comp().OpenCompanyNames(); });
    AddButton(bar, "Comp_Adjust", "Adjust",
              "Adjust set of prices for scrip, rights, etc for company", 3220,
              [](QObject*) { Comp().ShowPriceAdjustments(); });
    AddButton(bar, "Comp_Results", "Results", "Add, edit, delete company results", 3240,
              [](QObject*) { Comp().OpenCompanyResults(); });
    AddButton(bar, "Comp_PricesReport", "Prices", "Report of company price data", 4201,
              [](QObject* s) { Comp().ShowPricesReport(Gen().IsNotMenuItem(s)); });
    AddButton(bar, "Comp_NamesReport", "Names", "Report of company names", 4202,
              [](QObject*) { Comp().ShowNamesReport(); });
    AddButton(bar, "Comp_Perform", "Perform", "Report of company performance", 4203,
              [](QObject* s) { Comp().ShowPerformanceReport(Gen().IsNotMenuItem(s)); });
    AddButton(bar, "Comp_ResultsReport", "Results", "Report of company results", 4204,
              [](QObject* s) { Comp().ShowResultsReport(Gen().IsNotMenuItem(s)); });
    AddButton(bar, "Comp_Bar", "Bar", "Bar charts of company prices", 6103,
              [](QObject*) { Comp().ShowPricesBarChart(); });
    AddButton(bar, "Comp_ResultsBar", "Results Bar", "Bar charts of company results", 6104,
              [](QObject*) { Comp().ShowResultsBarChart(); });
}

// Fills tabs 4 to 9 and relies on CreatePortfolioPages having added the first four.
void TMainForm::CreateChartPages() {
    // Turns a screen number into a button handler: plot(5) returns a function that calls
    // PlotAFixedScreen(5) on each click. The number is captured by value, because the handler
    // outlives this method.
    const auto plot = [](int screen) {
        return [screen](QObject*) { Comp().PlotAFixedScreen(screen); };
    };
    QToolBar* bar = AddPage(4);
    AddButton(bar, "Basic_Price", "Price", "Plot chart of share price", 5111, plot(1));
    AddButton(bar, "Basic_OCHL", "OCHL", "Plot chart of OCHL lines (requires OCHLV data)", 5112,
              plot(2));
    AddButton(bar, "Basic_Candle", "Candle", "Plot candlestick chart (requires OCHLV data)", 5113,
              plot(3));
    AddButton(bar, "Basic_Average", "A&verage", "Plot chart of share price and moving averages 1&2",
              5115, plot(5));
    AddButton(bar, "Basic_Bollinger", "Bollinger", "Plot chart of share price and Bollinger bands",
              5117, plot(7));
    // The same screen as the menu's "Comparison".
    AddButton(bar, "Basic_Compare", "Compare",
              "Plot chart of share price + comparison with another share/index", 5118, plot(9));

    bar = AddPage(5);
    AddButton(bar, "Ind_ROC", "ROC", "Plot charts of share price and Rate of Change oscillator",
              5131, plot(101));
    AddButton(bar, "Ind_Moment", "Moment", "Plot charts of share price and Momentum oscillator",
              5132, plot(102));
    AddButton(bar, "Ind_MACD", "MACD", "Plot charts of share price and MACD oscillator", 5133,
              plot(103));
    // Screen numbers and help topics are numbered separately, so neither can be worked out from
    // the other: MACD is screen 103 with topic 5133, but MFI is screen 109 with topic 5134.
    AddButton(bar, "Ind_MFI", "MFI", "Plot charts of share price and Money Flow indicator", 5134,
              plot(109));
    AddButton(bar, "Ind_Force", "Force", "Plot charts of share price and Force index", 5135,
              plot(110));
    AddButton(bar, "Ind_Volume", "Volume",
              "Plot chart of share price + volume (requires OCHLV data)", 5141, plot(112));

    bar = AddPage(6);
    AddButton(bar, "Diag_PointFig", "PointFig", "Plot Point and Figure diagram", 5151, plot(201));
    AddButton(bar, "Diag_Kagi", "Kagi", "Plot Kagi diagram", 5152, plot(202));

    bar = AddPage(7);
    // The hints are left empty, and Qt then shows the action's text as the tool tip. Each handler
    // holds its own copy of n.
    for (int n = 1; n <= 4; ++n)
        AddButton(bar, qPrintable(QString("PlotScreen%1Item").arg(n)), QString("<%1>").arg(n), "",
                  5171, [this, n](QObject* item) {
                      // The matching menu item is looked up at the click and not here, so the menu
                      // may be built later than this page. Button 3 searches for "Plot_Screen3".
                      QAction* menuItem = findChild<QAction*>(QString("Plot_Screen%1").arg(n));
                      // Without a menu item the button's own action stands in for it. The cast
                      // holds because AddButton passes its handlers the QAction it created.
                      PlotCustomScreen(n, menuItem ? menuItem : static_cast<QAction*>(item));
                  });
    AddButton(bar, "Custom_Select", "Select", "Select Custom screen to plot", 5172,
              [](QObject*) { Comp().PlotScreen(99); });

    bar = AddPage(8);
    AddButton(bar, "AutoPlot_Start", "AutoPlot",
              "Autoplot: Plot each company in turn automatically", 5180,
              [](QObject*) { Comp().StartAutoPlot(1001); });

    bar = AddPage(9);
    // The caption, the object name and the list to open all come from n: button 3 is
    // Download_Source3 and opens list 3.
    for (int n = 1; n <= 5; ++n)
        AddButton(bar, qPrintable(QString("Download_Source%1").arg(n)), QString::number(n), "",
                  3420, [n](QObject*) { TDownSwitch::Instance().OpenDownloadList(n); });
    AddButton(bar, "Download_SetupClose", "Set up Close",
              "Set up Corvanta Closing Price data source", 8201,
              [](QObject*) { TDownSwitch::Instance().RunCorvantaWizard(1); });
    AddButton(bar, "Download_SetupOCHLV", "Set up OCHLV",
              "Set up Corvanta OCHLV (Open, Close, High, Low, Volume) data source", 8201,
              [](QObject*) { TDownSwitch::Instance().RunCorvantaWizard(5); });
}

// Fills singleBar_, which must already exist. Where the tabbed pages have a button per task, many
// buttons here serve several kinds of file and ask at the button which one is meant.
void TMainForm::CreateSingleToolBar() {
    QToolBar* bar = singleBar_;
    const auto below = [this](QObject* item) { return BelowButton(item); };
    // Wraps a command that needs an open file of one kind. The kind and the command are captured
    // by value, since the returned handler is kept by the button long after this method ends.
    const auto openThen = [](int kind, std::function<void()> command) {
        return [kind, command](QObject*) {
            Gen().OpenFileIfClosed(kind);
            // The FileOpen entry decides, not the call before it. If no bank file is open after
            // OpenFileIfClosed(KindBank), for example, the Single_Bank button does nothing more.
            if (FileOpen[static_cast<size_t>(kind)]) command();
        };
    };
    AddButton(bar, "Single_New", "New", "Create a new Portfolio, Bank or Companies file", 1010,
              [below](QObject* i) { Gen().ShowAskNewFile(below(i)); });
    AddButton(bar, "Single_Open", "Open", "Open an existing Portfolio, Bank or Companies file",
              1020, [below](QObject* i) { Gen().ShowAskOpenFile(below(i)); });
    AddButton(bar, "Single_Save", "Save", "Save the current Portfolio, Bank or Companies file",
              1030, [below](QObject* i) { Gen().ShowAskSaveFile(below(i)); });
    AddButton(bar, "Single_Print", "Print", "Print the current report / chart", 1060,
              [](QObject*) { Gen().PrintActiveWindow(); });
    AddButton(bar, "Single_Email", "Email", "Email the current report / chart", 8810,
              [](QObject*) { Gen().EmailActiveWindow(); });
    AddButton(bar, "Single_Download", "Download",
              "Automatically download prices; update Portfolio/Companies files", 3420,
              [](QObject*) { Gen().AskDownloadPrices(MiscDown.PromptOnList); });
    AddButton(bar, "Single_Portfolio", "P'folio",
              "Manually update Portfolio prices, stop losses, exch rates", 3020,
              openThen(KindPortfolio, [] { Port().ShowPortfolioUpdate(); }));
    AddButton(bar, "Single_Trans", "Trans",
              "Add, edit, delete transactions (purchases, sales, scrips, etc)", 3120,
              openThen(KindPortfolio, [] { Port().OpenTransactions(); }));
    AddButton(bar, "Single_Divi", "Divi'd", "Add, edit, delete dividends", 3130,
              openThen(KindPortfolio, [] { Port().OpenDividends(); }));
    AddButton(bar, "Single_Bank", "Bank", "Add, edit, delete bank transactions", 3310,
              openThen(KindBank, [] { Bank().ShowTransactionsWindow(); }));
    AddButton(bar, "Single_Company", "Comp'y",
              "Manually add, edit, delete company prices for different dates", 3210,
              openThen(KindCompanies, [] { Comp().OpenCompanyPrices(); }));
    // The help topic given here is only the starting value. SetMenuHelpContexts finds this button
    // and Single_BarPie by object name and replaces it, so these names must not change on one side
    // alone.
    AddButton(bar, "Single_Reports", "Reports",
              "Show reports of Portfolio, Bank and Companies files", 9720,
              [below](QObject* i) { Gen().ShowAskReport(below(i)); });
    AddButton(bar, "Single_Specify", "Specify", "Specify content of current report", 0,
              [](QObject*) {
                  // The handler does not test which kind of report is active; it calls all three
                  // areas in turn.
                  Port().SpecifyActiveReport();
                  Bank().SpecifyActiveReport();
                  Comp().SpecifyActiveReport();
              });
    AddButton(bar, "Single_Charts", "Charts", "Draw charts of share prices, averages, etc", 5100,
              [below](QObject* i) { Gen().ShowAskPlotChart(below(i)); });
    AddButton(bar, "Single_BarPie", "Bar/Pie",
              "Show bar and pie charts of Portfolio, Bank and Companies files", 9740,
              [below](QObject* i) { Gen().ShowAskPieBar(below(i)); });
    AddButton(bar, "Single_Watch", "Watch",
              "WatchDog: Stop losses, biggest movers, valuations, etc", 8500,
              [below](QObject* i) { Gen().ShowAskWatchDog(below(i)); });
    AddButton(bar, "Single_Notes", "Notes", "Display notes for active name", 1093,
              [](QObject*) { Gen().OpenNotesFile(CurrentSecurity.Name, CurrentSecurity.Code); });
    AddButton(bar, "Single_Internet", "Internet", "Open Web page", 8410,
              [](QObject*) { Comp().OpenWebPage(); });
    AddButton(bar, "Single_Calculator", "Calculator", "Show calculator", 8700,
              [](QObject*) { Gen().ShowCalculator(); });
    // This button goes straight to the help contents, whereas Left_Help goes through HelpBtnTClick
    // and depends on the window or page in front.
    AddButton(bar, "Single_Help", "Help", "Show Help", 1,
              [this](QObject*) { ShowHelpContents(9110); });
}

// Builds the menu for the empty client area: three submenus from a table, then single commands
// with keys. It should run only once, as a second run would put two shortcuts on the same key, and
// Qt reports that as ambiguous and does not activate either.
void TMainForm::CreateClientPopup() {
    clientPopup_ = new QMenu(this);
    clientPopup_->setObjectName("ClientPopup");
    const struct {
        const char* menu;
        const char* caption;
        const char* items[3];
        const char* captions[3];
    } groups[] = {
        {"Popup_New",
         "New",
         {"Popup_NewPortfolio", "Popup_NewBank", "Popup_NewCompanies"},
         {"New Portfolio file...", "New Bank file...", "New Companies file..."}},
        {"Popup_Open",
         "Open",
         {"Popup_OpenPortfolio", "Popup_OpenBank", "Popup_OpenCompanies"},
         {"Open Portfolio file...", "Open Bank file...", "Open Companies file..."}},
        {"Popup_Save",
         "Save",
         {"Popup_SavePortfolio", "Popup_SaveBank", "Popup_SaveCompanies"},
         {"Save Portfolio file...", "Save Bank file...", "Save Companies file..."}},
    };
    // The kinds stand in the same order as the items and captions of each group in the table.
    // Changing one without the other would make an item act on the wrong kind of file.
    const int kinds[] = {KindPortfolio, KindBank, KindCompanies};
    for (int g = 0; g < 3; ++g) {
        QMenu* sub = AddMenu(clientPopup_, groups[g].menu, groups[g].caption, 0);
        for (int i = 0; i < 3; ++i)
            AddItem(sub, groups[g].items[i], groups[g].captions[i], 0,
                    [g, kind = kinds[i]](QObject*) {
                        // The group's position selects the command: 0 creates, 1 opens, 2 saves.
                        // With g = 1 and i = 2, "Popup_OpenCompanies" calls
                        // OpenFileDialog(KindCompanies). A new group in the table needs its own
                        // line here and a higher loop limit.
                        if (g == 0) Gen().NewFileCommand(kind);
                        if (g == 1) Gen().OpenFileDialog(kind);
                        if (g == 2) Gen().SaveCommand(kind);
                    });
    }
    AddItem(
        clientPopup_, "Popup_DownloadPrices", "&Download prices", 3420,
        [](QObject*) { Gen().AskDownloadPrices(MiscDown.PromptOnList); }, QKeySequence("Ctrl+D"));
    AddItem(
        clientPopup_, "Popup_Notes", "No&tes...", 1091,
        [](QObject*) { Gen().OpenNotesFileDialog(); }, QKeySequence("Ctrl+T"));
    AddItem(
        clientPopup_, "Popup_WatchDog", "&WatchDog...", 8500,
        [](QObject*) { Gen().ShowWatchDog(1); }, QKeySequence("Ctrl+W"));
    AddItem(
        clientPopup_, "Popup_WebPages", "W&eb pages...", 8410,
        [](QObject*) { Comp().OpenWebPage(); }, QKeySequence("Ctrl+E"));
    AddItem(
        clientPopup_, "Popup_AutoPlot", "Aut&oPlot", 5180,
        [](QObject*) { Comp().StartAutoPlot(1001); }, QKeySequence("Ctrl+F9"));
    // A pop-up menu's short cuts act for the window it belongs to, here the main window with no
    // child window active; a child window's own short cuts then never meet them.
    for (QAction* item : clientPopup_->actions()) {
        // The entries of the menu include the three submenus, which are given no key here and need
        // no shortcut object.
        if (item->shortcut().isEmpty()) continue;
        auto* key = new QShortcut(item->shortcut(), this);
        key->setObjectName(item->objectName() + "Key");
        // The key triggers the menu action itself, so key and menu run the same handler.
        connect(key, &QShortcut::activated, item, &QAction::trigger);
        clientPopupKeys_.append(key);
    }
}

// ---- Tool-bar style, file bar, pages ----

void TMainForm::SetToolBarStyle(int style) {
    // Only 1 means tabbed; any other stored number gives the single bar. ChooseToolBarStyle sets
    // its ticks by the same rule.
    const bool tabbed = style == 1;
    tabbedBar_->setVisible(tabbed);
    singleBar_->setVisible(!tabbed);
    // The file bar accompanies the single bar only, and only if its position is not 0.
    // SetFileBarPosition applies the same two conditions, so a change to one must be made in the
    // other.
    fileBar_->setVisible(!tabbed && MiscPres.FileBarPosition > 0);
    singleBarItem_->setChecked(!tabbed);
    tabbedBarItem_->setChecked(tabbed);
}

// Moves the file bar to its new place and remembers it in fileBarPosition_. A number above 3
// counts as 0, "Do not show".
void TMainForm::SetFileBarPosition(int position) {
    if (position > 3) position = 0;
    // Asking for the present position ends here, with neither the layout nor the visibility
    // touched.
    if (position == fileBarPosition_) return;
    fileBarPosition_ = position;
    // Takes the bar out of the layout and hides it without deleting it, which is why it has to be
    // made visible again at the end.
    removeToolBar(fileBar_);
    if (position == 3) {
        addToolBar(Qt::BottomToolBarArea, fileBar_);
    } else if (position == 1) {
        // The order matters: the file bar goes in front of the single bar first, and the break
        // then pushes the single bar to the next row. With the break first, both would share one
        // row.
        insertToolBar(singleBar_, fileBar_);
        insertToolBarBreak(singleBar_);
    } else {
        // The break starts a new row at the end of the top area. Position 0 comes through here
        // too, but the bar then stays hidden.
        addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, fileBar_);
    }
    fileBar_->setVisible(position > 0 && MiscPres.ToolBarStyle != 1);
}

// Brings the page for a kind of file to the front, using the tab positions from the Pages table.
// Portfolio has two pages, so tab 1 is kept if it is showing; from the Bank page, tab 2, it
// switches to tab 0. Other kinds leave the page alone.
void TMainForm::SelectToolbarPage(int kind) {
    if (kind == KindPortfolio && pages_->currentIndex() != 1) pages_->setCurrentIndex(0);
    if (kind == KindCompanies) pages_->setCurrentIndex(3);
    if (kind == KindBank) pages_->setCurrentIndex(2);
}

// Searches by the holder's object name, such as "BankPage", and not by the visible caption. An
// unknown name leaves the current page in front.
void TMainForm::ShowToolbarPage(const char* name) {
    for (int page = 0; page < pages_->count(); ++page)
        if (pages_->widget(page)->objectName() == QLatin1String(name))
            return pages_->setCurrentIndex(page);
}

// Runs on each change of tab, whether by the user or through setCurrentIndex, and so keeps the
// page's help topic in step with the tab.
void TMainForm::ButtonBarPagesChange() {
    ShowFileNames(KindBank);
    SetPageHelpContext();
}

void TMainForm::SetPageHelpContext() {
    const int page = pages_->currentIndex();
    // The index is -1 while there are no tabs, so it is tested before it is used on the table.
    // With the Bank page in front, index 2, the topic becomes 9950.
    pageHelpContext_ = page >= 0 ? Pages[page].help : 0;
}

void TMainForm::HelpBtnTClick() {
    // The window in front has its own page; without one, the tool-bar page shown has.
    const int context = WindowHelpContext(ActiveMdiForm());
    // A topic of 0 or less counts as none. With the Download page showing and no topic from a
    // window, the result is 3420.
    ShowHelpTopic(context > 0 ? context : pageHelpContext_);
}

// Gives the Reports and Bar/Pie buttons of the single bar the help topics for one kind. Both are
// looked up by name and used directly, so CreateSingleToolBar must have run first.
void TMainForm::SetMenuHelpContexts(int kind) {
    QAction* reports = findChild<QAction*>("Single_Reports");
    QAction* barPie = findChild<QAction*>("Single_BarPie");
    const struct {
        int kind;
        int reports;
        int barPie;
    } contexts[] = {{1, 9720, 9740}, {2, 9890, 9910}, {3, 10050, 10070}, {9, 3950, 9740}};
    // A kind that is not in the table changes nothing, and the buttons keep the topics set last.
    // Kind 9 has its own reports topic, 3950, but shares 9740 with kind 1.
    for (const auto& c : contexts)
        if (c.kind == kind) {
            reports->setProperty("helpContext", c.reports);
            barPie->setProperty("helpContext", c.barPie);
        }
}

// The client menu appears only while no child window is active; otherwise the event goes on to
// QMainWindow for its usual handling. The menu opens at the global position, as popup() expects
// screen coordinates.
void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
    if (mdiArea_->geometry().contains(mdiArea_->mapFrom(this, event->pos())) &&
        !mdiArea_->activeSubWindow())
        clientPopup_->popup(event->globalPos());
    else
        QMainWindow::contextMenuEvent(event);
}
