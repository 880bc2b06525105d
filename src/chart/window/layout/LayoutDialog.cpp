/*
 * Edits a private copy of a chart screen through four groups of controls and hands it to OnApply
 * when Apply is clicked. User actions write their setting into screen_ and call Changed, which
 * enables Apply; the wanted charts alone are kept apart, in show_, and handed over beside the
 * screen. The Fill and Show methods run the other way, from screen_ to the controls, and write no
 * setting. They rely on setChecked and setCurrentIndex sending no clicked or activated signal,
 * while the division fields, which listen to valueChanged, need the writing_ flag.
 */
#include "LayoutDialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ChartColors.h"
#include "ApplyButtons.h"
#include "ChartScreen.h"
#include "ColorComboBox.h"
#include "DialogFields.h"
#include "EntryFields.h"
#include "HelpTopic.h"

namespace {

constexpr int HelpContext = 5300;
// The colour boxes offer the table's colours up to white.
constexpr int OfferedColours = 16;

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The range is set here, before a caller connects a signal, so the step from the spin box's
// default of 0 to `low` reports no change.
QSpinBox* Spin(QWidget* parent, const QString& name, int low, int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    ReadsSpinEntry(spin);
    return spin;
}

// Entries go in table order, so an index in the box is the colour number itself: the handlers pass
// it on unchanged and ShowLook selects by it.
TColorComboBox* Colours(QWidget* parent, const char* name) {
    auto* box = new TColorComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < OfferedColours; ++i)
        box->addItem(QString::fromLatin1(ChartColorTable[static_cast<size_t>(i)].Name));
    return box;
}

// The order of the names is the numbering of the chart types; a type outside 0 to 4 gives an empty
// text.
QString ChartTypeName(int type) {
    static const char* const Names[] = {"Basic", "Indicator", "Diagram", "Volume", "Volatility"};
    return type >= 0 && type <= 4 ? QString::fromLatin1(Names[type]) : QString();
}

// The percentages repeat what ResetDivision works out, so the two must be changed together. With
// five charts, 100 - 15 * (5 - i) gives 40, 55, 70 and 85 for i = 1 to 4. A single chart has no
// dividing line and gets no hint.
QString ResetHint(int charts, bool quarters) {
    if (quarters) return QStringLiteral("Reset divisions at 50%");
    switch (charts) {
    case 2:
        return QStringLiteral("Reset division at 80%");
    case 3:
        return QStringLiteral("Reset divisions at 70%, 85%");
    case 4:
        return QStringLiteral("Reset divisions at 55%, 70%, 85%");
    case 5:
        return QStringLiteral("Reset divisions at 40%, 55%, 70%, 85%");
    default:
        return {};
    }
}

} // namespace

// Counts back from the bottom: the charts - i charts below line i get the minimum share each, and
// the first chart keeps the rest. For three charts and i = 1 that is 100 - 15 * 2 = 70, which
// leaves 70 per cent for the top chart and 15 for each of the others.
int TLayoutDlg::ResetDivision(int i, int charts) {
    return 100 - MinimumPanePercent(charts) * (charts - i);
}

// CreateButtons comes last because it lays out the four boxes. screen_ must exist before
// CreateScales, which takes a reference to it.
TLayoutDlg::TLayoutDlg(QWidget* owner)
    : QDialog(owner), screen_(std::make_unique<TScreenData>(nullptr)) {
    setObjectName(QStringLiteral("TLayoutDlg"));
    setWindowTitle(QStringLiteral("Screen Layout"));
    setProperty("helpContext", HelpContext);
    QWidget* charts = CreateCharts();
    QWidget* scales = CreateScales();
    QWidget* background = CreateBackground();
    QWidget* logo = CreateLogo();
    CreateButtons(charts, scales, background, logo);
}

// Defined here because the header only forward-declares TScreenData, and unique_ptr must see the
// whole type to free it. The body runs while screen_ still exists; the child fields are deleted
// later, by the base class.
TLayoutDlg::~TLayoutDlg() {
    DisconnectFields(this);
}

