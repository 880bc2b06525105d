// A number typed into a plot dialog, key by key, is the number the chart draws once the field is
// left with Tab, Enter presses OK or Apply is pressed: the field is not rewritten while it is
// typed, a value beyond the field's limits is brought within them only then, and the field shows
// what is drawn.

#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ChartWindowFixture.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "NumberEntry.h"

namespace {

// How the typing ends: Tab, Enter (the dialog's default button, OK), a click on Apply, or
// Apply's key (Alt+A, which leaves the focus in the field).
enum class TLeave { Tab, Enter, Apply, ApplyKey };

// A value typed and the value the chart then draws.
struct TTyped {
    const char* Text;
    double Drawn;
};

struct TNumberField {
    const char* Edit;
    // The plot dialog, opened at the item as Ctrl with the item's command opens it.
    void (TPlotChart4::*Specify)(const std::string& code);
    const char* Item;
    // What the active chart shows before the dialog opens.
    std::function<void(TPlotChart4& window)> Plot;
    // The value the active chart draws.
    std::function<double(TChartData& pane)> Drawn;
    std::vector<TTyped> Typed;
};

void PriceChart(TPlotChart4& window) {
    window.PlotBasicChart(1);
}

void IndicatorChart(TPlotChart4& window) {
    window.PlotIndicatorChart(0, 1);
    window.SelectPane(2);
}

const TPlotNameData& Active(const TChartData& pane) {
    return pane.PlotName(pane.Settings.ActiveName);
}

std::function<double(TChartData&)> BlockValue(TPlotKind kind, int value) {
    return [kind, value](TChartData& pane) { return Active(pane).Block(kind).Value(value); };
}

// The basic, indicator and diagram items' fields, each with a two- and a three-digit value and
// a value beyond a limit.
const TNumberField Fields[] = {
    {"AverageEdit",
     &TPlotChart4::SpecifyBasic,
     "AVE1",
     PriceChart,
     [](TChartData& p) { return Active(p).Average(1).Period; },
     {{"13", 13}, {"100", 100}, {"1", 2}}},
    {"AverageEdit",
     &TPlotChart4::SpecifyBasic,
     "AVE5",
     PriceChart,
     [](TChartData& p) { return Active(p).Average(5).Period; },
     {{"75", 75}, {"120", 120}}},
    {"EnvelopeEdit",
     &TPlotChart4::SpecifyBasic,
     "AVE5",
     PriceChart,
     [](TChartData& p) { return Active(p).Average(5).BandDeviations; },
     {{"25", 25}, {"2.5", 2.5}, {"1500", 999}}},
    {"HighEdit",
     &TPlotChart4::SpecifyBasic,
     "HIG",
     PriceChart,
     BlockValue(pkHigh, 1),
     {{"75", 75}, {"100", 100}}},
    {"LowEdit",
     &TPlotChart4::SpecifyBasic,
     "LOW",
     PriceChart,
     BlockValue(pkLow, 1),
     {{"13", 13}, {"100", 100}}},
    {"StopEdit",
     &TPlotChart4::SpecifyBasic,
     "STP",
     PriceChart,
     BlockValue(pkStopLoss, 1),
     {{"35", 35}, {"120", 120}}},
    {"ROCEdit",
     &TPlotChart4::SpecifyIndicator,
     "ROC",
     IndicatorChart,
     BlockValue(pkRateOfChange, 1),
     {{"30", 30}, {"100", 100}}},
    {"ROCHiTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "ROC",
     IndicatorChart,
     BlockValue(pkRateOfChange, 2),
     {{"65", 65}, {"100", 100}, {"150", 100}}},
    {"ROCLoTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "ROC",
     IndicatorChart,
     BlockValue(pkRateOfChange, 3),
     {{"35", 35}, {"100", 100}}},
    {"MomPeriodEdit",
     &TPlotChart4::SpecifyIndicator,
     "MOM",
     IndicatorChart,
     BlockValue(pkMomentum, 2),
     {{"26", 26}, {"100", 100}}},
    {"MomAveEdit",
     &TPlotChart4::SpecifyIndicator,
     "MOM",
     IndicatorChart,
     BlockValue(pkMomentum, 1),
     {{"13", 13}, {"100", 100}}},
    {"MomHiTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "MOM",
     IndicatorChart,
     BlockValue(pkMomentum, 3),
     {{"45", 45}, {"100", 100}}},
    {"MomLoTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "MOM",
     IndicatorChart,
     BlockValue(pkMomentum, 4),
     {{"-45", -45}, {"-100", -100}, {"-150", -100}}},
    {"MACDAveEdit",
     &TPlotChart4::SpecifyIndicator,
     "MAC",
     IndicatorChart,
     BlockValue(pkMACD, 1),
     {{"30", 30}, {"120", 120}}},
    {"MACDAve2Edit",
     &TPlotChart4::SpecifyIndicator,
     "MAC",
     IndicatorChart,
     BlockValue(pkMACD, 2),
     {{"15", 15}, {"110", 110}}},
    {"MACDTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "MAC",
     IndicatorChart,
     BlockValue(pkMACD, 3),
     {{"13", 13}, {"100", 100}}},
    {"MFIPeriodEdit",
     &TPlotChart4::SpecifyIndicator,
     "MFI",
     IndicatorChart,
     BlockValue(pkMoneyFlow, 1),
     {{"21", 21}, {"100", 100}}},
    {"MFIHiTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "MFI",
     IndicatorChart,
     BlockValue(pkMoneyFlow, 2),
     {{"75", 75}, {"100", 100}}},
    {"MFILoTrigEdit",
     &TPlotChart4::SpecifyIndicator,
     "MFI",
     IndicatorChart,
     BlockValue(pkMoneyFlow, 3),
     {{"25", 25}, {"100", 100}}},
    {"ForcePeriodEdit",
     &TPlotChart4::SpecifyIndicator,
     "FOR",
     IndicatorChart,
     BlockValue(pkForceIndex, 1),
     {{"21", 21}, {"100", 100}}},
    {"LogoPercentEdit",
     &TPlotChart4::SpecifyIndicator,
     "LGO",
     IndicatorChart,
     [](TChartData& p) { return p.Settings.LogoStrength; },
     {{"75", 75}, {"100", 100}}},
    {"PAFStepEdit",
     &TPlotChart4::SpecifyDiagram,
     "PAF",
     [](TPlotChart4& w) { w.PlotDiagramChart(1); },
     BlockValue(pkPointFigure, 2),
     {{"12", 12}, {"150", 150}}},
    {"PAFRevEdit",
     &TPlotChart4::SpecifyDiagram,
     "PAF",
     [](TPlotChart4& w) { w.PlotDiagramChart(1); },
     BlockValue(pkPointFigure, 1),
     {{"12", 12}, {"150", 150}, {"1500", 999}}},
    {"KagiStepEdit",
     &TPlotChart4::SpecifyDiagram,
     "KAG",
     [](TPlotChart4& w) { w.PlotDiagramChart(2); },
     BlockValue(pkKagi, 1),
     {{"12", 12}, {"150", 150}}},
    {"LogoPercentEdit",
     &TPlotChart4::SpecifyDiagram,
     "LGO",
     [](TPlotChart4& w) { w.PlotDiagramChart(1); },
     [](TChartData& p) { return p.Settings.LogoStrength; },
     {{"75", 75}, {"100", 100}}},
};

// The drawn line and the trend line of the lines dialog.
void DrawnLineAndTrend(TPlotChart4& window) {
    window.PlotBasicChart(1);
    TChartData& pane = window.Screen().ActivePaneData();
    const double last = pane.Settings.DataLastDate;
    TLineData& line = pane.Line(1);
    line.FirstDate = last - 60;
    line.LastDate = last;
    line.FirstPrice = 1;
    line.LastPrice = 2;
    line.Shown = true;
    TTrendData& trend = pane.PlotName(1).Trend(1);
    trend.FirstDate = last - 200;
    trend.LastDate = last;
    trend.Shown = true;
}

const TNumberField LinesFields[] = {
    {"LinePrice1Edit",
     &TPlotChart4::SpecifyLines,
     "LNE",
     DrawnLineAndTrend,
     [](TChartData& p) { return p.Line(1).FirstPrice; },
     {{"12", 12}, {"150.5", 150.5}}},
    {"LinePrice2Edit",
     &TPlotChart4::SpecifyLines,
     "LNE",
     DrawnLineAndTrend,
     [](TChartData& p) { return p.Line(1).LastPrice; },
     {{"12", 12}, {"150", 150}}},
    {"TrendHiLoEdit",
     &TPlotChart4::SpecifyLines,
     "TRE",
     DrawnLineAndTrend,
     [](TChartData& p) { return p.PlotName(1).Trend(1).ChannelOffset; },
     {{"15", 15}, {"120", 120}}},
};

class PlotDialogNumbersTest : public ChartWindowFixture {
protected:
    // Opens the field's dialog, types the value key by key over what the field holds, leaves
    // it, and closes the dialog so that what it handed over stays (OK after Tab; Enter presses
    // OK itself; Cancel after Apply).
    void TypeAndLeave(const TNumberField& field, const TTyped& typed, TLeave leave) {
        field.Plot(*window);
        QString whileTyping;
        QString shown;
        WhenModal<QDialog>([&](QDialog* dialog) {
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* edit = dialog->findChild<TNumberEdit*>(QString::fromLatin1(field.Edit));
            ASSERT_NE(edit, nullptr) << field.Edit;
            ASSERT_TRUE(edit->isVisible()) << field.Edit;
            QLineEdit* inner = edit->InnerEdit();
            inner->setFocus();
            inner->selectAll();
            QTest::keyClicks(inner, QString::fromLatin1(typed.Text));
            whileTyping = inner->text().trimmed();
            // A value the field holds to its limit is shown first, and the dialog does not act
            // on it until the next Enter, Apply or Alt+A.
            const bool held = NumberEntryHeldToLimit(edit->Rules(), typed.Text);
            if (leave == TLeave::Tab) {
                QTest::keyClick(inner, Qt::Key_Tab);
                shown = inner->text().trimmed();
                dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            } else if (leave == TLeave::Enter) {
                QTest::keyClick(inner, Qt::Key_Return);
                shown = inner->text().trimmed();
                if (held) {
                    EXPECT_TRUE(dialog->isVisible()) << "the held value is shown first";
                    EXPECT_TRUE(inner->hasFocus());
                    QTest::keyClick(inner, Qt::Key_Return);
                }
                EXPECT_FALSE(dialog->isVisible()) << "Enter pressed OK";
            } else {
                auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("ApplyBtn"));
                const double before = field.Drawn(Screen().ActivePaneData());
                for (int press = 0; press < (held ? 2 : 1); ++press) {
                    if (leave == TLeave::Apply) {
                        QTest::mouseClick(apply, Qt::LeftButton);
                    } else {
                        // The key presses the button and lets it go a moment later.
                        const QKeyCombination key = QKeySequence::mnemonic(apply->text())[0];
                        QTest::keyClick(QApplication::focusWidget(), key.key(),
                                        key.keyboardModifiers());
                        EXPECT_TRUE(QTest::qWaitFor([apply] { return !apply->isDown(); }));
                    }
                    if (held && press == 0) {
                        EXPECT_EQ(field.Drawn(Screen().ActivePaneData()), before)
                            << "nothing is applied before the held value is shown";
                    }
                }
                shown = inner->text().trimmed();
                dialog->reject();
            }
        });
        window->CtrlHeld = true;
        (window.get()->*field.Specify)(field.Item);
        EXPECT_EQ(whileTyping.toStdString(), typed.Text) << "the field is not rewritten";
        EXPECT_DOUBLE_EQ(shown.toDouble(), typed.Drawn) << "the field shows what is drawn";
        EXPECT_DOUBLE_EQ(field.Drawn(Screen().ActivePaneData()), typed.Drawn);
    }

