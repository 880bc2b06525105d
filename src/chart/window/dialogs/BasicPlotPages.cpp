// The parameter pages of the basic plot dialog. Each box and tick writes its value into the
// working copy at once, a number field when it takes its value; refilling a page shows the
// working copy again, rebuilds the entry texts and makes Apply usable when the item is shown (a
// refill never makes it unusable).

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "BasicPlotDialog.h"
#include "BasicPlotEntries.h"
#include "ChartColors.h"
#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ColorComboBox.h"
#include "ColourLineDialog.h"
#include "LineLabel.h"
#include "NumberEdits.h"
#include "QtText.h"

namespace {

// The colour numbers hold red in the lowest byte, then green, then blue: Red is 0x0000FF (255) and
// Blue is 0xFF0000. Written in the usual web order the two would swap.
constexpr int32_t Black = 0x000000;
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Green = 0x008000;
constexpr int32_t Red = 0x0000FF;
constexpr int32_t Blue = 0xFF0000;
constexpr int32_t Yellow = 0x00FFFF;

// Colour schemes of the bars (rising, falling) and of the candlesticks (outline rising, outline
// falling, filler rising, filler falling); entry 0 of each box is "-".
struct TBarScheme {
    // The caption is all the user sees; the scheme itself is never stored. FillOCHLPage finds it
    // again by comparing the two colours.
    const char* Caption;
    int32_t Up;
    int32_t Down;
};
// Scheme i stands at position i + 1 of the box, since "-" takes position 0. No two schemes may
// share both colours, or the box could not tell which one is in use.
constexpr TBarScheme BarSchemes[] = {
    {"Red / Green", Green, Red}, {"Red / Blue", Blue, Red}, {"Black / White", Black, Black}};

struct TCandleScheme {
    const char* Caption;
    // In the order of the candle item's Colour(1) to Colour(4), which is also the order of the
    // four colour boxes.
    std::array<int32_t, 4> Colours;
};
constexpr TCandleScheme CandleSchemes[] = {{"Red / Green", {Black, Black, Green, Red}},
                                           {"Red / Blue", {Black, Black, Blue, Red}},
                                           {"Red / Yellow", {Black, Black, Yellow, Red}},
                                           {"Black / White", {Black, Black, White, Black}}};

} // namespace

// ---- Creation ----

void TAskPlotBasicDlg::CreatePricePage() {
    QWidget* page = NewPage("PricePage");
    lineViews_[pkPrice] = AddLineRow(page, "PriceLineBtn", QStringLiteral("Price &line..."),
                                     [this](QWidget* b) { LineBtnClick(pkPrice, b); });
}

void TAskPlotBasicDlg::CreateOCHLPage() {
    QWidget* page = NewPage("OCHLPage");
    // The position in the box is the stored BarType: 0 for OCHL, 1 for CHL and 2 for HL.
    // Reordering these captions would change what saved settings mean.
    ochlTypeBox_ = Box(page, "OCHLLineTypeBox", {"OCHL", "CHL", "HL"});
    QStringList schemes{QStringLiteral("-")};
    for (const TBarScheme& s : BarSchemes)
        schemes << QString::fromLatin1(s.Caption);
    ochlSchemeBox_ = Box(page, "OCHLPresetColorBox", schemes);
    ochlUpBox_ = ColourBox(page, "OCHLLineUpColorBox");
    ochlDnBox_ = ColourBox(page, "OCHLLineDnColorBox");
    AddRow(page, QStringLiteral("Bar &type"), ochlTypeBox_);
    AddRow(page, QStringLiteral("&Colours"), ochlSchemeBox_);
    AddRow(page, QStringLiteral("&Rising"), ochlUpBox_);
    AddRow(page, QStringLiteral("&Falling"), ochlDnBox_);
    // `activated` comes only from the user's choice, not from setCurrentIndex, so the refill made
    // here does not call this handler again.
    connect(ochlTypeBox_, &QComboBox::activated, this, [this](int index) {
        Settings.BarType = static_cast<uint8_t>(index);
        FillOCHLPage();
    });
    connect(ochlSchemeBox_, &QComboBox::activated, this, &TAskPlotBasicDlg::OCHLSchemeChange);
    // The loop number is captured by value and doubles as the colour's number in the item: 1
    // rising, 2 falling. The refill keeps the scheme box in step: with falling at Red, changing
    // rising from Green to Blue moves it from "Red / Green" to "Red / Blue".
    for (int n : {1, 2}) {
        TColorComboBox* box = n == 1 ? ochlUpBox_ : ochlDnBox_;
        connect(box, &QComboBox::activated, this, [this, n](int index) {
            Settings.Block(pkOCHL).Colour(n) = OfferedColour(index);
            FillOCHLPage();
        });
    }
}

