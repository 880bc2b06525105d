/*
 * Exercises the basic plot dialog by driving its child widgets and public methods, then reading
 * back its working settings, its Apply state and what it hands to OnApply. The fixture gives a
 * test a new dialog with preset chart defaults and cleared settings; the test changes Settings or
 * GridLogo, shows the dialog, and selects or ticks list rows by index. Helpers set a widget first
 * and then emit by hand the signal a user's action would raise. A row is selected before its
 * detail fields are used, and a handler for a modal line dialog is registered before the click
 * that opens it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "BasicPlotDialog.h"
#include "BasicPlotEntries.h"
#include "ColourLineDialog.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "PaneSettings.h"
#include "PresentationSettings.h"

namespace {

// These are row positions in BasicListBox, and the same index goes to EntryTicked, EntryShown and
// BasicEntryText. Average n sits at row n + 2, so average 2 is row 4 and the Bollinger bands, held
// as average 5, are row 7. A row inserted in the list shifts these numbers.
constexpr int PriceRow = 0;
constexpr int BarsRow = 1;
constexpr int Average1Row = 3;
constexpr int BollingerRow = 7;
constexpr int StopRow = 10;
constexpr int ComparisonRow = 11;
constexpr int GridRow = 12;

class BasicPlotDialogTest : public ::testing::Test {
protected:
    // The dialog member is built before this body runs, so the defaults preset here can affect
    // just what it reads from now on, not what its constructor did.
    BasicPlotDialogTest() {
        PresetChartDefaults(ChartDefaults);
        dialog.Settings.Clear();
    }

    // The name must be the Qt object name of a descendant of type T, since callers dereference the
    // result at once. EXPECT is used because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns one.
    template <typename T> T* Find(const char* name) const {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QListWidget* List() const { return Find<QListWidget>("BasicListBox"); }
    // Changing the check state makes the list emit its item signals as a user's tick would, and
    // the row need not be the current one.
    void Tick(int row, bool on) const {
        List()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void Choose(const char* box, int index) const {
        QComboBox* combo = Find<QComboBox>(box);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand below. The index is set first so that a handler reading the box finds the new
        // choice.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // A number field takes what is typed when it is left.
    void TypeAndLeave(const char* edit, const char* text) const {
        TNumberEdit* number = Find<TNumberEdit>(edit);
        number->InnerEdit()->setText(QString::fromLatin1(text));
        number->Commit();
        emit number->OnExit(number);
    }

    // Held by value, so it has no parent that could try to delete it as well.
    TAskPlotBasicDlg dialog{nullptr};
};

TEST_F(BasicPlotDialogTest, SelectItemPicksTheEntryOfTheCodeAndTicksIt) {
    // The digit after AVE picks the average: AVE3 gives row 5 and AVE5 the Bollinger row. With no
    // digit, or with 0 or 9, the first average at row 3 is taken. Codes that match no entry select
    // nothing, shown as -1.
    const struct {
        const char* Code;
        int Row;
    } cases[] = {{"AVE3", 5},      {"AVE", 3},  {"AVE0", 3}, {"AVE9", 3}, {"AVE5", BollingerRow},
                 {"STP", StopRow}, {"XYZ", -1}, {"", -1}};
    for (const auto& c : cases) {
        dialog.Settings.Clear();
        dialog.show();
        // Starting from no current row keeps the row of the case before, such as that of STP, from
        // being mistaken for a result of this call.
        List()->setCurrentRow(-1);
        dialog.SelectItem(c.Code);
        EXPECT_EQ(List()->currentRow(), c.Row) << c.Code;
        if (c.Row < 0) continue;
        EXPECT_TRUE(dialog.EntryTicked(c.Row)) << c.Code;
        EXPECT_TRUE(EntryShown(dialog.Settings, dialog.GridLogo, c.Row)) << "the copy shows it";
        EXPECT_TRUE(dialog.ApplyEnabled()) << "a newly ticked item is still to be applied";
        // The first tick was not applied in between, yet Apply goes off again: its state follows
        // the latest SelectItem call.
        dialog.SelectItem(c.Code);
        EXPECT_FALSE(dialog.ApplyEnabled()) << "the item was ticked already";
    }
}

TEST_F(BasicPlotDialogTest, TheEntriesCarryTheItemsDetails) {
    TPlotNameData& s = dialog.Settings;
    s.BarType = 1;
    // Type, period and position make up "[Exp 13 lagging]"; with the bands off there is no second
    // bracket.
    TAverageData& a2 = s.Average(2);
    a2.Type = AverageExponential;
    a2.Period = 13;
    a2.Position = PlaceLagging;
    a2.ShowBands = false;
    // Position 0 reads "cent", and the percentage band of 3 is written with one decimal as
    // "[3.0%]".
    TAverageData& a3 = s.Average(3);
    a3.Period = 20;
    a3.Position = 0;
    a3.ShowBands = true;
    a3.BandType = BandPercent;
    a3.BandPercentage = 3;
    TAverageData& a5 = s.Average(5);
    // Starting from a default average leaves the placement and band width at their defaults, which
    // give "lag" and "2.0SD" in the text.
    a5 = TAverageData();
    a5.Period = 20;
    a5.ShowBands = false; // Bollinger bands always show their band
    s.Block(pkHigh).Value(1) = 13;
    s.Block(pkStopLoss).Value(1) = 20;
    // A comparison without a name reads "[-]".
    TNameData none;
    const std::pair<int, const char*> cases[] = {{PriceRow, "Price"},
                                                 {BarsRow, "Price bars [CHL]"},
                                                 {4, "Mov average 2 [Exp 13 lagging]"},
                                                 {5, "Mov average 3 [20 cent] [3.0%]"},
                                                 {BollingerRow, "Bollinger bands [20 lag] [2.0SD]"},
                                                 {8, "High [from 13]"},
                                                 {StopRow, "Stop loss [20 %]"},
                                                 {ComparisonRow, "Comparison [-]"},
                                                 {GridRow, "Grid"}};
    // BasicEntryText works from the settings alone, so the texts are checked before the dialog is
    // shown; EntryText must then agree with it.
    for (const auto& [row, text] : cases)
        EXPECT_EQ(BasicEntryText(s, none, row), text);
    dialog.show();
    EXPECT_EQ(dialog.EntryText(4), "Mov average 2 [Exp 13 lagging]");
}

TEST_F(BasicPlotDialogTest, OKAndApplyCarryWhatTheListDoesNotOfferThroughUnchanged) {
    // Neither this block nor the logo has a row in the list, so results rebuilt from the ticks
    // alone would lose them. Both are set before the dialog is shown and must survive Apply and
    // OK.
    dialog.Settings.Block(pkIchimoku).SetShown(true);
    dialog.GridLogo.LogoShown = true;
    int applied = 0;
    TPlotNameData handed;
    TGridLogoSettings handedGrid;
    dialog.OnApply = [&](const TPlotNameData& s, int, const TGridLogoSettings& g,
                         const TNameData&) {
        ++applied;
        // The arguments are references, so they are copied for the checks that follow the click.
        handed.Assign(s);
        handedGrid = g;
    };
    dialog.show();
    Tick(PriceRow, true);
    Tick(GridRow, true);
    Find<QPushButton>("ApplyBtn")->click();
    ASSERT_EQ(applied, 1);
    EXPECT_TRUE(handed.Shows(pkPrice));
    EXPECT_TRUE(handedGrid.GridShown);
    EXPECT_TRUE(handed.Shows(pkIchimoku));
    EXPECT_TRUE(handedGrid.LogoShown);
    EXPECT_FALSE(dialog.ApplyEnabled());
    Find<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Settings.Shows(pkIchimoku));
    EXPECT_TRUE(dialog.GridLogo.LogoShown);
}

TEST_F(BasicPlotDialogTest, BollingerBandsAlwaysHaveTheirBandAndEachBandTypeItsOwnWidth) {
    // The flag starts off and must be on in Settings itself once the row is selected, not just
    // look ticked in the disabled box.
    dialog.Settings.Average(5).ShowBands = false;
    TAverageData& a1 = dialog.Settings.Average(1);
    a1.BandDeviations = 2.5;
    a1.BandPercentage = 4;
    dialog.show();
    List()->setCurrentRow(BollingerRow);
    EXPECT_EQ(dialog.CurrentPage(), "AvePage");
    EXPECT_FALSE(Find<QCheckBox>("AveShowBandBox")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("AveShowBandBox")->isChecked());
    EXPECT_TRUE(dialog.Settings.Average(5).ShowBands);

    List()->setCurrentRow(Average1Row);
    EXPECT_TRUE(Find<QCheckBox>("AveShowBandBox")->isEnabled());
    // One edit field serves both band widths. It shows 2.5 deviations first, 4 after the switch to
    // percent, takes 6.5 into the percentage, and shows the untouched 2.5 again after switching
    // back.
    TNumberEdit* edit = Find<TNumberEdit>("EnvelopeEdit");
    EXPECT_DOUBLE_EQ(edit->Amount(), 2.5);
    EXPECT_EQ(Find<QLabel>("LEnvType")->text(), "[SD]");
    // The band type constant doubles as the index in the box, so the order of the box's items must
    // match the constants.
    Choose("AveBandTypeBox", BandPercent);
    EXPECT_DOUBLE_EQ(edit->Amount(), 4);
    EXPECT_EQ(Find<QLabel>("LEnvType")->text(), "[%]");
    EXPECT_EQ(edit->toolTip(), "Enter percentage above/below average for envelope");
    TypeAndLeave("EnvelopeEdit", "6.5");
    EXPECT_DOUBLE_EQ(a1.BandPercentage, 6.5);
    EXPECT_DOUBLE_EQ(a1.BandDeviations, 2.5) << "the other width is left alone";
    Choose("AveBandTypeBox", BandDeviations);
    EXPECT_DOUBLE_EQ(edit->Amount(), 2.5);

    TypeAndLeave("AverageEdit", "1500");
    EXPECT_EQ(a1.Period, 999) << "held within the field's limits";
}

TEST_F(BasicPlotDialogTest, TheColourSchemeBoxesFollowTheColours) {
    dialog.show();
    List()->setCurrentRow(BarsRow);
    Choose("OCHLPresetColorBox", 2); // "Red / Blue"
    EXPECT_EQ(dialog.Settings.Block(pkOCHL).Colour(1), 0xFF0000);
    EXPECT_EQ(dialog.Settings.Block(pkOCHL).Colour(2), 0x0000FF);
    // Changing just the up colour turns "Red / Blue" into "Red / Green", so the second part of a
    // scheme's name is the up colour. Lime with red fits no scheme, which the box shows as "-".
    Choose("OCHLLineUpColorBox", 2); // Green
    EXPECT_EQ(Find<QComboBox>("OCHLPresetColorBox")->currentText(), "Red / Green");
    Choose("OCHLLineUpColorBox", 10); // Lime
    EXPECT_EQ(Find<QComboBox>("OCHLPresetColorBox")->currentText(), "-");

    List()->setCurrentRow(2);
    Choose("CandlePresetColorBox", 4); // "Black / White"
    // In "Black / White" the second colour named goes to the lower number: white to 3, black to 4.
    EXPECT_EQ(dialog.Settings.Block(pkCandle).Colour(3), 0xFFFFFF);
    EXPECT_EQ(dialog.Settings.Block(pkCandle).Colour(4), 0x000000);
    EXPECT_EQ(Find<QComboBox>("CandlePresetColorBox")->currentText(), "Black / White");
}

TEST_F(BasicPlotDialogTest, ThePlacementFollowsThePaneAndApplyReturnsToAdd) {
    int placement = -1;
    dialog.OnApply = [&](const TPlotNameData&, int p, const TGridLogoSettings&, const TNameData&) {
        placement = p;
    };
    dialog.SetPaneKind(0);
    dialog.show();
    // Qt's isVisible is true only when the parents are visible too, so these checks need the
    // dialog shown first.
    EXPECT_TRUE(Find<QRadioButton>("ChartAddBtn")->isVisible());
    EXPECT_FALSE(Find<QRadioButton>("ChartRepBtn")->isVisible());
    Find<QRadioButton>("ChartNewBtn")->click();
    // A changed placement is enough to enable Apply, with no item ticked.
    EXPECT_TRUE(dialog.ApplyEnabled());
    Find<QPushButton>("ApplyBtn")->click();
    EXPECT_EQ(placement, PlacementNew);
    // Choosing a new chart lasts for one Apply; the choice then returns to adding.
    EXPECT_TRUE(Find<QRadioButton>("ChartAddBtn")->isChecked());

    dialog.ScreenFull = true;
    // On a full screen with an indicator pane just the replace button stays visible. Add was
    // checked until now, so the check has to move with it.
    dialog.SetPaneKind(ChartIndicator);
    EXPECT_FALSE(Find<QRadioButton>("ChartAddBtn")->isVisible());
    EXPECT_FALSE(Find<QRadioButton>("ChartNewBtn")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>("ChartRepBtn")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>("ChartRepBtn")->isChecked()) << "no hidden choice is taken";
}

TEST_F(BasicPlotDialogTest, ALineDialogSetsTheLineAndLeavesTheTicksAsTheCopyHoldsThem) {
    dialog.SetExpanded(true);
    dialog.show();
    List()->setCurrentRow(PriceRow);
    // This tick is in the list but not yet in Settings. Accepting the line dialog refreshes the
    // ticks from Settings, so it is lost.
    Tick(StopRow, true);
    // The handler must be waiting before the click, because the line dialog is answered while the
    // click is still being handled.
    WhenModal<TSetColoursDlg>([](TSetColoursDlg* line) {
        line->Colour = 0x0000FF;
        line->Style = psDot;
        line->accept();
    });
    Find<QPushButton>("PriceLineBtn")->click();
    EXPECT_EQ(dialog.Settings.Block(pkPrice).Colour(1), 0x0000FF);
    EXPECT_EQ(dialog.Settings.Block(pkPrice).Style(1), psDot);
    EXPECT_FALSE(dialog.EntryTicked(StopRow)) << "an unapplied tick goes back to the copy";

    WhenModal<TSetColoursDlg>([](TSetColoursDlg* line) {
        EXPECT_EQ(line->StyleList, 3) << "grid lines are dotted or dashed";
        line->Style = psDash;
        line->reject();
    });
    List()->setCurrentRow(GridRow);
    Find<QPushButton>("GridLineBtn")->click();
    // This shows something only as long as the grid style does not start out as psDash.
    EXPECT_NE(dialog.GridLogo.GridStyle, psDash) << "Cancel changes nothing";
}

} // namespace
