/*
 * Offers six indicators plus grid and logo, each with a page of parameters. While the pages are
 * built, each control that mirrors a setting is entered in bound_ with its indicator, field number
 * and a type letter; FillPage walks that list to load a page from Settings. User changes take the
 * opposite way: a handler stores the value in Settings and calls FillPage, which also renews the
 * list texts. Ticks stay in the list until ReadTicks, and a new chart without a ticked indicator
 * is refused by both Apply and OK.
 */
#include "IndicatorPlotDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "ColorComboBox.h"
#include "LineLabel.h"
#include "NumberEdits.h"
#include "PaneSettings.h"

namespace {

constexpr int HelpContext = 5230;
constexpr int ListHeight = 167;

// The list in order; grid and logo close it.
constexpr std::array<TPlotEntry, 8> Entries{{
    {"ROC", "Rate of change", "ROCPage"},
    {"MOM", "Momentum", "MomPage"},
    {"MAC", "MACD", "MACDPage"},
    {"MFI", "Money flow", "MFIPage"},
    {"FOR", "Force index", "ForceIndexPage"},
    {"VOL", "Volume", "VolumePage"},
    {"GRD", "Grid", "GridPage"},
    {"LGO", "Logo", "LogoPage"},
}};
// The indicators take rows 0 to 5 and must come first, because the loops below use a row number
// directly as an index into Kinds. Kinds therefore has to follow the order of Entries.
constexpr int IndicatorCount = 6;
constexpr int GridRow = 6;
constexpr int LogoRow = 7;
// The indicator of each of the first rows.
constexpr std::array<TPlotKind, IndicatorCount> Kinds{pkRateOfChange, pkMomentum,   pkMACD,
                                                      pkMoneyFlow,    pkForceIndex, pkVolume};

std::string Number(int n) {
    return std::to_string(n);
}

} // namespace

TAskPlotIndicDlg::TAskPlotIndicDlg(QWidget* owner)
    : TPlotItemsDialog(owner, "TAskPlotIndicDlg", QStringLiteral("Select Indicator"), HelpContext,
                       "IndicListBox", ListHeight) {
    AddEntries(Entries);
    addBtn_->setText(QStringLiteral("Active"));
    // "&High trigger [%]" keeps its H.
    SetButtonCaptions(QStringLiteral("&Apply"), QStringLiteral("H&elp"),
                      QStringLiteral("&Specify"));
    pages_->setObjectName(QStringLiteral("IndicSpecControl"));
    CreateLevelPage("ROCPage", "ROC", pkRateOfChange, 2, 0);
    CreateMomentumPage();
    CreateMACDPage();
    CreateLevelPage("MFIPage", "MFI", pkMoneyFlow, 2, 0);
    CreateForcePage();
    CreateVolumePage();
    CreateGridPage();
    CreateLogoPage();
}

TAskPlotIndicDlg::~TAskPlotIndicDlg() = default;

// ---- Pages ----

void TAskPlotIndicDlg::PeriodRow(QWidget* page, const char* name, const QString& caption,
                                 TPlotKind kind, int value, int minimum) {
    // The upper limit of 999 is shared by the rows made here; only the lower one varies, for
    // instance 1 for money flow and 2 for momentum.
    TNumberEdit* edit = WholeEdit(page, name, minimum, 999);
    AddRow(page, caption, edit);
    BindValue(edit, kind, value);
}

void TAskPlotIndicDlg::BindValue(TNumberEdit* edit, TPlotKind kind, int value) {
    // The letter tells FillPage what the control is and where its value lives: 'v' number edit,
    // 'f' check box on a flag, 'o' option box, 'p' option box in reversed order, 'l' line sample,
    // 'c' line sample with colour only.
    bound_.push_back({kind, value, edit, 'v'});
    BindNumber(
        edit,
        [this, kind, value](double taken) {
            // The edit delivers a double; the cast drops any fraction. The refill after it brings
            // the list text up to date, so a period of 12 on the first page reads "Rate of change
            // [from 12]".
            Settings.Block(kind).Value(value) = static_cast<int32_t>(taken);
            FillPage(kind);
        },
        [this, kind] { return Settings.Shows(kind); });
}

