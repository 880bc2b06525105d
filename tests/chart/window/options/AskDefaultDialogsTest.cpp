/*
 * Drives the dialogs that edit chart defaults the way a user would and checks what lands in their
 * Defaults. Open picks the item code and slot and shows the dialog, Find fetches controls by
 * object name, and Choose and Type imitate picking an item and typing a number. The tests then
 * compare three things that have to agree: the control, the stored value and what the dialog
 * displays, such as a unit label or a preview.
 */
#include "AskDefaultDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ChartColors.h"
#include "ColourLineDialog.h"
#include "PlotDialog.h"
#include "LineLabel.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "ReadableCaptions.h"
#include "ReportDraw.h"

namespace {

// A missing child fails the test with its name but null still comes back, because a gtest ASSERT
// cannot be used in a function that returns a value.
template <class T> T* Find(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// QComboBox emits activated only when the user picks an item, not when code calls setCurrentIndex,
// so the signal is sent by hand after the index is in place.
void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Selecting everything first makes the typed text replace the old number. The closing Tab moves
// the focus away, as a user leaving the edit would; pass false for leave to see what the
// keystrokes do by themselves.
void Type(TNumberEdit* edit, const char* text, bool leave = true) {
    edit->InnerEdit()->setFocus();
    edit->InnerEdit()->selectAll();
    QTest::keyClicks(edit->InnerEdit(), QString::fromLatin1(text));
    if (leave) QTest::keyClick(edit->InnerEdit(), Qt::Key_Tab);
}

// A dialog on the item of the code and slot, shown with the preset defaults.
template <class T> std::unique_ptr<T> Open(const char* code, int slot = 1) {
    auto dialog = std::make_unique<T>();
    dialog->SetItemCode(code);
    dialog->Slot = slot;
    dialog->show();
    dialog->activateWindow();
    // Qt gives a widget keyboard focus only in an active window, and Type relies on focus being
    // moved into and out of the edits.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
}

// Each group's captions read whole, their "&" showing none.
TEST(AskDefaultDialogsTest, TheItemCodeChoosesTheGroupShown) {
    const std::pair<const char*, const char*> basic[] = {
        {"PRI", "PricePage"}, {"OCH", "OCHLPage"}, {"CND", "CandlePage"},    {"AVE", "AveragePage"},
        {"HIG", "HighPage"},  {"STP", "StopPage"}, {"COM", "ComparisonPage"}};
    for (const auto& [code, page] : basic) {
        const auto dialog = Open<TAskDefaultBasicDlg>(code);
        EXPECT_EQ(dialog->CurrentGroup(), page) << code;
        EXPECT_TRUE(CaptionsReadWhole(*dialog)) << code;
    }
    const auto indicator = Open<TAskDefaultIndicDlg>("MFI");
    EXPECT_EQ(indicator->CurrentGroup(), "MFIPage");
    const auto diagram = Open<TAskDefaultDiagsDlg>("KAG");
    EXPECT_EQ(diagram->CurrentGroup(), "KagiPage");
    const auto scale = Open<TAskDefaultScaleDlg>("BS_");
    EXPECT_EQ(scale->CurrentGroup(), "BuySellPage");
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{indicator.get(), diagram.get(), scale.get()})
        EXPECT_TRUE(CaptionsReadWhole(*dialog)) << dialog->objectName().toStdString();
}

TEST(AskDefaultDialogsTest, SchemesSetBothColoursAndShowWhatIsStored) {
    auto bars = Open<TAskDefaultBasicDlg>("OCH");
    auto* scheme = Find<QComboBox>(bars.get(), "OCHLColorSchemeBox");
    EXPECT_EQ(scheme->currentText(), "Red / Green");
    Choose(scheme, 3); // Black / White
    EXPECT_EQ(bars->Defaults.OCHLUpColor, 0);
    EXPECT_EQ(bars->Defaults.OCHLDnColor, 0);
    Choose(Find<QComboBox>(bars.get(), "OCHLLineUpColorBox"), 5);
    // The up colour is now 5 while the down colour is still 0, a pair that matches no scheme, so
    // the scheme box falls back to a dash.
    EXPECT_EQ(scheme->currentText(), "-");

    auto candles = Open<TAskDefaultBasicDlg>("CND");
    // Planting 9 here makes the 0 expected below proof that the scheme writes the line colours as
    // well as the fill colours.
    candles->Defaults.CandleLineUpColor = 9;
    Choose(Find<QComboBox>(candles.get(), "CandleColorSchemeBox"), 4); // Black / White
    EXPECT_EQ(candles->Defaults.CandleFillUpColor, 15);
    EXPECT_EQ(candles->Defaults.CandleFillDnColor, 0);
    EXPECT_EQ(candles->Defaults.CandleLineUpColor, 0);
    EXPECT_EQ(candles->Defaults.CandleLineDnColor, 0);
    EXPECT_EQ(Find<QComboBox>(candles.get(), "CandleColorSchemeBox")->currentText(),
              "Black / White");
}

TEST(AskDefaultDialogsTest, AveragesEditTheirSlotAndKeepBothBandValues) {
    // Slots count from 1 and the arrays from 0, so slot 3 edits AveOf[2]. The check on AveOf[0]
    // shows that the first average keeps its 5.
    auto dialog = Open<TAskDefaultBasicDlg>("AVE", 3);
    EXPECT_EQ(Find<TNumberEdit>(dialog.get(), "AverageEdit")->IntAmount(), 20);
    Type(Find<TNumberEdit>(dialog.get(), "AverageEdit"), "30");
    EXPECT_EQ(dialog->Defaults.AveOf[2], 30);
    EXPECT_EQ(dialog->Defaults.AveOf[0], 5);

    auto* envelope = Find<TNumberEdit>(dialog.get(), "EnvelopeEdit");
    EXPECT_EQ(Find<QLabel>(dialog.get(), "BandUnitLabel")->text(), "[SD]");
    Type(envelope, "2.5");
    // One edit serves two arrays: band type 0 reads and writes AveBandSD, type 1 AveBandPC. Typing
    // 2.5, switching to percent, typing 4 and switching back has to show 2.5 again, with 4.0 kept
    // in AveBandPC[2].
    EXPECT_EQ(dialog->Defaults.AveBandSD[2], 2.5);
    Choose(Find<QComboBox>(dialog.get(), "AveBandTypeBox"), 1);
    EXPECT_EQ(Find<QLabel>(dialog.get(), "BandUnitLabel")->text(), "[%]");
    EXPECT_EQ(envelope->Amount(), 3.0);
    EXPECT_EQ(envelope->toolTip(), "Enter percentage above/below average for envelope");
    Type(envelope, "4");
    Choose(Find<QComboBox>(dialog.get(), "AveBandTypeBox"), 0);
    EXPECT_EQ(envelope->Amount(), 2.5);
    EXPECT_EQ(dialog->Defaults.AveBandPC[2], 4.0);
    EXPECT_TRUE(Find<QCheckBox>(dialog.get(), "AveShowBandBox")->isEnabled());

    // Position "Lagging" is item 0 and stored as 1.
    Choose(Find<QComboBox>(dialog.get(), "AvePosBox"), 1);
    // Item 1 is the other half of the swap and is stored as 0.
    EXPECT_EQ(dialog->Defaults.AvePos[2], 0);
}

TEST(AskDefaultDialogsTest, TheBollingerBandsAlwaysShowTheirBands) {
    // Open is not used because it shows the dialog at once, and the false in AveShowBands[4] has
    // to be in place before that. Showing slot 5 alone then turns the stored flag back to true and
    // locks the box.
    auto dialog = std::make_unique<TAskDefaultBasicDlg>();
    dialog->SetItemCode("AVE");
    dialog->Slot = 5;
    dialog->Defaults.AveShowBands[4] = false;
    dialog->show();
    auto* box = Find<QCheckBox>(dialog.get(), "AveShowBandBox");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(dialog->Defaults.AveShowBands[4]);
}

TEST(AskDefaultDialogsTest, ALineTakesColourNumberAndStyleFromTheColourDialog) {
    auto dialog = Open<TAskDefaultScaleDlg>("BS_");
    // The step has to be registered before the click: the colour dialog is modal, so click() does
    // not return until the step has closed it.
    WhenModal<TSetColoursDlg>([](TSetColoursDlg* colours) {
        EXPECT_EQ(colours->Colour, ChartColorTable[2].Value);
        EXPECT_EQ(colours->StyleList, StylesSolidDottedDashed);
        colours->Colour = 0x123456; // none of the list's colours
        colours->Style = psDash;
        colours->accept();
    });
    Find<QPushButton>(dialog.get(), "BuyLineBtn")->click();
    // A colour outside the list is stored as index 15, the same fallback that ColourIndex gives.
    // The style psDash is stored as 2, and the sample line turns that back into psDash.
    EXPECT_EQ(dialog->Defaults.BuyLineColor, 15);
    EXPECT_EQ(dialog->Defaults.BuyLineStyle, 2);
    EXPECT_EQ(Find<TLineLabel>(dialog.get(), "BuyLineView")->LineStyle(), psDash);

    // Cancel changes nothing.
    WhenModal<TSetColoursDlg>([](TSetColoursDlg* colours) { colours->reject(); });
    Find<QPushButton>(dialog.get(), "SellLineBtn")->click();
    EXPECT_EQ(dialog->Defaults.SellLineColor, 9);
    // The edit already holds the preset "S", and the keys are added after it, so "ell" gives
    // "Sell".
    QTest::keyClicks(Find<QLineEdit>(dialog.get(), "SellTextEdit"), "ell");
    EXPECT_EQ(dialog->Defaults.SellLineText, "Sell");
}

TEST(AskDefaultDialogsTest, ScaleChoicesAndThePreviewFollowEachKeystroke) {
    auto dialog = Open<TAskDefaultScaleDlg>("SCA");
    auto* position = Find<QComboBox>(dialog.get(), "ScalePosBox");
    EXPECT_EQ(position->currentIndex(), -1); // the preset 0 shows no item
    // The stored position is the item index plus one: item 2 is stored as 3, and a stored 0 gives
    // index -1, which is no selection.
    Choose(position, 2);
    EXPECT_EQ(dialog->Defaults.ScalePos, 3);

    // The same dialog is switched to another item while it is on screen, so a change of code has
    // to work after show as well as before it.
    dialog->SetItemCode("BAC");
    auto* preview = Find<QLabel>(dialog.get(), "PreviewLabel0");
    // Focus stays in the edit, so the 5 can reach BackStrength and the preview only through the
    // keystroke itself. The preview is table colour 11, the preset background, tinted by the typed
    // percentage.
    Type(Find<TNumberEdit>(dialog.get(), "BackPercentEdit"), "5", false);
    EXPECT_EQ(dialog->Defaults.BackStrength, 5);
    EXPECT_EQ(preview->palette().color(QPalette::Window),
              ToQColor(TintColor(ChartColorTable[11].Value, 5)));
    Type(Find<TNumberEdit>(dialog.get(), "BackPercentEdit"), "50", false);
    EXPECT_EQ(preview->palette().color(QPalette::Window),
              ToQColor(TintColor(ChartColorTable[11].Value, 50)));
}

} // namespace
