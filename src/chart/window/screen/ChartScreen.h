#pragma once

// The chart screen: a panel showing up to five chart panes, stacked or in the four quarters,
// over six screen names (the sixth is the comparison). Every pane draws into one off-screen
// image; the panel only ever copies that image to the window, so exposing or uncovering the
// window never draws a chart again. A chart is drawn again when something changes it, and once
// after the panel's size changed.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QWidget>

#include "ChartNames.h"
#include "ChartPane.h"
#include "ScreenSettings.h"

class TImageCanvas;
struct TScreenFileRecord;

// The mouse and drawing modes of the screen; at most one mode is on at a time.
struct TScreenModes {
    bool Line = false;
    bool Fib = false;
    bool Gann = false;
    bool Speed = false;
    bool Percent = false;
    bool Find = false; // the cross-hair
    bool Trend = false;
    bool Text = false;
    bool Magnify = false;
    bool SelectDates = false;
    int FibKind = 1;           // 1 arcs, 2 fan, 3 retracement
    bool StartAtMouse = false; // the next line starts where the mouse went down
    bool FollowPrice = true;   // the cross-hair sits on the active name's price
    // A line is being drawn with Shift held: releasing Shift accepts it.
    bool ShiftDrawing = false;

    bool AnyDrawing() const { return Line || Fib || Gann || Speed || Percent || Find || Trend; }
    bool Any() const { return AnyDrawing() || Text || Magnify || SelectDates; }
};

class TScreenData : public QWidget {
    Q_OBJECT
public:
    explicit TScreenData(QWidget* parent);
    ~TScreenData() override;
    TScreenData(const TScreenData&) = delete;
    TScreenData& operator=(const TScreenData&) = delete;

    // ---- Copying and resetting ----

    // Copies the panes, the names and the settings of another screen, then lays out.
    void Assign(const TScreenData& source);
    // One empty chart with no names, every setting at its reset value (the chart defaults and
    // the chart design), no mode on.
    void ResetScreen();

    // ---- Settings (each passes its value on to every pane) ----

    const TScreenSettings& Settings() const { return settings_; }
    void SetActivePane(int n);
    void SetChartCount(int n);
    void SetLineWidth(int width);
    void SetDateScaleStyle(int style);
    void SetLockDates(bool on);
    void SetDatesOnSecondary(bool on);
    void SetHeaderDetails(bool on);
    void SetFullHeader(bool on);
    void SetBackColour(int colourNumber);
    void SetBackStrength(int strength);
    void SetLineColour(int colourNumber);
    void SetLogoColour(int colourNumber);
    void SetLogoStrength(int strength);
    void SetScaleColour(int colourNumber);
    void SetScalePosition(int position);
    void SetQuarters(bool on);
    // Quarters on or off with the panes compacted and the screen drawn again.
    void ChangeQuarters(bool on);
    // Moves the charts with valid scales up over empty ones and counts the charts again.
    void CompactPanes();
    void FitDivisions();
    // Pane 1 is the main chart with the date scale (not on the mini-chart); 2 to 5 secondary.
    void SetMainChartDates();
    void SetDateMethod(int method);
    void SetPeriod(int period);
    void SetPriceBasis(int basis);
    void SetLogScale(bool on);
    void SetDefaultBackground();
    // Division i (0..5) in per cent of the height; the caller lays out.
    void SetDivision(int i, double percent);
    double Division(int i) const;
    // The divisions of a new number of stacked charts; the screen is drawn again when they
    // changed.
    void ResetDivisions();
    void SetSplitAcross(double percent) { settings_.SplitAcross = percent; }
    void SetSplitDown(double percent) { settings_.SplitDown = percent; }

    // ---- Names and panes ----

    TNameData& ScreenName(int slot) { return names_.at(static_cast<size_t>(slot - 1)); }
    const TNameData& ScreenName(int slot) const { return names_.at(static_cast<size_t>(slot - 1)); }
    bool HasName(int slot) const;
    TChartData& Pane(int n) { return *panes_.at(static_cast<size_t>(n - 1)); }
    const TChartData& Pane(int n) const { return *panes_.at(static_cast<size_t>(n - 1)); }
    TChartData& ActivePaneData() { return Pane(settings_.ActivePane); }
    const TChartData& ActivePaneData() const { return Pane(settings_.ActivePane); }
    int ActivePane() const { return settings_.ActivePane; }
    int ChartCount() const { return settings_.ChartCount; }
    bool Quarters() const { return settings_.Quarters; }