void TAskPlotIndicDlg::LineRow(QWidget* page, const char* button, const QString& caption,
                               TPlotKind kind, int field) {
    // Volume lines have a colour but no style to choose.
    const bool colourOnly = kind == pkVolume;
    TLineLabel* view =
        AddLineRow(page, button, caption, [this, kind, field, colourOnly](QWidget* b) {
            TItemBlock& block = Settings.Block(kind);
            uint8_t solid = psSolid;
            // For volume the picker gets a local variable as its style, so the style stored in the
            // block can't change.
            uint8_t& style = colourOnly ? solid : block.Style(field);
            if (PickLine(b, block.Colour(field), style, StylesSolidOrDotted, !colourOnly))
                FillPage(kind);
            // Runs after a cancelled pick too, and so sets the placement again from the pane's
            // kind.
            FormActivate();
        });
    bound_.push_back({kind, field, view, colourOnly ? 'c' : 'l'});
}

// Adds a choice box tied to one option of the indicator. The entries must not be empty, since the
// first one decides whether the stored value is the index itself or its reverse.
QComboBox* TAskPlotIndicDlg::OptionRow(QWidget* page, const char* name, const QString& caption,
                                       const QStringList& entries, TPlotKind kind, int option) {
    QComboBox* box = Box(page, name, entries);
    AddRow(page, caption, box);
    // A position box lists "Lagging" (1) before "Centred" (0).
    const bool position = entries.first() == QStringLiteral("Lagging");
    bound_.push_back({kind, option, box, position ? 'p' : 'o'});
    connect(box, &QComboBox::activated, this, [this, kind, option, position](int index) {
        if (index < 0) return;
        // In a position box index 0, "Lagging", is stored as 1 and index 1, "Centred", as 0.
        // FillPage applies the same 1 - x to get back.
        Settings.Block(kind).Option(option) = static_cast<uint8_t>(position ? 1 - index : index);
        FillPage(kind);
    });
    return box;
}

// Builds the high and low trigger rows: a check box, a level, a line button and its sample. The
// levels run from lowest to 100, and firstLevel is the value number of the high one, with the low
// one right behind it.
void TAskPlotIndicDlg::TriggerRows(QWidget* page, const char* prefix, TPlotKind kind,
                                   int firstLevel, int lowest) {
    auto* box = new QGroupBox(QStringLiteral(" Triggers "), page);
    box->setObjectName(QString::fromLatin1(prefix) + QStringLiteral("TrigBox"));
    auto* grid = new QGridLayout(box);
    const QString p = QString::fromLatin1(prefix);
    const char* const captions[] = {"&High trigger [%]", "&Low trigger [%]"};
    const char* const lines[] = {"H&igh line", "L&ow line"};
    for (int i = 0; i < 2; ++i) {
        const QString side = i == 0 ? QStringLiteral("Hi") : QStringLiteral("Lo");
        auto* shown = new QCheckBox(QString::fromLatin1(captions[i]), box);
        shown->setObjectName(p + QStringLiteral("Show") + side + QStringLiteral("TrigBox"));
        TNumberEdit* level = WholeEdit(box, "", lowest, 100);
        level->setObjectName(p + side + QStringLiteral("TrigEdit"));
        auto* line = new QPushButton(QString::fromLatin1(lines[i]), box);
        line->setObjectName(p + side + QStringLiteral("TrigLineBtn"));
        auto* view = new TLineLabel(box);
        view->setObjectName(p + side + QStringLiteral("TrigLineView"));
        grid->addWidget(shown, i, 0);
        grid->addWidget(level, i, 1);
        grid->addWidget(line, i, 2);
        grid->addWidget(view, i, 3);
        // Flag, colour and style 1 are left to the indicator's own line, so the triggers use 2 for
        // high and 3 for low. The level numbers depend on how many values precede them: with
        // firstLevel 3, as for momentum, they are values 3 and 4.
        const int flag = 2 + i;
        const int value = firstLevel + i;
        const int look = 2 + i;
        bound_.push_back({kind, flag, shown, 'f'});
        BindValue(level, kind, value);
        bound_.push_back({kind, look, view, 'l'});
        connect(shown, &QCheckBox::toggled, this, [this, kind, flag](bool on) {
            // FillPage sets this box too, and that also emits toggled; only a click by the user
            // may be stored.
            if (filling_) return;
            Settings.Block(kind).Flag(flag) = on;
            FillPage(kind);
        });
        connect(line, &QPushButton::clicked, this, [this, kind, look, line] {
            TItemBlock& block = Settings.Block(kind);
            if (PickLine(line, block.Colour(look), block.Style(look), StylesSolidOrDotted))
                FillPage(kind);
            FormActivate();
        });
    }
    auto* pageGrid = static_cast<QGridLayout*>(page->layout());
    // Placed below all rows added so far and across three columns, so this call has to come last
    // on a page.
    pageGrid->addWidget(box, pageGrid->rowCount(), 0, 1, 3);
}

