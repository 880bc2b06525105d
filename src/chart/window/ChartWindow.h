#pragma once

// The chart window: an MDI child showing one chart screen of up to five panes over six names,
// with its "Charts" menu (which takes the main window's place while the window is active), its
// nine tool bars on four docks, its popup menus and keys. The company switch creates a window
// per chart slot (tag 1100 + slot), gives it its names and plots the slot's chart kind; a small
// floating instance, the mini-chart, shows the active name's prices. The window never reads a
// data file: names come chosen, with their prices, and the screen and its panes draw.
//
// Every command is an action named after it, and runs through the window's command table, so
// that a command can be given its work (or have it replaced) in one place.

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include <QMainWindow>

#include "MdiWindows.h"
#include "PlotItems.h"
#include "ScreenSettings.h"

class QAction;
class TAskPlotBasicDlg;
class TAskPlotDiagsDlg;
class TAskPlotIndicDlg;
class TAskPlotLinesDlg;
class TPlotItemsDialog;
struct TGridLogoSettings;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QToolBar;
class TNameData;
class TNameSelector;
class TScreenData;
class TScreenNamesDlg;
class TChartData;

// The tool bars, in the order the window keeps their shown flags.
enum TChartToolBar {
    tbScreen,
    tbNames,
    tbScales,
    tbPeriod,
    tbPlot,
    tbBasic,
    tbIndicators,
    tbDiagrams,
    tbLines,
    ChartToolBarCount
};

class TPlotChart4 : public QMainWindow, public TWindowOperations {
    Q_OBJECT
public:
    // A window made while the company switch creates the mini-chart is the mini-chart.
    explicit TPlotChart4(QWidget* owner);
    ~TPlotChart4() override;

    TScreenData& Screen() const { return *screen_; }
    bool IsQuickChart() const { return quickChart_; }
    bool IsClosing() const { return closing_; }

    // ---- What the company switch calls ----