void TAskPlotBasicDlg::CreateCandlePage() {
    QWidget* page = NewPage("CandlePage");
    QStringList schemes{QStringLiteral("-")};
    for (const TCandleScheme& s : CandleSchemes)
        schemes << QString::fromLatin1(s.Caption);
    candleSchemeBox_ = Box(page, "CandlePresetColorBox", schemes);
    AddRow(page, QStringLiteral("&Colours"), candleSchemeBox_);
    connect(candleSchemeBox_, &QComboBox::activated, this, &TAskPlotBasicDlg::CandleSchemeChange);
    // Names, captions, boxes and scheme colours share one order, as the index alone ties them
    // together. Moving an entry in one of them means moving it in the others too.
    const char* const names[] = {"CandleLineUpColorBox", "CandleLineDnColorBox",
                                 "CandleFillUpColorBox", "CandleFillDnColorBox"};
    const char* const captions[] = {"Outline rising", "Outline falling", "Filler rising",
                                    "Filler falling"};
    for (int i = 0; i < 4; ++i) {
        candleBoxes_[static_cast<size_t>(i)] = ColourBox(page, names[i]);
        AddRow(page, QString::fromLatin1(captions[i]), candleBoxes_[static_cast<size_t>(i)]);
        // The boxes count from 0 and the item's colours from 1, so box 2, "Filler rising", writes
        // Colour(3).
        connect(candleBoxes_[static_cast<size_t>(i)], &QComboBox::activated, this,
                [this, i](int index) {
                    Settings.Block(pkCandle).Colour(i + 1) = OfferedColour(index);
                    FillCandlePage();
                });
    }
}