// The common page of rate of change and money flow: one period in value 1, one line and two
// triggers. Money flow differs in the name of its period edit and in accepting a period of 1,
// where the other starts at 2.
void TAskPlotIndicDlg::CreateLevelPage(const char* name, const char* prefix, TPlotKind kind,
                                       int firstLevel, int lowest) {
    QWidget* page = NewPage(name);
    const std::string edit = std::string(prefix) + (kind == pkMoneyFlow ? "PeriodEdit" : "Edit");
    PeriodRow(page, edit.c_str(), QStringLiteral("&Period"), kind, 1, kind == pkMoneyFlow ? 1 : 2);
    const std::string line = std::string(prefix) + "LineBtn";
    LineRow(page, line.c_str(), QStringLiteral("Li&ne..."), kind, 1);
    TriggerRows(page, prefix, kind, firstLevel, lowest);
}

void TAskPlotIndicDlg::CreateMomentumPage() {
    QWidget* page = NewPage("MomPage");
    // The period is value 2 and the average value 1, the reverse of their order on the page. With
    // both taken, the trigger levels start at value 3, and they may be negative down to -100.
    PeriodRow(page, "MomPeriodEdit", QStringLiteral("&Period"), pkMomentum, 2, 2);
    PeriodRow(page, "MomAveEdit", QStringLiteral("A&verage of"), pkMomentum, 1, 2);
    OptionRow(page, "MomPosBox", QStringLiteral("Posi&tion"), {"Lagging", "Centred"}, pkMomentum,
              3);
    LineRow(page, "MomLineBtn", QStringLiteral("Li&ne..."), pkMomentum, 1);
    TriggerRows(page, "Mom", pkMomentum, 3, -100);
}

void TAskPlotIndicDlg::CreateMACDPage() {
    QWidget* page = NewPage("MACDPage");
    // Values 1 and 2 are the two averages and value 3 the trigger average; options 3 and 4 hold
    // position and type. The trigger line has its own flag, colour and style, all number 2.
    PeriodRow(page, "MACDAveEdit", QStringLiteral("Avera&ge of"), pkMACD, 1, 2);
    PeriodRow(page, "MACDAve2Edit", QStringLiteral("Average &2 of"), pkMACD, 2, 2);
    OptionRow(page, "MACDPosBox", QStringLiteral("&Position"), {"Lagging", "Centred"}, pkMACD, 3);
    // The MACD is computed from simple or exponential averages.
    OptionRow(page, "MACDAveTypeBox", QStringLiteral("T&ype"), {"Simple", "Exponential"}, pkMACD,
              4);
    LineRow(page, "MACDLineBtn", QStringLiteral("Li&ne..."), pkMACD, 1);
    auto* shown = new QCheckBox(QStringLiteral("A&verage of"), page);
    shown->setObjectName(QStringLiteral("MACDShowTrigBox"));
    TNumberEdit* trigger = WholeEdit(page, "MACDTrigEdit", 1, 999);
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // The check box takes the place of the caption, so the row is laid out by hand. The row number
    // is read once, because adding the first widget would raise rowCount().
    const int row = grid->rowCount();
    grid->addWidget(shown, row, 0);
    grid->addWidget(trigger, row, 1);
    bound_.push_back({pkMACD, 2, shown, 'f'});
    BindValue(trigger, pkMACD, 3);
    connect(shown, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        Settings.Block(pkMACD).Flag(2) = on;
        FillPage(pkMACD);
    });
    LineRow(page, "MACDTrigLineBtn", QStringLiteral("L&ine..."), pkMACD, 2);
}

