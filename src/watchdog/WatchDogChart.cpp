// The WatchDog's chart tab: a one-pane price chart of the security on the selected row of the
// movers, share watch or stop-loss page, stepped through the page's rows with "Prev" and
// "Next", magnified, re-scaled, printed and e-mailed.

#include <utility>

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "DataGrid.h"
#include "Dates.h"
#include "FileUtil.h"
#include "GeneralSwitch.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "WatchDogWindow.h"
#include "WatchFile.h"
#include "WatchPage.h"

namespace {

// The chart type that marks the WatchDog's screen.
constexpr int WatchDogChartType = 32;

// The name must be one that AddTool gave an action of this bar, since the callers use the result
// unchecked.
QAction* Find(QToolBar* bar, const char* name) {
    return bar->findChild<QAction*>(QString::fromLatin1(name));
}

// The scales computed again on actual prices, then shown in the pane's basis.
void FitScales(TChartData& pane) {
    // The basis is kept aside because the scales are computed with basis 0; a basis of 1 or 2 is
    // then put back through SetPriceBasis, while 0 needs no further step.
    const int basis = pane.Settings.PriceBasis;
    pane.SetScalesValid(false);
    pane.Settings.PriceBasis = 0;
    pane.ComputeScales();
    if (basis != 0) pane.SetPriceBasis(basis);
    pane.KeepTextsInside();
}

} // namespace

