// The chart window's commands: one action per command, named after it, in the "Charts" menu,
// the popup menus and the tool bars; and the work of the commands built so far.

#include "ChartWindow.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "MdiWindows.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SwitchServices.h"

namespace {

// One row makes one action. A name used in a menu list, in Checkable or in CommandKeys needs its
// row here, because those places look the action up by name.
struct TCommandSpec {
    // Becomes the action's object name and the key of its handler. It must be unique: a lookup
    // returns a single match, and the comparison is exact, upper and lower case included.
    const char* Name;
    // Qt takes the letter after "&" as the menu's access key and shows text after a tab in the
    // shortcut column. Such text is display only and sets no shortcut.
    const char* Caption;
    // When empty, AddCommand sets no tool tip or status tip, and Qt falls back on the caption for
    // the tool tip.
    const char* Hint;
    // Stored in the action's "helpContext" property as it is, also when it is 0.
    int Help;
};

// Every command of the window with its caption, hint and help topic.
const TCommandSpec CommandSpecs[] = {
    // "Charts": the chart kinds, as the main window's menu offers them.
    {"Plot_Price", "&Price", "", 5111},
    {"Plot_OCHL", "&OCHL", "", 5112},
    {"Plot_Candles", "C&andlesticks", "", 5113},
    {"Plot_Average", "A&verage", "", 5115},
    {"Plot_Bollinger", "&Bollinger bands", "", 5117},
    {"Plot_Comparison", "&Comparison", "", 5118},
    {"Plot_ActiveName", "Active &name chart", "", 5185},
    {"Plot_MiniChart", "Active name &mini-chart", "", 5190},
    {"Plot_PortfolioTotal", "Portfolio &total", "", 0},
    {"Plot_ROC", "Rate of &Change", "", 5131},
    {"Plot_Momentum", "&Momentum", "", 5132},
    {"Plot_MACD", "M&ACD", "", 5133},
    {"Plot_MoneyFlow", "Money &Flow", "", 5134},
    {"Plot_Force", "F&orce Index", "", 5135},
    {"Plot_Volume", "&Volume", "", 5141},
    {"Plot_PointFigure", "&Point + Figure", "", 5151},
    {"Plot_Kagi", "&Kagi", "", 5152},
    {"Plot_Screen1", "1: <Empty>", "", 5171},
    {"Plot_Screen2", "2: <Empty>", "", 5171},
    {"Plot_Screen3", "3: <Empty>", "", 5171},
    {"Plot_Screen4", "4: <Empty>", "", 5171},
    {"Plot_LoadScreen", "&Load screen...", "", 5172},
    {"Plot_SaveScreen", "&Save screen...", "", 5173},
    {"Plot_DeleteScreen", "&Delete screen...", "", 5174},
    {"Plot_EditMenuEntries", "&Edit menu entries...", "", 5175},
    {"Plot_AutoPlot", "&AutoPlot", "", 5180},
    // "Specify".
    {"Plot_Basic_Specify", "Specif&y", "", 5225},
    {"Plot_Basic_Price", "&Price", "", 5211},
    {"Plot_Basic_OCHL", "&OCHL", "", 5212},
    {"Plot_Basic_Candles", "C&andlesticks", "", 5213},
    {"Plot_Basic_Ave1", "Average &1", "", 5214},
    {"Plot_Basic_Ave2", "Average &2", "", 5214},
    {"Plot_Basic_Ave3", "Average &3", "", 5214},
    {"Plot_Basic_Ave4", "Average &4", "", 5214},
    {"Plot_Basic_Bollinger", "&Bollinger bands", "", 5215},
    {"Plot_Basic_High", "&High", "", 5216},
    {"Plot_Basic_Low", "&Low", "", 5217},
    {"Plot_Basic_Stop", "S&top loss", "", 5218},
    {"Plot_Basic_Comparison", "&Comparison", "", 5219},
    {"Plot_Indic_Specify", "Specif&y", "", 5245},
    {"Plot_Indic_ROC", "Rate of &Change", "", 5231},
    {"Plot_Indic_Momentum", "&Momentum", "", 5232},
    {"Plot_Indic_MACD", "M&ACD", "", 5233},
    {"Plot_Indic_MoneyFlow", "&Money Flow", "", 5234},
    {"Plot_Indic_Force", "F&orce Index", "", 5235},
    {"Plot_Indic_Volume", "&Volume", "", 5241},
    {"Plot_Diags_Specify", "Specif&y", "", 5265},
    {"Plot_Diags_PointFigure", "&Point + figure", "", 5251},
    {"Plot_Diags_Kagi", "&Kagi", "", 5252},
    {"Plot_Lines_Specify", "Specif&y", "", 5285},
    {"Plot_Lines_Grid", "Gr&id", "", 5271},
    {"Plot_Lines_Text", "&Text", "", 5272},
    {"Plot_Lines_Line", "&Line", "", 5273},
    {"Plot_Lines_Trend", "&Trend line", "", 5274},
    {"Plot_Lines_BuySell", "&Buy/sell lines [Portfolio]", "", 0},
    {"Plot_Lines_Find", "&Find date / price", "", 5275},
    {"Plot_Lines_PerCent", "Per&cent change", "", 5276},
    {"Plot_Lines_Accept", "Acc&ept", "", 5277},
    {"Plot_Lines_Cancel", "Cance&l", "", 5277},
    {"Plot_Layout", "&Layout...", "", 5300},
    {"Plot_AllNames", "&All names...", "", 5340},
    {"Plot_ReplaceName", "&Replace active name...", "", 5342},
    {"Plot_AddName", "&Add another name...", "", 5342},
    {"Plot_Scales", "&Scales...", "", 5320},
    {"Plot_DeleteChart", "&Delete chart", "", 5308},
    {"Plot_EraseAll", "E&rase all", "", 5342},
    // The chart popup.
    {"Popup_Print", "&Print...\tCtrl+P", "", 0},
    {"Popup_Save", "Sa&ve chart to file...\tCtrl+F", "", 0},
    {"Popup_ShowButtonBar", "Show &button bar", "", 0},
    {"Popup_Landscape", "Print &landscape", "", 0},
    {"Popup_Colour", "Print in c&olour", "", 0},
    {"Popup_Layout", "&Layout...", "", 0},
    {"Popup_AllNames", "&All names...", "", 5320},
    {"Popup_ReplaceName", "&Replace active name...", "", 0},
    {"Popup_AddName", "&Add another name...", "", 0},
    {"Popup_Scales", "&Scales...", "", 0},
    {"Popup_DeleteChart", "&Delete chart", "", 0},
    {"Popup_LoadScreen", "&Load screen...", "", 0},
    {"Popup_SaveScreen", "&Save screen...", "", 0},
    {"Popup_DeleteScreen", "&Delete screen...", "", 0},
    {"Popup_MenuEntries", "&Menu entries...", "", 0},
    {"Popup_Close", "&Close window", "", 0},
    // The tool bar popup.
    {"Bars_Screen", "&Screen", "", 0},
    {"Bars_Scale", "&Scale", "", 0},
    {"Bars_Names", "&Names", "", 0},
    {"Bars_Plot", "&Plot", "", 0},
    {"Bars_Basic", "&Basic", "", 0},
    {"Bars_Indicators", "&Indicators", "", 0},
    {"Bars_Diagrams", "&Diagrams", "", 0},
    {"Bars_Lines", "&Lines", "", 0},
    {"Bars_Lock", "&Lock the toolbars", "", 0},
    {"Bars_Titles", "&Show toolbar titles", "", 0},
    {"Bars_Layout1", "Standard [&Top]", "", 0},
    {"Bars_Layout2", "Standard [Top + &Left]", "", 0},
    {"Bars_Layout3", "Standard [Top + &Sides]", "", 0},
    {"Bars_Layout4", "Mi&nimal", "", 0},
    // Screen tool bar.
    {"SetLayoutBtn", "Set layout", "Set layout of screen (number and size of charts)", 5300},
    {"QuartersBtn", "Quarters", "Show charts in the four quarters of the screen", 0},
    {"LineWidthBtn", "Line width", "Set line width", 0},
    {"DeleteChartBtn", "Delete chart", "Delete the active chart", 5308},
    {"LoadScreenBtn", "Load screen", "Load a screen from a screen file", 5172},
    {"SaveScreenBtn", "Save screen", "Save the screen as a screen file", 5173},
    // Scales tool bar.
    {"SetScalesBtn", "Set scales", "Set date and price scales of active chart", 5320},
    {"LogLinBtn", "Log/Lin", "", 0},
    {"InvertBtn", "Invert", "", 0},
    {"MagnifyBtn", "Magnify", "Select / magnify part of active chart", 0},
    {"SelectDatesBtn", "Select date range", "Select date range of active chart", 0},
    {"EarlierBtn", "Earlier dates", "Move chart to left (show earlier dates)", 0},
    {"LaterBtn", "Later dates", "Move chart to right (show later dates)", 0},
    {"ExpandBtn", "Expand", "Expand chart (show smaller date range)", 0},
    {"CompressBtn", "Compress", "Compress chart (show larger date range)", 0},
    {"AllPricesBtn", "All prices", "Show all prices for current date range", 0},
    {"AllScalesBtn", "All scales", "Show whole chart [all dates, all prices]", 0},
    {"PriceBasisBtn", "Basis", "", 0},
    // Names tool bar.
    {"ScreenNamesBtn", "Screen names", "Enter or change the names of the screen", 5340},
    {"NewNameBtn", "New name", "Replace the active name by another", 5342},
    {"AddNameBtn", "Add name", "Add another name to the screen", 5342},
    {"HistoryBtn", "History", "", 0},
    // Basic tool bar.
    {"BasicBtn", "Basic", "Specify the basic lines of the active name", 5225},
    {"PriceBtn", "Price", "Plot price for active name", 5211},
    {"OCHLBtn", "OCHL", "Plot open, close, high and low bars for active name", 5212},
    {"CandlesticksBtn", "Candlesticks", "Plot candlesticks for active name", 5213},
    {"Av1Btn", "Av1", "Plot average", 5214},
    {"Av2Btn", "Av2", "Plot average", 5214},
    {"Av3Btn", "Av3", "Plot average", 5214},
    {"Av4Btn", "Av4", "Plot average", 5214},
    {"BollBtn", "Boll", "Plot Bollinger Bands", 5215},
    {"HiBtn", "Hi", "Plot high for active name", 5216},
    {"LoBtn", "Lo", "Plot low for active name", 5217},
    {"StopBtn", "Stop", "Plot stop loss for active name", 5218},
    {"ComBtn", "Com", "Plot comparison with another name", 5219},
    // Indicators tool bar.
    {"IndicBtn", "Indic", "Specify the indicators of the active name", 5245},
    {"ROCBtn", "ROC", "Plot rate of change [ROC] oscillator for active name", 5231},
    {"MomBtn", "Mom", "Plot Momentum oscillator for active name", 5232},
    {"MACDBtn", "MACD", "Plot MACD oscillator for active name", 5233},
    {"MFIBtn", "MFI", "Plot money flow index for active name", 5234},
    {"ForBtn", "For", "Plot Force Index indicator for active name", 5235},
    {"VolBtn", "Vol", "Plot Volume for active name", 5241},
    // Lines tool bar.
    {"LinesBtn", "Lines", "Specify lines and texts of the active chart", 5285},
    {"GridBtn", "Grid", "Show or hide the grid of the active chart", 5271},
    {"TextBtn", "Text", "Write a text on the active chart", 5272},
    {"DrawLineBtn", "DrawLine", "Draw a line on the active chart", 5273},
    {"TrendBtn", "Trend", "Draw a trend line for the active name", 5274},
    {"BuySellBtn", "BuySell", "Plot buy and sell dates of the active name from the Portfolio", 0},
    {"FindPriceBtn", "FindPrice", "Find date and price on the active chart", 5275},
    {"PerCentBtn", "PerCent", "Show per cent change between two dates", 5276},
    {"AcceptBtn", "Accept", "Accept what is drawn", 5277},
    {"CancelBtn", "Cancel", "Cancel what is drawn", 5277},
    // Diagrams tool bar.
    {"DiagsBtn", "Diags", "Specify the diagrams of the active name", 5265},
    {"PAFBtn", "PAF", "Plot Point and Figure diagram for active name", 5251},
    {"KagiBtn", "Kagi", "Plot Kagi diagram for active name", 5252},
    // Plot tool bar.
    {"PlotLayoutBtn", "Set layout", "Set layout of screen (number and size of charts)", 5300},
    {"PlotScalesBtn", "Set scales", "Set date and price scales of active chart", 5320},
    {"PlotBasicBtn", "Basic", "Specify the basic lines of the active name", 5225},
    {"PlotIndicatorsBtn", "Indicators", "Specify the indicators of the active name", 5245},
    {"PlotDiagramsBtn", "Diagrams", "Specify the diagrams of the active name", 5265},
};

// Commands that carry a tick.
const char* const Checkable[] = {"Plot_MiniChart",
                                 "Popup_ShowButtonBar",
                                 "Popup_Landscape",
                                 "Popup_Colour",
                                 "Bars_Screen",
                                 "Bars_Scale",
                                 "Bars_Names",
                                 "Bars_Plot",
                                 "Bars_Basic",
                                 "Bars_Indicators",
                                 "Bars_Diagrams",
                                 "Bars_Lines",
                                 "Bars_Lock",
                                 "Bars_Titles",
                                 "QuartersBtn",
                                 "MagnifyBtn",
                                 "SelectDatesBtn",
                                 "PriceBtn",
                                 "OCHLBtn",
                                 "CandlesticksBtn",
                                 "Av1Btn",
                                 "Av2Btn",
                                 "Av3Btn",
                                 "Av4Btn",
                                 "BollBtn",
                                 "HiBtn",
                                 "LoBtn",
                                 "StopBtn",
                                 "ComBtn",
                                 "ROCBtn",
                                 "MomBtn",
                                 "MACDBtn",
                                 "MFIBtn",
                                 "ForBtn",
                                 "VolBtn",
                                 "GridBtn",
                                 "TextBtn",
                                 "DrawLineBtn",
                                 "TrendBtn",
                                 "BuySellBtn",
                                 "FindPriceBtn",
                                 "PerCentBtn",
                                 "PAFBtn",
                                 "KagiBtn",
                                 "Plot_Basic_Price",
                                 "Plot_Basic_OCHL",
                                 "Plot_Basic_Candles",
                                 "Plot_Basic_Ave1",
                                 "Plot_Basic_Ave2",
                                 "Plot_Basic_Ave3",
                                 "Plot_Basic_Ave4",
                                 "Plot_Basic_Bollinger",
                                 "Plot_Basic_High",
                                 "Plot_Basic_Low",
                                 "Plot_Basic_Stop",
                                 "Plot_Basic_Comparison",
                                 "Plot_Indic_ROC",
                                 "Plot_Indic_Momentum",
                                 "Plot_Indic_MACD",
                                 "Plot_Indic_MoneyFlow",
                                 "Plot_Indic_Force",
                                 "Plot_Indic_Volume",
                                 "Plot_Diags_PointFigure",
                                 "Plot_Diags_Kagi",
                                 "Plot_Lines_Grid",
                                 "Plot_Lines_Text",
                                 "Plot_Lines_Line",
                                 "Plot_Lines_Trend",
                                 "Plot_Lines_BuySell",
                                 "Plot_Lines_Find",
                                 "Plot_Lines_PerCent"};

// Keys of the window's own commands; the print and save keys belong to the main window, which
// prints and saves the active chart.
struct TCommandKey {
    // Must match a row of CommandSpecs, since CreateCommands uses the action it finds without a
    // test.
    const char* Name;
    // Text in the form that QKeySequence reads, such as "Ctrl+N".
    const char* Key;
};
// These commands get real shortcuts on their actions, so their captions carry no key text after a
// tab.
const TCommandKey CommandKeys[] = {{"Popup_ReplaceName", "Ctrl+N"},
                                   {"Popup_DeleteChart", "Ctrl+X"},
                                   {"Popup_LoadScreen", "Ctrl+L"},
                                   {"Popup_SaveScreen", "Ctrl+S"},
                                   {"Popup_Close", "Ctrl+F4"}};

} // namespace