QWidget* TLayoutDlg::CreateCharts() {
    auto* box = new QGroupBox(QStringLiteral(" Charts "), this);
    box->setObjectName(QStringLiteral("ChartsBox"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "ActiveLabel", QStringLiteral("Active")), 0, 3);
    grid->addWidget(MakeLabel(box, "DivLabel", QStringLiteral("Div [%]")), 0, 4);
    grid->addWidget(MakeLabel(box, "ShowLabel", QStringLiteral("Show")), 0, 5);
    // Row i reads entry i - 1, so both arrays must have at least MaxPanes entries. The fifth is
    // blank because quarters hold four charts.
    static const char* const Quarters[] = {"Top Lt", "Top Rt", "Bot Lt", "Bot Rt", ""};
    static const char* const QuarterHints[] = {
        "Chart at top left of screen", "Chart at top right of screen",
        "Chart at bottom left of screen", "Chart at bottom right of screen", ""};
    auto* actives = new QButtonGroup(box);
    for (int i = 1; i <= MaxPanes; ++i) {
        TRow& row = rows_[static_cast<size_t>(i - 1)];
        const QString n = QString::number(i);
        row.Chart = new QLabel(QStringLiteral("&") + n + QStringLiteral(":"), box);
        row.Chart->setObjectName(QStringLiteral("ChartLabel") + n);
        row.Quarter = new QLabel(QString::fromLatin1(Quarters[i - 1]), box);
        row.Quarter->setObjectName(QStringLiteral("QuarterLabel") + n);
        row.Quarter->setToolTip(QString::fromLatin1(QuarterHints[i - 1]));
        row.Type = new QLabel(box);
        row.Type->setObjectName(QStringLiteral("TypeLabel") + n);
        row.Active = new QRadioButton(box);
        row.Active->setObjectName(QStringLiteral("ActiveBtn") + n);
        // The label carries the shortcut, Alt and the row number, and passes it to this button.
        row.Chart->setBuddy(row.Active);
        actives->addButton(row.Active, i);
        row.Show = Box(box, "", QString());
        // Box was given an empty name above, since the numbered one has to be put together for
        // each row.
        row.Show->setObjectName(QStringLiteral("ShowBox") + n);
        grid->addWidget(row.Chart, i, 0);
        grid->addWidget(row.Quarter, i, 1);
        grid->addWidget(row.Type, i, 2);
        grid->addWidget(row.Active, i, 3);
        grid->addWidget(row.Show, i, 5);
        connect(row.Active, &QRadioButton::clicked, this, [this, i] { ActiveClick(i); });
        // The choice is kept in show_ alone; screen_ keeps its chart count, and FillRow still
        // works from that count.
        connect(row.Show, &QCheckBox::clicked, this, [this, i](bool on) {
            show_[static_cast<size_t>(i - 1)] = on;
            Changed();
        });
        // Division i lies between charts i and i + 1, so the last row has none and its pointer
        // stays null from rows_{}. Loops over Division must stop before MaxPanes.
        if (i == MaxPanes) continue;
        row.Division = Spin(box, QStringLiteral("DivEdit") + n, 1, 99);
        row.Division->setToolTip(QStringLiteral("Set dividing line between charts"));
        grid->addWidget(row.Division, i, 4);
        // valueChanged comes while the value is being edited and only unticks the reset box.
        // editingFinished comes on Enter or when the field loses the focus, and there the value is
        // checked and stored.
        connect(row.Division, &QSpinBox::valueChanged, this, [this] { DivisionChanged(); });
        connect(row.Division, &QSpinBox::editingFinished, this, [this, i] { DivisionLeft(i); });
    }
    // Every row keeps its height whatever it shows, so the rows stay in line.
    for (int i = 1; i <= MaxPanes; ++i)
        grid->setRowMinimumHeight(i, rows_[0].Division->sizeHint().height());
    // The rows in use end at MaxPanes + 2; the empty one after them takes the spare height.
    grid->setRowStretch(MaxPanes + 3, 1);
    quarters_ = Box(box, "QuartersBox", QStringLiteral("&Quarters"));
    resetDivisions_ = Box(box, "ResetDivisionsBox", QStringLiteral("&Reset chart divisions"));
    grid->addWidget(quarters_, MaxPanes + 1, 0, 1, 3);
    grid->addWidget(resetDivisions_, MaxPanes + 2, 0, 1, 6);
    connect(quarters_, &QCheckBox::clicked, this, [this] { QuartersClick(); });
    // Ticking resets the divisions at once; unticking leaves them where they are but still enables
    // Apply.
    connect(resetDivisions_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ResetDivisionsClick();
        Changed();
    });
    return box;
}