void TAskPlotIndicDlg::CreateForcePage() {
    QWidget* page = NewPage("ForceIndexPage");
    PeriodRow(page, "ForcePeriodEdit", QStringLiteral("&Period"), pkForceIndex, 1, 2);
    LineRow(page, "ForceLineBtn", QStringLiteral("Li&ne..."), pkForceIndex, 1);
}

void TAskPlotIndicDlg::CreateVolumePage() {
    QWidget* page = NewPage("VolumePage");
    // Colour 1 is for rising and colour 2 for falling volume. There is no number on this page, so
    // the list text of this row stays fixed.
    LineRow(page, "VolLineUpBtn", QStringLiteral("Line &up..."), pkVolume, 1);
    LineRow(page, "VolLineDnBtn", QStringLiteral("Line &down..."), pkVolume, 2);
}

void TAskPlotIndicDlg::FillPages() {
    for (int row = 0; row < IndicatorCount; ++row)
        FillPage(Kinds[static_cast<size_t>(row)]);
    FillGridLogo();
}

// Loads the controls of one indicator from its block, then renews the list texts and the state of
// Apply. Handlers call it after storing a change, so related controls can't drift apart.
void TAskPlotIndicDlg::FillPage(TPlotKind kind) {
    const TItemBlock& block = Settings.Block(kind);
    // Must be set before the first setChecked and cleared after the last one, or the toggled
    // handlers would store values and call back into this method.
    filling_ = true;
    for (const TBound& b : bound_) {
        if (b.Kind != kind) continue;
        switch (b.Type) {
        case 'v':
            // The casts are unchecked: they rely on the letter given in bound_ matching the real
            // control. A new letter needs its own case, since the default treats the control as a
            // line sample.
            static_cast<TNumberEdit*>(b.Control)->SetIntAmount(block.Value(b.Field));
            break;
        case 'f':
            static_cast<QCheckBox*>(b.Control)->setChecked(block.Flag(b.Field));
            break;
        case 'p':
        case 'o': {
            const int option = block.Option(b.Field);
            const int index = b.Type == 'p' ? 1 - option : option;
            auto* box = static_cast<QComboBox*>(b.Control);
            // An option outside the entries clears the choice. In a position box a stored 2 gives
            // 1 - 2 = -1, so nothing is selected, and the stored value stays until the user picks.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
            break;
        }
        default: {
            auto* view = static_cast<TLineLabel*>(b.Control);
            view->SetLineColor(block.Colour(b.Field));
            view->SetLineStyle(b.Type == 'c' ? psSolid
                                             : static_cast<TPenStyle>(block.Style(b.Field)));
        }
        }
    }
    filling_ = false;
    RefreshEntryTexts();
    EnableApplyWhenShown(block.Shown());
}

// ---- The list ----

void TAskPlotIndicDlg::RefreshEntryTexts() {
    // Writes the current numbers into the list entries. Averages of 12 and 26 with a trigger of 9
    // read "MACD [ave 12 and 26; trig 9]". The texts follow the order of Entries and cover the
    // first five rows.
    const TItemBlock& roc = Settings.Block(pkRateOfChange);
    const TItemBlock& mom = Settings.Block(pkMomentum);
    const TItemBlock& macd = Settings.Block(pkMACD);
    const std::string texts[] = {
        "Rate of change [from " + Number(roc.Value(1)) + "]",
        "Momentum [period " + Number(mom.Value(2)) + "; ave " + Number(mom.Value(1)) + "]",
        "MACD [ave " + Number(macd.Value(1)) + " and " + Number(macd.Value(2)) + "; trig " +
            Number(macd.Value(3)) + "]",
        "Money flow [from " + Number(Settings.Block(pkMoneyFlow).Value(1)) + "]",
        "Force index [from " + Number(Settings.Block(pkForceIndex).Value(1)) + "]",
    };
    for (int row = 0; row < 5; ++row)
        SetEntryText(row, QString::fromStdString(texts[row]));
}

