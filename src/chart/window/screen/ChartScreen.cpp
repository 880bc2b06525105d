/*
 * Manages a panel of chart panes that draw on one shared canvas. The screen's own choices live in
 * settings_; most setters store a value there and pass it on to the panes, and several finish with
 * LayoutPanes because the change affects the geometry. ResetScreen brings everything back to the
 * chart defaults and design choices, while Assign copies another screen but keeps this one's
 * canvas. Panes and divisions are addressed by number, with pane n lying between divisions n - 1
 * and n, in percent of the height.
 */
#include "ChartScreen.h"

#include <algorithm>

#include <QLineEdit>

#include "ChartColors.h"
#include "ChartCodes.h"
#include "ImageCanvas.h"
#include "Numbers.h"
#include "PresentationSettings.h"

int MinimumPanePercent(int charts) {
    return charts == 2 ? 20 : 15;
}

TScreenData::TScreenData(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScreenData"));
    // The panel shows only the image: nothing of the widget's own background is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The least room the panes are laid out in; the owner's layout keeps the panel no smaller.
    setMinimumSize(Px(150), Px(80));
    // The panes have to exist before ResetScreen runs, since it and the setters it calls
    // dereference every one of them.
    for (auto& pane : panes_)
        pane = std::make_unique<TChartData>();
    // A widget without size yet still gets a canvas of at least 1 by 1 pixel.
    MakeCanvas(std::max(width(), 1), std::max(height(), 1));
    ResetScreen();
    SetMainChartDates();
}

TScreenData::~TScreenData() {
    // The panes keep the canvas; it goes before them, and they never draw again.
    for (auto& pane : panes_)
        pane->SetCanvas(nullptr);
    canvas_.reset();
}

// ---- Copying and resetting ----

void TScreenData::Assign(const TScreenData& source) {
    if (&source == this) return;
    for (int n = 1; n <= MaxPanes; ++n) {
        Pane(n).Assign(source.Pane(n));
        // The copy draws on this screen's image, not the source's, and knows which charts
        // have been drawn.
        Pane(n).SetCanvas(canvas_.get());
        Pane(n).Settings.Spare2 = source.Pane(n).Settings.Spare2;
    }
    for (int n = 1; n <= ComparisonNameSlot; ++n)
        ScreenName(n).Assign(source.ScreenName(n));
    const TScreenSettings& s = source.settings_;
    SetBackColour(s.BackColour);
    SetBackStrength(s.BackStrength);
    SetHeaderDetails(s.HeaderDetails);
    SetFullHeader(s.FullHeader);
    SetLineColour(s.LineColour);
    SetLogoColour(s.LogoColour);
    SetLogoStrength(s.LogoStrength);
    // From here on the values go straight into settings_, without the setters' clamping, layout or
    // redrawing; the one LayoutPanes at the end covers them all.
    settings_.ActivePane = s.ActivePane;
    settings_.Reserved = s.Reserved;
    settings_.ChartCount = s.ChartCount;
    settings_.DateStyle = s.DateStyle;
    settings_.LockDates = s.LockDates;
    settings_.LineWidth = s.LineWidth;
    settings_.DatesOnSecondary = s.DatesOnSecondary;
    settings_.KeptFullHeader = s.KeptFullHeader;
    settings_.KeptDatesOnSecondary = s.KeptDatesOnSecondary;
    settings_.Quarters = s.Quarters;
    settings_.SplitAcross = s.SplitAcross;
    settings_.SplitDown = s.SplitDown;
    settings_.Divisions = s.Divisions;
    settings_.InteractionReset = s.InteractionReset;
    settings_.ScaleColour = s.ScaleColour;
    settings_.ScalePosition = s.ScalePosition;
    Description = source.Description;
    DefaultName = source.DefaultName;
    LayoutPanes();
}

