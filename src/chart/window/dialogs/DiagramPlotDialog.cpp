/*
 * Lets the user tune and choose the point and figure or Kagi diagram, with the grid and logo
 * alongside. Two nearly equal pages are built by one routine, and each control writes its change
 * into the shared Settings, after which FillPage reloads the whole page from there, so Settings
 * stays the single source for what the pages show. The ticks are different: they live in the list
 * until ReadTicks copies them into Settings and GridLogo, which Apply does before handing
 * everything to OnApply.
 */
#include "DiagramPlotDialog.h"

#include <array>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include "ColorComboBox.h"
#include "NumberEdits.h"
#include "PaneSettings.h"

namespace {

constexpr int HelpContext = 5250;
constexpr int ListHeight = 154;
// These rows are positions in Entries below; reordering the entries without them would tick and
// read the wrong item.
constexpr int PAFRow = 0;
constexpr int KagiRow = 1;
constexpr int GridRow = 2;
constexpr int LogoRow = 3;

constexpr std::array<TPlotEntry, 4> Entries{{
    {"PAF", "Point and Figure", "PAFPage"},
    {"KAG", "Kagi", "KagiPage"},
    {"GRD", "Grid", "GridPage"},
    {"LGO", "Logo", "LogoPage"},
}};

// Rising and falling colours of the schemes; entry 0 of each box is "-".
struct TScheme {
    const char* Caption;
    int32_t Up;
    int32_t Down;
};
// The values are 0x00BBGGRR and the caption names the falling colour first: "Red / Blue" rises in
// 0xFF0000, blue, and falls in 0x0000FF, red.
constexpr TScheme Schemes[] = {{"Red / Green", 0x008000, 0x0000FF},
                               {"Red / Blue", 0xFF0000, 0x0000FF},
                               {"Black / Black", 0x000000, 0x000000}};

// Point and figure symbols are kept as the pen style of the diagram: 0 chevron, 2 O and X.
constexpr uint8_t PAFSymbols[] = {0, 2};

} // namespace

TAskPlotDiagsDlg::TAskPlotDiagsDlg(QWidget* owner)
    : TPlotItemsDialog(owner, "TAskPlotDiagsDlg", QStringLiteral("Select Diagram"), HelpContext,
                       "DiagsListBox", ListHeight) {
    AddEntries(Entries);
    pages_->setObjectName(QStringLiteral("DiagsSpecControl"));
    CreateDiagramPage(paf_, "PAF", "PAFPage");
    CreateDiagramPage(kagi_, "Kagi", "KagiPage");
    CreateGridPage();
    CreateLogoPage();
}

TAskPlotDiagsDlg::~TAskPlotDiagsDlg() = default;

// Point and figure keeps its reversal count in value 1, so its step sits in value 2; Kagi has no
// reversal and uses value 1.
int TAskPlotDiagsDlg::StepValue(TPlotKind kind) {
    return kind == pkPointFigure ? 2 : 1;
}