void TAskPlotIndicDlg::SetTicks() {
    for (int row = 0; row < IndicatorCount; ++row)
        SetTick(row, Settings.Shows(Kinds[static_cast<size_t>(row)]));
    SetTick(GridRow, GridLogo.GridShown);
    SetTick(LogoRow, GridLogo.LogoShown);
}

void TAskPlotIndicDlg::ReadTicks() {
    // Indicators without an entry here (RSI, Meisels, Trix ... drawn from a screen file) keep
    // what the pane holds.
    for (int row = 0; row < IndicatorCount; ++row)
        Settings.Block(Kinds[static_cast<size_t>(row)]).SetShown(EntryTicked(row));
    GridLogo.GridShown = EntryTicked(GridRow);
    GridLogo.LogoShown = EntryTicked(LogoRow);
}

void TAskPlotIndicDlg::SelectItem(const std::string& code) {
    const int row = RowOfItem(code);
    if (row < 0) return;
    SelectRow(row);
    // The selection may come with other ticks or placement than before, so the OK button is
    // checked again.
    UpdateOK();
}

// ---- Placement and the rule for a new chart ----

bool TAskPlotIndicDlg::EmptyNewChart() const {
    // The rule concerns a new chart only; with another placement the chart may be left without
    // indicators. It looks at the list's ticks rather than Settings, so it holds before ReadTicks
    // as well. Grid and logo do not count: a new chart with just those two ticked is still empty.
    if (!newBtn_->isChecked()) return false;
    for (int row = 0; row < IndicatorCount; ++row)
        if (EntryTicked(row)) return false;
    return true;
}

void TAskPlotIndicDlg::UpdateOK() {
    // The button is looked up by its object name; if none has that name, nothing happens.
    if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("OKBtn")))
        ok->setEnabled(!EmptyNewChart());
}

void TAskPlotIndicDlg::FollowNewRule() {
    // Used after a user's change, so Apply is switched on whenever the rule allows it. UpdateOK
    // alone leaves Apply as it is.
    EnableApply(!EmptyNewChart());
    UpdateOK();
}

void TAskPlotIndicDlg::SetPaneKind(int kind) {
    // Remembered so that FormActivate can set the same placement again.
    paneKind_ = kind;
    SetPlacementFor(kind == ChartIndicator);
    // Comes after the placement is set, because the rule depends on whether the New button is
    // checked.
    UpdateOK();
}

void TAskPlotIndicDlg::FormActivate() {
    TPlotDialog::FormActivate();
    // The placement returns to what the pane's kind offers at every activation.
    SetPaneKind(paneKind_);
}

void TAskPlotIndicDlg::TickClicked(int row) {
    (void)row;
    FollowNewRule();
}

void TAskPlotIndicDlg::PlacementClick() {
    // Switching to or from New can make the same ticks valid or invalid, so both buttons are
    // judged again.
    FollowNewRule();
}

void TAskPlotIndicDlg::ApplyBtnClick() {
    ReadTicks();
    ReadPlacement();
    // A last check before handing over: an empty new chart does not reach OnApply, and the dialog
    // stays open with both buttons off.
    if (EmptyNewChart()) {
        FollowNewRule();
        return;
    }
    // The callback is optional; without one the dialog still moves on to the indicator kind.
    if (OnApply) OnApply(Settings, Placement, GridLogo);
    // The active chart is an indicator chart now.
    SetPaneKind(ChartIndicator);
    // Comes last so that Apply ends up off until the next change.
    EnableApply(false);
}

// Collects ticks and placement as Apply does, but ends with accept() and does not call OnApply
// itself; the result stays in Settings, Placement and GridLogo.
void TAskPlotIndicDlg::OKBtnClick() {
    ReadTicks();
    ReadPlacement();
    // A new chart with no indicator would stay empty: OK hands nothing over then either.
    if (EmptyNewChart()) {
        FollowNewRule();
        return;
    }
    accept();
}
