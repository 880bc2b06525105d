/*
 * Builds one page of controls for each kind of basic plot and ties the colour, style and number
 * controls to fields of `Defaults` through small get and set functions. A user's change goes
 * through the setter into `Defaults`, and the refill that follows brings the other controls into
 * line. The average page serves five averages with one set of controls, so `Slot` has to be set
 * before a fill reads through `Index()`. The comparison name takes another path: it comes from a
 * separate dialog and is kept in `comparison_`.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "AskDefaultDialogs.h"
#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "NumberEdits.h"
#include "QtText.h"

namespace {

// Row numbers in the colour boxes. A scheme writes them into the same fields in which a colour box
// stores its chosen row, so they must follow the order of the colours there.
constexpr int Black = 0, Green = 2, Red = 9, Yellow = 11, Blue = 12, White = 15;

QStringList Items(std::initializer_list<const char*> texts) {
    QStringList items;
    for (const char* text : texts)
        items << QString::fromLatin1(text);
    return items;
}

} // namespace

TAskDefaultBasicDlg::TAskDefaultBasicDlg(QWidget* owner)
    : TAskDefaultDlg(owner, "TAskDefaultBasicDlg", "Set Basic Plot Defaults", 7033) {
    using D = TOptChartDefaults;
    QWidget* page = NewPage("PricePage", {"PRI"});
    QGridLayout* g = NewGroup(page, " Price ");
    AddColour(g, "PriceColorBox", "&Colour", Get(&D::PriceColor), Set(&D::PriceColor));
    AddStyle(g, "PriceTypeBox", "&Style", Get(&D::PriceStyle), Set(&D::PriceStyle));

    page = NewPage("OCHLPage", {"OCH"});
    g = NewGroup(page, " Price bars ");
    AddChoice(g, "OCHLLineTypeBox", "&Type", Items({"OCHL", "CHL", "HL"}), Get(&D::OCHLType),
              Set(&D::OCHLType));
    g = NewGroup(page, " Colour ");
    AddColour(g, "OCHLLineUpColorBox", "Line &up", Get(&D::OCHLUpColor), Set(&D::OCHLUpColor));
    AddColour(g, "OCHLLineDnColorBox", "Line &down", Get(&D::OCHLDnColor), Set(&D::OCHLDnColor));
    // A scheme's name gives the falling colour first, while the values after it run up, then down:
    // "Red / Green" stores 2 for up and 9 for down.
    AddScheme(
        g, "OCHLColorSchemeBox",
        {{"Red / Green", Green, Red}, {"Red / Blue", Blue, Red}, {"Black / White", Black, Black}},
        Set(&D::OCHLUpColor), Set(&D::OCHLDnColor), Get(&D::OCHLUpColor), Get(&D::OCHLDnColor));

    page = NewPage("CandlePage", {"CND"});
    g = NewGroup(page, " Candlesticks ");
    AddColour(g, "CandleLineUpColorBox", "Outline &up", Get(&D::CandleLineUpColor),
              Set(&D::CandleLineUpColor));
    AddColour(g, "CandleLineDnColorBox", "Outline &down", Get(&D::CandleLineDnColor),
              Set(&D::CandleLineDnColor));
    AddColour(g, "CandleFillUpColorBox", "Filler u&p", Get(&D::CandleFillUpColor),
              Set(&D::CandleFillUpColor));
    AddColour(g, "CandleFillDnColorBox", "Filler dow&n", Get(&D::CandleFillDnColor),
              Set(&D::CandleFillDnColor));
    // Every scheme draws black outlines; a scheme is shown only while they are black.
    AddScheme(
        g, "CandleColorSchemeBox",
        {{"Red / Green", Green, Red},
         {"Red / Blue", Blue, Red},
         {"Red / Yellow", Yellow, Red},
         {"Black / White", White, Black}},
        [](D& d, int up) {
            // The setter for the up colour does more than its name says: it also resets both
            // outlines, so picking a scheme replaces outline colours chosen by hand.
            d.CandleFillUpColor = up;
            d.CandleLineUpColor = d.CandleLineDnColor = Black;
        },
        Set(&D::CandleFillDnColor),
        [](const D& d) {
            // No scheme has -1 as its up colour, so the search in AddScheme finds nothing and the
            // box shows "-". With fills 2 and 9 and black outlines it shows "Red / Green"; change
            // one outline to 12 and it falls back to "-".
            return d.CandleLineUpColor == Black && d.CandleLineDnColor == Black
                       ? d.CandleFillUpColor
                       : -1;
        },
        Get(&D::CandleFillDnColor));

    CreateAverageGroups();

    // High, low and stop loss pages have the same make-up, a number, a colour and a style, so they
    // differ just by a row of names and member pointers here.
    const struct {
        const char* Page;
        const char* Code;
        const char* Title;
        const char* Edit;
        const char* Caption;
        const char* ColorBox;
        const char* StyleBox;
        int D::*Value;
        int D::*Color;
        int D::*Style;
    } singles[] = {
        {"HighPage", "HIG", " High ", "HighEdit", "&High from", "HighColorBox", "HighStyleBox",
         &D::HighFrom, &D::HighColor, &D::HighStyle},
        {"LowPage", "LOW", " Low ", "LowEdit", "&Low from", "LowColorBox", "LowStyleBox",
         &D::LowFrom, &D::LowColor, &D::LowStyle},
        {"StopPage", "STP", " Stop loss ", "StopEdit", "&Stop loss [%]", "StopColorBox",
         "StopStyleBox", &D::Stop, &D::StopColor, &D::StopStyle},
    };
    for (const auto& s : singles) {
        page = NewPage(s.Page, {s.Code});
        g = NewGroup(page, s.Title);
        AddWhole(g, s.Edit, s.Caption, 2, 999, Get(s.Value), Set(s.Value));
        AddColour(g, s.ColorBox, "&Colour", Get(s.Color), Set(s.Color));
        AddStyle(g, s.StyleBox, "&Style", Get(s.Style), Set(s.Style));
    }
    CreateComparisonGroup();
}

// Builds the average page, whose controls are shared by five slots. Nothing is rebuilt when the
// slot changes; ShowAverage sets `Slot` and refills.
void TAskDefaultBasicDlg::CreateAverageGroups() {
    using D = TOptChartDefaults;
    // The average fields of the slot shown.
    auto get = [this](auto D::*field) {
        // `Index()` is worked out when the getter runs, not when it is made. Taking it once here
        // would tie the control to the slot current during construction.
        return [this, field](const D& d) { return (d.*field)[Index()]; };
    };
    auto set = [this](auto D::*field) {
        return [this, field](D& d, auto value) { (d.*field)[Index()] = value; };
    };
    QWidget* page = NewPage("AveragePage", {"AVE"});
    QGridLayout* g = NewGroup(page, " Average ");
    AddWhole(g, "AverageEdit", "&Average of", 2, 999, get(&D::AveOf), set(&D::AveOf));
    AddChoice(
        g, "AvePosBox", "&Position", Items({"Lagging", "Centred"}),
        [this](const D& d) { return 1 - d.AvePos[Index()]; },
        [this](D& d, int index) { d.AvePos[Index()] = 1 - index; });
    AddChoice(g, "AveTypeBox", "T&ype", Items({"Simple", "Exponential", "Triangular", "Weighted"}),
              get(&D::AveType), set(&D::AveType));
    AddColour(g, "AveColorBox", "&Colour", get(&D::AveColor), set(&D::AveColor));
    AddStyle(g, "AveStyleBox", "&Style", get(&D::AveStyle), set(&D::AveStyle));

    // The blanks at the front of the title leave room for the check box that is laid over it
    // below.
    g = NewGroup(page, "      Bands ");
    // NewGroup makes the grid as the layout of a QGroupBox, which is why the cast holds.
    auto* bands = static_cast<QGroupBox*>(g->parentWidget());
    showBandBox_ = new QCheckBox(bands);
    showBandBox_->setObjectName(QStringLiteral("AveShowBandBox"));
    // The box sits on the group's title line, outside the grid, so it is placed by hand and cannot
    // be made with AddCheck, which adds a grid row.
    showBandBox_->move(8, 0);
    connect(showBandBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (filling_) return;
        Defaults.AveShowBands[Index()] = on;
        Stored();
    });
    AddChoice(g, "AveBandTypeBox", "&Type", Items({"Bollinger", "Percentage"}),
              get(&D::AveBandType), set(&D::AveBandType));
    // One edit for the slot's deviations or percentage, as its band type says; the other
    // value is kept.
    envelopeEdit_ = AddNumber(
        g, "EnvelopeEdit", "Band p&osition", 0, 999, 1,
        [this](const D& d) {
            // Changing the band type refills the page, and this getter then reads the other array.
            // With 2 deviations and 5 percent stored, the edit goes from 2 to 5 when "Percentage"
            // is chosen and back to 2 with "Bollinger".
            return d.AveBandType[Index()] == 1 ? d.AveBandPC[Index()] : d.AveBandSD[Index()];
        },
        [this](D& d, double value) {
            (d.AveBandType[Index()] == 1 ? d.AveBandPC : d.AveBandSD)[Index()] = value;
        });
    // AddNumber does not hand out its caption label, so it is fetched from column 0 of the last
    // row. This must come straight after AddNumber: a row added in between would yield another
    // control's label.
    bandLabel_ = qobject_cast<QLabel*>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    bandUnit_ = new QLabel(bands);
    bandUnit_->setObjectName(QStringLiteral("BandUnitLabel"));
    // Same row as the edit, one column further right, so the row count is unchanged.
    g->addWidget(bandUnit_, g->rowCount() - 1, 2);
    AddCheck(g, "ShowAveBox", "Show average", get(&D::AveWith), set(&D::AveWith));
    AddColour(g, "AveBandColorBox", "C&olour", get(&D::AveBandColor), set(&D::AveBandColor));
    AddStyle(g, "AveBandStyleBox", "St&yle", get(&D::AveBandStyle), set(&D::AveBandStyle));
    // These parts depend on the slot and band type together, so they are set on each refill, both
    // after a slot change and after a stored edit.
    AddFill([this] {
        // The Bollinger bands always show their bands.
        if (Slot == 5) Defaults.AveShowBands[4] = true;
        // For slot 5 the box is ticked and greyed, so the user cannot clear it. The flag is set
        // before the box reads it; the other way round the box could show the old state.
        showBandBox_->setEnabled(Slot != 5);
        showBandBox_->setChecked(Defaults.AveShowBands[Index()]);
        const bool percent = Defaults.AveBandType[Index()] == 1;
        bandUnit_->setText(percent ? QStringLiteral("[%]") : QStringLiteral("[SD]"));
        const QString hint =
            percent ? QStringLiteral("Enter percentage above/below average for envelope")
                    : QStringLiteral("Enter Standard Deviations above/below average for band");
        bandLabel_->setToolTip(hint);
        envelopeEdit_->setToolTip(hint);
    });
}

void TAskDefaultBasicDlg::CreateComparisonGroup() {
    using D = TOptChartDefaults;
    // The colour and style are bound to `Defaults` like those of the other pages; the name below
    // is not and has no fill.
    QWidget* page = NewPage("ComparisonPage", {"COM"});
    QGridLayout* g = NewGroup(page, " Comparison ");
    AddColour(g, "CompColorBox", "&Colour", Get(&D::CompColor), Set(&D::CompColor));
    AddStyle(g, "CompStyleBox", "&Style", Get(&D::CompStyle), Set(&D::CompStyle));
    g = NewGroup(page, " Select name ");
    comparisonBox_ = new QListWidget(this);
    comparisonBox_->setObjectName(QStringLiteral("ComparisonBox"));
    comparisonBox_->setEnabled(false);
    // Room for one line of text, as the list holds one name at most.
    comparisonBox_->setMaximumHeight(comparisonBox_->fontMetrics().height() + 8);
    auto* select = new QPushButton(QStringLiteral("&Select..."), this);
    select->setObjectName(QStringLiteral("CompSelectBtn"));
    // The list only shows the name; the key goes to the button that chooses it.
    auto* compareLabel = new QLabel(QStringLiteral("&Compare with:"));
    compareLabel->setBuddy(select);
    g->addWidget(compareLabel, 0, 0);
    g->addWidget(comparisonBox_, 1, 0);
    g->addWidget(select, 1, 1);
    connect(select, &QPushButton::clicked, this, &TAskDefaultBasicDlg::CompSelectBtnClick);
}

// Lets the user pick the comparison name. Cancelling leaves the earlier name in both `comparison_`
// and the list.
void TAskDefaultBasicDlg::CompSelectBtnClick() {
    TChartNameChoice& choice = ChartNameChoice();
    choice.Prompt = "Select Comparator";
    const bool ok = ShowChartNameDialog(this);
    // The choice object is reached by reference and outlives this call, so the prompt is cleared
    // on cancel as well as on OK; otherwise the text would remain in it for the next use.
    choice.Prompt.clear();
    if (!ok) return;
    comparison_.Assign(choice.Chosen);
    // Without the clear, a second choice would be added below the first.
    comparisonBox_->clear();
    comparisonBox_->addItem(ToQString(comparison_.Record().Name));
}

// For an average, sets the slot first and then lets the base class turn to the page and refill. A
// code shorter than three letters, even an empty one, compares unequal and leaves the slot alone.
void TAskDefaultBasicDlg::SelectItemGroup(const std::string& code, int slot) {
    if (code.compare(0, 3, "AVE") == 0) ShowAverage(slot);
    // Passes on the member `Slot`, not the argument, so a slot that ShowAverage turned down goes
    // no further.
    TAskDefaultDlg::SelectItemGroup(code, Slot);
}

// Slots run from 1 to 5; with another number the average shown before stays. `Slot` must change
// before the refill, since the getters read through it.
void TAskDefaultBasicDlg::ShowAverage(int slot) {
    if (slot < 1 || slot > 5) return;
    Slot = slot;
    FillGroups();
}