// Fills d with the controls of one page and wires them. The object names are made from the prefix,
// such as "PAFStepEdit", and d.Kind decides which controls the page gets. The handlers keep a
// pointer to d, so it must live as long as the dialog, as the members paf_ and kagi_ do.
void TAskPlotDiagsDlg::CreateDiagramPage(TDiagramPage& d, const char* prefix, const char* name) {
    QWidget* page = NewPage(name);
    const QString p = QString::fromLatin1(prefix);
    const TPlotKind kind = d.Kind;
    d.Step = WholeEdit(page, "", 1, 999);
    d.Step->setObjectName(p + QStringLiteral("StepEdit"));
    AddRow(page, QStringLiteral("Ste&p size"), d.Step);
    d.PerCentLabel = new QLabel(QStringLiteral("[%]"), page);
    d.PerCentLabel->setObjectName(QStringLiteral("L") + p + QStringLiteral("StepPC"));
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // The percent sign goes into the third column of the last row, the one just added for the
    // step; the page's layout must be a grid for this cast.
    grid->addWidget(d.PerCentLabel, grid->rowCount() - 1, 2);
    d.PerCent = new QCheckBox(QStringLiteral("St&ep as percentage of value"), page);
    d.PerCent->setObjectName(p + QStringLiteral("StepPerCentBox"));
    grid->addWidget(d.PerCent, grid->rowCount(), 0, 1, 3);
    // On the Kagi page Reverse stays null, which is why later uses test it first.
    if (kind == pkPointFigure) {
        d.Reverse = WholeEdit(page, "PAFRevEdit", 1, 999);
        AddRow(page, QStringLiteral("Steps to re&verse"), d.Reverse);
    }
    QStringList schemes{QStringLiteral("-")};
    for (const TScheme& s : Schemes)
        schemes << QString::fromLatin1(s.Caption);
    d.Scheme = Box(page, "", schemes);
    d.Scheme->setObjectName(p + QStringLiteral("ColorSchemeBox"));
    d.Up = ColourBox(page, "");
    d.Up->setObjectName(p + QStringLiteral("UpColorBox"));
    d.Down = ColourBox(page, "");
    d.Down->setObjectName(p + QStringLiteral("DnColorBox"));
    AddRow(page, QStringLiteral("S&cheme"), d.Scheme);
    AddRow(page, QStringLiteral("Line &up"), d.Up);
    AddRow(page, QStringLiteral("Line &down"), d.Down);
    d.Look = kind == pkPointFigure ? Box(page, "PAFTypeBox", {"Chevron", "O and  X"})
                                   : Box(page, "KagiThickBox", {"Thick/Thin", "Thin"});
    AddRow(page, QStringLiteral("&Type"), d.Look);

    TDiagramPage* dp = &d;
    const auto shown = [this, kind] { return Settings.Shows(kind); };
    BindNumber(
        d.Step,
        [this, dp](double value) {
            Settings.Block(dp->Kind).Value(StepValue(dp->Kind)) = static_cast<int32_t>(value);
            FillPage(*dp);
        },
        shown);
    if (d.Reverse)
        BindNumber(
            d.Reverse,
            [this, dp](double value) {
                Settings.Block(pkPointFigure).Value(1) = static_cast<int32_t>(value);
                FillPage(*dp);
            },
            shown);
    connect(d.PerCent, &QCheckBox::toggled, this, [this, dp](bool on) {
        // setChecked in FillPage also emits toggled; without this test the refill would store the
        // value and start FillPage again.
        if (filling_) return;
        Settings.Block(dp->Kind).Option(1) = on ? 1 : 0;
        FillPage(*dp);
    });
    connect(d.Scheme, &QComboBox::activated, this, [this, dp](int index) {
        // Entry 0, "-", changes no colour. FillPage then selects whatever scheme the colours still
        // match, so picking "-" on a Red / Green diagram returns the box to that scheme.
        if (index >= 1 && index <= static_cast<int>(std::size(Schemes))) {
            Settings.Block(dp->Kind).Colour(1) = Schemes[index - 1].Up;
            Settings.Block(dp->Kind).Colour(2) = Schemes[index - 1].Down;
        }
        FillPage(*dp);
    });
    // Colour 1 is the rising line and colour 2 the falling one. Changing one by hand can break a
    // scheme, and FillPage then shows "-".
    for (int n : {1, 2}) {
        TColorComboBox* box = n == 1 ? d.Up : d.Down;
        connect(box, &QComboBox::activated, this, [this, dp, n](int index) {
            Settings.Block(dp->Kind).Colour(n) = OfferedColour(index);
            FillPage(*dp);
        });
    }
    connect(d.Look, &QComboBox::activated, this, [this, dp](int index) {
        StoreLook(dp->Kind, index);
        FillPage(*dp);
    });
}