    // Uncovers the chart (the screen shows), or covers it while the window is set up.
    void ShowGrids();
    void HideGrids();
    // Lays the window out for the size it has now, so that what is plotted next is placed for
    // the size it will be seen at.
    void SettleLayout();
    bool GridsShown() const;
    void SetChartType(int type);
    int ChartType() const;
    int HelpContext() const { return helpContext_; }
    void PlotBasicChart(int kind);
    void PlotIndicatorChart(int priceKind, int indicator);
    void PlotDiagramChart(int kind);
    void SetScreenName(int slot, const TNameData& name);
    void SetComparisonName(const TNameData& name);
    const TNameData& ComparisonName() const;
    void SetDefaultName(const TNameData& name);
    std::string ActiveCode() const;
    // The name of the security the active pane charts, which a saved picture is named after.
    std::string ChartName() const;
    // Plots the name now chosen (the chart name) in place of the active name.
    void ReplaceActiveName();
    bool AllPanesEmpty() const;
    void PlotDefaultPrice();
    void LoadScreenFile(const std::string& path);
    // Writes the screen to the screens folder under the name, its first name stored unless
    // `withoutFirstName`.
    void SaveAutoPlotScreen(const std::string& name, bool withoutFirstName = false);
    // The names take fresh prices from the open companies file; true when any changed.
    bool RefreshNamePrices();
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies) override;
    void ApplyPresentationOptions();
    void MarkDate(double day);
    void EnableTotalItem();
    // The screen file last loaded or saved here, its description and its first security.
    std::string ScreenFileName;
    std::string ScreenDescription;
    std::string StoredSecurity;

    // ---- AutoPlot: stepping through the chart names, one every interval ----

    void SetAutoPlot(bool on);
    void SetAutoPlotPause(bool on);
    // One idle step; true when it moved to the next name.
    bool AutoPlotTick();
    bool AutoPlotOn() const { return autoPlot_; }
    bool AutoPlotPaused() const { return autoPaused_; }
    // The count-down's clock: whole seconds that only ever go forward. Tests replace it.
    static std::function<long long()> MonotonicSeconds;

    // ---- Panes ----

    void AddPane(int chartType);
    void DeletePane(int n);
    void SelectPane(int n);
    void PaneCollapsed(int n);

    // ---- Items: the rule every item command follows ----

    // Shows or hides an item for the active pane's active name; false when refused (no name,
    // or too few prices, which is said).
    bool ShowItem(const TItemRef& item, bool on);
    // Every drawing mode but the one of the code ("LNE", "FND", "MAG" ...) ends, its buttons
    // unticked; "NIL" ends them all.
    void CancelModes(const std::string& except = "NIL");
    // Accept and Cancel of what is being drawn.
    void AcceptDrawing();
    void CancelDrawing();
    // The active pane's dates: step +1 one per cent of the range towards earlier dates (later
    // with Shift held), -1 towards later; a zoom step +1 widens the range one per cent at each
    // end, -1 narrows it.
    void ScrollDates(int step);
    void ZoomDates(int step);
    // What the scales dialog hands back for the active chart, and what the layout dialog hands
    // back for the screen with the charts wanted.
    void ApplyScales(const TChartData& result);
    void ApplyLayout(const TScreenData& copy, const TPaneFlags& show);
    // The item of the code ("PRI", "AVE3" ...) shown or hidden on the active basic pane (one is
    // found or added); with Ctrl held the basic plot dialog opens at it instead.
    void BasicItemCommand(const std::string& code);
    // The basic plot dialog, with the item of the code selected (none for an empty code).
    void SpecifyBasic(const std::string& code);
    TAskPlotBasicDlg& BasicPlotDialog() const { return *basicDlg_; }
    // The indicator ("ROC" ... "VOL") and diagram ("PAF", "KAG") items: each indicator and
    // each diagram gets a pane of its own; with Ctrl held the group's dialog opens at the item.
    void IndicatorItemCommand(const std::string& code);
    void DiagramItemCommand(const std::string& code);
    void SpecifyIndicator(const std::string& code);
    void SpecifyDiagram(const std::string& code);
    // The lines dialog on the active pane's drawings, with the item of the code selected.
    void SpecifyLines(const std::string& code);
    // Buy and sell lines of the active name from the open portfolio: true when it holds the
    // name with a transaction within the chart's dates (said, with `messages`, when not).
    bool CheckPortfolioTrades(bool messages);
    void SetBuySellLines(bool on);
    // The groups of items a plot dialog hands back.
    enum TItemGroup { igBasic, igIndicator, igDiagram };
    // Every item of a plot dialog's group on the active pane's active name: an item whose
    // settings did not change is left alone, any other is hidden, stored and shown again.
    void ApplyAllItems(const TPlotNameData& settings, const TGridLogoSettings& gridLogo,
                       const TNameData& comparison, TItemGroup group = igBasic);

    // ---- Commands ----

    // The action of a command by its name; nullptr when there is none.
    QAction* Command(const QString& name) const;
    // Gives a command its work; every command of the window has one.
    void SetCommandHandler(const QString& name, std::function<void()> handler);
    bool HasCommandHandler(const QString& name) const;
    // Runs a command as its menu item or button would.
    void RunCommand(const QString& name);
    bool CtrlHeld = false;
    bool ShiftHeld = false;
    bool ShowButtonBar = true;

    // ---- Refreshing the commands (after every change) ----

    void UpdateCommands();
    void UpdateNameHint();
    void UpdateNameStatus();
    void UpdateScaleButtons();
    void UpdateItemTicks();
    void RefreshCustomCaptions();
    // The name selector's text and hint.
    QString NameSelectorText() const;
    QString NameSelectorHint() const;
    void StepActiveName(bool up);

    // ---- Tool bars ----

    QToolBar* ToolBar(int bar) const { return toolBars_.at(static_cast<size_t>(bar)); }
    bool ToolBarShown(int bar) const { return shown_.at(static_cast<size_t>(bar)); }
    void ShowToolBar(int bar, bool shown);
    void SetToolBarTitles(bool on);
    bool ToolBarTitles() const { return titles_; }
    void LockToolBars(bool locked);
    bool ToolBarsLocked() const { return locked_; }
    // Layouts 1 "Standard [Top]", 2 "Standard [Top + Left]", 3 "Standard [Top + Sides]",
    // 4 "Minimal".
    void ApplyDefaultLayout(int layout);
    QMenu* ChartsMenu() const { return chartsMenu_; }
    QMenu* ChartPopup() const { return chartPopup_; }
    QMenu* ToolBarPopup() const { return toolBarPopup_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Creation ----
    void FormCreate();
    void CreateScreenArea();
    void CreateQuickChartButtons();
    void ApplyChartDesign();
    void WireScreenEvents();
    void ShowHistoryCommand();
    void HistoryCommand();
    void SetNameHandlers();
    // A chosen security replaces the active name, or goes into the first free name when adding.
    void NameCommand(bool add);
    bool AskToReplaceWhenFull();
    void ScreenNamesCommand();
    void SetScreenFileHandlers();
    void LoadScreenCommand();
    void SaveScreenCommand();
    void EditMenuEntriesCommand();
    bool SaveUnderOriginalName();
    // The screen takes the dialog's names; each name's settings follow it on every pane.
    void TakeScreenNames(TScreenNamesDlg& dialog);
    void CreateCommands();
    void CreateChartsMenu();
    void CreateSpecifyMenu(QMenu* charts);
    void CreatePopupMenus();
    void CreateToolBars();
    void AddToolBarButtons(QToolBar* bar, const QStringList& names);
    QToolBar* MakeToolBar(int bar, const char* name, const QString& caption, const QString& title);
    void SetDefaultHandlers();
    void SetBasicItemHandlers();
    void SetDrawingHandlers();
    void SetScaleHandlers();
    void SetLayoutHandlers();
    void ScalesCommand();
    void LayoutCommand();
    void TakeScreenLook(const TScreenData& copy);
    void ApplyPaneChoices(TPaneFlags show);
    // The Earlier, Later, Expand and Compress buttons act at once when pressed and repeat while
    // held: after the keyboard delay twice, then every 100 ms, from the 20th time by 4 per cent.
    void WatchHeldButtons();
    bool HeldButtonEvent(QObject* watched, QEvent* event);
    void RepeatHeldButtons();
    void StopHeldButtons();
    void StepHeldButton(int i, int step);
    void MoveDates(int step, bool zoom);
    void FitPriceRange(TChartData& pane);
    void AllPricesCommand();
    void PriceBasisCommand();
    void LogLinCommand();
    void InvertCommand();
    void QuartersCommand();
    void LineWidthCommand();
    void TickCommands(std::initializer_list<const char*> names, bool on);
    // A name 1 and valid scales on the active chart: something to draw on.
    bool CanDraw() const;
    void ToolCommand(const std::string& code);
    bool ToolModeOn(const std::string& code) const;
    void TickTool(const std::string& code, bool on);
    void FindPriceCommand();
    void MagnifyCommand();
    void SelectDatesCommand();
    // The arrow keys move the cross-hair while it is shown.
    bool CrossHairKey(int key);
    QAction* AddCommand(const char* name, const QString& caption, const QString& hint,
                        int help = 0);
    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption, int help = 0);
    void AddMenuItems(QMenu* menu, const QStringList& names);

    // ---- Activation, closing and keys ----
    void FormActivate();
    void FormDeactivate();
    bool FormCloseQuery();
    void FormClose();
    void FormResize();
    bool KeyDown(int key);
    bool KeyUp(int key);

    // ---- Commands built here ----
    void GridCommand();
    void AllScalesCommand();
    void EraseAll();
    void QuickChartCommand();
    void CustomScreenCommand(int entry);
    void PrintLandscapeCommand();
    void PrintColourCommand();

    // ---- Plot items ----
    bool ApplyItem(const TItemRef& item, const TPlotNameData& from);
    TGridLogoSettings PaneGridLogo() const;
    void ApplyGridLogo(const TGridLogoSettings& gridLogo);
    void ApplyComparison(const TPlotNameData& settings, const TNameData& comparison);
    void ApplyBasicPlot(const TPlotNameData& settings, int placement,
                        const TGridLogoSettings& gridLogo, const TNameData& comparison);
    // Name 1, asked for when the screen has none; false when there is still none.
    bool NameOneOrAsk();
    void MakeBasicPane(TChartData& pane);
    void TakeLockedDates(TChartData& pane);
    // Makes a basic pane active (found, added or, in quarters, made of the active one); false
    // when there is none.
    bool ActivateBasicPane();
    bool ChooseComparisonName();
    void SetGroupItemHandlers();
    // Where a dialog's result goes: a new chart of the type, the active chart emptied for it,
    // or the active chart.
    void PlacePlot(int placement, int chartType);
    // In quarters mode: the active quarter emptied for a chart of the type, after asking when
    // it holds another chart; false when the user keeps it.
    bool ClearQuarterFor(int chartType, const char* title, const char* what);
    void CannotDrawChart(const std::string& what);
    void ToggleItem(const TItemRef& item);
    void ApplyIndicatorPlot(const TPlotNameData& settings, int placement,
                            const TGridLogoSettings& gridLogo);
    void ApplyDiagramPlot(const TPlotNameData& settings, int placement,
                          const TGridLogoSettings& gridLogo);
    using TApplyItems = void (TPlotChart4::*)(const TPlotNameData& settings, int placement,
                                              const TGridLogoSettings& gridLogo);
    // Shows a group's dialog on the active name and applies its result.
    void SpecifyItems(TPlotItemsDialog& dialog, const std::string& code, TApplyItems apply);
    // The start every item command shares: name 1 asked for when there is none, and with Ctrl
    // held the group's dialog opened at the item; true when that ended the command.
    bool ItemCommandOpensDialog(const std::string& code,
                                void (TPlotChart4::*specify)(const std::string&));
    void ApplyLines(const TAskPlotLinesDlg& dialog);
    // Drops what the lines dialog left empty: trend lines not shown, lines whose ends meet,
    // texts without a caption.
    void PurgeEmptyDrawings(TChartData& pane);
    void AddPortfolioLines(TChartData& pane);
    void RemovePortfolioLines(TChartData& pane);
    void TickBuySell();
    void BuySellCommand();

    // ---- Plotting ----
    bool CanPlot() const;
    // The chart defaults' logo and grid, the scales, and the labels placed once by the drawing.
    void CompletePane(TChartData& pane);
    void ApplyDefaultLogoGrid(TChartData& pane);
    void ResetScreenPane(TChartData& pane, int chartType);
    void EnforceMinimumSize();

    // ---- Tool bars ----
    void ToolBarMoved(int bar);
    void RefreshToolBarTitle(int bar);
    void TickToolBarItems();

    // ---- AutoPlot ----
    void StartWakeTimer(bool on);

    TScreenData* screen_ = nullptr;
    TAskPlotBasicDlg* basicDlg_ = nullptr;
    TAskPlotIndicDlg* indicDlg_ = nullptr;
    TAskPlotDiagsDlg* diagsDlg_ = nullptr;
    TAskPlotLinesDlg* linesDlg_ = nullptr;
    QWidget* chartArea_ = nullptr;
    QStackedLayout* chartStack_ = nullptr;
    QWidget* modestyPanel_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QMenu* chartsMenu_ = nullptr;
    QMenu* chartPopup_ = nullptr;
    QMenu* toolBarPopup_ = nullptr;
    TNameSelector* nameSelector_ = nullptr;
    std::array<QToolBar*, ChartToolBarCount> toolBars_{};
    QTimer* repeat_ = nullptr;
    int repeatTicks_ = 0;
    std::array<bool, 4> held_{};
    std::array<bool, 4> heldActed_{};
    std::array<QLabel*, ChartToolBarCount> titleLabels_{};
    std::array<QAction*, ChartToolBarCount> titleItems_{};
    std::array<bool, ChartToolBarCount> shown_{};
    std::map<QString, std::function<void()>> handlers_;
    bool titles_ = true;
    bool locked_ = false;
    bool quickChart_ = false;
    bool closing_ = false;
    bool activated_ = false;
    bool firstPaintPending_ = true;
    int helpContext_ = 5100;

    // AutoPlot state: the second the count started, the interval and the caption kept aside.
    bool autoPlot_ = false;
    bool autoPaused_ = false;
    bool autoStepping_ = false;
    long long autoStart_ = 0;
    long long autoLeft_ = 0;
    int autoInterval_ = 10;
    long long lastSecondsShown_ = -1;
    QString autoCaption_;
    class QTimer* wakeTimer_ = nullptr;
};

// The chart windows among the main window's children.
QList<TPlotChart4*> OpenChartWindows();