// One page serves all the averages. Its handlers keep no average of their own but look up
// Settings.CurrentAverage when they run, so FillAvePage only has to change that number to point
// the whole page at another average.
void TAskPlotBasicDlg::CreateAvePage() {
    QWidget* page = NewPage("AvePage");
    averageEdit_ = WholeEdit(page, "AverageEdit", 2, 999);
    avePosBox_ = Box(page, "AvePosBox", {"Lagging", "Centred"});
    aveTypeBox_ = Box(page, "AveTypeBox", {"Simple", "Exponential"});
    showAveBox_ = new QCheckBox(QStringLiteral("Show average"), page);
    showAveBox_->setObjectName(QStringLiteral("ShowAveBox"));
    AddRow(page, QStringLiteral("&Period"), averageEdit_);
    AddRow(page, QStringLiteral("P&osition"), avePosBox_);
    AddRow(page, QStringLiteral("&Type"), aveTypeBox_);
    static_cast<QGridLayout*>(page->layout())->addWidget(showAveBox_, 3, 2);
    aveLineView_ = AddLineRow(page, "AveLineBtn", QStringLiteral("Average &line..."),
                              [this](QWidget* b) { AveLineBtnClick(false, b); });

    aveBandBox_ = new QGroupBox(page);
    aveBandBox_->setObjectName(QStringLiteral("AveBandBox"));
    aveShowBandBox_ = new QCheckBox(QStringLiteral("&Band"), aveBandBox_);
    aveShowBandBox_->setObjectName(QStringLiteral("AveShowBandBox"));
    aveBandTypeBox_ = Box(aveBandBox_, "AveBandTypeBox", {"Bollinger", "Percentage"});
    // One field for both kinds of width. What it holds, deviations or a percentage, follows the
    // average's band type, and the label after it shows the unit.
    envelopeEdit_ = new TNumberEdit(aveBandBox_);
    envelopeEdit_->setObjectName(QStringLiteral("EnvelopeEdit"));
    envelopeEdit_->SetDecimals(1);
    envelopeEdit_->SetShowZeroValue(true);
    envelopeEdit_->SetMaxValue(999);
    positionLabel_ = new QLabel(QStringLiteral("&Width"), aveBandBox_);
    positionLabel_->setObjectName(QStringLiteral("LPosition"));
    // The buddy makes the label's Alt+W shortcut move the focus to the width field.
    positionLabel_->setBuddy(envelopeEdit_);
    envTypeLabel_ = new QLabel(QStringLiteral("[SD]"), aveBandBox_);
    envTypeLabel_->setObjectName(QStringLiteral("LEnvType"));
    auto* band = new QGridLayout(aveBandBox_);
    band->addWidget(aveShowBandBox_, 0, 0);
    band->addWidget(aveBandTypeBox_, 0, 1);
    band->addWidget(positionLabel_, 1, 0);
    band->addWidget(envelopeEdit_, 1, 1);
    band->addWidget(envTypeLabel_, 1, 2);
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // rowCount() is read here, after the rows above were added, so the group lands below them and
    // spans the three columns. Rows added before this line push it down; rows added after it stand
    // below the band.
    grid->addWidget(aveBandBox_, grid->rowCount(), 0, 1, 3);
    aveBandLineView_ = AddLineRow(page, "AveBandLineBtn", QStringLiteral("Band l&ine..."),
                                  [this](QWidget* b) { AveLineBtnClick(true, b); });

    // Passed to both number fields. It is evaluated on each call, so it answers for the average on
    // the page at that moment, and gives false when none is current.
    const auto averageShown = [this] {
        const TAverageData* a = CurrentAverage();
        return a && a->Shown;
    };
    BindNumber(
        averageEdit_,
        [this](double value) {
            if (TAverageData* a = CurrentAverage()) a->Period = static_cast<int32_t>(value);
            FillAvePage(Settings.CurrentAverage);
        },
        averageShown);
    // The band's width in the unit its type shows; the other width is kept.
    BindNumber(
        envelopeEdit_,
        [this](double value) {
            // The same test as in FillAvePage decides which width is meant, so a value goes back
            // to where the shown one came from. With the percentage type, 20 goes to
            // BandPercentage and a BandDeviations of 2.0 waits until the type is switched back.
            if (TAverageData* a = CurrentAverage())
                (a->BandType == BandPercent ? a->BandPercentage : a->BandDeviations) = value;
            FillAvePage(Settings.CurrentAverage);
        },
        averageShown);
    for (QComboBox* box : {avePosBox_, aveTypeBox_, aveBandTypeBox_})
        connect(box, &QComboBox::activated, this, [this] { AveChanged(); });
    // Unlike `activated`, `toggled` also fires when code changes a tick. FillAvePage therefore
    // raises filling_ while it sets these boxes, and AveChanged returns at once when it is up.
    for (QCheckBox* box : {aveShowBandBox_, showAveBox_})
        connect(box, &QCheckBox::toggled, this, [this] { AveChanged(); });
}

// Builds a page for an item with one whole number, stored as Value(1), and one line. The number
// may run from `minimum` to 999.
void TAskPlotBasicDlg::CreatePeriodPage(const char* name, const char* edit, const char* button,
                                        const QString& caption, int minimum, TPlotKind kind) {
    QWidget* page = NewPage(name);
    TNumberEdit* period = WholeEdit(page, edit, minimum, 999);
    // This entry is what tells FillLinePage that the kind has a number to show; kinds without one
    // are skipped there.
    periodEdits_[static_cast<size_t>(kind)] = period;
    AddRow(page, caption, period);
    lineViews_[static_cast<size_t>(kind)] =
        AddLineRow(page, button, QStringLiteral("&Line..."),
                   [this, kind](QWidget* b) { LineBtnClick(kind, b); });
    BindNumber(
        period,
        [this, kind](double value) {
            Settings.Block(kind).Value(1) = static_cast<int32_t>(value);
            FillLinePage(kind);
        },
        [this, kind] { return Settings.Shows(kind); });
}