// The look is kept in different places: point and figure uses pen style 1, Kagi uses option 2,
// where 1 means Thick/Thin, the first entry. LookIndex is the inverse and must change with it.
void TAskPlotDiagsDlg::StoreLook(TPlotKind kind, int index) {
    if (index < 0 || index > 1) return;
    TItemBlock& block = Settings.Block(kind);
    if (kind == pkPointFigure)
        block.Style(1) = PAFSymbols[index];
    else
        block.Option(2) = index == 0 ? 1 : 0;
}

int TAskPlotDiagsDlg::LookIndex(TPlotKind kind) const {
    const TItemBlock& block = Settings.Block(kind);
    if (kind == pkPointFigure) {
        for (int i = 0; i < 2; ++i)
            if (block.Style(1) == PAFSymbols[i]) return i;
        // A stored style that is neither symbol, such as 1, leaves the box without a choice.
        return -1;
    }
    return block.Option(2) == 1 ? 0 : block.Option(2) == 0 ? 1 : -1;
}

void TAskPlotDiagsDlg::FillPage(const TDiagramPage& d) {
    const TItemBlock& block = Settings.Block(d.Kind);
    // Held while the controls are set, so that their change signals are not taken for user input.
    filling_ = true;
    d.Step->SetIntAmount(block.Value(StepValue(d.Kind)));
    if (d.Reverse) d.Reverse->SetIntAmount(block.Value(1));
    d.PerCent->setChecked(block.Option(1) != 0);
    d.PerCentLabel->setVisible(block.Option(1) != 0);
    d.Up->SetCurrentColor(block.Colour(1));
    d.Down->SetCurrentColor(block.Colour(2));
    // Stays 0, the "-" entry, unless both colours match one scheme; matching only the rising
    // colour is not enough.
    int scheme = 0;
    for (int i = 0; i < static_cast<int>(std::size(Schemes)); ++i)
        if (block.Colour(1) == Schemes[i].Up && block.Colour(2) == Schemes[i].Down) scheme = i + 1;
    d.Scheme->setCurrentIndex(scheme);
    d.Look->setCurrentIndex(LookIndex(d.Kind));
    filling_ = false;
    EnableApplyWhenShown(block.Shown());
}

void TAskPlotDiagsDlg::FillPages() {
    FillPage(paf_);
    FillPage(kagi_);
    FillGridLogo();
}

// ---- The list ----

void TAskPlotDiagsDlg::SetTicks() {
    SetTick(PAFRow, Settings.Shows(pkPointFigure));
    SetTick(KagiRow, Settings.Shows(pkKagi));
    SetTick(GridRow, GridLogo.GridShown);
    SetTick(LogoRow, GridLogo.LogoShown);
}

void TAskPlotDiagsDlg::ReadTicks() {
    Settings.Block(pkPointFigure).SetShown(EntryTicked(PAFRow));
    Settings.Block(pkKagi).SetShown(EntryTicked(KagiRow));
    GridLogo.GridShown = EntryTicked(GridRow);
    GridLogo.LogoShown = EntryTicked(LogoRow);
}

void TAskPlotDiagsDlg::SelectItem(const std::string& code) {
    const int row = RowOfItem(code);
    // An unknown code leaves the selection as it is.
    if (row >= 0) SelectRow(row);
}

void TAskPlotDiagsDlg::TickClicked(int row) {
    (void)row;
    // One diagram at a time: the point and figure tick wins.
    if (EntryTicked(PAFRow)) SetTick(KagiRow, false);
    if (EntryTicked(KagiRow)) SetTick(PAFRow, false);
    EnableApply(true);
}

void TAskPlotDiagsDlg::SetPaneKind(int kind) {
    SetPlacementFor(kind == ChartDiagram);
}

void TAskPlotDiagsDlg::ApplyBtnClick() {
    // Ticks and placement are held by the controls until now, so both are read before OnApply gets
    // the settings. Apply is switched off last, once the new state has been handed over.
    ReadTicks();
    ReadPlacement();
    if (OnApply) OnApply(Settings, Placement, GridLogo);
    // The active chart is a diagram chart now.
    SetPaneKind(ChartDiagram);
    EnableApply(false);
}
