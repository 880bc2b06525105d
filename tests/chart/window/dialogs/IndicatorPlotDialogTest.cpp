/*
 * Drives the indicator plot dialog from its list of entries through the parameter pages to Apply
 * and OK. The fixture records each OnApply call, so a test can tell both that settings were handed
 * over and what they held. Other checks read the dialog's Settings blocks, its entry texts and the
 * state of its buttons. The placement buttons depend on the pane kind, which the tests set before
 * they show the dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ColourLineDialog.h"
#include "IndicatorPlotDialog.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "PaneSettings.h"
#include "PresentationSettings.h"

namespace {

constexpr int ROCRow = 0;
constexpr int MACDRow = 2;
constexpr int ForceRow = 4;
constexpr int GridRow = 6;

class IndicatorPlotDialogTest : public ::testing::Test {
protected:
    IndicatorPlotDialogTest() {
        PresetChartDefaults(ChartDefaults);
        dialog.Settings.Clear();
        // The parameter placement hides the member of the same name, so the member has to be
        // reached through this. The settings are copied with Assign because the reference is the
        // dialog's to change after the call.
        dialog.OnApply = [this](const TPlotNameData& settings, int placement,
                                const TGridLogoSettings&) {
            ++applied;
            handed.Assign(settings);
            this->placement = placement;
        };
    }

    template <typename T> T* Find(const char* name) const {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Tick(int row, bool on) const {
        Find<QListWidget>("IndicListBox")
            ->item(row)
            ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Puts text in the inner edit without committing it. Kept apart from Leave so that a test can
    // look at the settings between typing and leaving.
    void Type(const char* edit, const char* text) const {
        Find<TNumberEdit>(edit)->InnerEdit()->setText(QString::fromLatin1(text));
    }
    // The field takes what was typed as it is left.
    void Leave(const char* edit) const {
        // The order matters: Commit turns the text into the field's number, and the handler of
        // OnExit can then read the new number.
        TNumberEdit* number = Find<TNumberEdit>(edit);
        number->Commit();
        emit number->OnExit(number);
    }
    bool OKEnabled() const { return Find<QPushButton>("OKBtn")->isEnabled(); }

    TAskPlotIndicDlg dialog{nullptr};
    TPlotNameData handed;
    int applied = 0;
    int placement = -1;
};

TEST_F(IndicatorPlotDialogTest, TheEntriesCarryTheIndicatorsPeriodsAndFollowTheirEdits) {
    dialog.SetPaneKind(ChartIndicator);
    dialog.show();
    const char* const texts[] = {"Rate of change [from 14]",
                                 "Momentum [period 52; ave 4]",
                                 "MACD [ave 26 and 12; trig 9]",
                                 "Money flow [from 14]",
                                 "Force index [from 13]",
                                 "Volume",
                                 "Grid",
                                 "Logo"};
    // The texts are compared before anything is ticked or edited, so the periods in them come from
    // the presets.
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(dialog.EntryText(row).toStdString(), texts[row]);

    // Choosing by code takes effect without OK: the indicator is shown in Settings, Apply is on
    // and its page is current.
    dialog.SelectItem("ROC");
    EXPECT_TRUE(dialog.ApplyEnabled());
    EXPECT_TRUE(dialog.Settings.Shows(pkRateOfChange));
    EXPECT_EQ(dialog.CurrentPage(), "ROCPage");
    Type("ROCEdit", "21");
    Leave("ROCEdit");
    // findChild searches all descendants, hidden ones too, so this edit can be filled while the
    // current page is ROCPage.
    Type("MomHiTrigEdit", "-40");
    Leave("MomHiTrigEdit");
    EXPECT_EQ(dialog.Settings.Block(pkRateOfChange).Value(1), 21);
    EXPECT_EQ(dialog.Settings.Block(pkMomentum).Value(3), -40) << "momentum levels may be below 0";
    EXPECT_EQ(dialog.EntryText(ROCRow), "Rate of change [from 21]");
    Find<QCheckBox>("MFIShowLoTrigBox")->setChecked(false);
    EXPECT_FALSE(dialog.Settings.Block(pkMoneyFlow).Flag(3));

    // A number is taken when its edit is left.
    Type("MACDAve2Edit", "15");
    // Still the preset 12 although 15 stands in the edit; the entry text changes from "26 and 12"
    // to "26 and 15" once the edit is left.
    EXPECT_EQ(dialog.Settings.Block(pkMACD).Value(2), 12);
    Leave("MACDAve2Edit");
    EXPECT_EQ(dialog.EntryText(MACDRow), "MACD [ave 26 and 15; trig 9]");
    // Moves the box and then raises activated, which setCurrentIndex does not send. Row 1 is
    // stored as 0, so the row cannot be used as the stored option.
    Find<QComboBox>("MACDPosBox")->setCurrentIndex(1);
    emit Find<QComboBox>("MACDPosBox")->activated(1);
    EXPECT_EQ(dialog.Settings.Block(pkMACD).Option(3), 0) << "Centred stores 0";
}

TEST_F(IndicatorPlotDialogTest, ANewChartMustHoldAnIndicatorOnApplyAndOnOK) {
    dialog.SetPaneKind(ChartBasic);
    dialog.show();
    EXPECT_FALSE(Find<QRadioButton>("ChartAddBtn")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>("ChartNewBtn")->isChecked());
    // The grid is no indicator, so a tick on it alone does not make a new chart worth handing
    // over.
    Tick(GridRow, true);
    EXPECT_FALSE(dialog.ApplyEnabled());
    EXPECT_FALSE(OKEnabled());
    // click() does nothing on a disabled button, so neither call reaches OnApply and the dialog
    // stays open. The count of 0 would catch a button left enabled.
    Find<QPushButton>("ApplyBtn")->click();
    Find<QPushButton>("OKBtn")->click();
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(dialog.isVisible()) << "OK hands over no empty chart either";

    Tick(ForceRow, true);
    EXPECT_TRUE(dialog.ApplyEnabled());
    EXPECT_TRUE(OKEnabled());
    Find<QPushButton>("ApplyBtn")->click();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(placement, PlacementNew);
    EXPECT_TRUE(handed.Shows(pkForceIndex));
    EXPECT_TRUE(Find<QRadioButton>("ChartAddBtn")->isChecked()) << "the chart is an indicator now";
    EXPECT_FALSE(dialog.ApplyEnabled());
}

TEST_F(IndicatorPlotDialogTest, IndicatorsTheListDoesNotOfferKeepWhatThePaneHolds) {
    // These two have no row in the list, so no tick stands for them. Taking over the ticks on OK
    // must leave their blocks alone instead of clearing every indicator first.
    dialog.Settings.Block(pkRSI).SetShown(true);
    dialog.Settings.Block(pkStochastic).SetShown(true);
    dialog.SetPaneKind(ChartIndicator);
    dialog.show();
    Tick(ROCRow, true);
    Find<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Settings.Shows(pkRateOfChange));
    EXPECT_TRUE(dialog.Settings.Shows(pkRSI));
    EXPECT_TRUE(dialog.Settings.Shows(pkStochastic));
}

TEST_F(IndicatorPlotDialogTest, ThePlacementReturnsToThePanesKindWhenTheDialogIsActiveAgain) {
    dialog.SetPaneKind(ChartBasic);
    dialog.SetExpanded(true);
    dialog.show();
    Find<QRadioButton>("ChartRepBtn")->click();
    // Has to be set up before the click below: the colour dialog runs its own event loop, and the
    // click returns once that dialog is closed. Rejecting it changes no colour, yet it makes the
    // plot dialog active again, and that puts the placement back from replace to new.
    WhenModal<TSetColoursDlg>([](TSetColoursDlg* line) { line->reject(); });
    Find<QListWidget>("IndicListBox")->setCurrentRow(ROCRow);
    Find<QPushButton>("ROCLineBtn")->click();
    EXPECT_TRUE(Find<QRadioButton>("ChartNewBtn")->isChecked());

    // The flag is set first and SetPaneKind called again with the same kind, so that the placement
    // buttons are worked out afresh. With no room for a new chart, replace becomes the choice.
    dialog.ScreenFull = true;
    dialog.SetPaneKind(ChartBasic);
    EXPECT_FALSE(Find<QRadioButton>("ChartNewBtn")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>("ChartRepBtn")->isChecked());
}

} // namespace