// Makes the action a child of the window, which thereby owns it and lets Command find it. No work
// is bound here: a trigger only passes the name on to RunCommand.
QAction* TPlotChart4::AddCommand(const char* name, const QString& caption, const QString& hint,
                                 int help) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    action->setProperty("helpContext", help);
    // The lambda keeps its own copy of the name, so it does not depend on how long the caller's
    // text lives.
    const QString key = action->objectName();
    // The handler is looked up at each trigger, so SetCommandHandler may be called after this and
    // may replace a handler at any later time without a new connection.
    connect(action, &QAction::triggered, this, [this, key] { RunCommand(key); });
    return action;
}

// Searches the window's direct children only, so an action of the same name inside a child widget
// is not picked up. The result is null for an unknown name; callers that take names from outside
// the table have to test it.
QAction* TPlotChart4::Command(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// A second call for the same name replaces the first. An empty function switches the handler off,
// because RunCommand and HasCommandHandler both treat it as none. The name is not checked against
// the existing actions, so a misspelt one simply never runs.
void TPlotChart4::SetCommandHandler(const QString& name, std::function<void()> handler) {
    handlers_[name] = std::move(handler);
}

// Tests the stored function as well as the entry, so a name registered with an empty function
// counts as having no handler, just as in RunCommand.
bool TPlotChart4::HasCommandHandler(const QString& name) const {
    const auto found = handlers_.find(name);
    return found != handlers_.end() && found->second;
}

// The single way from an action to its work. Qt flips the tick of a checkable action before it
// sends the trigger, so a handler that reads isChecked sees the new state, not the old one.
void TPlotChart4::RunCommand(const QString& name) {
    // A window that is closing starts no more work, even if a trigger still arrives.
    if (closing_) return;
    const auto found = handlers_.find(name);
    if (found != handlers_.end() && found->second) {
        // The method returns straight after the call and touches no member, because a handler may
        // have led to the end of the window; CustomScreenCommand guards against the same case. A
        // handler should not replace its own entry while it runs, as the call goes through the
        // stored function.
        found->second();
        return;
    }
    // A tick follows only what a command really did.
    QAction* item = Command(name);
    // Without a handler nothing was done, so the flip that Qt made is undone: a tick that was off
    // goes on with the click and off again here. This counts on a call from the trigger signal.
    // setChecked sends no trigger, so the method does not call itself.
    if (item && item->isCheckable()) item->setChecked(!item->isChecked());
}

// The order is fixed: all actions first, since ticks, keys and menus find them by name. The work
// behind them is registered separately in SetDefaultHandlers.
void TPlotChart4::CreateCommands() {
    for (const TCommandSpec& spec : CommandSpecs)
        AddCommand(spec.Name, QString::fromLatin1(spec.Caption), QString::fromLatin1(spec.Hint),
                   spec.Help);
    // Every entry of Checkable needs its row in CommandSpecs, because the action found is used
    // without a null test.
    for (const char* name : Checkable)
        Command(QString::fromLatin1(name))->setCheckable(true);
    for (const TCommandKey& key : CommandKeys) {
        QAction* item = Command(QString::fromLatin1(key.Name));
        item->setShortcut(QKeySequence(QString::fromLatin1(key.Key)));
        // The key acts only while the focus is in this window or one of its children. With several
        // chart windows open, Ctrl+N therefore reaches the one in use instead of being ambiguous.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut with a widget context works only for widgets the action has been added to;
        // being a child of the window is not enough.
        addAction(item);
    }
    // Menus come last because they are filled with the actions made above.
    CreateChartsMenu();
    CreatePopupMenus();
}

// With a parent the new menu is appended to it as a submenu at the current end; without one it is
// a free menu owned by the window. The place of a submenu therefore depends on when this is called
// among the AddMenuItems calls.
QMenu* TPlotChart4::AddMenu(QMenu* parent, const char* name, const QString& caption, int help) {
    QMenu* menu = parent ? parent->addMenu(caption) : new QMenu(caption, this);
    menu->setObjectName(QString::fromLatin1(name));
    // The entry that opens the menu gets a name of its own, for example "Plot_NamesItem" for the
    // menu "Plot_Names", so that menu and entry can be told apart.
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
    menu->setProperty("helpContext", help);
    return menu;
}

// Appends in the order of the list, with "-" standing for a separator. The other names must
// already have been made by AddCommand. The action itself goes into the menu, not a copy, so a
// later change of its caption, tick or enabled state shows there too.
void TPlotChart4::AddMenuItems(QMenu* menu, const QStringList& names) {
    for (const QString& name : names)
        if (name == QStringLiteral("-"))
            menu->addSeparator();
        else
            menu->addAction(Command(name));
}

// Builds the menu from top to bottom. Each submenu is attached as soon as it is created and filled
// afterwards, so moving a line that creates one changes the layout that the user sees.
void TPlotChart4::CreateChartsMenu() {
    chartsMenu_ = AddMenu(nullptr, "ChartsMenu", QStringLiteral("&Charts"), 5000);
    // It stands for the main window's "Charts" menu while this window is active.
    SetMenuGroup(chartsMenu_, 4);
    QMenu* basic = AddMenu(chartsMenu_, "Plot_BasicMenu", QStringLiteral("&Basic charts"), 5110);
    // The closing "-" separates the chart kinds from what the next lines append: first the submenu
    // for the active name, then the portfolio total. That is why this menu is filled in two calls.
    AddMenuItems(basic, {"Plot_Price", "Plot_OCHL", "Plot_Candles", "Plot_Average",
                         "Plot_Bollinger", "Plot_Comparison", "-"});
    QMenu* active = AddMenu(basic, "Plot_ActiveNameMenu", QStringLiteral("Active &name"), 5185);
    AddMenuItems(active, {"Plot_ActiveName", "Plot_MiniChart"});
    AddMenuItems(basic, {"Plot_PortfolioTotal"});
    QMenu* indicators =
        AddMenu(chartsMenu_, "Plot_IndicatorsMenu", QStringLiteral("&Indicators"), 5130);
    AddMenuItems(indicators, {"Plot_ROC", "Plot_Momentum", "Plot_MACD", "Plot_MoneyFlow",
                              "Plot_Force", "Plot_Volume"});
    QMenu* diagrams = AddMenu(chartsMenu_, "Plot_DiagramsMenu", QStringLiteral("&Diagrams"), 5150);
    AddMenuItems(diagrams, {"Plot_PointFigure", "Plot_Kagi"});
    QMenu* custom = AddMenu(chartsMenu_, "Plot_CustomMenu", QStringLiteral("&Custom charts"), 5170);
    // These four start with the "<Empty>" captions of the table; RefreshCustomCaptions later gives
    // them the descriptions of the saved screens.
    AddMenuItems(custom, {"Plot_Screen1", "Plot_Screen2", "Plot_Screen3", "Plot_Screen4", "-"});
    QMenu* screens =
        AddMenu(custom, "Plot_ScreensMenu", QStringLiteral("&Screens / Menu entries"), 5170);
    AddMenuItems(screens, {"Plot_LoadScreen", "Plot_SaveScreen", "Plot_DeleteScreen",
                           "Plot_EditMenuEntries"});
    QMenu* autoPlot =
        AddMenu(chartsMenu_, "Plot_AutoPlotMenu", QStringLiteral("A&utoPlot chart"), 5180);
    AddMenuItems(autoPlot, {"Plot_AutoPlot"});
    chartsMenu_->addSeparator();
    // The "Specify" part is appended after the separator, so it must stay the last call here.
    CreateSpecifyMenu(chartsMenu_);
}

// Works on the menu passed in and fills "Specify" in display order, switching between submenus and
// single items. The submenu names, such as "Plot_Basic", share their beginnings with the action
// names but belong to menus, which Command does not return.
void TPlotChart4::CreateSpecifyMenu(QMenu* charts) {
    QMenu* specify = AddMenu(charts, "Plot_SpecifyMenu", QStringLiteral("&Specify"), 5000);
    QMenu* basic = AddMenu(specify, "Plot_Basic", QStringLiteral("&Basic chart"), 5225);
    AddMenuItems(basic,
                 {"Plot_Basic_Specify", "-", "Plot_Basic_Price", "Plot_Basic_OCHL",
                  "Plot_Basic_Candles", "-", "Plot_Basic_Ave1", "Plot_Basic_Ave2",
                  "Plot_Basic_Ave3", "Plot_Basic_Ave4", "Plot_Basic_Bollinger", "-",
                  "Plot_Basic_High", "Plot_Basic_Low", "Plot_Basic_Stop", "Plot_Basic_Comparison"});
    QMenu* indicators = AddMenu(specify, "Plot_Indic_Qnt", QStringLiteral("&Indicators"), 5245);
    AddMenuItems(indicators, {"Plot_Indic_Specify", "-", "Plot_Indic_ROC", "Plot_Indic_Momentum",
                              "Plot_Indic_MACD", "Plot_Indic_MoneyFlow", "Plot_Indic_Force",
                              "Plot_Indic_Volume"});
    QMenu* diagrams = AddMenu(specify, "Plot_Diags", QStringLiteral("&Diagrams"), 5265);
    AddMenuItems(diagrams,
                 {"Plot_Diags_Specify", "-", "Plot_Diags_PointFigure", "Plot_Diags_Kagi"});
    QMenu* lines = AddMenu(specify, "Plot_Lines", QStringLiteral("&Lines / Text"), 5285);
    AddMenuItems(lines,
                 {"Plot_Lines_Specify", "-", "Plot_Lines_Grid", "Plot_Lines_Text",
                  "Plot_Lines_Line", "Plot_Lines_Trend", "Plot_Lines_BuySell", "Plot_Lines_Find",
                  "Plot_Lines_PerCent", "-", "Plot_Lines_Accept", "Plot_Lines_Cancel"});
    // Starts with a separator because the submenus above have already been appended; the layout
    // command then stands before the "Names" submenu.
    AddMenuItems(specify, {"-", "Plot_Layout"});
    QMenu* names = AddMenu(specify, "Plot_Names", QStringLiteral("&Names"), 5340);
    AddMenuItems(names, {"Plot_AllNames", "Plot_ReplaceName", "Plot_AddName"});
    AddMenuItems(specify, {"Plot_Scales", "-", "Plot_DeleteChart", "Plot_EraseAll"});
    // The command stays in the menu and keeps its action and its handler; it is only not shown.
    // Making it visible again takes no more than this line.
    Command(QStringLiteral("Plot_EraseAll"))->setVisible(false);
}

// The popup entries are actions of their own, not the "Plot_" ones under another caption. A
// command offered in both places needs its handler, tick and enabled state set for each name.
void TPlotChart4::CreatePopupMenus() {
    // Made directly rather than by AddMenu, since a popup has no caption and no entry in a parent
    // menu. The window owns it.
    chartPopup_ = new QMenu(this);
    chartPopup_->setObjectName(QStringLiteral("ChartPopupMenu"));
    AddMenuItems(chartPopup_, {"Popup_Print", "Popup_Save", "-"});
    QMenu* options = AddMenu(chartPopup_, "Popup_Options", QStringLiteral("&Options"));
    AddMenuItems(options, {"Popup_ShowButtonBar", "-", "Popup_Landscape", "Popup_Colour"});
    AddMenuItems(chartPopup_, {"-", "Popup_Layout"});
    QMenu* names = AddMenu(chartPopup_, "Popup_Names", QStringLiteral("&Names"));
    AddMenuItems(names, {"Popup_AllNames", "Popup_ReplaceName", "Popup_AddName"});
    AddMenuItems(chartPopup_, {"Popup_Scales", "Popup_DeleteChart", "-"});
    QMenu* screens = AddMenu(chartPopup_, "Popup_Screens", QStringLiteral("Custom &screens"));
    AddMenuItems(screens, {"Popup_LoadScreen", "Popup_SaveScreen", "Popup_DeleteScreen",
                           "Popup_MenuEntries"});
    AddMenuItems(chartPopup_, {"-", "Popup_Close"});

    // The second popup is independent of the first. The ticks of its entries are read by the
    // handlers that SetDefaultHandlers registers.
    toolBarPopup_ = new QMenu(this);
    toolBarPopup_->setObjectName(QStringLiteral("ToolBarPopupMenu"));
    QMenu* bars = AddMenu(toolBarPopup_, "Bars_Toolbars", QStringLiteral("&Toolbars"));
    // The order here is for display only. The number of each tool bar comes from the list in
    // SetDefaultHandlers, where "Bars_Names" stands before "Bars_Scale".
    AddMenuItems(bars, {"Bars_Screen", "Bars_Scale", "Bars_Names", "Bars_Plot", "Bars_Basic",
                        "Bars_Indicators", "Bars_Diagrams", "Bars_Lines"});
    AddMenuItems(toolBarPopup_, {"Bars_Lock", "Bars_Titles"});
    QMenu* layouts =
        AddMenu(toolBarPopup_, "Bars_Layouts", QStringLiteral("&Default toolbar layout"));
    AddMenuItems(layouts, {"Bars_Layout1", "Bars_Layout2", "Bars_Layout3", "Bars_Layout4"});
}

// ---- The work of the commands built here ----

void TPlotChart4::SetDefaultHandlers() {
    // The handlers below outlive this method. They refer to the service object itself, which
    // therefore has to exist for as long as they can be called.
    TChartServices& charts = ChartServices();
    // Pairs each menu command with the code that PlotAFixedScreen receives: choosing
    // "Plot_Average", for instance, passes 5. A new fixed chart needs a row here as well as one in
    // CommandSpecs.
    const struct {
        const char* Name;
        int Code;
    } fixed[] = {{"Plot_Price", 1},         {"Plot_OCHL", 2},       {"Plot_Candles", 3},
                 {"Plot_Average", 5},       {"Plot_Bollinger", 7},  {"Plot_Comparison", 9},
                 {"Plot_ROC", 101},         {"Plot_Momentum", 102}, {"Plot_MACD", 103},
                 {"Plot_MoneyFlow", 109},   {"Plot_Force", 110},    {"Plot_Volume", 112},
                 {"Plot_PointFigure", 201}, {"Plot_Kagi", 202}};
    for (const auto& f : fixed) {
        // Copied by value because the table is local and gone when the method ends; a reference to
        // the row would then point to nothing.
        const int code = f.Code;
        SetCommandHandler(QString::fromLatin1(f.Name),
                          [code] { ChartServices().PlotAFixedScreen(code); });
    }
    for (int n = 1; n <= 4; ++n)
        SetCommandHandler(QStringLiteral("Plot_Screen%1").arg(n),
                          [this, n] { CustomScreenCommand(n); });
    SetCommandHandler(QStringLiteral("Plot_ActiveName"), [&charts] { charts.PlotActiveName(); });
    SetCommandHandler(QStringLiteral("Plot_MiniChart"), [this] { QuickChartCommand(); });
    SetCommandHandler(QStringLiteral("Plot_PortfolioTotal"),
                      [&charts] { charts.PlotPortfolioTotal(); });
    SetCommandHandler(QStringLiteral("Plot_AutoPlot"),
                      [&charts] { charts.StartAutoPlot(AutoPlotCode); });
    // Menu, tool bar and popup share one piece of work. The active pane is read when the command
    // runs, not now, so the handler follows later changes of the active chart.
    for (const char* name : {"Plot_DeleteChart", "DeleteChartBtn", "Popup_DeleteChart"})
        SetCommandHandler(QString::fromLatin1(name), [this] { DeletePane(screen_->ActivePane()); });
    SetCommandHandler(QStringLiteral("Plot_EraseAll"), [this] { EraseAll(); });
    // The next calls register the handlers of further groups in the same map. Where two of them
    // set the same name the later call wins, so their order is part of the result.
    SetBasicItemHandlers();
    SetDrawingHandlers();
    SetScaleHandlers();
    SetLayoutHandlers();
    SetNameHandlers();
    SetScreenFileHandlers();
    SetCommandHandler(QStringLiteral("HistoryBtn"), [this] { HistoryCommand(); });
    for (const char* name : {"GridBtn", "Plot_Lines_Grid"})
        SetCommandHandler(QString::fromLatin1(name), [this] { GridCommand(); });
    SetCommandHandler(QStringLiteral("AllScalesBtn"), [this] { AllScalesCommand(); });
    SetCommandHandler(QStringLiteral("Popup_Print"), [] { GenSwitch().PrintActiveWindow(); });
    SetCommandHandler(QStringLiteral("Popup_Save"), [] { GenSwitch().SaveReportToFile(); });
    // The tick has already been flipped when this runs, so it is the state the user has just asked
    // for and can be stored directly.
    SetCommandHandler(QStringLiteral("Popup_ShowButtonBar"), [this] {
        ShowButtonBar = Command(QStringLiteral("Popup_ShowButtonBar"))->isChecked();
    });
    SetCommandHandler(QStringLiteral("Popup_Landscape"), [this] { PrintLandscapeCommand(); });
    SetCommandHandler(QStringLiteral("Popup_Colour"), [this] { PrintColourCommand(); });
    SetCommandHandler(QStringLiteral("Popup_Close"), [this] {
        // Inside an MDI area the frame must be closed, so that no empty frame stays behind;
        // without a frame the window closes itself. The cast gives both branches the same pointer
        // type.
        QWidget* frame = MdiFrameOf(this);
        (frame ? frame : static_cast<QWidget*>(this))->close();
    });
    // The position in this list is the tool bar's number: "Bars_Screen" is 0 and "Bars_Plot" is 4.
    // The null at 3 marks a tool bar without a command to show or hide it. The loop runs up to
    // ChartToolBarCount, so the list must not be shorter than that.
    const char* const bars[] = {"Bars_Screen",     "Bars_Names",    "Bars_Scale",
                                nullptr,           "Bars_Plot",     "Bars_Basic",
                                "Bars_Indicators", "Bars_Diagrams", "Bars_Lines"};
    for (int bar = 0; bar < ChartToolBarCount; ++bar) {
        if (!bars[bar]) continue;
        const QString name = QString::fromLatin1(bars[bar]);
        // The number and the name are copied into the handler, as both variables end with the pass
        // of the loop.
        SetCommandHandler(name,
                          [this, bar, name] { ShowToolBar(bar, Command(name)->isChecked()); });
    }
    SetCommandHandler(QStringLiteral("Bars_Lock"),
                      [this] { LockToolBars(Command(QStringLiteral("Bars_Lock"))->isChecked()); });
    SetCommandHandler(QStringLiteral("Bars_Titles"), [this] {
        SetToolBarTitles(Command(QStringLiteral("Bars_Titles"))->isChecked());
    });
    // The number forms the name and is also the argument: "Bars_Layout3" calls
    // ApplyDefaultLayout(3).
    for (int layout = 1; layout <= 4; ++layout)
        SetCommandHandler(QStringLiteral("Bars_Layout%1").arg(layout),
                          [this, layout] { ApplyDefaultLayout(layout); });
}

// An entry whose screen file has gone may be deleted on the way: the captions follow.
void TPlotChart4::CustomScreenCommand(int entry) {
    // Plotting a screen may destroy this window. A QPointer turns null when its object is
    // destroyed, which a plain this pointer would not show.
    const QPointer<TPlotChart4> self(this);
    ChartServices().PlotScreen(entry);
    // From here on members are used, so the method has to leave if the window has gone.
    if (!self) return;
    // The window's own captions are brought up to date before the notice about the screen menu
    // goes out.
    RefreshCustomCaptions();
    ChartServices().NotifyScreenMenu();
}

// Switches by what is showing at the moment, not by the tick, because the mini-chart's state is
// held by the chart services and not by this window.
void TPlotChart4::QuickChartCommand() {
    if (ChartServices().QuickChartShowing())
        ChartServices().CloseQuickChart();
    else
        ChartServices().ShowQuickChart();
    // Asks again instead of assuming success: if the mini-chart did not open or close as wanted,
    // the tick that Qt flipped is corrected here.
    Command(QStringLiteral("Plot_MiniChart"))->setChecked(ChartServices().QuickChartShowing());
}

// Stores the new tick as 1 or 0 in the chart defaults and marks that part of the setup as changed.
// Both steps belong together: without the mark the setup would not be known to differ.
void TPlotChart4::PrintLandscapeCommand() {
    ChartDefaults.Landscape = Command(QStringLiteral("Popup_Landscape"))->isChecked() ? 1 : 0;
    SetupFile.Changed[SetupPartPres] = true;
}

// Handles the colour setting in the same way as the landscape one, with the same setup part
// marked.
void TPlotChart4::PrintColourCommand() {
    ChartDefaults.Color = Command(QStringLiteral("Popup_Colour"))->isChecked() ? 1 : 0;
    SetupFile.Changed[SetupPartPres] = true;
}

// Has to be called again after the saved screens change, as the actions hold copies of the
// captions. CustomScreenCommand does so after each plot.
void TPlotChart4::RefreshCustomCaptions() {
    for (int n = 1; n <= 4; ++n) {
        // Entries count from 1 and the arrays from 0, so entry 4 reads index 3.
        const auto i = static_cast<size_t>(n - 1);
        // An entry needs both a file and a description; with only one of them it is treated as
        // empty.
        const bool used = !ScreenSave.ScreenFile[i].empty() && !ScreenSave.Description[i].empty();
        QAction* item = Command(QStringLiteral("Plot_Screen%1").arg(n));
        // A used entry shows its description alone, without a number in front; an unused entry 2
        // reads "2: <Empty>".
        item->setText(used ? ToQString(ScreenSave.Description[i])
                           : QStringLiteral("%1: <Empty>").arg(n));
        // Empty entries are greyed out, so the user cannot call CustomScreenCommand for a screen
        // that is not there.
        item->setEnabled(used);
    }
}