void TScreenData::ResetScreen() {
    for (TNameData& name : names_)
        name.Clear();
    for (auto& pane : panes_) {
        for (int n = 1; n <= ComparisonNameSlot; ++n)
            pane->Name(n).Clear();
        pane->Settings.ChartType = ChartBasic;
        pane->ResetPane();
        pane->Settings.Spare2 = false;
        pane->SetActive(false);
    }
    // Set directly, as every pane was made inactive above: SetActivePane would also redraw the
    // screen in the middle of the reset. Pane 1 gets its active flag near the end.
    settings_.ActivePane = 1;
    settings_.ChartCount = 1;
    settings_.SplitAcross = 50;
    settings_.SplitDown = 50;
    settings_.Divisions = {0, 100, 100, 100, 100, 100};
    settings_.InteractionReset = false;
    SetDefaultBackground();
    SetChartCount(1);
    SetDateScaleStyle(TwoStateFromFileCode(ChartDefaults.DateStyle));
    // Only stored here; SetDatesOnSecondary further down applies this flag and its own to the
    // panes together.
    settings_.LockDates = ChartDesign.DatesLocked;
    SetHeaderDetails(ChartDesign.DetailedHeader);
    SetLineWidth(ChartDesign.LineWidth);
    SetLineColour(ChartDefaults.LineColor);
    SetLogoColour(ChartDefaults.LogoColor);
    SetLogoStrength(ChartDefaults.LogoStrength);
    settings_.KeptFullHeader = ChartDesign.FullHeader;
    settings_.KeptDatesOnSecondary = ChartDesign.SecondDate;
    SetFullHeader(ChartDesign.FullHeader);
    SetScaleColour(ChartDefaults.ScaleColor);
    SetScalePosition(ThreeStateFromFileCode(ChartDefaults.ScalePos));
    SetDatesOnSecondary(ChartDesign.SecondDate);
    Pane(1).SetActive(true);
    Modes = TScreenModes();
    savedDivisions_ = settings_.Divisions;
}

void TScreenData::ResetInteraction() {
    // Does its work once and then returns early until InteractionReset is cleared, as ResetScreen
    // does. FollowPrice is the one mode that survives.
    if (settings_.InteractionReset) return;
    const bool followPrice = Modes.FollowPrice;
    Modes = TScreenModes();
    Modes.FollowPrice = followPrice;
    trendSlot_ = 0;
    editing_ = false;
    if (entry_) entry_->hide();
    settings_.InteractionReset = true;
}

// ---- Settings ----

void TScreenData::SetActivePane(int n) {
    // A pane number outside the charts in use falls back to pane 1.
    if (n < 1 || n > settings_.ChartCount) n = 1;
    if (settings_.ActivePane >= 1 && settings_.ActivePane <= MaxPanes)
        ActivePaneData().SetActive(false);
    settings_.ActivePane = n;
    Pane(n).SetActive(true);
    DisplayScreenBitmap();
}

void TScreenData::SetChartCount(int n) {
    n = std::clamp(n, 1, MaxPanes);
    settings_.ChartCount = n;
    for (auto& pane : panes_)
        pane->SetChartCount(n);
    LayoutPanes();
    // When the active pane drops out of view, pane 1 takes over: with pane 4 active, a count of 3
    // makes pane 1 active. Unlike SetActivePane, this does not redraw the screen.
    if (settings_.ActivePane > n) {
        Pane(settings_.ActivePane).SetActive(false);
        settings_.ActivePane = 1;
        Pane(1).SetActive(true);
    }
}

void TScreenData::SetLineWidth(int width) {
    // Only widths 1 and 2 exist; any other value, such as 3, becomes 1.
    if (width != 2) width = 1;
    const bool changed = width != settings_.LineWidth;
    settings_.LineWidth = width;
    if (changed) LayoutPanes();
}

void TScreenData::SetDateScaleStyle(int style) {
    settings_.DateStyle = static_cast<uint8_t>(style);
    for (auto& pane : panes_)
        pane->SetDateStyle(style);
    LayoutPanes();
}

void TScreenData::SetLockDates(bool on) {
    settings_.LockDates = on;
    ApplyDatesOnSecondary();
}

void TScreenData::SetDatesOnSecondary(bool on) {
    settings_.DatesOnSecondary = on;
    ApplyDatesOnSecondary();
}