    void TypeEach(const TNumberField& field, std::initializer_list<TLeave> leaves) {
        for (TLeave leave : leaves)
            for (const TTyped& typed : field.Typed) {
                static const char* const ways[] = {" Tab", " Enter", " Apply", " Apply's key"};
                SCOPED_TRACE(std::string(field.Edit) + " " + field.Item + " " + typed.Text +
                             ways[static_cast<int>(leave)]);
                TypeAndLeave(field, typed, leave);
            }
    }
};

const TNumberField& FieldOf(std::span<const TNumberField> fields, const char* edit) {
    for (const TNumberField& field : fields)
        if (std::string(field.Edit) == edit) return field;
    throw std::invalid_argument(edit);
}

TEST_F(PlotDialogNumbersTest, ATypedNumberIsTheOneTheChartDraws) {
    for (const TNumberField& field : Fields)
        TypeEach(field, {TLeave::Tab, TLeave::Enter, TLeave::Apply});
}

TEST_F(PlotDialogNumbersTest, ATypedPriceOrOffsetOfTheLinesDialogIsTheOneTheChartDraws) {
    for (const TNumberField& field : LinesFields)
        TypeEach(field, {TLeave::Tab, TLeave::Enter, TLeave::Apply});
}

// Where Alt+A is Apply's alone (no other control of the page answers it).
TEST_F(PlotDialogNumbersTest, ApplysKeyTakesTheNumberBeingTypedFirst) {
    TypeEach(FieldOf(Fields, "ROCEdit"), {TLeave::ApplyKey});
    TypeEach(FieldOf(Fields, "PAFRevEdit"), {TLeave::ApplyKey});
    TypeEach(FieldOf(LinesFields, "LinePrice2Edit"), {TLeave::ApplyKey});
}