QWidget* TLayoutDlg::CreateScales() {
    auto* box = new QGroupBox(QStringLiteral(" Scales / Headers "), this);
    box->setObjectName(QStringLiteral("ScalesBox"));
    scalePosition_ = MakeList(box, "ScalePositionBox");
    scalePosition_->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Left & Right")});
    dateStyle_ = MakeList(box, "DateStyleBox");
    dateStyle_->addItems({QStringLiteral("Jan | 2015"), QStringLiteral("01Jan15")});
    scaleColour_ = Colours(box, "ScaleColourBox");
    lockDates_ = Box(box, "LockDatesBox", QStringLiteral("&Lock date scales on charts"));
    // "&Date scale style" keeps the D and "&Help" the H.
    secondaryDates_ =
        Box(box, "SecondaryDatesBox", QStringLiteral("Date scale o&n secondary charts"));
    fullHeader_ = Box(box, "FullHeaderBox", QStringLiteral("&Full header on secondary charts"));
    thickLines_ = Box(box, "ThickLinesBox", QStringLiteral("Dra&w chart with thick lines"));
    headerDetails_ =
        Box(box, "HeaderDetailsBox", QStringLiteral("Header to &include details of all lines"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "ScalePositionLabel", QStringLiteral("&Price scale position"),
                              scalePosition_),
                    0, 0);
    grid->addWidget(scalePosition_, 0, 1);
    grid->addWidget(
        MakeLabel(box, "DateStyleLabel", QStringLiteral("&Date scale style"), dateStyle_), 1, 0);
    grid->addWidget(dateStyle_, 1, 1);
    grid->addWidget(
        MakeLabel(box, "ScaleColourLabel", QStringLiteral("Sc&ale colour"), scaleColour_), 2, 0);
    grid->addWidget(scaleColour_, 2, 1);
    int row = 3;
    for (QCheckBox* tick : {lockDates_, secondaryDates_, fullHeader_, thickLines_, headerDetails_})
        grid->addWidget(tick, row++, 0, 1, 2);
    // The handlers below keep this reference for the dialog's life. That holds because screen_ is
    // set in the constructor and never replaced, so new contents must be copied into the same
    // object.
    TScreenData& s = *screen_;
    connect(scalePosition_, &QComboBox::activated, this, [this, &s](int i) {
        s.SetScalePosition(i);
        Changed();
    });
    connect(dateStyle_, &QComboBox::activated, this, [this, &s](int i) {
        s.SetDateScaleStyle(i);
        Changed();
    });
    connect(scaleColour_, &QComboBox::activated, this, [this, &s](int i) {
        s.SetScaleColour(i);
        Changed();
    });
    connect(lockDates_, &QCheckBox::clicked, this, [this] { LockDatesClick(); });
    connect(secondaryDates_, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.SetDatesOnSecondary(on);
        Changed();
    });
    connect(fullHeader_, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.SetFullHeader(on);
        Changed();
    });
    connect(thickLines_, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.SetLineWidth(on ? 2 : 1);
        Changed();
    });
    connect(headerDetails_, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.SetHeaderDetails(on);
        Changed();
    });
    return box;
}

QWidget* TLayoutDlg::CreateBackground() {
    auto* box = new QGroupBox(QStringLiteral(" Background "), this);
    box->setObjectName(QStringLiteral("BackgroundBox"));
    backColour_ = Colours(box, "BackColourBox");
    backStrength_ = Spin(box, QStringLiteral("BackStrengthEdit"), 1, 100);
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "BackColourLabel", QStringLiteral("&Colour"), backColour_), 0,
                    0);
    grid->addWidget(backColour_, 0, 1);
    grid->addWidget(MakeLabel(box, "BackStrengthLabel", QStringLiteral("&Strength"), backStrength_),
                    1, 0);
    grid->addWidget(backStrength_, 1, 1);
    connect(backColour_, &QComboBox::activated, this, [this](int i) {
        screen_->SetBackColour(i);
        Changed();
    });
    // editingFinished also comes when the field is left untouched, so an unchanged value must
    // return early or Apply would be enabled for nothing.
    connect(backStrength_, &QSpinBox::editingFinished, this, [this] {
        if (backStrength_->value() == screen_->Settings().BackStrength) return;
        screen_->SetBackStrength(backStrength_->value());
        Changed();
    });
    return box;
}

