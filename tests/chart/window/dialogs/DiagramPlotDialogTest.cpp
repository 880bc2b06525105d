/*
 * Drives the diagram plot dialog through its list, its setting pages and its Apply and OK buttons.
 * The fixture starts from preset chart defaults, cleared settings and a diagram pane; the tests
 * then tick rows or change page widgets by name and read the result from the dialog's Settings
 * blocks or from what OnApply receives. Page edits show in Settings at once, while the item chosen
 * by code is checked after OK.
 */
#include <utility>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "DiagramPlotDialog.h"
#include "NumberEdits.h"
#include "PaneSettings.h"
#include "PresentationSettings.h"

namespace {

constexpr int PAFRow = 0;
constexpr int KagiRow = 1;

class DiagramPlotDialogTest : public ::testing::Test {
protected:
    // The dialog member is already built when this body runs, so its settings are cleared and its
    // pane kind set on a finished dialog. A test that needs another kind calls SetPaneKind again
    // before show.
    DiagramPlotDialogTest() {
        PresetChartDefaults(ChartDefaults);
        dialog.Settings.Clear();
        dialog.SetPaneKind(ChartDiagram);
    }

    template <typename T> T* Find(const char* name) const {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Changing the check state makes the list report a changed item, so the dialog's rule about
    // ticks runs as it would for a click.
    void Tick(int row, bool on) const {
        Find<QListWidget>("DiagsListBox")
            ->item(row)
            ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // setCurrentIndex moves the box but does not send activated, which Qt keeps for the user's
    // choice, so both steps are needed to act like a user.
    void Choose(const char* box, int index) const {
        QComboBox* combo = Find<QComboBox>(box);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    TAskPlotDiagsDlg dialog{nullptr};
};

TEST_F(DiagramPlotDialogTest, OneDiagramAtATimeWithThePointAndFigureTickWinning) {
    dialog.show();
    Tick(PAFRow, true);
    Tick(KagiRow, true);
    EXPECT_TRUE(dialog.EntryTicked(PAFRow));
    EXPECT_FALSE(dialog.EntryTicked(KagiRow));
    // The first tick has to go before the other row can take one; above, the Kagi tick was dropped
    // while this one stood.
    Tick(PAFRow, false);
    Tick(KagiRow, true);
    EXPECT_TRUE(dialog.EntryTicked(KagiRow));
    EXPECT_FALSE(dialog.EntryTicked(PAFRow));

    // SelectItem does not apply the rule: both can end up shown.
    dialog.Settings.Block(pkPointFigure).SetShown(true);
    dialog.Settings.Block(pkKagi).SetShown(false);
    dialog.SelectItem("KAG");
    Find<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(dialog.Settings.Shows(pkPointFigure));
    EXPECT_TRUE(dialog.Settings.Shows(pkKagi));
}

TEST_F(DiagramPlotDialogTest, ThePagesWriteTheDiagramsSettings) {
    dialog.SetExpanded(true);
    dialog.show();
    Find<QListWidget>("DiagsListBox")->setCurrentRow(PAFRow);
    EXPECT_EQ(dialog.CurrentPage(), "PAFPage");
    EXPECT_TRUE(Find<QLabel>("LPAFStepPC")->isVisible());
    Find<QCheckBox>("PAFStepPerCentBox")->setChecked(false);
    EXPECT_EQ(dialog.Settings.Block(pkPointFigure).Option(1), 0);
    EXPECT_FALSE(Find<QLabel>("LPAFStepPC")->isVisible());
    // Setting the text alone is not leaving the edit: Commit takes the text as the number and
    // OnExit then tells the dialog. The step goes to Value(2) and the reversal to Value(1), so 5
    // and 2 also show that the two are not swapped.
    for (const auto& [edit, text] : {std::pair{"PAFStepEdit", "5"}, std::pair{"PAFRevEdit", "2"}}) {
        TNumberEdit* number = Find<TNumberEdit>(edit);
        number->InnerEdit()->setText(QString::fromLatin1(text));
        number->Commit();
        emit number->OnExit(number);
    }
    EXPECT_EQ(dialog.Settings.Block(pkPointFigure).Value(2), 5);
    EXPECT_EQ(dialog.Settings.Block(pkPointFigure).Value(1), 2);
    Choose("PAFTypeBox", 1);
    EXPECT_EQ(dialog.Settings.Block(pkPointFigure).Style(1), 2) << "O and X is kept as 2";

    EXPECT_EQ(Find<QComboBox>("KagiColorSchemeBox")->currentText(), "Red / Green");
    // Row 3 sets both colours to 0. Changing the up colour to row 12 then breaks the pair, and the
    // scheme box has to fall back to "-".
    Choose("KagiColorSchemeBox", 3);
    EXPECT_EQ(dialog.Settings.Block(pkKagi).Colour(1), 0);
    EXPECT_EQ(dialog.Settings.Block(pkKagi).Colour(2), 0);
    Choose("KagiUpColorBox", 12);
    EXPECT_EQ(Find<QComboBox>("KagiColorSchemeBox")->currentText(), "-")
        << "Black / Black only while both are black";
    Choose("KagiThickBox", 1);
    EXPECT_EQ(dialog.Settings.Block(pkKagi).Option(2), 0) << "Thin";
}

TEST_F(DiagramPlotDialogTest, ApplyHandsOverAndMakesTheChartADiagram) {
    // Starts at a value that is no placement, so the check below fails if OnApply was not called.
    int placement = -1;
    TGridLogoSettings handed;
    // The callback writes to locals of this test, while the dialog belongs to the fixture and
    // outlives them. Nothing may apply after the test body ends.
    dialog.OnApply = [&](const TPlotNameData&, int p, const TGridLogoSettings& g) {
        placement = p;
        handed = g;
    };
    dialog.SetPaneKind(ChartBasic);
    dialog.show();
    EXPECT_TRUE(Find<QRadioButton>("ChartNewBtn")->isChecked());
    Tick(3, true);
    Find<QPushButton>("ApplyBtn")->click();
    EXPECT_EQ(placement, PlacementNew);
    EXPECT_TRUE(handed.LogoShown);
    // After Apply the pane counts as a diagram, so the placement moves from a new chart to adding,
    // and Apply stays off until something changes again.
    EXPECT_TRUE(Find<QRadioButton>("ChartAddBtn")->isChecked());
    EXPECT_FALSE(dialog.ApplyEnabled());
}

} // namespace