// A trigger from -100 to 100: -150 then Enter shows -100 and draws nothing yet; the next Enter
// takes what is shown.
TEST_F(PlotDialogNumbersTest, ALowTriggerBelowItsLimitIsShownBeforeItIsTaken) {
    const TNumberField& field = FieldOf(Fields, "MomLoTrigEdit");
    field.Plot(*window);
    const double before = field.Drawn(Screen().ActivePaneData());
    bool openAfterFirst = false;
    QString shownAfterFirst;
    double drawnAfterFirst = 0;
    WhenModal<QDialog>([&](QDialog* dialog) {
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* edit = dialog->findChild<TNumberEdit*>(QStringLiteral("MomLoTrigEdit"));
        ASSERT_NE(edit, nullptr);
        QLineEdit* inner = edit->InnerEdit();
        inner->setFocus();
        inner->selectAll();
        QTest::keyClicks(inner, QStringLiteral("-150"));
        QTest::keyClick(inner, Qt::Key_Return);
        openAfterFirst = dialog->isVisible();
        shownAfterFirst = inner->text().trimmed();
        drawnAfterFirst = field.Drawn(Screen().ActivePaneData());
        if (openAfterFirst) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    });
    window->CtrlHeld = true;
    (window.get()->*field.Specify)(field.Item);
    EXPECT_TRUE(openAfterFirst) << "the value brought into range is shown first";
    EXPECT_EQ(shownAfterFirst.toStdString(), "-100");
    EXPECT_DOUBLE_EQ(drawnAfterFirst, before);
    EXPECT_DOUBLE_EQ(field.Drawn(Screen().ActivePaneData()), -100);
}

} // namespace
