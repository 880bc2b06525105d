// The company switch's charts: which chart window a command plots into, the security (and the
// comparator) it plots, the custom and AutoPlot screens, the mini-chart of the active name,
// and the steps and AutoPlot of the active chart window.

#include "CompanySwitch.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartPane.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "Companies.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "HistoryDownload.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MappedFile.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NamePickerDialog.h"
#include "OpenFileDialog.h"
#include "Portfolio.h"
#include "PlotItems.h"
#include "PortfolioTotal.h"
#include "PriceBuffer.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "ScreenSettings.h"
#include "ScreenText.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "Trash.h"
#include "WindowPlace.h"
#include "Win1252.h"

namespace {

constexpr int LastFixedSlot = 23;
// PlotCommandKind compares the command code with this value and the other methods compare the
// slot, so the comparison chart needs code and slot to stay the same number.
constexpr int ComparisonSlot = 9;

// The chart window of the slot, unless it is on its way out.
TPlotChart4* OpenChart(int slot) {
    // The cast gives null both when no window carries the tag and when the one found is not a
    // chart window, so callers need a single null test.
    auto* window = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + slot));
    return window && !window->IsClosing() ? window : nullptr;
}

// Inside the MDI area it is the frame around the form that is maximised, so the frame is asked
// first. A form without a frame answers for itself.
bool IsMaximised(const QWidget* form) {
    const QWidget* frame = MdiFrameOf(form);
    return (frame ? frame : form)->isMaximized();
}

// Empties a slot so that the next PlotAFixedScreen for it takes the new-window branch. With a
// chart still found there, and not maximised, that method would just bring the old one forward. An
// empty slot is left as it is.
void ReleaseChart(int slot) {
    if (TPlotChart4* window = OpenChart(slot)) {
        window->close();
        ReleaseMdiWindow(window);
    }
}

// What the user drew on a pane: lines, the Fibonacci, Gann and speed-line drawings, trend
// lines, and texts placed by hand (the chart labels its buy/sell and trigger lines itself).
bool PaneHoldsDrawnWork(TChartData& pane) {
    // Slots are numbered from 1 up to and including the count. The search ends at the first shown
    // drawing, because callers need to know whether there is one, not how many.
    const auto anyShown = [](int count, const auto& slot) {
        for (int n = 1; n <= count; ++n)
            if (slot(n).Shown) return true;
        return false;
    };
    if (anyShown(LineSlots, [&](int n) -> const TLineData& { return pane.Line(n); }) ||
        anyShown(FibSlots, [&](int n) -> const TLineData& { return pane.Fib(n); }) ||
        anyShown(GannSlots, [&](int n) -> const TLineData& { return pane.Gann(n); }) ||
        anyShown(SpeedSlots, [&](int n) -> const TLineData& { return pane.Speed(n); }))
        return true;
    // Trend lines belong to the plotted names, not to the pane itself, so they take a second loop
    // inside the one over the names.
    for (int name = 1; name <= PaneNames; ++name) {
        const auto& plot = pane.PlotName(name);
        if (anyShown(
                TrendsPerName, [&](int n) -> const auto& { return plot.Trend(n); }))
            return true;
    }
    for (int n = 1; n <= TextSlots; ++n) {
        const TTextData& text = pane.Text(n);
        // A text whose caption is empty does not count, so placing one and leaving it blank does
        // not bring up the question in MayReplaceChartOne.
        if (text.Placed && text.OwnerTag == 0 && !text.Caption.empty()) return true;
    }
    return false;
}

// A new chart of slot 1 takes the place of the open one, and what the user drew on that one
// goes with it: the user says first whether it may go.
bool MayReplaceChartOne() {
    TPlotChart4* window = OpenChart(1);
    if (!window) return true;
    TScreenData& screen = window->Screen();
    bool drawn = false;
    // The loop ends at the first pane with drawn work; one is enough to have to ask.
    for (int pane = 1; pane <= screen.ChartCount() && !drawn; ++pane)
        drawn = PaneHoldsDrawnWork(screen.Pane(pane));
    // The question appears just when something drawn was found. The result is true without asking
    // when nothing was drawn, and otherwise when the user answers Yes.
    return !drawn || ShowTaskMessage("Replace Chart",
                                     "The open price chart holds lines or texts you have drawn, "
                                     "which a new chart in its place does not keep.\r\r"
                                     "Replace it now? To keep them, answer No and save the chart "
                                     "as a screen first.",
                                     true, mbYes | mbNo, mtConfirmation) == mrYes;
}