QWidget* TLayoutDlg::CreateLogo() {
    auto* box = new QGroupBox(QStringLiteral(" Logo "), this);
    box->setObjectName(QStringLiteral("LogoBox"));
    showLogo_ = Box(box, "ShowLogoBox", QStringLiteral("Show logo"));
    logoColour_ = Colours(box, "LogoColourBox");
    logoStrength_ = Spin(box, QStringLiteral("LogoStrengthEdit"), 1, 100);
    logoColourLabel_ = MakeLabel(box, "LogoColourLabel", QStringLiteral("C&olour"), logoColour_);
    logoStrengthLabel_ =
        MakeLabel(box, "LogoStrengthLabel", QStringLiteral("S&trength"), logoStrength_);
    auto* grid = new QGridLayout(box);
    grid->addWidget(showLogo_, 0, 0, 1, 2);
    grid->addWidget(logoColourLabel_, 1, 0);
    grid->addWidget(logoColour_, 1, 1);
    grid->addWidget(logoStrengthLabel_, 2, 0);
    grid->addWidget(logoStrength_, 2, 1);
    connect(showLogo_, &QCheckBox::clicked, this, [this] { LogoClick(); });
    connect(logoColour_, &QComboBox::activated, this, [this](int i) {
        screen_->SetLogoColour(i);
        Changed();
    });
    connect(logoStrength_, &QSpinBox::editingFinished, this, [this] {
        if (logoStrength_->value() == screen_->Settings().LogoStrength) return;
        screen_->SetLogoStrength(logoStrength_->value());
        Changed();
    });
    return box;
}

// Besides the layout, this sets ok_ and apply_, which FormActivate and Changed use, so it must
// have run before the dialog is shown.
void TLayoutDlg::CreateButtons(QWidget* charts, QWidget* scales, QWidget* background,
                               QWidget* logo) {
    TApplyButtons b = MakeApplyButtons(this, HelpContext, [this] { ApplyClick(); });
    ok_ = b.OK;
    apply_ = b.Apply;
    auto* right = new QVBoxLayout;
    right->addWidget(scales);
    auto* lower = new QHBoxLayout;
    lower->addWidget(background);
    lower->addWidget(logo);
    right->addLayout(lower);
    auto* top = new QHBoxLayout;
    top->addWidget(charts);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(b.Layout);
}

bool TLayoutDlg::ApplyEnabled() const {
    return apply_->isEnabled();
}

void TLayoutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// ---- Showing the working screen ----

void TLayoutDlg::FormActivate() {
    // show_ must be set before FillRows, as each row reads its tick from it.
    ResetShowChoices();
    quarters_->setChecked(screen_->Quarters());
    FillRows();
    ShowLook();
    ok_->setFocus();
    // Filling the controls is no change by the user, so Apply starts disabled. This comes last so
    // that it holds whatever the steps above did.
    apply_->setEnabled(false);
}

// A chart counts as wanted when it exists: with two charts the first two choices are set and the
// rest cleared.
void TLayoutDlg::ResetShowChoices() {
    for (int i = 1; i <= MaxPanes; ++i)
        show_[static_cast<size_t>(i - 1)] = i <= screen_->ChartCount();
}

void TLayoutDlg::FillRows() {
    const TScreenData& s = *screen_;
    for (int i = 1; i <= MaxPanes; ++i)
        FillRow(i);
    ShowDivisions();
    const bool quarters = s.Quarters();
    resetDivisions_->setToolTip(ResetHint(s.ChartCount(), quarters));
    // A single stacked chart has no division to reset, while quarters have their two splits.
    resetDivisions_->setEnabled(quarters || s.ChartCount() > 1);
    const int active = s.ActivePane();
    // An active number outside the rows leaves the buttons as they are.
    if (active >= 1 && active <= MaxPanes)
        rows_[static_cast<size_t>(active - 1)].Active->setChecked(true);
}

