/*
 * Drives the dialog for texts, lines, trends, buy and sell marks and the grid. The tests pick a
 * row in the list, fill the widgets of the page it opens, and read the outcome from the dialog's
 * own Texts, Lines, Trends and GridLogo members. Item numbers on the pages count from 1, while
 * those arrays count from 0. Data dates set by the fixture give the ranges from which trend dates
 * are derived.
 */
#include <string>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ColourLineDialog.h"
#include "Dates.h"
#include "LinesPlotDialog.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "PresentationSettings.h"

namespace {

constexpr int TextRow = 0;
constexpr int BuySellRow = 3;
constexpr int GridRow = 4;

class LinesPlotDialogTest : public ::testing::Test {
protected:
    LinesPlotDialogTest() {
        PresetChartDefaults(ChartDefaults);
        // The trend choices take their dates from this range: all dates starts at 02Jan14, and a
        // period is counted back from 30Jun16.
        dialog.FirstDataDate = TextToDay("02Jan14");
        dialog.LastDataDate = TextToDay("30Jun16");
    }

    template <typename T> T* Find(const char* name) const {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QListWidget* List() const { return Find<QListWidget>("LinesListBox"); }
    // A number typed and the edit left.
    void Number(const char* edit, int value) const {
        // Text, Commit and OnExit in this order stand for typing and leaving the edit; the text
        // alone would not reach the dialog.
        TNumberEdit* number = Find<TNumberEdit>(edit);
        number->InnerEdit()->setText(QString::number(value));
        number->Commit();
        emit number->OnExit(number);
    }
    // Text typed into an edit and the edit left.
    void Type(const char* edit, const std::string& text) const {
        // setText sends neither textEdited nor editingFinished, because Qt keeps these for the
        // user. Both are raised here, first the typing and then the leaving, so handlers of either
        // one run.
        QLineEdit* line = Find<QLineEdit>(edit);
        line->setText(QString::fromStdString(text));
        emit line->textEdited(line->text());
        emit line->editingFinished();
    }

    TAskPlotLinesDlg dialog{nullptr};
};

TEST_F(LinesPlotDialogTest, HeadingsOpenTheirPageExpandedAndCarryNoTick) {
    dialog.show();
    EXPECT_FALSE(dialog.Expanded);
    EXPECT_FALSE(List()->item(TextRow)->flags() & Qt::ItemIsUserCheckable);
    // Selecting the heading opens the folded dialog by itself; the test never calls SetExpanded.
    List()->setCurrentRow(TextRow);
    EXPECT_TRUE(dialog.Expanded);
    EXPECT_EQ(dialog.CurrentPage(), "TextPage");

    dialog.SelectItem("FIB");
    EXPECT_EQ(List()->currentRow(), TextRow) << "codes without an entry select nothing";
    dialog.SelectItem("GRD");
    // Unlike "FIB", this code has an entry, and the choice is in GridLogo at once, before Apply or
    // OK.
    EXPECT_TRUE(dialog.GridLogo.GridShown);
    EXPECT_TRUE(dialog.ApplyEnabled());
}

TEST_F(LinesPlotDialogTest, ItemNumbersAreHeldAtTheLimitAndReturnTo1WhenActiveAgain) {
    dialog.SetExpanded(true);
    dialog.show();
    List()->setCurrentRow(1);
    Number("LineItemEdit", 300);
    EXPECT_EQ(dialog.CurrentLine(), 210);
    Number("LineItemEdit", 5);
    // Prepared before the click because the colour dialog is modal and holds the click until it
    // closes. Accepting it stores the colour in the line that was current when it opened, number 5
    // and so Lines[4], and shows that line.
    WhenModal<TSetColoursDlg>([](TSetColoursDlg* line) {
        EXPECT_FALSE(line->ShowStyle) << "colour only";
        line->Colour = 0x0000FF;
        line->accept();
    });
    Find<QPushButton>("LineColorBtn")->click();
    EXPECT_EQ(dialog.Lines[4].Colour, 0x0000FF);
    EXPECT_TRUE(dialog.Lines[4].Shown);
    // The return to 1 happens after the colour is stored; the other way round, the colour would
    // land in Lines[0].
    EXPECT_EQ(dialog.CurrentLine(), 1) << "the page shows line 1 again";
}

TEST_F(LinesPlotDialogTest, TextsAndTrendLinesTakeWhatIsTyped) {
    dialog.SetExpanded(true);
    dialog.show();
    List()->setCurrentRow(TextRow);
    // 82 characters go in and 60 letters come out, so the leading blanks are dropped before the
    // text is cut. Cutting to 60 first would leave 48 letters.
    Type("TextEdit", std::string(12, ' ') + std::string(70, 'x'));
    EXPECT_TRUE(Find<QCheckBox>("ShowTextBox")->isChecked()) << "typing shows the text";
    EXPECT_EQ(dialog.Texts[0].Caption, std::string(60, 'x'));
    Type("TextDateEdit", "03Mar15");
    EXPECT_EQ(dialog.Texts[0].Date, TextToDay("03Mar15"));
    Type("TextDateEdit", "nonsense");
    EXPECT_EQ(dialog.Texts[0].Date, TextToDay("03Mar15"))
        << "a date that does not read stays in its field for OK to say so";
    Type("TextDateEdit", "");
    EXPECT_EQ(dialog.Texts[0].Date, 0) << "an empty field is no date";

    List()->setCurrentRow(2);
    Find<QRadioButton>("TrendPeriodBtn")->click();
    QComboBox* period = Find<QComboBox>("TrendPeriodBox");
    EXPECT_TRUE(period->isVisible());
    EXPECT_FALSE(Find<QLineEdit>("TrendDateFrom")->isVisible());
    period->setCurrentIndex(4);
    emit period->activated(4);
    EXPECT_EQ(period->currentText(), "1 year  ");
    EXPECT_EQ(dialog.Trends[0].Mode, TrendPeriod);
    EXPECT_EQ(dialog.Trends[0].LastDate, dialog.LastDataDate);
    // One year back from the last data date, 30Jun16, not from today, so the result does not
    // depend on when the test runs.
    EXPECT_EQ(DayToText(dialog.Trends[0].FirstDate), "30Jun15");
    EXPECT_FALSE(Find<QCheckBox>("ShowTrendBox")->isChecked()) << "the trend is not shown by it";
    // Leaves the period mode again: the first date moves from 30Jun15 back to the start of the
    // data.
    Find<QRadioButton>("TrendAllDatesBtn")->click();
    EXPECT_EQ(dialog.Trends[0].FirstDate, dialog.FirstDataDate);
}

TEST_F(LinesPlotDialogTest, ApplyAndOKReadTheTicksAndKeepWhatTheListDoesNotOffer) {
    int applied = 0;
    dialog.OnApply = [&](const TAskPlotLinesDlg&) { ++applied; };
    // Set before the dialog is shown, as a pane would hand it in. The list has no row for the
    // logo, so reading the ticks must not reset it, neither on Apply nor on OK.
    dialog.GridLogo.LogoShown = true;
    dialog.show();
    List()->item(BuySellRow)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.ApplyEnabled());
    Find<QPushButton>("ApplyBtn")->click();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(dialog.BuySellShown);
    EXPECT_TRUE(dialog.GridLogo.LogoShown) << "the logo stays as the pane holds it";
    EXPECT_FALSE(dialog.ApplyEnabled());
    // Ticked after Apply, so this change reaches GridLogo through OK.
    List()->item(GridRow)->setCheckState(Qt::Checked);
    Find<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GridLogo.GridShown);
    EXPECT_TRUE(dialog.GridLogo.LogoShown);
}

} // namespace