bool FileExists(const std::string& path) {
    // The error code form does not throw: a path that cannot be examined counts as missing, and so
    // does a folder of that name.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// What keeps the portfolio's stored total values from being charted and how they are made,
// as the user is told; empty when the total has the values a price line needs.
std::string MissingTotalText(const std::string& totalFile, const std::string& name) {
    // The checks run from the outside in: a file is named, it exists, it holds the entry, the
    // entry has enough values. Each message can therefore take the earlier points for granted, and
    // the first failure is the one reported.
    const std::string howStored =
        "The total value is stored at the date of the portfolio's prices by Update Total "
        "Value file... in the Portfolio Update window (menu Edit | Update), which adds the entry "
        "when it is missing, and whenever the portfolio's prices are updated from a download.";
    // A total file of "-" means that none is named, the same as an empty path.
    const std::string path =
        totalFile == "-" ? std::string() : TChartNameChoice::CompaniesPath(totalFile);
    if (path.empty())
        return "This portfolio names no Companies file in which its total values are kept." +
               std::string("\r\r") + "Select one (usually Totals." +
               KindsTable.Extension[KindCompanies] +
               ") in Options | File Information, then store the total value: " + howStored;
    if (!FileExists(path))
        return "The Companies file " + FileNameText(path) +
               ", in which the total values of this portfolio " + "are kept, does not exist." +
               "\r\r" +
               "Make it with File | New | New Companies file..., or select another Companies " +
               "file in Options | File Information; then store the total value: " + howStored;
    TCompanyRec entry;
    TCodeRows dates{};
    int dateCount = 0;
    Companies.ReadEntryFromFile(path, name, "", entry, dates, dateCount);
    // The name of the entry starts out empty, so a name still empty after the read is taken as
    // entry not found.
    if (entry.Name.empty())
        return "The Companies file " + FileNameText(path) + " holds no entry [" + name +
               "] with the total values of this portfolio." + "\r\r" + howStored;
    TNameData total;
    total.SetPrices(entry, dates, dateCount);
    const auto prices = std::make_unique<TCurrentData>();
    prices->LoadFromName(total);
    // The minimum is asked of ItemNeed for a default plot item instead of being written here, so
    // the text and the test use the same number. With a minimum of 2 and one stored value, the
    // user reads that the entry holds only one total value and that a chart needs at least 2.
    const int needed = ItemNeed(TPlotNameData(), TItemRef()).Minimum;
    if (prices->Count >= needed) return {};
    const std::string held = prices->Count == 0 ? "holds no total values"
                             : prices->Count == 1
                                 ? "holds only one total value"
                                 : "holds only " + std::to_string(prices->Count) + " total values";
    return "The entry [" + name + "] of the Companies file " + FileNameText(path) + " " + held +
           ", and a chart needs at least " + std::to_string(needed) + "." + "\r\r" + howStored;
}

std::string ScreenPath(const std::string& file) {
    return AddBackslash(DataPaths[KindScreen]) + file + "." + KindsTable.Extension[KindScreen];
}

// The dock that holds the mini-chart and the window in it.
QPointer<QDockWidget> quickDock;
// These pointers turn null by themselves when Qt destroys the dock or the chart, which is why the
// methods below test them before use. As there is one pair for the whole program, there is one
// mini-chart at a time.
QPointer<TPlotChart4> quickChart;
// True just while ShowQuickChart constructs its chart window. The window can ask for it through
// QuickChartCreating; the places that open an ordinary chart set it to false first.
bool quickChartCreating = false;

// What the chart windows and the chart name ask of the switch.
class TCompanyCharts : public TChartServices {
public:
    explicit TCompanyCharts(TCompSwitch& s) : s_(s) {}
    void NotifyChartHints(const std::array<std::string, 6>& hints) override {
        // The callbacks of the switch may be unset, so each one is tested before it is called.
        if (s_.NotifyChartHints) s_.NotifyChartHints(hints);
    }
    void NotifyChartStatusBar() override {
        if (s_.NotifyChartStatusBar) s_.NotifyChartStatusBar();
    }
    void NotifyAutoPlot(bool on) override {
        if (s_.NotifyAutoPlot) s_.NotifyAutoPlot(on);
    }
    void NotifyPause(bool on) override {
        if (s_.NotifyPause) s_.NotifyPause(on);
    }
    void NotifyQuickChartClosed() override { s_.QuickChartClosed(); }
    void NotifyScreenMenu() override {
        if (s_.NotifyScreenMenu) s_.NotifyScreenMenu();
    }
    void PlotAFixedScreen(int code) override { s_.PlotAFixedScreen(code); }
    void PlotActiveName() override { s_.PlotActiveName(); }
    void PlotPortfolioTotal() override { s_.PlotPortfolioTotal(); }
    void ShowQuickChart() override { s_.ShowQuickChart(); }
    void CloseQuickChart() override { s_.CloseQuickChart(); }
    bool QuickChartShowing() const override { return s_.QuickChartOpen(); }
    bool ChooseComparison(TNameData& comparison) override {
        // Passing the comparison slot gets past the early return of ChooseComparator, so the user
        // is really asked for a comparator.
        return s_.ChooseComparator(ComparisonSlot, comparison);
    }
    void StartAutoPlot(int code) override { s_.StartAutoPlot(code); }
    void PlotScreen(int entry) override { s_.PlotScreen(entry); }
    bool QuickChartCreating() const override { return quickChartCreating; }
    bool ChooseDataFile(int kind, std::string& folder, std::string& fileName) override {
        return s_.ChooseChartFile(kind, folder, fileName);
    }
    std::string ChooseScreenFile(std::string& description) override {
        return s_.ChooseScreenFile(description);
    }
    std::string ReadScreenSecurity(const std::string& path) override {
        return s_.ReadScreenSecurity(path);
    }
    void DeleteScreenMenuEntry(int n) override { s_.DeleteScreenMenuEntry(n); }
    void DeleteScreenFile() override { s_.DeleteScreenFile(); }
    void SwapScreenMenuEntries(int a, int b) override { s_.SwapScreenMenuEntries(a, b); }
    bool PickName(std::string& name, std::string& code) override {
        // The picker also reports a source, which the chart services have no use for; it is
        // dropped here.
        int source = -1;
        return TGetNameDlg::Pick(name, code, source);
    }
    bool DownloadHistory(const std::vector<std::string>& names, const std::string& current,
                         const std::string& companiesFile) override {
        TDownHistoryDlg download(ActiveMdiForm());
        download.CompaniesFile = companiesFile;
        download.DownloadHistory(names, current);
        // Changed settings are marked for the setup file whether or not the download succeeded;
        // the result tells the caller about the download alone.
        if (download.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
        return !download.Failed;
    }

private:
    TCompSwitch& s_;
};

} // namespace

TChartServices& TCompSwitch::ChartServicesOf() {
    // Built on the first call and kept until the program ends, holding a reference to the switch
    // that made that call. That switch must live as long as chart windows use the services.
    static TCompanyCharts services(*this);
    return services;
}

int TCompSwitch::ActiveChartSlot() const {
    const int tag = WindowTag(ActiveMdiForm());
    const int slot = tag - ChartWindowTagBase;
    // Slot 0 stands for "no chart window is active", since real slots start at 1. A tag of
    // ChartWindowTagBase + 3 gives slot 3.
    return slot >= 1 && slot <= ChartSlotCount ? slot : 0;
}

// ---- Fixed chart kinds ----

void TCompSwitch::PlotAFixedScreen(int screen) {
    // Stored before the range check, so a code without a fixed slot replaces the former choice as
    // well, although nothing is plotted for it.
    ChosenFixedScreen = screen;
    const int slot = SlotOfChartCode(screen);
    if (slot < 1 || slot > LastFixedSlot) return;
    // The window the command came from has to be noted now, since the chart becomes the active one
    // later. The guarded pointer turns null if that window is destroyed in the meantime, and
    // ChartShownFrom then does nothing.
    const QPointer<QWidget> caller = ActiveMdiForm();
    TChartNameChoice& choice = ChartNameChoice();
    TNameData comparison;
    if (TPlotChart4* window = OpenChart(slot)) {
        // A maximised chart is plotted anew with the chosen name; one that is not maximised just
        // comes forward with what it already shows. Cancelling the name dialog leaves the open
        // chart untouched.
        if (IsMaximised(window)) {
            if (!choice.UseWithoutShowing && !ShowChartNameDialog()) return;
            // The open comparison chart keeps its comparator: it is copied out here because
            // PlotCommandKind sets it again along with the new name.
            if (slot == ComparisonSlot) comparison.Assign(window->ComparisonName());
            PlotCommandKind(screen, *window, comparison);
        } else {
            window->HideGrids();
            BringForward(window);
        }
        window->ShowGrids();
        ChartShownFrom(caller);
        return;
    }
    // The comparator comes before the security because both are picked through the same shared
    // chart name. ChooseComparator copies its pick out, and the dialog that follows may then
    // overwrite it with the security to plot.
    if (!ChooseComparator(slot, comparison)) return;
    if (!choice.UseWithoutShowing && !ShowChartNameDialog()) return;
    if (!GenSwitch().CanOpenWindow()) return;
    // The constructor below must not take this window for the mini-chart.
    quickChartCreating = false;
    auto* window = new TPlotChart4(MainWindow);
    window->setWindowTitle(ToQString(SlotCaption(slot)));
    window->SetChartType(slot);
    ShowMdiWindow(window, ChartWindowTagBase + slot);
    window->SettleLayout();
    PlotCommandKind(screen, *window, comparison);
    window->ShowGrids();
    ChartShownFrom(caller);
}

void TCompSwitch::PlotCommandKind(int screen, TPlotChart4& window, const TNameData& comparison) {
    // A copy: the window's name read-outs make the chart name follow its active name.
    TNameData chosen;
    chosen.Assign(ChartNameChoice().Chosen);
    // The command code selects the kind: 1 to 9 are the basic charts, except that 2 is drawn as an
    // indicator chart; 101 to 112 become indicators 1 to 12, and 201 and 202 become diagrams 1 and
    // 2. Code 105, for example, calls PlotIndicatorChart(0, 5). Other codes plot nothing.
    if (screen >= 1 && screen <= 9) {
        // The comparator is set before the plot call, which takes no name of its own.
        if (screen == ComparisonSlot) window.SetComparisonName(comparison);
        window.SetScreenName(1, chosen);
        if (screen == 2)
            window.PlotIndicatorChart(2, 9);
        else
            window.PlotBasicChart(screen);
    } else if (screen >= 101 && screen <= 112) {
        window.SetScreenName(1, chosen);
        window.PlotIndicatorChart(0, screen - 100);
    } else if (screen == 201 || screen == 202) {
        window.SetScreenName(1, chosen);
        window.PlotDiagramChart(screen - 200);
    }
}

bool TCompSwitch::ChooseComparator(int slot, TNameData& comparison) {
    // Other slots need no comparator, so they succeed at once and leave the argument as it was.
    if (slot != ComparisonSlot) return true;
    TChartNameChoice& choice = ChartNameChoice();
    const std::string& name = ChartDesign.ComparatorName;
    const std::string& code = ChartDesign.ComparatorCode;
    // The comparator from the chart design is offered if the index knows a file for it. An unknown
    // one, or the answer No, leads on to the name dialog.
    if (!CompanyNameIndex.FileOfSecurity(name, code).empty() &&
        ShowTaskMessage("Compare With",
                        "Compare with " + name + "\r\r" +
                            "[Set in Options | Presentation | Chart: Design...]",
                        true, mbYes | mbNo, mtConfirmation) == mrYes) {
        SetChartName(name, code, "", "");
        comparison.Assign(choice.Chosen);
        // SetChartName has just stored the comparator as the remembered name. It is wiped so that
        // it does not stay behind as if it were the security the user last charted.
        choice.RememberedName.clear();
        choice.RememberedCode.clear();
        return true;
    }
    choice.Prompt = "Select Comparator";
    const bool chosen = ShowChartNameDialog();
    // The prompt belongs to the shared choice, so it is cleared after the dialog, cancelled or
    // not, or the next name dialog would still ask for a comparator.
    choice.Prompt.clear();
    // The argument is filled even when the dialog was cancelled; callers must go by the result.
    comparison.Assign(choice.Chosen);
    return chosen;
}

void TCompSwitch::SetChartName(const std::string& name, const std::string& code,
                               const std::string& portfolioFile, const std::string& companiesFile) {
    TChartNameChoice& choice = ChartNameChoice();
    // A portfolio file takes precedence for the selection. When both files are given, the
    // companies file is not selected as the list but still serves below as the file the name is
    // read from.
    if (!portfolioFile.empty())
        choice.SelectPortfolioFile(portfolioFile);
    else if (!companiesFile.empty())
        choice.SelectCompaniesFile(companiesFile);
    // A given companies file is used as it is. The index is searched only without one, which is
    // how names that the index leaves out can be charted.
    const std::string file =
        companiesFile.empty() ? CompanyNameIndex.FileOfSecurity(name, code) : companiesFile;
    choice.SelectName(file, name, code);
    // The remembered texts are cut to 24 and 16 characters, while SelectName above gets them in
    // full. Shorter texts pass unchanged.
    choice.RememberedName = name.substr(0, 24);
    choice.RememberedCode = code.substr(0, 16);
}

void TCompSwitch::PlotCurrentSecurity() {
    // An empty file name from the index means that no prices are known for the security. The user
    // is then told so and goes on to the ordinary price chart command, where another name can be
    // chosen.
    if (!CompanyNameIndex.FileOfSecurity(CurrentSecurity.Name, CurrentSecurity.Code).empty()) {
        PlotActiveName();
        return;
    }
    ShowTaskMessage("Cannot Plot Chart",
                    "Cannot plot chart for " + CurrentSecurity.Name + "." + "\r\r" +
                        "Price data not found in any Companies file.",
                    true, mbOK, mtWarning);
    PlotAFixedScreen(1);
}

void TCompSwitch::PlotChosenInSlotOne() {
    TChartNameChoice& choice = ChartNameChoice();
    // The flag makes PlotAFixedScreen skip the name dialog and take the name already chosen. It is
    // lowered right after the call, whichever way that ended, so that later chart commands ask
    // again.
    choice.UseWithoutShowing = true;
    PlotAFixedScreen(1);
    choice.UseWithoutShowing = false;
}

void TCompSwitch::PlotNameOfFile(const std::string& security) {
    // The merge may have brought another window to the front (the names window of a new file).
    // A price chart behind it would only come forward with the name it held: it is brought
    // forward first, so that the chart command plots the merged name into it. The name is
    // chosen after that, for a chart that becomes active makes the name it shows the chosen one.
    if (TPlotChart4* window = OpenChart(1); window && !IsMaximised(window)) {
        window->HideGrids();
        BringForward(window);
    }
    ChartNameChoice().SelectName(FileShortName[KindCompanies], security, "");
    PlotChosenInSlotOne();
}

void TCompSwitch::PlotActiveName() {
    // Closing the open chart clears the active name: the security is taken before.
    const std::string name = CurrentSecurity.Name;
    const std::string code = CurrentSecurity.Code;
    CloseQuickChart();
    // If slot 1 is already the active window, just the mini-chart has been closed and nothing is
    // plotted anew. Otherwise the question comes before the release, so that No leaves the old
    // chart standing.
    if (ActiveChartSlot() == 1 || !MayReplaceChartOne()) return;
    ReleaseChart(1);
    // The name is set after the old chart is gone, from the copies taken above, so closing that
    // chart cannot disturb the choice.
    SetChartName(name, code, "", "");
    PlotChosenInSlotOne();
}

void TCompSwitch::PlotPortfolioTotal() {
    CloseQuickChart();
    // The total is kept in the companies file the portfolio names for it, which the index of
    // names leaves out: that file is given, not looked up.
    const std::string totalFile = CurrentPortfolio.TotalFile.Str();
    const std::string name = TotalName(CurrentPortfolio);
    // Without values to draw the chart would open empty: the user is told what is missing
    // instead, and the chart in slot 1 stays.
    const std::string missing = MissingTotalText(totalFile, name);
    if (!missing.empty()) {
        ShowTaskMessage("Cannot Plot Portfolio Total", missing, true, mbOK, mtWarning);
        return;
    }
    if (!MayReplaceChartOne()) return;
    ReleaseChart(1);
    // Both files are passed: the portfolio is selected as the source of names, and the total file
    // is where the prices are read.
    SetChartName(name, "", FileShortName[KindPortfolio], totalFile);
    PlotChosenInSlotOne();
}

// ---- Screens ----

void TCompSwitch::PlotScreen(int screen) {
    PlotScreenFile(screen, "");
}

void TCompSwitch::PlotScreenFromFile(const std::string& fileName) {
    // Code 98 says that the file name is supplied by the caller; 99 asks the user for one in a
    // dialog.
    PlotScreenFile(98, fileName);
}

void TCompSwitch::PlotScreenFile(int screen, const std::string& fileName) {
    if (screen == 0 || !GenSwitch().CanOpenWindow()) return;
    std::string file;
    std::string description;
    std::string path;
    // i is the number of the screen window, not the command code: menu entries use their own
    // number, files picked or passed by name share 6, and AutoPlot has 7.
    int i = screen;
    const bool autoPlot = screen > 1000;
    if (autoPlot) {
        file = "auto01";
        description = "AutoPlot";
        path = ScreenPath(file);
        i = 7;
    } else if (screen == 98 || screen == 99) {
        path = screen == 98 ? fileName : ChooseScreenFile(description);
        if (path.empty()) return;
        file = FileNameNoExt(path);
        // The dialog may have supplied a description; if not, the first line of the file is used.
        // Code 98 depends on this, as it comes with a file name alone.
        if (description.empty()) description = ReadScreenDescription(path);
        i = 6;
    } else if (screen >= 1 && screen <= ScreenSaveCount) {
        const auto n = static_cast<size_t>(screen - 1);
        file = ScreenSave.ScreenFile[n];
        description = ScreenSave.Description[n];
        // "auto01" is the AutoPlot screen's own: an entry naming it counts as empty.
        if (!file.empty() && IsPlainFileName(file) && !SameNameNoCase(file, "auto01"))
            path = ScreenPath(file);
    } else {
        return;
    }
    // A missing AutoPlot file is no obstacle, because OpenScreenWindow creates it. For a menu
    // entry without a usable file the path is still empty, so it goes on to the message below.
    if (!path.empty() && (FileExists(path) || autoPlot)) {
        OpenScreenWindow(i, screen, path, file, description);
        return;
    }
    if (screen >= 1 && screen <= ScreenSaveCount &&
        ShowTaskMessage("Cannot Find Screen File",
                        "Cannot find Screen file " + FileNameText(ScreenPath(file)) + " ." +
                            "\r\r" + "Either plot a chart and save it as a " +
                            "Screen file named " + FileNameText(file) + "\r" +
                            "or delete the screen menu entry itself." + "\r\r" +
                            "Do you want to delete the menu entry now?",
                        true, mbYes | mbNo, mtConfirmation) == mrYes) {
        DeleteScreenMenuEntry(screen);
        // The entry stays deleted after a restart.
        SetupFile.Changed[SetupPartPres] = true;
    }
}

void TCompSwitch::OpenScreenWindow(int i, int screen, const std::string& path,
                                   const std::string& file, const std::string& description) {
    // Window numbers start at 1, so number 1 gives FirstCustomSlot itself and number 7 gives
    // FirstCustomSlot + 6.
    const int slot = i + FirstCustomSlot - 1;
    // An open window of the slot comes forward with what it holds; the path, file and description
    // passed in are not used then.
    if (TPlotChart4* window = OpenChart(slot)) {
        if (!IsMaximised(window)) window->HideGrids();
        BringForward(window);
        window->ShowGrids();
        return;
    }
    const bool autoPlot = slot == AutoPlotSlot;
    // A screen file may name its own security. If it has none, or for AutoPlot, the user must
    // choose one, and cancelling here opens no window.
    const std::string security = autoPlot ? std::string() : ReadScreenSecurity(path);
    if (security.empty() && !ShowChartNameDialog()) return;
    quickChartCreating = false;
    auto* window = new TPlotChart4(MainWindow);
    window->ScreenFileName = file;
    window->ScreenDescription = description;
    window->StoredSecurity = security;
    window->SetChartType(slot);
    window->setWindowTitle(ToQString(autoPlot ? std::string("AutoPlot Screen")
                                     : i == 6 ? std::string("Custom Screen - Select")
                                              : "Custom Screen " + std::to_string(screen)));
    ShowMdiWindow(window, ChartWindowTagBase + slot);
    window->SettleLayout();
    // The chosen name stands in just for screens that carry no security of their own.
    if (security.empty()) window->SetDefaultName(ChartNameChoice().Chosen);
    if (autoPlot && !FileExists(path)) {
        // A first AutoPlot starts from a price chart of the chosen name.
        window->SetScreenName(1, ChartNameChoice().Chosen);
        window->PlotBasicChart(1);
        window->SaveAutoPlotScreen("auto01");
    } else {
        window->LoadScreenFile(path);
    }
    // A loaded AutoPlot screen may turn out to have nothing plotted. It then gets a default price
    // plot, using the chosen name unless the screen already has a first name.
    if (autoPlot && window->AllPanesEmpty()) {
        if (!window->Screen().HasName(1)) window->SetScreenName(1, ChartNameChoice().Chosen);
        window->PlotDefaultPrice();
    }
    window->ShowGrids();
}

std::string TCompSwitch::ReadScreenSecurity(const std::string& path) {
    const TMappedFile file(path, MaxDataFileBytes);
    // An unreadable file gives an empty name, which makes OpenScreenWindow ask the user.
    if (!file.IsOpen()) return {};
    TScreenReader in(std::string_view(file.Data(), file.Size()));
    // The reader moves strictly forward, so the description line and the settings must be read,
    // though their values are not needed, to reach the flag and the name. These reads have to
    // follow the order in which the file is written.
    in.Line();
    TScreenSettings settings;
    ReadScreenSettings(in, settings);
    if (in.Flag()) return {};
    TNameData name;
    name.ReadFromText(in);
    // Checked after the last read, so a file that breaks off or fails anywhere before gives no
    // name instead of a partial one.
    return in.Ok() ? name.Record().Name : std::string();
}

std::string TCompSwitch::ReadScreenDescription(const std::string& path) {
    const TMappedFile file(path, MaxDataFileBytes);
    if (!file.IsOpen()) return {};
    // The reader looks into the mapped file without copying it, so the mapping must outlive the
    // reader; the declaration order sees to that.
    TScreenReader in(std::string_view(file.Data(), file.Size()));
    return in.Line();
}

void TCompSwitch::DeleteScreenFile() {
    std::string description;
    const std::string path = ChooseScreenFile(description, true);
    // An empty path means the dialog was cancelled. Menu entries that name the deleted file stay;
    // PlotScreenFile offers to remove such an entry when it is next used.
    if (!path.empty()) RecycleFile(path);
}

std::string TCompSwitch::ChooseScreenFile(std::string& description, bool deleting) {
    TNewOpenFileDlg dialog(MainWindow);
    dialog.Mode = deleting ? TNewOpenFileDlg::ModeDelete : TNewOpenFileDlg::ModeOpen;
    dialog.KindTitle = "Screen File";
    dialog.FileKind = KindScreen;
    dialog.Extension = KindsTable.Extension[KindScreen];
    dialog.FilterList = std::string("Screen file  (*.") + dialog.Extension + ")|*." +
                        dialog.Extension + "|Any file (*.*)|*.*";
    dialog.Folder = DataPaths[KindScreen];
    dialog.HelpContext = deleting ? 5174 : 5173;
    // Cancelling returns an empty path and leaves the description of the caller as it was.
    if (dialog.exec() != QDialog::Accepted) return {};
    description = dialog.Description;
    return dialog.FileName;
}

bool TCompSwitch::ChooseChartFile(int kind, std::string& folder, std::string& fileName) {
    TNewOpenFileDlg dialog(MainWindow);
    dialog.KindTitle = std::string(kind == KindPortfolio ? "Portfolio" : "Companies") + " File";
    dialog.FileKind = kind;
    dialog.Extension = KindsTable.Extension[kind];
    dialog.FilterList = dialog.KindTitle + " (*." + dialog.Extension + ")|*." + dialog.Extension +
                        "|Any file (*.*)|*.*";
    dialog.Folder = folder;
    dialog.HelpContext = 2100;
    if (dialog.exec() != QDialog::Accepted || dialog.FileName.empty()) return false;
    // The chosen path is split at its last slash: "D:/Data/Big.abc" gives the folder "D:/Data" and
    // the file "Big.abc". A name without a slash keeps the folder that was passed in. When the
    // dialog is cancelled, neither argument changes.
    const size_t slash = dialog.FileName.find_last_of('/');
    folder = slash == std::string::npos ? folder : dialog.FileName.substr(0, slash);
    fileName = slash == std::string::npos ? dialog.FileName : dialog.FileName.substr(slash + 1);
    return true;
}

void TCompSwitch::DeleteScreenMenuEntry(int n) {
    if (n < 1 || n > ScreenSaveCount) return;
    // The entries behind the deleted one move up by one: deleting entry 3 copies index 3 to index
    // 2, and so on. The last entry is then cleared, or it would appear twice. For the last entry
    // itself the loop does not run. The three arrays describe one entry together and must move in
    // step.
    for (int k = n; k < ScreenSaveCount; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        ScreenSave.ScreenFile[i] = ScreenSave.ScreenFile[i + 1];
        ScreenSave.Description[i] = ScreenSave.Description[i + 1];
        ScreenSave.ButtonText[i] = ScreenSave.ButtonText[i + 1];
    }
    const auto last = static_cast<size_t>(ScreenSaveCount - 1);
    ScreenSave.ScreenFile[last].clear();
    ScreenSave.Description[last].clear();
    ScreenSave.ButtonText[last].clear();
}

void TCompSwitch::SwapScreenMenuEntries(int a, int b) {
    if (a < 1 || b < 1 || a > ScreenSaveCount || b > ScreenSaveCount) return;
    const auto i = static_cast<size_t>(a - 1);
    const auto j = static_cast<size_t>(b - 1);
    // File, description and button text change places together, or an entry would show the text of
    // another one. Equal numbers leave the list as it is.
    std::swap(ScreenSave.ScreenFile[i], ScreenSave.ScreenFile[j]);
    std::swap(ScreenSave.Description[i], ScreenSave.Description[j]);
    std::swap(ScreenSave.ButtonText[i], ScreenSave.ButtonText[j]);
}

// ---- AutoPlot and the steps of the active chart ----

void TCompSwitch::StartAutoPlot(int code) {
    // The screen has to be opened first, because SetActiveAutoPlot acts on whichever chart window
    // is active at that moment.
    PlotScreen(code);
    if (NotifyAutoPlot) NotifyAutoPlot(true);
    SetActiveAutoPlot(true);
}

bool TCompSwitch::StepAutoPlots() {
    bool stepped = false;
    for (TPlotChart4* window : OpenChartWindows()) {
        const int slot = WindowTag(window) - ChartWindowTagBase;
        if (slot < 1 || slot > ChartSlotCount || !window->AutoPlotOn()) continue;
        // The AutoPlot screen steps just while it is the active window; charts in other slots with
        // AutoPlot on go on stepping in the background.
        if (slot == AutoPlotSlot && !IsActiveForm(window)) continue;
        // The tick stands on the left of the "or" on purpose: the other way round, one successful
        // step would keep the remaining windows from being ticked.
        stepped = window->AutoPlotTick() || stepped;
    }
    return stepped;
}

TPlotChart4* TCompSwitch::ActiveChart() const {
    const int slot = ActiveChartSlot();
    // Null also when the active chart is already closing, as OpenChart passes such windows over.
    return slot ? OpenChart(slot) : nullptr;
}

void TCompSwitch::ChartStep(void (TChartNameChoice::*step)()) {
    TPlotChart4* window = ActiveChart();
    // Without an active chart the step is not taken at all, so the shared choice does not move on
    // unseen. Otherwise the choice moves first and the chart then takes over the name it arrived
    // at.
    if (!window) return;
    (ChartNameChoice().*step)();
    window->ReplaceActiveName();
}

void TCompSwitch::ChartPreviousFile() {
    ChartStep(&TChartNameChoice::PreviousFile);
}
void TCompSwitch::ChartPreviousName() {
    ChartStep(&TChartNameChoice::PreviousName);
}
void TCompSwitch::ChartNextName() {
    ChartStep(&TChartNameChoice::NextName);
}
void TCompSwitch::ChartNextFile() {
    ChartStep(&TChartNameChoice::NextFile);
}

void TCompSwitch::PauseActiveChart(bool paused) {
    if (TPlotChart4* window = ActiveChart()) window->SetAutoPlotPause(paused);
}

void TCompSwitch::SetActiveAutoPlot(bool on) {
    if (TPlotChart4* window = ActiveChart()) window->SetAutoPlot(on);
}

void TCompSwitch::EnableTotalCommands() {
    for (TPlotChart4* window : OpenChartWindows())
        window->EnableTotalItem();
}

void TCompSwitch::RefreshCharts() {
    for (TPlotChart4* window : OpenChartWindows())
        if (WindowTag(window) > ChartWindowTagBase) window->RefreshNamePrices();
}

void TCompSwitch::MarkChartDates(double day) {
    for (TPlotChart4* window : OpenChartWindows())
        if (WindowTag(window) > ChartWindowTagBase && !window->IsClosing()) window->MarkDate(day);
    // The mini-chart lives in a dock outside the chart slots and is reached through its own
    // pointer.
    MarkQuickChartDate(day);
}

void TCompSwitch::MarkQuickChartDate(double day) {
    if (quickChart) quickChart->MarkDate(day);
}

void TCompSwitch::SetChartMarker(QWidget* window, std::function<void()> mark) {
    // Setting a marker again replaces the former one of that window. Entries whose window no
    // longer exists go at the same time, so the list does not grow as windows come and go.
    std::erase_if(chartMarkers_,
                  [window](const TChartMarker& m) { return !m.Window || m.Window == window; });
    chartMarkers_.push_back({window, std::move(mark)});
}

void TCompSwitch::ChartShownFrom(const QWidget* caller) {
    // Each window marks only the charts asked for from it: the date highlighted in a window
    // behind belongs to another security.
    if (!caller) return;
    for (const TChartMarker& m : chartMarkers_)
        if (m.Window == caller) m.Mark();
}

// ---- The mini-chart of the active name ----

void TCompSwitch::ShowQuickChart() {
    auto* main = qobject_cast<QMainWindow*>(MainWindow);
    // A second call while the mini-chart is open does nothing, and without an open window in the
    // main area it does not appear.
    if (!main || OpenMdiForms().isEmpty() || QuickChartOpen()) return;
    QWidget* active = ActiveMdiForm();
    quickChartCaption_ = active ? FromQString(active->windowTitle()) : "";
    quickChartCreating = true;
    auto* dock = new QDockWidget(ToQString(CurrentSecurity.Name), main);
    dock->setObjectName(QStringLiteral("QuickChartDock"));
    // Closing the dock destroys it together with the chart inside; the connection to its destroyed
    // signal below then brings the switch up to date.
    dock->setAttribute(Qt::WA_DeleteOnClose);
    auto* window = new TPlotChart4(dock);
    quickChartCreating = false;
    window->setObjectName(QStringLiteral("QuickChart4"));
    window->SetChartType(QuickChartType);
    dock->setWidget(window);
    quickDock = dock;
    quickChart = window;
    QObject::connect(dock, &QObject::destroyed, MainWindow, [this] { QuickChartClosed(); });
    // A small window on its own above the others, which can be docked at the main window's
    // sides.
    main->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setFloating(true);
    const QRect area = main->screen() ? main->screen()->geometry() : QRect(0, 0, 1024, 768);
    // The window starts at the middle of the screen width and a quarter of the way down, a third
    // of the screen in size. On 1920 by 1080 that is 640 by 360 at position 960, 270.
    dock->setGeometry(area.width() / 2, area.height() / 4, area.width() / 3, area.height() / 3);
    dock->show();
    window->SettleLayout();
    SetChartName(CurrentSecurity.Name, CurrentSecurity.Code, "", "");
    // Remembered so that UpdateQuickChart can tell a real change of security from a repeated call.
    quickChartName_ = CurrentSecurity.Name;
    window->SetScreenName(1, ChartNameChoice().Chosen);
    window->RunCommand(QStringLiteral("PriceBtn"));
    window->ShowGrids();
    quickChartOpen_ = true;
    // Despite the name, this callback reports both directions: true for opened, false for closed.
    if (NotifyQuickChartClosed) NotifyQuickChartClosed(true);
    ChartShownFrom(active);
}

void TCompSwitch::UpdateQuickChart() {
    TPlotChart4* window = quickChart;
    // Just the names are compared, so calls for the security already shown cost nothing and keep
    // the chart as it is.
    if (!window || CurrentSecurity.Name == quickChartName_) return;
    if (quickDock) quickDock->setWindowTitle(ToQString(CurrentSecurity.Name));
    SetChartName(CurrentSecurity.Name, CurrentSecurity.Code, "", "");
    quickChartName_ = CurrentSecurity.Name;
    window->RunCommand(QStringLiteral("Plot_EraseAll"));
    // With no current security the chart stays erased under an empty title. The empty name has
    // been remembered, so the next real name counts as a change.
    if (CurrentSecurity.Name.empty()) return;
    window->SetScreenName(1, ChartNameChoice().Chosen);
    // Erasing comes before this, so scales and grid are set up again ahead of the price plot.
    for (const char* command : {"AllScalesBtn", "GridBtn", "PriceBtn"})
        window->RunCommand(QString::fromLatin1(command));
}

void TCompSwitch::CloseQuickChart() {
    if (quickChartOpen_ && quickDock) {
        // The shared pointers are cleared before the dock goes, so nothing called during the
        // destruction can reach the dying chart through them.
        QDockWidget* dock = quickDock;
        quickDock = nullptr;
        quickChart = nullptr;
        // Deleting the dock would otherwise send its destroyed signal and run QuickChartClosed in
        // the middle of this method; it is called once at the end instead.
        dock->disconnect();
        delete dock;
    }
    quickChartCaption_.clear();
    quickChartName_.clear();
    QuickChartClosed();
}

void TCompSwitch::QuickChartClosed() {
    // The method may run when the mini-chart is not open, for CloseQuickChart calls it regardless.
    // The caption and name are cleared just on a real change, but the callback is told false each
    // time, so its receiver must accept repeats.
    const bool wasOpen = quickChartOpen_;
    quickChartOpen_ = false;
    if (wasOpen) {
        quickChartCaption_.clear();
        quickChartName_.clear();
    }
    if (NotifyQuickChartClosed) NotifyQuickChartClosed(false);
}