void TScreenData::ApplyDatesOnSecondary() {
    // Panes 2 and up hide their dates only when the dates are locked and DatesOnSecondary is off.
    // With unlocked dates they are shown whatever that choice says. Both setters come through
    // here, so the rule holds whichever flag changes.
    const bool shown = settings_.DatesOnSecondary || !settings_.LockDates;
    for (int n = 2; n <= MaxPanes; ++n)
        Pane(n).SetShowDates(shown);
}

void TScreenData::SetHeaderDetails(bool on) {
    settings_.HeaderDetails = on;
    for (auto& pane : panes_)
        pane->LegendItems = on;
}

void TScreenData::SetFullHeader(bool on) {
    settings_.FullHeader = on;
    ApplyFullHeader();
}

void TScreenData::ApplyFullHeader() {
    for (auto& pane : panes_) {
        pane->SetFullHeader(settings_.FullHeader);
        pane->Settings.QuarterLayout = settings_.Quarters;
    }
}

int TScreenData::BackValue() const {
    return TintColor(ChartColor(settings_.BackColour), settings_.BackStrength);
}

void TScreenData::ApplyBackColour() {
    const int colour = BackValue();
    for (auto& pane : panes_)
        pane->SetBackColour(colour);
}

void TScreenData::SetBackColour(int colourNumber) {
    settings_.BackColour = std::clamp(colourNumber, 0, ChartColorCount - 1);
    ApplyBackColour();
}

void TScreenData::SetBackStrength(int strength) {
    settings_.BackStrength = std::clamp(strength, 1, 100);
    ApplyBackColour();
}

// Stores both values before applying them, so the panes get the final colour once instead of
// passing through a mix of new colour and old strength.
void TScreenData::SetDefaultBackground() {
    settings_.BackColour = std::clamp(ChartDefaults.BackColor, 0, ChartColorCount - 1);
    settings_.BackStrength = std::clamp(ChartDefaults.BackStrength, 1, 100);
    ApplyBackColour();
}

void TScreenData::SetLineColour(int colourNumber) {
    settings_.LineColour = colourNumber;
    for (auto& pane : panes_)
        pane->SetLineColour(colourNumber);
}

void TScreenData::SetLogoColour(int colourNumber) {
    settings_.LogoColour = colourNumber;
    for (auto& pane : panes_)
        pane->SetLogoColour(colourNumber);
}

void TScreenData::SetLogoStrength(int strength) {
    settings_.LogoStrength = strength;
    for (auto& pane : panes_)
        pane->SetLogoStrength(strength);
}

void TScreenData::SetScaleColour(int colourNumber) {
    settings_.ScaleColour = colourNumber;
    for (auto& pane : panes_)
        pane->SetScaleColour(colourNumber);
}

void TScreenData::SetScalePosition(int position) {
    settings_.ScalePosition = static_cast<uint8_t>(std::clamp(position, 0, 2));
    for (auto& pane : panes_)
        pane->SetScalePos(settings_.ScalePosition);
    LayoutPanes();
}

void TScreenData::SetQuarters(bool on) {
    // The user's choices are saved only on the change from off to on, so a second call with on
    // cannot overwrite them with the forced values. With FullHeader off, turning quarters on keeps
    // false and shows the full header, and turning them off brings false back. Changes made to the
    // two flags while quarters are on are lost at that point.
    if (on && !settings_.Quarters) {
        settings_.KeptFullHeader = settings_.FullHeader;
        settings_.KeptDatesOnSecondary = settings_.DatesOnSecondary;
        settings_.FullHeader = true;
        settings_.DatesOnSecondary = true;
    } else if (!on && settings_.Quarters) {
        settings_.FullHeader = settings_.KeptFullHeader;
        settings_.DatesOnSecondary = settings_.KeptDatesOnSecondary;
    }
    settings_.Quarters = on;
    ApplyFullHeader();
    ApplyDatesOnSecondary();
    for (int n = 1; n <= 4; ++n)
        Pane(n).Settings.QuarterLayout = on;
}

void TScreenData::ChangeQuarters(bool on) {
    if (on == settings_.Quarters) return;
    // The flag has to change first, because CompactPanes and FitDivisions read it to choose the
    // chart count and the divisions.
    SetQuarters(on);
    CompactPanes();
    UpdateScreen();
}