    // Puts a copy of the name into screen slot 1..6 and into that slot of every pane; a pane
    // showing this slot (or none) takes its prices again.
    void SetScreenName(int slot, const TNameData& name);
    void CopyNamesToPanes();
    // Name n becomes the active name of the active pane and of every pane without one; 0
    // clears the active name of every pane.
    void SelectName(int n);
    // The active pane's active name (0 none), and the first four characters of its code.
    int ActiveName() const;
    std::string ActiveCode() const;
    void SwapPanes(int a, int b);
    // The shown items of each shown pane's first name, as a screen description offers them.
    std::string ShownItemsText() const;
    // Every name takes fresh prices from its companies file, and the screen is drawn again.
    void RefreshNames();
    // The names of the open companies file (and the RPI and CPI tables) take their prices
    // from memory; true when any name changed.
    bool RefreshNamesFromOpenFile();
    // With the date scales locked, every other shown pane takes these dates.
    void LockDates(double lastDate, double firstDate);

    // The security to chart when a screen file stores no first name.
    TNameRecord DefaultName;

    // ---- Screen files ----

    // Reads a screen file into the screen, only when the whole file is sound; false when the
    // screen was not replaced (with the "Corrupt Screen File" message for a damaged file).
    bool LoadFromFile(const std::string& path);
    // Writes the screen as a screen file (name 1 left out when asked): SaveWritten;
    // SaveFailed for an empty path, a screen without name 1 or a failed write; SaveDiscFull.
    // A file that is not written is left as it was.
    int SaveToFile(const std::string& path, bool withoutFirstName);
    std::string Description;

    // ---- Painting ----

    void ClearScreen();
    // Copies the image to the panel.
    void DisplayScreenBitmap();
    // Draws every shown pane into the image.
    void PaintScreen();
    void RefreshScreen();
    void UpdateScreen();
    void LayoutPanes();
    const QImage& Bitmap() const { return image_; }
    // The number of times the panes were drawn into the image; the panel's own paints that
    // only copy the image do not count.
    int DrawCount() const { return drawCount_; }
    // The scales' font size in points at the last layout.
    int FontSize() const { return fontSize_; }

    // The chart window's chart type (slot); 30 the AutoPlot screen, 31 the mini-chart.
    int ChartType = 0;
    static constexpr int AutoPlotChartType = 30;
    // The panes shown: four in quarters, else the number of charts.
    int ShownPaneCount() const;
    // Off until the owner has set the panes up: clearing and drawing do nothing meanwhile.
    bool PaintingEnabled = false;
    // Every finished drawing is shown at once; off while the chart is printed.
    bool ShowBitmap = true;

    // ---- Mouse and drawing modes ----

    TScreenModes Modes;
    // Clears the modes once after each reset of the screen.
    void ResetInteraction();
    // Events the chart window answers.
    std::function<void()> OnBeforeZoom;
    std::function<void(int previousChartType)> OnActivePaneChanged;
    std::function<void()> OnTrendPicked;
    std::function<void()> OnZoomed;
    std::function<void(int pane)> OnDeletePane;
    std::function<void(int pane)> OnPaneCollapsed;
    std::function<void()> OnTextEditStart;
    std::function<void()> OnToolPicked;
    std::function<void()> OnTrendToolPicked;
    std::function<void()> OnTextModeEnd;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pixels at 96 dots per inch on this panel's screen.
    int Px(int pixels) const;
    int BackValue() const;
    void ApplyBackColour();
    void MakeCanvas(int width, int height);
    void LayoutPaneRectangles(int width, int height);
    void LayoutPaneEdges();
    void ApplyDatesOnSecondary();
    void ApplyFullHeader();
    bool NameFromOpenFile(TNameData& name);
    void TakeFreshPrices();
    void ApplyScreenFile(const TScreenFileRecord& record);
    void ApplyLoadedSettings();
    void FitLoadedScales();
    // Every mode off (the cross-hair's choice of following the price stays).
    void ClearInteraction();
    void DrawPanes();

    std::array<TNameData, ComparisonNameSlot> names_;
    std::array<std::unique_ptr<TChartData>, MaxPanes> panes_;
    TScreenSettings settings_;
    QImage image_;
    std::unique_ptr<TImageCanvas> canvas_;
    int layoutWidth_ = 0;
    int layoutHeight_ = 0;
    int fontSize_ = 8;
    int drawCount_ = 0;
    // The image must be drawn before it is next shown (after a layout).
    bool stale_ = true;
    bool painting_ = false;
    std::array<double, MaxPanes + 1> savedDivisions_{};
};

// A pane drawn with valid scales at least once; its second spare flag, which screen files keep,
// holds the mark.
inline bool PaneDrawn(const TChartData& pane) {
    return pane.Settings.Spare2;
}

// The minimum height of a pane in per cent when the divisions are reset: 20 with two charts,
// 15 with more.
int MinimumPanePercent(int charts);