void TAskPlotBasicDlg::CreateComparisonPage() {
    QWidget* page = NewPage("ComparisonPage");
    comparisonBox_ = new QLineEdit(page);
    comparisonBox_->setObjectName(QStringLiteral("ComparisonBox"));
    // Display only: the comparison changes through the Select button, never by typing.
    comparisonBox_->setEnabled(false);
    auto* select = new QPushButton(QStringLiteral("S&elect..."), page);
    select->setObjectName(QStringLiteral("CompSelectBtn"));
    AddRow(page, QStringLiteral("Compare with"), comparisonBox_);
    static_cast<QGridLayout*>(page->layout())->addWidget(select, 0, 2);
    connect(select, &QPushButton::clicked, this, &TAskPlotBasicDlg::CompSelectBtnClick);
    lineViews_[pkComparison] = AddLineRow(page, "CompLineBtn", QStringLiteral("&Line..."),
                                          [this](QWidget* b) { LineBtnClick(pkComparison, b); });
}

// ---- Pages ----

void TAskPlotBasicDlg::ShowPageOfRow(int row) {
    // A list without a current row gives -1, which leaves the present page standing.
    if (row < 0 || row >= BasicEntryCount) return;
    static const std::pair<const char*, const char*> pages[] = {
        {"PRI", "PricePage"}, {"OCH", "OCHLPage"},       {"CND", "CandlePage"},
        {"AVE", "AvePage"},   {"HIG", "HighPage"},       {"LOW", "LowPage"},
        {"STP", "StopPage"},  {"COM", "ComparisonPage"}, {"GRD", "GridPage"}};
    const std::string code = CodeOfRow(row);
    for (const auto& [item, page] : pages)
        if (code == item) ShowPage(page);
    // The average rows share one page, so it must be refilled on each change of row; this also
    // makes the row's average the current one. The other pages keep what their last fill showed.
    if (code == "AVE") FillAvePage(AverageOfRow(row));
}

// The average page is left out because it depends on the chosen row: ShowPageOfRow fills it when
// an average's row is shown.
void TAskPlotBasicDlg::FillPages() {
    for (TPlotKind kind : {pkPrice, pkHigh, pkLow, pkStopLoss, pkComparison})
        FillLinePage(kind);
    FillOCHLPage();
    FillCandlePage();
    FillComparisonPage();
    FillGridLogo();
}

void TAskPlotBasicDlg::FillLinePage(TPlotKind kind) {
    const TItemBlock& block = Settings.Block(kind);
    filling_ = true;
    lineViews_[static_cast<size_t>(kind)]->SetLineColor(block.Colour(1));
    lineViews_[static_cast<size_t>(kind)]->SetLineStyle(static_cast<TPenStyle>(block.Style(1)));
    // The price and comparison pages have a line but no number field.
    if (TNumberEdit* edit = periodEdits_[static_cast<size_t>(kind)])
        edit->SetIntAmount(block.Value(1));
    filling_ = false;
    RefreshEntryTexts();
    EnableApplyWhenShown(block.Shown());
}

void TAskPlotBasicDlg::FillOCHLPage() {
    const TItemBlock& block = Settings.Block(pkOCHL);
    // A bar type above 2 shows as an empty box. The stored value stays as it is until the user
    // picks a type, since filling writes nothing back.
    ochlTypeBox_->setCurrentIndex(Settings.BarType <= 2 ? Settings.BarType : -1);
    ochlUpBox_->SetCurrentColor(block.Colour(1));
    ochlDnBox_->SetCurrentColor(block.Colour(2));
    // Stays 0, the "-" entry, when the two colours fit no scheme. Blue rising with Red falling
    // fits the second scheme (i = 1) and selects position 2.
    int scheme = 0;
    for (int i = 0; i < static_cast<int>(std::size(BarSchemes)); ++i)
        if (block.Colour(1) == BarSchemes[i].Up && block.Colour(2) == BarSchemes[i].Down)
            scheme = i + 1;
    ochlSchemeBox_->setCurrentIndex(scheme);
    RefreshEntryTexts();
    EnableApplyWhenShown(block.Shown());
}

