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
#include <QLine>
#include <QRect>
#include <QWidget>

#include "ChartNames.h"
#include "ChartPane.h"
#include "ScreenSettings.h"

class QLineEdit;
class QPainter;
class QPrinter;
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
    // The active pane's active name (0 none), the first four characters of its code, and the
    // security's name (empty for none).
    int ActiveName() const;
    std::string ActiveCode() const;
    std::string ActiveSecurityName() const;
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
    // The description the screen is saved with (at most 24 characters are kept); a load takes
    // the file's own.
    std::string Description;

    // ---- Printing and pictures ----

    // With a file name, saves the screen's picture as PNG, GIF or JPEG by the name's extension
    // (".png", ".gif", ".jpg", in any case), else as a Windows bitmap: SaveWritten, SaveFailed
    // or SaveDiscFull. Without one, prints the picture in copies (at least one), landscape or
    // portrait and in colour or not as the chart options say: SaveWritten when every copy was
    // printed, SaveFailed when the printer failed or the run was cancelled.
    int PrintOrSaveChart(const std::string& fileName, int copies);
    // The screen's image 20 pixels wider and 30 higher, at (10, 10) on the background, framed
    // in black and with the footer line; no pane marked active; one bit a pixel when mono.
    QImage ChartPicture(bool mono);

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
    // The least height of a chart that shows its header, two price figures of its scale and
    // its two rows of dates, in the largest scale font.
    int ScalesShowingHeight() const;
    // The share of the screen's height, in per cent, that holds a chart of that height.
    int LeastChartPercent() const;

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
    // The read-out of the mode in use changed; empty when no mode shows one.
    std::function<void(const std::string&)> OnReadOut;

    // Line mode: the first free line slot of the active pane is placed with the mouse; with
    // every slot in use nothing is stored. Off ends the mode without accepting. The Fibonacci,
    // Gann and speed-line modes place their tools alike.
    void SetLineMode(bool on);
    void SetFibMode(bool on);
    // 1 arcs, 2 fan, 3 retracement: kept by the screen and given to the first free Fibonacci
    // slot, which becomes the current one.
    void SetFibKind(int kind);
    void SetGannMode(bool on);
    void SetSpeedMode(bool on);
    // Draws the line in its slot with its growth label; a line of two equal points is deleted.
    void AcceptLine();
    void CancelLine();
    void AcceptFib();
    void CancelFib();
    void AcceptGann();
    void CancelGann();
    void AcceptSpeed();
    void CancelSpeed();
    // The percentage change between two dates on the active name's price.
    void SetPercentMode(bool on);
    // A trend line of the active name fitted between two dates; its first free slot is placed.
    void SetTrendMode(bool on);
    void AcceptTrend();
    void CancelTrend();
    // Text mode: a click on the active chart opens the entry box there; Enter in it commits,
    // Escape cancels, both end the mode.
    void SetTextMode(bool on);
    // False, after a word, when the text typed holds a character no chart file holds.
    bool CommitText();
    void CancelText();
    QLineEdit* TextEntry() const { return entry_; }
    bool EditingText() const { return editing_; }
    // The cross-hair: its vertical line reads the date on every shown chart, its horizontal
    // line the price on the active one (on the active name's price at that date while the
    // read-out follows the price).
    void SetFindMode(bool on);
    // The arrow keys: a pixel sideways, or up and down when the read-out does not follow the
    // price.
    void MoveCrossHair(int dx, int dy);
    void SetMagnifyMode(bool on);
    void SetSelectDatesMode(bool on);
    // What the status bar shows for the mode in use.
    const std::string& ReadOut() const { return readOut_; }
    // The line being placed and the cross-hair, in the panel's pixels.
    QLine ToolLine() const { return tool_; }
    QPoint CrossHairPoint() const { return cross_; }
    // The active pane's plot area in the panel's pixels.
    QRect PlotRect() const;
    // The pixel height at which divider i (1..charts - 1) lies.
    int DividerY(int i) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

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
    // The panes drawn for a picture (no active pane, plain header, logo and header in the back
    // colour when mono) or back as the screen shows them.
    void SetOutputForm(bool output, bool mono);
    bool PrintCopies(QPrinter& printer, const QImage& picture, int copies);

    // What a press of the left button started, until its release.
    struct TMouseState {
        QPoint Down;
        QPoint Last;
        QRect Band;
        bool Ctrl = false;
        bool Shift = false;
        bool Pressed = false;
        bool Moved = false;
        bool DoubleClick = false;
        bool RubberBand = false;
        bool DateBand = false;
        int Handle = 0;    // 1 or 2 an end of the line, 3 the whole line
        int CrossDrag = 0; // 1 the vertical line, 2 the horizontal
        int Divider = 0;
        int Text = 0;          // a placed text being dragged
        bool PaneDrag = false; // the active chart being dragged onto another
    };
    QPoint KeptInPlot(QPoint point) const;
    QPoint PlotPoint(int xPercent, int yPercent) const;
    // The current slot of the two-point tool whose mode is on; 0 with none (or no free slot).
    int ToolSlot() const;
    void BeginTool(bool& mode, int slot, QPoint p1, QPoint p2);
    void EndTool(bool& mode);
    // The overlay of the two-point tool: its line, handles and rays.
    void DrawTool(QPainter& painter);
    void DrawToolRays(QPainter& painter);
    bool PickTool(QPoint p);
    // Percentage and trend tools: two dates, each a vertical line.
    bool HasDateTool() const { return Modes.Percent || (Modes.Trend && trendSlot_ != 0); }
    int TrendSlot() const { return trendSlot_; }
    void PlacePercentPoints();
    void FitTrendPoints();
    void ShowDateToolReadOut();
    int DateHandleAt(QPoint p) const;
    void DragDates(QPoint delta);
    bool PickTrend(QPoint p);
    void DrawDateTool(QPainter& painter);
    // Texts: the box of placed text n in pixels, picking one to drag or edit, the entry box.
    QRect TextBox(int n);
    int PlacedTextAt(QPoint p);
    void OpenEntry(QPoint at, int width, int height, const std::string& text);
    bool EntryKey(QKeyEvent* event);
    void DropText(QPoint p);
    void EditTextAt(QPoint p);
    void DropPane(QPoint p);
    int PaneAt(QPoint p) const;
    int DividerAt(int y) const;
    int HandleAt(QPoint p, QLine line) const;
    bool NearLine(QPoint p, QLine line) const;
    QLine LineInPixels(const TLineRecord& line) const;
    bool HasToolLine() const;
    void StoreToolLine();
    void PickAt(QPoint p);
    void StartDrag(bool overActive);
    void ShowToolReadOut();
    void FollowCrossDate();
    void ShowCrossReadOut();
    void SetReadOut(const std::string& text);
    void ZoomActivePane(QRect band, bool prices);
    void FinishDrags(QPoint p, bool released);
    void DragTool(QPoint delta);
    void DragCrossHair(QPoint p);
    void DragDivider(int i, int y);
    void ClickAt(QPoint p);
    void CollapsePane(int n);
    void EnlargePane(int n);
    void UpdateCursor(QPoint p);
    void DrawOverlays(QPainter& painter);
    void DrawCrossHair(QPainter& painter);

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
    TMouseState mouse_;
    QLine tool_;
    QPoint cross_;
    double crossDate_ = 0;
    int paneUnderMouse_ = 0;
    std::string readOut_;
    QLineEdit* entry_ = nullptr;
    bool editing_ = false;
    // The trend slot being placed (0 none), of the active chart's active name.
    int trendSlot_ = 0;
};

// The cross-hair's read-out: the date, a space and the price in seven places, with no decimal
// above 1000, one above 100, two above 10 and three below.
std::string CrossHairText(double date, double price);

// A pane drawn with valid scales at least once; its second spare flag, which screen files keep,
// holds the mark.
inline bool PaneDrawn(const TChartData& pane) {
    return pane.Settings.Spare2;
}

// Where a chart picture goes on a printed page of that size: a tenth of the width in from each
// side; landscape a tenth of the height in from top and bottom, portrait centred at 0.707 of
// its width high.
QRect ChartPrintRectangle(int pageWidth, int pageHeight, bool landscape);

// The minimum height of a pane in per cent when the divisions are reset: 20 with two charts,
// 15 with more.
int MinimumPanePercent(int charts);