QWidget* TWatchDog::BuildChartPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Chart"));
    // Hidden and owned by the window until CoverPage moves it into the stack of a tab.
    panel->hide();
    auto* bar = new QToolBar(panel);
    chartToolbar_ = bar;
    bar->setObjectName(QStringLiteral("ChartToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(new QLabel(QStringLiteral(" "), bar))->setObjectName("ChartSpacer1Item");
    QAction* magnify = AddTool(bar, "MagnifyBtn", "Magnify", "Select/magnify part of active chart");
    magnify->setCheckable(true);
    connect(magnify, &QAction::triggered, this, &TWatchDog::MagnifyBtnClick);
    QAction* dates =
        AddTool(bar, "SelectDateBtn", "Select date range", "Select date range of active chart");
    dates->setCheckable(true);
    connect(dates, &QAction::triggered, this, &TWatchDog::SelectDateBtnClick);
    connect(AddTool(bar, "AllScalesBtn", "All scales", "Show whole chart [all dates, all prices]"),
            &QAction::triggered, this, &TWatchDog::AllScalesBtnClick);
    connect(AddTool(bar, "AllPricesBtn", "All prices", "Show all prices for current date range"),
            &QAction::triggered, this, &TWatchDog::AllPricesBtnClick);
    // The caption and hint here are provisional: ShowBasisHint writes both for the pane's basis
    // each time a screen is made or the basis changes.
    connect(AddTool(bar, "PriceBasisBtn", "Basis", ""), &QAction::triggered, this,
            &TWatchDog::PriceBasisBtnClick);
    bar->addWidget(new QLabel(QStringLiteral("   "), bar))->setObjectName("ChartSpacer2Item");
    connect(AddTool(bar, "PrevChartBtn", "Prev", "Display chart for previous security"),
            &QAction::triggered, this, [this] { StepChart(false); });
    connect(AddTool(bar, "NextChartBtn", "Next", "Display chart for next security"),
            &QAction::triggered, this, [this] { StepChart(true); });
    auto* spacer = new QLabel(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer)->setObjectName("ChartSpacer3Item");
    connect(AddTool(bar, "EmailChartBtn", "&Email", ""), &QAction::triggered, this,
            [] { TGenSwitch::Instance().EmailActiveWindow(); });
    connect(AddTool(bar, "PrintChartBtn", "&Print", ""), &QAction::triggered, this,
            [] { TGenSwitch::Instance().PrintActiveWindow(); });
    connect(AddTool(bar, "CloseChartBtn", "&Close", "Close this chart"), &QAction::triggered, this,
            &TWatchDog::CloseChart);
    chartHolder_ = new QWidget(panel);
    chartHolder_->setObjectName(QStringLiteral("ChartPanel"));
    auto* holderLayout = new QVBoxLayout(chartHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    // The stretch of 1 gives the chart all the height that the tool bar leaves.
    layout->addWidget(chartHolder_, 1);
    return panel;
}

void TWatchDog::ShowChart(int originTab) {
    if (originTab < 0 || originTab >= WatchTabCount) return;
    // Both are closed before the new origin is stored, as each takes its panel off the tab it
    // covered and sets the help context back to that page's. Closing them later would undo the
    // steps below.
    CloseReport();
    CloseChart();
    chartOrigin_ = originTab;
    CoverPage(originTab, chartPanel_);
    SetHelpContext(WatchChartHelp);
    // chartOrigin_ is set by now, so ChartShown is true and FitShownWidth also counts the chart's
    // tool bar.
    CreateChartScreen();
    FitShownWidth();
}

// Each opening draws on a screen of its own; the one before is freed, so that opening charts
// again and again while the window is open does not pile screens up.
void TWatchDog::CreateChartScreen() {
    // Deleting the widget clears the QPointer by itself, and on the first opening it deletes null,
    // which does nothing. CloseChart leaves the screen alive, so the last one goes with
    // chartHolder_, its parent.
    delete screen_.data();
    auto* screen = new TScreenData(chartHolder_);
    screen_ = screen;
    screen->setObjectName(QStringLiteral("ChartScreen"));
    chartHolder_->layout()->addWidget(screen);
    screen->ChartType = WatchDogChartType;
    screen->setWindowTitle(PathToQString(SelectedFile));
    screen->show();
    screen->LayoutPanes();
    // Both callbacks reach EndChartModes, so a zoom leaves neither mode button pressed.
    screen->OnBeforeZoom = [this] { EndChartModes(); };
    screen->OnZoomed = [this] { ChartSelectionDone(); };
    PlotSelected();
    ShowBasisHint();
}

void TWatchDog::CloseChart() {
    if (chartOrigin_ < 0) return;
    // Clearing the origin first makes ChartShown false for everything called below, and a second
    // CloseChart returns at once.
    const int origin = std::exchange(chartOrigin_, -1);
    EndChartModes();
    UncoverPage(origin);
    SetHelpContext(WatchFirstPageHelp + origin);
    if (page_) page_->MainGrid()->setFocus();
}

void TWatchDog::SelectChartName() {
    // Only an empty SelectedFile is looked up in the company index; a file already there is kept.
    // The chart name then takes at most its first 24 characters.
    if (SelectedFile.empty())
        SelectedFile = FileNameNoExt(CompanyNameIndex.FileOfSecurity(SelectedName, SelectedCode));
    TChartNameChoice& choice = ChartNameChoice();
    choice.SelectName(SelectedFile.substr(0, 24), SelectedName, SelectedCode);
}

// Draws whatever SelectedName, SelectedCode and SelectedFile hold, on the existing screen. It does
// not look at the grid except to enable the step buttons, so a caller that changes the row must
// have the selection updated first.
void TWatchDog::PlotSelected() {
    if (!screen_) return;
    TScreenData& s = *screen_;
    SelectChartName();
    s.SetScreenName(1, ChartNameChoice().Chosen);
    s.CopyNamesToPanes();
    TChartData& pane = s.Pane(1);
    pane.SetActiveName(1);
    s.PaintingEnabled = true;
    TWatchEntry entry;
    // The watch list is searched by name alone. An entry whose name stays empty counts as not
    // found, and 0 is then passed as the date to mark.
    WatchList.GetEntry(WatchList.IndexOfName(SelectedName, ""), entry);
    pane.MarkDate(entry.Name.empty() ? 0 : TextToDay(entry.Date));
    pane.SetScalesValid(false);
    pane.ComputeScales();
    pane.KeepTextsInside();
    pane.Settings.GridShown = true;
    pane.DrawGrid();
    pane.ShowPrice();
    s.RefreshScreen();
    EnableChartSteps();
}

// Entries count from 1. With 5 rows, entry 1 allows only Next, entry 5 only Prev and entry 3 both.
// Without a page both numbers are 0, which disables both buttons.
void TWatchDog::EnableChartSteps() {
    const int entry = page_ ? page_->MainGrid()->CurrentEntry() : 0;
    const int count = page_ ? page_->Rows().Count() : 0;
    Find(chartToolbar_, "PrevChartBtn")->setEnabled(entry > 1);
    Find(chartToolbar_, "NextChartBtn")->setEnabled(entry < count);
}

// setChecked does not emit triggered, so releasing the buttons does not run their click methods
// again. The buttons are released even when there is no screen.
void TWatchDog::EndChartModes() {
    for (const char* name : {"MagnifyBtn", "SelectDateBtn"})
        Find(chartToolbar_, name)->setChecked(false);
    if (!screen_) return;
    screen_->SetMagnifyMode(false);
    screen_->SetSelectDatesMode(false);
}

void TWatchDog::RepaintChartPanel() {
    if (screen_ && screen_->ShowBitmap) screen_->DisplayScreenBitmap();
}

// Runs after a zoom. The prices are scaled again for the new range unless the pane holds a fixed
// scale; the screen is refreshed in both cases.
void TWatchDog::ChartSelectionDone() {
    EndChartModes();
    if (!screen_) return;
    TChartData& pane = screen_->Pane(1);
    if (!pane.Settings.FixedIndicatorScale) FitScales(pane);
    screen_->RefreshScreen();
}

void TWatchDog::MagnifyBtnClick() {
    // A checkable action has already changed its state when triggered arrives, so this reads the
    // new state. The other mode's button is released, as the two exclude each other.
    const bool on = Find(chartToolbar_, "MagnifyBtn")->isChecked();
    Find(chartToolbar_, "SelectDateBtn")->setChecked(false);
    if (screen_) screen_->SetMagnifyMode(on);
}

void TWatchDog::SelectDateBtnClick() {
    const bool on = Find(chartToolbar_, "SelectDateBtn")->isChecked();
    Find(chartToolbar_, "MagnifyBtn")->setChecked(false);
    if (screen_) screen_->SetSelectDatesMode(on);
}

// Serves two buttons: with allDates the date range goes back to all dates, without it the range
// stays and only the prices are fitted. Nothing is done for a pane without an active name.
void TWatchDog::WholeChart(bool allDates) {
    EndChartModes();
    if (!screen_) return;
    TChartData& pane = screen_->Pane(1);
    if (pane.Settings.ActiveName < 1) return;
    if (allDates) pane.Settings.DateMethod = DatesAll;
    // Cleared so that ChartSelectionDone fits the scales again after later zooms.
    pane.Settings.FixedIndicatorScale = false;
    FitScales(pane);
    pane.Settings.LogoShown = true;
    pane.RepaintChart();
    screen_->RefreshScreen();
}

void TWatchDog::ShowBasisHint() {
    QAction* basis = Find(chartToolbar_, "PriceBasisBtn");
    basis->setToolTip(
        QStringLiteral("Actual prices [A], Base 100 [%] or Base 1 [1] for price scale"));
    const int b = screen_ ? screen_->Pane(1).Settings.PriceBasis : 0;
    static const char* const captions[] = {"Basis [A]", "Basis [%]", "Basis [1]"};
    // A basis outside 0 to 2 shows the caption of actual prices, which keeps the index inside the
    // table.
    basis->setText(QString::fromLatin1(captions[b >= 0 && b <= 2 ? b : 0]));
    // Fitted after the text is set, since the width is measured from the new caption.
    FitToolWidth(chartToolbar_, basis);
}

void TWatchDog::PriceBasisBtnClick() {
    EndChartModes();
    if (!screen_) return;
    TChartData& pane = screen_->Pane(1);
    // Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0.
    pane.SetPriceBasis((pane.Settings.PriceBasis + 1) % 3);
    ShowBasisHint();
    pane.RepaintChart();
    screen_->RefreshScreen();
}

void TWatchDog::StepChart(bool next) {
    EndChartModes();
    if (!screen_ || page_ == nullptr) return;
    TDataGrid& grid = *page_->MainGrid();
    const int entry = grid.CurrentEntry();
    // At the first or last row the selection stays where it is, and the same security is drawn
    // again below.
    if (next ? entry < page_->Rows().Count() : entry > 1) {
        grid.GotoEntry(entry + (next ? 1 : -1));
        // Has to run before PlotSelected, which reads the window's selected security and not the
        // grid's row.
        page_->RowSelected();
    }
    TChartData& pane = screen_->Pane(1);
    // A copy and not a reference, because ResetPane works on the pane itself. Basis, date method
    // and both dates are put back from it, so that the next security appears over the same period
    // and in the same basis.
    const TPaneSettings kept = pane.Settings;
    pane.ResetPane();
    pane.SetPriceBasis(kept.PriceBasis);
    pane.Settings.DateMethod = kept.DateMethod;
    pane.SetLastDate(kept.LastDate);
    pane.SetFirstDate(kept.FirstDate);
    pane.RepaintChart();
    PlotSelected();
    // Paints the screen's bitmap, and only if the screen has one.
    RepaintChartPanel();
}

TScreenData* TWatchDog::ChartScreen() const {
    return screen_.data();
}

std::string TWatchDog::ChartCode() const {
    if (!ChartShown() || !screen_) return "";
    return screen_->ActiveCode().substr(0, 4);
}

int TWatchDog::PrintOrSaveChart(const std::string& fileName, int copies) {
    // The screen outlives CloseChart, so its presence does not mean that a chart is shown;
    // PrintOrSaveWatchDog asks ChartShown before it calls this.
    if (!screen_) return -1;
    return screen_->PrintOrSaveChart(fileName, copies);
}