// Choosing "-" changes no colour. The refill then sets the box by the colours, so with Green and
// Red in place it springs back to "Red / Green".
void TAskPlotBasicDlg::OCHLSchemeChange(int index) {
    if (index >= 1 && index <= static_cast<int>(std::size(BarSchemes))) {
        Settings.Block(pkOCHL).Colour(1) = BarSchemes[index - 1].Up;
        Settings.Block(pkOCHL).Colour(2) = BarSchemes[index - 1].Down;
    }
    FillOCHLPage();
}

void TAskPlotBasicDlg::FillCandlePage() {
    const TItemBlock& block = Settings.Block(pkCandle);
    // Gathered into an array so that all four can be compared with a scheme at once: a single
    // differing colour gives "-".
    std::array<int32_t, 4> colours{};
    for (int i = 0; i < 4; ++i) {
        colours[static_cast<size_t>(i)] = block.Colour(i + 1);
        candleBoxes_[static_cast<size_t>(i)]->SetCurrentColor(block.Colour(i + 1));
    }
    int scheme = 0;
    for (int i = 0; i < static_cast<int>(std::size(CandleSchemes)); ++i)
        if (colours == CandleSchemes[i].Colours) scheme = i + 1;
    candleSchemeBox_->setCurrentIndex(scheme);
    RefreshEntryTexts();
    EnableApplyWhenShown(block.Shown());
}

// Overwrites all four colours, the outlines included. As with the bars, "-" writes nothing and the
// refill puts the box back to what the colours say.
void TAskPlotBasicDlg::CandleSchemeChange(int index) {
    if (index >= 1 && index <= static_cast<int>(std::size(CandleSchemes)))
        for (int i = 0; i < 4; ++i)
            Settings.Block(pkCandle).Colour(i + 1) =
                CandleSchemes[index - 1].Colours[static_cast<size_t>(i)];
    FillCandlePage();
}

// Makes average n the current one before it touches a control, so later edits go to the average on
// show. A number outside 1 to AveragesPerName changes neither the page nor the current average.
void TAskPlotBasicDlg::FillAvePage(int n) {
    if (n < 1 || n > AveragesPerName) return;
    Settings.CurrentAverage = n;
    TAverageData& a = Settings.Average(n);
    // Bollinger bands are an average drawn with its band, always.
    if (n == 5) a.ShowBands = true;
    // Any type but BandPercent counts as deviations, an unknown one too; the type box itself then
    // shows empty.
    const bool deviations = a.BandType != BandPercent;
    // Without the flag, setting the band tick below would fire `toggled` halfway through the fill.
    // AveChanged would then read boxes that still show the previous average, such as its band type
    // and its "Show average" tick, and write them into this one.
    filling_ = true;
    averageEdit_->SetIntAmount(a.Period);
    // Lagging is position 0 of the box and a stored 0, centred, is position 1. Another stored
    // value shows as an empty box and is kept.
    avePosBox_->setCurrentIndex(a.Position == PlaceLagging ? 0 : a.Position == 0 ? 1 : -1);
    aveTypeBox_->setCurrentIndex(a.Type <= AverageExponential ? a.Type : -1);
    // The fifth average has its band forced on above, so its tick cannot be changed.
    aveShowBandBox_->setEnabled(n != 5);
    aveShowBandBox_->setChecked(a.ShowBands);
    aveBandTypeBox_->setCurrentIndex(a.BandType <= BandPercent ? a.BandType : -1);
    envelopeEdit_->SetAmount(deviations ? a.BandDeviations : a.BandPercentage);
    envTypeLabel_->setText(deviations ? QStringLiteral("[SD]") : QStringLiteral("[%]"));
    const QString hint =
        deviations ? QStringLiteral("Enter Standard Deviations above/below average for band")
                   : QStringLiteral("Enter percentage above/below average for envelope");
    positionLabel_->setToolTip(hint);
    envelopeEdit_->setToolTip(hint);
    showAveBox_->setChecked(a.WithAverage);
    aveLineView_->SetLineColor(a.Colour);
    aveLineView_->SetLineStyle(static_cast<TPenStyle>(a.Style));
    aveBandLineView_->SetLineColor(a.BandColour);
    aveBandLineView_->SetLineStyle(static_cast<TPenStyle>(a.BandStyle));
    filling_ = false;
    RefreshEntryTexts();
    EnableApplyWhenShown(a.Shown);
}