void TScreenData::CompactPanes() {
    for (int n = std::min(settings_.ChartCount, 4); n >= 2; --n) {
        if (Pane(n).Settings.ScalesValid) continue;
        TChartData& below = Pane(n + 1);
        Pane(n).Assign(below);
        below.ResetPane();
    }
    int count = 4;
    if (!settings_.Quarters) {
        count = 1;
        // Counts pane 1 and the unbroken run of panes with valid scales after it: if 2 and 3 are
        // valid and 4 is not, the count is 3, whatever pane 5 holds.
        for (int n = 2; n <= MaxPanes && Pane(n).Settings.ScalesValid; ++n)
            ++count;
    }
    // SetActivePane clears the flag of one pane only, so all flags are cleared first, now that
    // pane contents may have moved.
    for (auto& pane : panes_)
        pane->SetActive(false);
    SetChartCount(count);
    SetActivePane(settings_.ActivePane);
    FitDivisions();
}

// Gives the last pane its minimum height and caps the divisions above it so that the lower panes
// keep at least 15 percent each. With four charts, division 3 becomes 85, a division 2 of 80 is
// brought down to 70, and a division 1 of 30 stays. With two charts only division 1 is set, to 80.
// Quarters and a single chart need just the outer ends. ChartCount must be up to date before the
// call.
void TScreenData::FitDivisions() {
    const int n = settings_.ChartCount;
    auto& d = settings_.Divisions;
    d[0] = 0;
    d[static_cast<size_t>(n)] = 100;
    if (settings_.Quarters || n < 2) return;
    d[static_cast<size_t>(n - 1)] = 100 - MinimumPanePercent(n);
    const double highest[] = {70, 55, 40};
    for (int a = 2; a <= 4; ++a) {
        if (n <= a) continue;
        double& division = d[static_cast<size_t>(n - a)];
        if (division > highest[a - 2]) division = 100 - 15 * a;
    }
}

void TScreenData::SetMainChartDates() {
    // Only the first pane can show the header, and not even that one for chart type 31.
    Pane(1).SetShowHeader(ChartType != 31);
    for (int n = 2; n <= MaxPanes; ++n)
        Pane(n).SetShowHeader(false);
    ApplyDatesOnSecondary();
}

// This and the next two setters write to the panes alone: the screen keeps no copy, and nothing is
// laid out or redrawn.
void TScreenData::SetDateMethod(int method) {
    for (auto& pane : panes_)
        pane->Settings.DateMethod = static_cast<uint8_t>(method);
}

void TScreenData::SetPeriod(int period) {
    for (auto& pane : panes_)
        pane->Settings.Period = period;
}

void TScreenData::SetPriceBasis(int basis) {
    for (auto& pane : panes_)
        pane->Settings.PriceBasis = static_cast<uint8_t>(basis);
}

void TScreenData::SetLogScale(bool on) {
    for (auto& pane : panes_)
        pane->SetLogScale(on);
}

// Numbers outside 0 to MaxPanes are ignored; the percentage is stored as given, without a redraw.
void TScreenData::SetDivision(int i, double percent) {
    if (i < 0 || i > MaxPanes) return;
    settings_.Divisions[static_cast<size_t>(i)] = percent;
}

double TScreenData::Division(int i) const {
    if (i < 0 || i > MaxPanes) return 0;
    return settings_.Divisions[static_cast<size_t>(i)];
}

void TScreenData::ResetDivisions() {
    const int n = settings_.ChartCount;
    if (settings_.Quarters) {
        settings_.SplitAcross = 50;
        settings_.SplitDown = 50;
    }
    if (n <= 1) return;
    const int m = MinimumPanePercent(n);
    // Every pane below the first gets the minimum height and the first takes the rest: three
    // charts give divisions 70, 85 and 100, two give 80 and 100. Division 0 is left alone.
    for (int i = n; i >= 1; --i)
        settings_.Divisions[static_cast<size_t>(i)] = 100 - (n - i) * m;
    if (settings_.Divisions == savedDivisions_) return;
    savedDivisions_ = settings_.Divisions;
    UpdateScreen();
}
