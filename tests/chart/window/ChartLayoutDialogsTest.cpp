/*
 * Drives the scales and layout dialogs as a user would and checks what they show, what they refuse
 * and what reaches the chart window. Most tests open a dialog directly over a copy of the chart or
 * screen, so its changes can be read from the dialog while the window stays as it was. The tests
 * of OK, Apply and Cancel go through the window's commands instead, with the user's actions set up
 * beforehand. Controls are found by object name, so renaming one breaks its tests.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "ChartNameChoice.h"
#include "ChartWindowFixture.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "LayoutDialog.h"
#include "ModalDialogs.h"
#include "PresentationSettings.h"
#include "ScalesDialog.h"
#include "ScriptedMessageBox.h"
#include "SmallScreen.h"
#include "TempHome.h"

namespace {

// A name that is missing or of another type is reported as a failure, but the test goes on and the
// caller gets the null pointer.
template <class T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types into a field and leaves it, as a user does.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
    // Setting the text does not end the edit; the dialogs take a value when the field is left. The
    // focus-out event is sent by hand, so this works without an active window.
    edit->setFocus();
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Setting the value from code does not emit editingFinished, so it is emitted here. The spin box
// first holds the value within its own range.
void Leave(QSpinBox* spin, int value) {
    spin->setValue(value);
    emit spin->editingFinished();
}

// Opens the dialogs for the tests below. The helpers that return a dialog give the caller its only
// owner, so the dialog closes when the test drops it.
class ChartLayoutTest : public ChartWindowFixture {
protected:
    // This is the window's own pane, not a copy: what a test sets here is what the next dialog
    // starts from.
    TChartData& Pane() const { return Screen().ActivePaneData(); }
    // A scales dialog over a copy of the active chart, shown.
    std::unique_ptr<TSetScalesDlg> ScalesOf(const TChartData& pane) {
        // The copy is made before the dialog is shown, so the controls can start from the chart's
        // settings. It has to be shown because isVisible is false for every child of a hidden
        // dialog.
        auto dialog = std::make_unique<TSetScalesDlg>(window.get());
        dialog->Pane().Assign(pane);
        dialog->show();
        return dialog;
    }
    std::unique_ptr<TLayoutDlg> LayoutOfWindow() {
        auto dialog = std::make_unique<TLayoutDlg>(window.get());
        dialog->Screen().Assign(Screen());
        dialog->show();
        return dialog;
    }
    // Three charts, each drawn.
    void ThreeCharts() {
        // The window starts with one chart, so two more make three. The screen is updated after
        // each one, so that the next is added to a screen already laid out.
        window->AddPane(ChartBasic);
        window->ShowItem({pkPrice, 0}, true);
        Screen().UpdateScreen();
        window->AddPane(ChartBasic);
        window->ShowItem({pkPrice, 0}, true);
        Screen().UpdateScreen();
        // A failed ASSERT leaves only this helper, and the calling test still runs on.
        ASSERT_EQ(Screen().ChartCount(), 3);
    }
};

// ---- Chart Scales ----

TEST_F(ChartLayoutTest, ScalesShowTheChartAndTheWholeRangeIsAReset) {
    auto dialog = ScalesOf(Pane());
    // These are the window's settings. The dialog changes only its copy, so they still hold the
    // original dates when the reset is checked further down.
    const TPaneSettings& p = Pane().Settings;
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "AllDatesBtn")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "AllPricesBtn")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*dialog, "ResetBox")->isChecked());
    EXPECT_EQ(Child<QLabel>(*dialog, "FromDateLabel")->text(),
              QStringLiteral("   ") + QString::fromStdString(DayToText(p.FirstDate)));
    EXPECT_EQ(Child<QLabel>(*dialog, "TopPriceLabel")->text(),
              QString::asprintf("%13.3f", p.MaxPrice));
    EXPECT_FALSE(Child<QLineEdit>(*dialog, "FromDateEdit")->isVisible());
    EXPECT_FALSE(Child<QComboBox>(*dialog, "PeriodBox")->isVisible());
    EXPECT_FALSE(dialog->ApplyEnabled());

    Child<QRadioButton>(*dialog, "PeriodBtn")->click();
    EXPECT_EQ(dialog->Pane().Settings.DateMethod, DatesPeriod);
    // A period is counted back from the last day of the data, not from the last date shown.
    EXPECT_EQ(dialog->Pane().Settings.FirstDate,
              DateMinusPeriod(dialog->Pane().Settings.Period, p.DataLastDate));
    EXPECT_FALSE(Child<QCheckBox>(*dialog, "ResetBox")->isChecked());
    EXPECT_TRUE(dialog->ApplyEnabled());
    Child<QRadioButton>(*dialog, "Base100Btn")->click();
    EXPECT_EQ(dialog->Pane().Settings.PriceBasis, 1);
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "AllPricesBtn")->isChecked())
        << "a new basis returns to all prices";

    QCheckBox* reset = Child<QCheckBox>(*dialog, "ResetBox");
    reset->click();
    const TPaneSettings& w = dialog->Pane().Settings;
    EXPECT_TRUE(reset->isChecked());
    EXPECT_EQ(w.DateMethod, DatesAll);
    EXPECT_EQ(w.PriceBasis, 0);
    EXPECT_EQ(w.FirstDate, p.DataFirstDate);
    EXPECT_EQ(w.LastDate, p.DataLastDate);
    // A second click would normally untick a check box. Here the whole range is already shown and
    // there is nothing to go back to, so the tick stays.
    reset->click();
    EXPECT_TRUE(reset->isChecked()) << "the reset box cannot be unticked";
}

TEST_F(ChartLayoutTest, ChosenDatesMustStayInOrder) {
    auto dialog = ScalesOf(Pane());
    Child<QRadioButton>(*dialog, "ChooseDatesBtn")->click();
    QLineEdit* from = Child<QLineEdit>(*dialog, "FromDateEdit");
    ASSERT_TRUE(from->isVisible());
    // A reference, so each check below reads the dialog's current dates.
    const TPaneSettings& w = dialog->Pane().Settings;
    const double first = w.FirstDate;
    // Ten days after the last date is a real date in the wrong order; the text after it is no date
    // at all. Both leave the first date alone, and the field goes back to showing it.
    TypeAndLeave(from, QString::fromStdString(DayToText(w.LastDate + 10)));
    EXPECT_EQ(w.FirstDate, first) << "a first date after the last is refused";
    EXPECT_EQ(from->text(), QString::fromStdString(DayToText(first)));
    TypeAndLeave(from, QStringLiteral("not a date"));
    EXPECT_EQ(w.FirstDate, first);
    // Moving the first date on by 60 days gives the next step a last date that is too early by
    // just one day.
    const double later = first + 60;
    TypeAndLeave(from, QString::fromStdString(DayToText(later)));
    EXPECT_EQ(w.FirstDate, later);
    TypeAndLeave(Child<QLineEdit>(*dialog, "ToDateEdit"),
                 QString::fromStdString(DayToText(later - 1)));
    EXPECT_NE(w.LastDate, later - 1) << "a last date before the first is refused";
}

struct TPriceCase {
    bool Log;
    const char* Field;
    QString Text;
    bool Taken;
};

TEST_F(ChartLayoutTest, ChosenPricesMustStayInOrderAndALogScaleAboveNought) {
    const TPriceCase cases[] = {
        {true, "TopPriceEdit", "0.5", false},       // not above the bottom
        {true, "TopPriceEdit", "99999", true},      //
        {true, "BottomPriceEdit", "0", false},      // a log scale has no 0
        {true, "BottomPriceEdit", "-3", false},     //
        {true, "BottomPriceEdit", "1.5", true},     //
        {false, "BottomPriceEdit", "0", true},      // a linear scale has
        {false, "BottomPriceEdit", "99999", false}, // not below the top
    };
    for (const TPriceCase& c : cases) {
        // The chart is set up before the dialog copies it. Each case thus starts from a bottom
        // price of 1, whatever the case before it did: 0.5 is too low for the top and 1.5 is a
        // fair new bottom.
        Pane().SetLogScale(c.Log);
        Pane().SetMinPrice(1);
        auto dialog = ScalesOf(Pane());
        Child<QRadioButton>(*dialog, "ChoosePricesBtn")->click();
        const bool top = QString::fromLatin1(c.Field) == QStringLiteral("TopPriceEdit");
        const TPaneSettings& w = dialog->Pane().Settings;
        // A price counts as taken when the setting has changed, so a case must type something
        // other than the present value, or a price that was taken would look refused.
        const double before = top ? w.MaxPrice : w.MinPrice;
        TypeAndLeave(Child<QLineEdit>(*dialog, c.Field), c.Text);
        const double after = top ? w.MaxPrice : w.MinPrice;
        EXPECT_EQ(after != before, c.Taken) << c.Field << " " << c.Text.toStdString();
        if (c.Taken) {
            EXPECT_EQ(after, c.Text.toDouble());
        }
    }
}

// A date or a price the scales cannot take, typed and then Enter, OK or Apply: the dialog names
// the field and says why, the focus stays there, and the chart's scales take nothing.
TEST_F(ChartLayoutTest, ADateOrPriceTheScalesCannotTakeStopsEnterOKAndApply) {
    struct TCase {
        const char* Choose;
        const char* Field;
        const char* Keys;
        const char* Heading;
        const char* Message;
    };
    // The cases fail for different reasons: 31Feb13 is no date, 01Jan51 is a date but not after
    // the first one, and 0 is a number but not above the bottom price. Only the fixed start of
    // each message is given, as the rest depends on the chart.
    const TCase cases[] = {
        {"ChooseDatesBtn", "FromDateEdit", "31Feb13", "Invalid Date", "From: 31Feb13 is not a date."},
        {"ChooseDatesBtn", "ToDateEdit", "01Jan51", "Invalid Date",
         "To: 01Jan51 is not after the first date, "},
        {"ChoosePricesBtn", "TopPriceEdit", "0", "Invalid Price",
         "Top: 0 is not above the bottom price, "},
    };
    for (const TCase& c : cases)
        for (const char* act : {"Enter", "OKBtn", "ApplyBtn"}) {
            SCOPED_TRACE(std::string(c.Field) + ", " + act);
            // Answers the message with OK, so the test does not wait for a user. Each round has
            // its own box, and its count starts at 0.
            TScriptedMessageBox box({mrOk});
            int applied = 0;
            auto dialog = ScalesOf(Pane());
            dialog->OnApply = [&](const TChartData&) { ++applied; };
            // A widget has the keyboard focus only in an active window, so without this wait the
            // focus check below could fail for no fault of the dialog.
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            Child<QRadioButton>(*dialog, c.Choose)->click();
            // A copy, not a reference: it has to keep the old values for the comparison at the
            // end.
            const TPaneSettings before = dialog->Pane().Settings;
            QLineEdit* edit = Child<QLineEdit>(*dialog, c.Field);
            edit->setFocus(Qt::TabFocusReason);
            // With the old text selected, the first key replaces it instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.Keys));
            // The text is made a std::string because comparing two char pointers would compare
            // addresses.
            if (std::string(act) == "Enter")
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::mouseClick(Child<QPushButton>(*dialog, act), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            // Together with the visible dialog, a result of 0 shows that it was neither accepted
            // nor rejected.
            EXPECT_EQ(dialog->result(), 0);
            EXPECT_EQ(applied, 0);
            EXPECT_TRUE(edit->hasFocus());
            // The wrong text stays for the user to correct. Merely leaving the field, as in the
            // test of the dates' order, puts the old date back.
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.Keys));
            // One message and no more, even where clicking a button also takes the focus from the
            // field.
            ASSERT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Heading, c.Heading);
            EXPECT_EQ(box.Last().Message.rfind(c.Message, 0), 0u) << box.Last().Message;
            const TPaneSettings& after = dialog->Pane().Settings;
            EXPECT_EQ(after.FirstDate, before.FirstDate);
            EXPECT_EQ(after.LastDate, before.LastDate);
            EXPECT_EQ(after.MaxPrice, before.MaxPrice);
        }
}

TEST_F(ChartLayoutTest, ALogScaleIsRefusedForARangeDownToNought) {
    // The chart has to be linear first, since a log scale would refuse the 0 typed below and the
    // range would never reach it.
    Pane().SetLogScale(false);
    auto dialog = ScalesOf(Pane());
    Child<QRadioButton>(*dialog, "ChoosePricesBtn")->click();
    TypeAndLeave(Child<QLineEdit>(*dialog, "BottomPriceEdit"), QStringLiteral("0"));
    // The click marks the log button by itself, so the dialog must also move the mark back to the
    // linear one.
    Child<QRadioButton>(*dialog, "LogBtn")->click();
    EXPECT_FALSE(dialog->Pane().Settings.LogScale);
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "LinBtn")->isChecked());
}

TEST_F(ChartLayoutTest, OnlyAnIndicatorsPricesTakeAMinus) {
    for (int type : {ChartBasic, ChartIndicator}) {
        // This changes the window's own chart, not a copy, which is why the type is put back after
        // the loop.
        Pane().Settings.ChartType = static_cast<uint8_t>(type);
        auto dialog = ScalesOf(Pane());
        Child<QRadioButton>(*dialog, "ChoosePricesBtn")->click();
        QLineEdit* top = Child<QLineEdit>(*dialog, "TopPriceEdit");
        // The field is emptied so that it afterwards holds just what the key put there: a minus or
        // nothing.
        top->clear();
        QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
        QApplication::sendEvent(top, &minus);
        EXPECT_EQ(top->text(), type == ChartIndicator ? QStringLiteral("-") : QString()) << type;
        EXPECT_EQ(Child<QGroupBox>(*dialog, "ScaleBasisBox")->isEnabled(), type == ChartBasic);
    }
    Pane().Settings.ChartType = ChartBasic;
}

TEST_F(ChartLayoutTest, SetScalesTakesTheDialogsDatesOnOKOnly) {
    const double last = Pane().Settings.LastDate;
    const double first = Pane().Settings.FirstDate;
    // Cancel comes first, while the chart still has its old dates. After OK there would be no
    // unchanged first date to compare with.
    for (bool ok : {false, true}) {
        // The actions must be set up before the command is triggered, because a modal dialog keeps
        // control until it is closed.
        WhenModal<TSetScalesDlg>([ok](TSetScalesDlg* dialog) {
            Child<QRadioButton>(*dialog, "PeriodBtn")->click();
            ok ? dialog->accept() : dialog->reject();
        });
        window->Command("SetScalesBtn")->trigger();
        if (!ok) {
            EXPECT_EQ(Pane().Settings.FirstDate, first) << "Cancel changes nothing";
        }
    }
    EXPECT_EQ(Pane().Settings.DateMethod, DatesPeriod);
    // A period moves only the start: the last date stays and the first comes later.
    EXPECT_EQ(Pane().Settings.LastDate, last);
    EXPECT_GT(Pane().Settings.FirstDate, first);
    EXPECT_TRUE(Pane().Settings.ScalesValid);
}

// ---- Screen Layout ----

TEST_F(ChartLayoutTest, ThreeChartsOfferAFourthAndNoFifth) {
    ThreeCharts();
    auto dialog = LayoutOfWindow();
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        // Three charts show four rows, the fourth unticked as the offer of one more. Only existing
        // charts can be active, and three charts have two divisions between them.
        EXPECT_EQ(dialog->findChild<QCheckBox*>("ShowBox" + n)->isVisible(), i <= 4) << i;
        EXPECT_EQ(dialog->findChild<QCheckBox*>("ShowBox" + n)->isChecked(), i <= 3) << i;
        EXPECT_EQ(dialog->findChild<QRadioButton*>("ActiveBtn" + n)->isVisible(), i <= 3) << i;
        if (i <= 4) {
            EXPECT_EQ(dialog->findChild<QSpinBox*>("DivEdit" + n)->isVisible(), i < 3) << i;
        }
    }
    EXPECT_EQ(Child<QLabel>(*dialog, "TypeLabel1")->text(), QStringLiteral("Basic"));
    EXPECT_EQ(Child<QCheckBox>(*dialog, "ResetDivisionsBox")->toolTip(),
              QStringLiteral("Reset divisions at 70%, 85%"));
}

TEST_F(ChartLayoutTest, ADivisionIsHeldBetweenItsNeighbours) {
    ThreeCharts();
    auto dialog = LayoutOfWindow();
    TScreenData& copy = dialog->Screen();
    // Divisions are percentages of the height, counted from the top. The pair is set directly in
    // the dialog's copy, so the limits below do not depend on where the charts happened to start.
    copy.SetDivision(1, 40);
    copy.SetDivision(2, 70);
    // The second division is held one below the first: 20 becomes 40 + 1 = 41. In the same way 90
    // for the first then becomes 41 - 1 = 40, while 30 lies in its range and is taken as it is.
    Leave(Child<QSpinBox>(*dialog, "DivEdit2"), 20);
    EXPECT_EQ(copy.Division(2), 41) << "below the division above";
    EXPECT_EQ(Child<QSpinBox>(*dialog, "DivEdit2")->value(), 41);
    Leave(Child<QSpinBox>(*dialog, "DivEdit1"), 90);
    EXPECT_EQ(copy.Division(1), 40);
    Leave(Child<QSpinBox>(*dialog, "DivEdit1"), 30);
    EXPECT_EQ(copy.Division(1), 30);
    Leave(Child<QSpinBox>(*dialog, "DivEdit2"), 99);
    EXPECT_EQ(copy.Division(2), 99) << "the last division may reach the bottom chart's top";
    // Starts at division 0, the top edge, so the first chart is also checked to have some height.
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(copy.Division(i - 1), copy.Division(i));
    EXPECT_TRUE(dialog->ApplyEnabled());
    Child<QCheckBox>(*dialog, "ResetDivisionsBox")->click();
    EXPECT_EQ(copy.Division(1), 70);
    EXPECT_EQ(copy.Division(2), 85);
}

// However far a division is moved towards its neighbour, every chart keeps the height that
// shows its header, its price figures and its dates.
TEST_F(ChartLayoutTest, EveryChartKeepsAHeightThatShowsItsScales) {
    ThreeCharts();
    WhenModal<TLayoutDlg>([](TLayoutDlg* dialog) {
        // The outer divisions are pushed as far apart as they go, the lower one first to make
        // room. The middle chart asks for nearly everything, the top and bottom charts for about
        // 1% each.
        Leave(Child<QSpinBox>(*dialog, "DivEdit2"), 99);
        Leave(Child<QSpinBox>(*dialog, "DivEdit1"), 1);
        dialog->accept();
    });
    window->Command("SetLayoutBtn")->trigger();
    // The heights come from laying out the screen, so it must be updated before they are read.
    Screen().UpdateScreen();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GE(Screen().Pane(n).PaneHeight, Screen().ScalesShowingHeight()) << n;
        EXPECT_FALSE(Screen().Pane(n).Settings.TooSmall) << n;
    }
}

TEST_F(ChartLayoutTest, QuartersShowFourRowsAndTheSplits) {
    auto dialog = LayoutOfWindow();
    // 30 is set before the quarters are switched on, to show that the dialog takes over the split
    // the screen already has.
    dialog->Screen().SetSplitAcross(30);
    Child<QCheckBox>(*dialog, "QuartersBox")->click();
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(dialog->findChild<QLabel*>("QuarterLabel" + n)->isVisible(), i <= 4) << i;
        EXPECT_EQ(dialog->findChild<QCheckBox*>("ShowBox" + n)->isVisible(), i <= 4) << i;
    }
    EXPECT_FALSE(Child<QCheckBox>(*dialog, "ShowBox1")->isEnabled());
    EXPECT_TRUE(Child<QSpinBox>(*dialog, "DivEdit2")->isVisible());
    EXPECT_FALSE(Child<QSpinBox>(*dialog, "DivEdit3")->isVisible());
    // With quarters the first two division boxes serve for the two splits: the first shows the 30
    // set above, the second the 50 that the test leaves alone.
    EXPECT_EQ(Child<QSpinBox>(*dialog, "DivEdit1")->value(), 30);
    EXPECT_EQ(Child<QSpinBox>(*dialog, "DivEdit2")->value(), 50);
    EXPECT_FALSE(Child<QCheckBox>(*dialog, "FullHeaderBox")->isEnabled());
}

TEST_F(ChartLayoutTest, UnlockedDatesShowOnEveryChart) {
    auto dialog = LayoutOfWindow();
    QCheckBox* lock = Child<QCheckBox>(*dialog, "LockDatesBox");
    QCheckBox* secondary = Child<QCheckBox>(*dialog, "SecondaryDatesBox");
    // Both boxes are brought to a known start, dates locked and secondary dates off, by clicking
    // only those that differ.
    if (!lock->isChecked()) lock->click();
    if (secondary->isChecked()) secondary->click();
    lock->click();
    EXPECT_FALSE(dialog->Screen().Settings().LockDates);
    // Unlocked charts can each have other dates, so the secondary dates are forced on and cannot
    // be switched off. Locking again frees the box and brings back the earlier choice, off.
    EXPECT_TRUE(secondary->isChecked());
    EXPECT_FALSE(secondary->isEnabled());
    lock->click();
    EXPECT_TRUE(secondary->isEnabled());
    EXPECT_FALSE(secondary->isChecked());
}

TEST_F(ChartLayoutTest, ApplyAndOKChangeTheWindowCancelDoesNot) {
    ThreeCharts();
    WhenModal<TLayoutDlg>([](TLayoutDlg* dialog) {
        Child<QCheckBox>(*dialog, "ThickLinesBox")->click();
        Child<QCheckBox>(*dialog, "ShowBox2")->click();
        dialog->reject();
    });
    // The dialog changed two things in its copy before Cancel, and neither may reach the window.
    window->Command("SetLayoutBtn")->trigger();
    EXPECT_EQ(Screen().ChartCount(), 3);
    EXPECT_EQ(Screen().Settings().LineWidth, 1);

    WhenModal<TLayoutDlg>([this](TLayoutDlg* dialog) {
        Child<QCheckBox>(*dialog, "ThickLinesBox")->click();
        Child<QPushButton>(*dialog, "ApplyBtn")->click();
        // Read while the dialog is still open, so it is Apply and not the closing that made the
        // change.
        EXPECT_EQ(Screen().Settings().LineWidth, 2) << "Apply changes the window at once";
        EXPECT_FALSE(dialog->ApplyEnabled());
        // A change after Apply waits for OK, so the chart goes only when the dialog is accepted.
        Child<QCheckBox>(*dialog, "ShowBox2")->click();
        dialog->accept();
    });
    window->Command("Plot_Layout")->trigger();
    EXPECT_EQ(Screen().ChartCount(), 2) << "an unticked chart is deleted";
    EXPECT_EQ(Screen().Settings().LineWidth, 2);
}

// Each Alt letter answers one control in every choice as well.
TEST_F(ChartLayoutTest, BothDialogsFitALaptopScreenInEveryChoice) {
    // The dialog made in the call lives until the whole statement ends, so it is still there for
    // the check.
    ExpectFitsInEveryChoice(*ScalesOf(Pane()), TKeyLetters::UsedOnce);
    ThreeCharts();
    // Three charts are made first so that the layout dialog is measured with its extra rows and
    // division boxes showing.
    ExpectFitsInEveryChoice(*LayoutOfWindow(), TKeyLetters::UsedOnce);
}

} // namespace