// Any of the five boxes ends up here, and all of them are read again whichever changed. That works
// because the page always shows the current average when filling_ is down. A box at -1 is passed
// over, so a stored value the page cannot show survives a change elsewhere.
void TAskPlotBasicDlg::AveChanged() {
    if (filling_) return;
    const int n = Settings.CurrentAverage;
    if (n < 1 || n > AveragesPerName) return;
    TAverageData& a = Settings.Average(n);
    // Only a real choice of a box counts.
    if (avePosBox_->currentIndex() >= 0)
        a.Position = avePosBox_->currentIndex() == 0 ? PlaceLagging : 0;
    if (aveTypeBox_->currentIndex() >= 0)
        a.Type = static_cast<uint8_t>(aveTypeBox_->currentIndex());
    if (aveBandTypeBox_->currentIndex() >= 0)
        a.BandType = static_cast<uint8_t>(aveBandTypeBox_->currentIndex());
    a.ShowBands = aveShowBandBox_->isChecked();
    a.WithAverage = showAveBox_->isChecked();
    // The refill is needed after a change of band type: going from Bollinger to Percentage
    // switches the unit from [SD] to [%] and the field to BandPercentage.
    FillAvePage(n);
}

// Gives null when no average is current, so callers must test it. The pointer leads into the
// working copy itself: what is written through it is the edit.
TAverageData* TAskPlotBasicDlg::CurrentAverage() {
    const int n = Settings.CurrentAverage;
    return n >= 1 && n <= AveragesPerName ? &Settings.Average(n) : nullptr;
}

// The name comes from Comparison while the line's look comes from Settings, so both must be up to
// date before this runs.
void TAskPlotBasicDlg::FillComparisonPage() {
    comparisonBox_->setText(ToQString(Comparison.Record().Name));
    FillLinePage(pkComparison);
}

void TAskPlotBasicDlg::CompSelectBtnClick() {
    // The same object serves every user of the name dialog, so the prompt is set only for this
    // call and cleared again below; left in place it would still be there at the next use.
    TChartNameChoice& choice = ChartNameChoice();
    choice.Prompt = "Select Comparator";
    // When the dialog returns false, the earlier comparison stays, and the refill below shows it
    // unchanged.
    if (ShowChartNameDialog(this)) Comparison.Assign(choice.Chosen);
    choice.Prompt.clear();
    FillComparisonPage();
    FormActivate();
}

// ---- Line buttons ----

void TAskPlotBasicDlg::LineBtnClick(TPlotKind kind, QWidget* button) {
    TItemBlock& block = Settings.Block(kind);
    // The page is refilled only when PickLine returns true; FormActivate runs either way.
    if (PickLine(button, block.Colour(1), block.Style(1), StylesSolidOrDotted)) FillLinePage(kind);
    FormActivate();
}

void TAskPlotBasicDlg::AveLineBtnClick(bool band, QWidget* button) {
    const int n = Settings.CurrentAverage;
    if (n < 1 || n > AveragesPerName) return;
    TAverageData& a = Settings.Average(n);
    // Colour and style are switched by the same flag, so the two always belong together: both the
    // band's or both the average's.
    if (PickLine(button, band ? a.BandColour : a.Colour, band ? a.BandStyle : a.Style,
                 StylesSolidOrDotted))
        FillAvePage(n);
    FormActivate();
}