// Row i may lie beyond the chart count n. It then has no type text and no Active button, but row n
// + 1 can keep its Show box so that a chart can be added. With two stacked charts, rows 1 to 3 can
// have the box, row 3 only if PaneDrawn holds for chart 2.
void TLayoutDlg::FillRow(int i) {
    const TScreenData& s = *screen_;
    const int n = s.ChartCount();
    const bool quarters = s.Quarters();
    TRow& row = rows_[static_cast<size_t>(i - 1)];
    row.Chart->setIndent(quarters ? 8 : 24);
    row.Quarter->setVisible(quarters && i <= 4);
    row.Type->setText(i <= n ? ChartTypeName(s.Pane(i).Settings.ChartType) : QString());
    row.Chart->setEnabled(i <= n);
    row.Type->setEnabled(i <= n);
    row.Active->setVisible(i <= n);
    row.Show->setChecked(show_[static_cast<size_t>(i - 1)]);
    // One chart more than there are can be added, below a chart that has been drawn.
    bool shown = i <= n + 1 && (i == 1 || PaneDrawn(s.Pane(i - 1)));
    // In quarters the first four rows show their box whatever has been drawn, but it is disabled
    // below, so the ticks only report.
    if (quarters) shown = i <= 4;
    row.Show->setVisible(shown);
    row.Show->setEnabled(!quarters);
    // Quarters have no use for a fifth row, so its number and type go too.
    for (QWidget* w : {static_cast<QWidget*>(row.Chart), static_cast<QWidget*>(row.Type)})
        w->setVisible(!quarters || i <= 4);
}

// The first two fields have two meanings: in quarters they are the across and down splits,
// otherwise divisions 1 and 2 of the stacked charts. setValue emits valueChanged, and writing_
// keeps DivisionChanged from taking that for an edit; without it ResetDivisionsClick would untick
// the box the user has just ticked.
void TLayoutDlg::ShowDivisions() {
    const TScreenData& s = *screen_;
    const int n = s.ChartCount();
    writing_ = true;
    for (int i = 1; i < MaxPanes; ++i) {
        QSpinBox* edit = rows_[static_cast<size_t>(i - 1)].Division;
        if (s.Quarters()) {
            edit->setVisible(i <= 2);
            edit->setValue(
                static_cast<int>(i == 1 ? s.Settings().SplitAcross : s.Settings().SplitDown));
        } else {
            // n charts have n - 1 dividing lines, so three charts show fields 1 and 2.
            edit->setVisible(i < n);
            edit->setValue(static_cast<int>(s.Division(i)));
        }
    }
    writing_ = false;
}

void TLayoutDlg::ShowLook() {
    const TScreenData& s = *screen_;
    const TScreenSettings& t = s.Settings();
    // A colour number the box does not offer, 16 or more, selects nothing instead of a wrong
    // entry; the setting itself stays.
    scaleColour_->setCurrentIndex(t.ScaleColour < OfferedColours ? t.ScaleColour : -1);
    lockDates_->setChecked(t.LockDates);
    fullHeader_->setChecked(t.FullHeader);
    thickLines_->setChecked(t.LineWidth == 2);
    headerDetails_->setChecked(t.HeaderDetails);
    backColour_->setCurrentIndex(t.BackColour < OfferedColours ? t.BackColour : -1);
    backStrength_->setValue(t.BackStrength);
    // LogoClick writes its choice to every pane, so the first pane speaks for all.
    showLogo_->setChecked(s.Pane(1).Settings.LogoShown);
    logoColour_->setCurrentIndex(t.LogoColour < OfferedColours ? t.LogoColour : -1);
    logoStrength_->setValue(t.LogoStrength);
    for (QWidget* w :
         {static_cast<QWidget*>(logoColour_), static_cast<QWidget*>(logoStrength_),
          static_cast<QWidget*>(logoColourLabel_), static_cast<QWidget*>(logoStrengthLabel_)})
        w->setEnabled(showLogo_->isChecked());
    scalePosition_->setCurrentIndex(t.ScalePosition);
    // Styles 0 and 1 have an entry; a higher one is shown as the first, without changing the
    // setting.
    dateStyle_->setCurrentIndex(t.DateStyle <= 1 ? t.DateStyle : 0);
    // Must follow the ticks above, since in quarters it overrides the one for the full header.
    ShowSecondaryDates();
}

// Unlocked date scales show on every chart: the choice is ticked and cannot be changed; in
// quarters every chart has its dates and a full header.
void TLayoutDlg::ShowSecondaryDates() {
    const TScreenSettings& t = screen_->Settings();
    const bool quarters = t.Quarters;
    // The tick shows what the settings amount to and is not written back, so the stored
    // DatesOnSecondary can show again once the dates are locked outside quarters.
    secondaryDates_->setChecked(quarters || !t.LockDates || t.DatesOnSecondary);
    secondaryDates_->setEnabled(!quarters && t.LockDates);
    fullHeader_->setEnabled(!quarters);
    if (quarters) fullHeader_->setChecked(true);
}

void TLayoutDlg::Changed() {
    apply_->setEnabled(true);
}

// ---- The charts ----

void TLayoutDlg::ActiveClick(int i) {
    // A row beyond the chart count has no chart to make active.
    if (i > screen_->ChartCount()) return;
    screen_->SetActivePane(i);
    Changed();
}

void TLayoutDlg::DivisionChanged() {
    if (writing_) return;
    // An edited division is no longer the reset one, so the tick goes.
    resetDivisions_->setChecked(false);
}

// Division i is held between its neighbours, each chart keeping the height that shows its
// scales (as far as the screen has room for every chart).
void TLayoutDlg::DivisionLeft(int i) {
    TScreenData& s = *screen_;
    QSpinBox* edit = rows_[static_cast<size_t>(i - 1)].Division;
    const int value = edit->value();
    if (s.Quarters()) {
        // In quarters an unchanged value falls through to the return, so leaving a field untouched
        // neither lays out the panes nor enables Apply.
        if (i == 1 && value != s.Settings().SplitAcross)
            s.SetSplitAcross(value);
        else if (i == 2 && value != s.Settings().SplitDown)
            s.SetSplitDown(value);
        else
            return;
    } else {
        const int n = s.ChartCount();
        if (i >= n) return;
        // The share is capped so that n charts fit: with three charts 100 / 3 gives 33, so a wish
        // for 40 counts as 33. At least 1 is kept between neighbouring lines where there is room.
        const int least = std::clamp(LeastChartPercent, 1, 100 / n);
        const int low = (i == 1 ? 0 : static_cast<int>(s.Division(i - 1))) + least;
        const int high = (i + 1 >= n ? 100 : static_cast<int>(s.Division(i + 1))) - least;
        // When the neighbours leave too little room, high falls below low. std::clamp needs its
        // limits in order, so low then serves as both.
        const int held = std::clamp(value, low, std::max(low, high));
        // Both tests are needed: held may equal the stored division while the field still shows
        // the refused value, which must then be overwritten.
        if (held == static_cast<int>(s.Division(i)) && held == value) return;
        s.SetDivision(i, held);
        writing_ = true;
        edit->setValue(held);
        writing_ = false;
    }
    s.LayoutPanes();
    Changed();
}

void TLayoutDlg::ResetDivisionsClick() {
    TScreenData& s = *screen_;
    if (s.Quarters()) {
        s.SetSplitAcross(50);
        s.SetSplitDown(50);
    } else {
        const int n = s.ChartCount();
        for (int i = 1; i < n; ++i)
            s.SetDivision(i, ResetDivision(i, n));
    }
    s.LayoutPanes();
    ShowDivisions();
}

void TLayoutDlg::QuartersClick() {
    screen_->ChangeQuarters(quarters_->isChecked());
    // The choices and rows are taken anew from the screen, whose chart count may now differ.
    ResetShowChoices();
    FillRows();
    // ShowSecondaryDates forces the full header tick on in quarters; on leaving them ShowLook
    // brings back the stored setting.
    if (!screen_->Quarters()) ShowLook();
    ShowSecondaryDates();
    Changed();
}

void TLayoutDlg::LockDatesClick() {
    screen_->SetLockDates(lockDates_->isChecked());
    ShowSecondaryDates();
    Changed();
}

void TLayoutDlg::LogoClick() {
    const bool on = showLogo_->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(logoColour_), static_cast<QWidget*>(logoStrength_),
          static_cast<QWidget*>(logoColourLabel_), static_cast<QWidget*>(logoStrengthLabel_)})
        w->setEnabled(on);
    // The flag is kept per pane while the dialog offers one choice, so every pane is set,
    // including those beyond the present chart count.
    for (int n = 1; n <= MaxPanes; ++n)
        screen_->Pane(n).Settings.LogoShown = on;
    Changed();
}

void TLayoutDlg::ApplyClick() {
    // Cleared here because neither FillRows nor ShowLook touches this tick.
    resetDivisions_->setChecked(false);
    if (OnApply) OnApply(*screen_, show_);
    // The chart window may have handed back its screen as it now stands: show that.
    ResetShowChoices();
    FillRows();
    ShowLook();
    // Screen and controls agree again, so Apply waits for the next change.
    apply_->setEnabled(false);
}
