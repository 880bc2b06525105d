/*
 * Drives the chart window for company prices and results, its base date dialog and the chart
 * chooser through their real widgets. The fixture sets up the shared companies and the saved
 * choices; a test then sets PieBarDocKind before building a TPieBarChart, works its lists and
 * actions, and reads back the chart data, the captions and what was stored in PieBarChoices.
 * Widgets are found by object name, so renaming one breaks these tests. The charts are also drawn,
 * and some pictures are saved as artifacts that no check reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "AskPieBar.h"
#include "BaseDateDialog.h"
#include "CompanyFixture.h"
#include "DateTimeEdits.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "PieBarChart.h"
#include "PieBarChoices.h"
#include "PieScreenData.h"
#include "PresentationSettings.h"
#include "TempHome.h"
#include "WindowPlace.h"

namespace {

// Lists the names in drawing order: Order maps each place, counted from 1, to an index into Names.
// Reading Names directly would miss a wrong sort.
std::vector<std::string> Names(const TPieItems& items) {
    std::vector<std::string> names;
    for (int i = 1; i <= items.Count; ++i)
        names.push_back(items.Names[static_cast<size_t>(items.Order[static_cast<size_t>(i)])]);
    return names;
}

// The shared companies file, open; Beta alone has results.
class CompanyChartsTest : public ::testing::Test {
protected:
    // PieBarChoices is a global that the windows write to, so it is reset here to keep one test's
    // choices out of the next. The results go to company 2, which is Beta, one final set and one
    // interim.
    CompanyChartsTest() {
        PieBarChoices = TPieBarChoices{};
        MiscPres.Slices = 10;
        MakeFixtureCompanies();
        AddFixtureResult(2, "01Jan20", 'F', {1000, 400, 250, 200, 150});
        AddFixtureResult(2, "01Jul20", 'I', {500, 200, 100, 80, 60});
        FileOpen[KindCompanies] = true;
        FileShortName[KindCompanies] = "Shares";
    }
    // Puts back the globals that the constructor changed, so that later tests do not find a
    // companies file marked open.
    ~CompanyChartsTest() override {
        ClearFixtureCompanies();
        FileOpen[KindCompanies] = false;
        FileShortName[KindCompanies].clear();
        MiscPres = savedMisc;
    }
    // Acts as a user picking an entry. Qt sends activated only for a choice made by the user, not
    // for setCurrentIndex, so the signal is emitted by hand. The list must exist, as the pointer
    // is used unchecked.
    static void Choose(TPieBarChart& w, const char* list, int index) {
        auto* box = w.findChild<QComboBox*>(QString::fromLatin1(list));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Gives null when no action has that name; callers use the result directly.
    static QAction* Item(TPieBarChart& w, const char* name) {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    static QStringList Entries(TPieBarChart& w, const char* list) {
        QStringList entries;
        auto* box = w.findChild<QComboBox*>(QString::fromLatin1(list));
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }

    TTempHome home;
    // Copied before the constructor body runs, so it holds the settings as they were before Slices
    // became 10.
    TOptMiscPres savedMisc = MiscPres;
};

TEST_F(CompanyChartsTest, PricesChartOneNameOrEveryNameOverAPeriodFromTheBaseDate) {
    // The kind and title are set before the window is built, since it opens with them.
    PieBarDocKind = PieBarPrices;
    PieBarTitle = "Prices Bar Chart";
    TPieBarChart w;
    w.resize(900, 500);
    w.show();
    EXPECT_TRUE(w.windowTitle().startsWith("Prices Bar Chart: Shares"));
    EXPECT_EQ(w.Data().Title, "Chart of price for Alpha");
    EXPECT_EQ(Names(w.Data().Bar),
              (std::vector<std::string>{"01Mar21", "02May21", "25May21", "01Jun21"}));
    EXPECT_FALSE(Item(w, "ShowPieItem")->isVisible());
    EXPECT_FALSE(Item(w, "SortSizeItem")->isVisible());
    EXPECT_TRUE(Item(w, "DateItem")->isVisible());
    EXPECT_EQ(Item(w, "DateItem")->toolTip(), "Base date [currently 01Jun21]");
    EXPECT_EQ(Entries(w, "DivideComboBox"), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(w.findChild<QLabel*>("DivideLabel")->text(), "  Name: ");
    // The window's Analysis menu offers each chart while a file of its kind is open.
    FileOpen[KindBank] = false;
    // The entries are enabled or greyed as the menu is about to open; emitting the signal brings
    // that about without popping the menu up.
    emit w.AnalysisMenu()->aboutToShow();
    EXPECT_FALSE(Item(w, "Bar_BankBarChart")->isEnabled());
    EXPECT_TRUE(Item(w, "Bar_PricesBarChart")->isEnabled());

    // By period: the divide list offers the periods, "1 year" first chosen.
    Choose(w, "MethodComboBox", 1);
    EXPECT_EQ(w.findChild<QLabel*>("DivideLabel")->text(), "  Period: ");
    EXPECT_EQ(Item(w, "Bar_Divide")->text(), "&Period...");
    EXPECT_EQ(w.findChild<QComboBox*>("DivideComboBox")->currentText(), "1 year");
    EXPECT_EQ(Entries(w, "ContentsComboBox"), (QStringList{"Gain [%]", "Gain [% pa]"}));
    // Entry 0 is "1 year" and entry 1 is "1 month", so the stored PricesPeriod becomes 1.
    Choose(w, "DivideComboBox", 1);
    EXPECT_EQ(w.Data().Title, "Chart of gain [%] for period of 1 month to 01Jun21");
    EXPECT_EQ(Names(w.Data().Bar), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_TRUE(Item(w, "SortSizeItem")->isVisible());
    EXPECT_EQ(PieBarChoices.PricesMethod, 1);
    EXPECT_EQ(PieBarChoices.PricesPeriod, 1);

    // A base date moves to the nearest date of the file; the latest stays "latest".
    w.SetBaseDate("03May21");
    // 02May21 is one day from the date asked for, while 25May21 is 22 days away.
    EXPECT_EQ(w.BaseDate(), "02May21");
    EXPECT_EQ(PieBarChoices.PricesBaseDate, "02May21");
    EXPECT_EQ(Item(w, "DateItem")->toolTip(), "Base date [currently 02May21]");
    EXPECT_EQ(w.Data().Title, "Chart of gain [%] for period of 1 month to 02May21");
    // The Date button's dialog: the latest date taken with its box.
    WhenModal<TBaseDateDlg>([](TBaseDateDlg* dialog) {
        dialog->findChild<QCheckBox*>("LatestCheck")->click();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    // The handler above has to be in place first: the dialog is modal and holds up this call until
    // its OK button is clicked.
    Item(w, "DateItem")->trigger();
    EXPECT_EQ(w.BaseDate(), "01Jun21");
    EXPECT_EQ(PieBarChoices.PricesBaseDate, "");
    // Both tables draw beside the bars.
    Choose(w, "MethodComboBox", 0);
    EXPECT_EQ(w.Data().TableLayout, TablePrices);
    EXPECT_NE(w.Screen()->DrawPicture(false), QImage());
    w.grab().save(QString::fromStdString(ArtifactPath("barpie_prices.png")));
}

TEST_F(CompanyChartsTest, ResultsChartOneSetAsBarsOrCostsOrOneFigureOverAllSets) {
    PieBarDocKind = PieBarResults;
    PieBarTitle = "Results Bar Chart";
    PieBarChoices.ResultsCompany = 1; // Alpha has no results: Beta is taken
    TPieBarChart w;
    w.resize(900, 500);
    w.show();
    EXPECT_EQ(w.Choices().ResultsCompany, 2);
    EXPECT_EQ(w.Data().Title, "Chart of 01Jan20  [Final] results for Beta");
    EXPECT_EQ(Entries(w, "ContentsComboBox"),
              (QStringList{"01Jan20  [Final]", "01Jul20  [Interim]"}));
    EXPECT_EQ(w.findChild<QLabel*>("ContentsLabel")->text(), "  Results: ");
    EXPECT_EQ(Item(w, "PopupContents")->text(), "&Results...");
    EXPECT_TRUE(Item(w, "CostsItem")->isVisible());
    EXPECT_FALSE(Item(w, "BasicComboBoxItem")->isVisible());
    EXPECT_EQ(Item(w, "PercentItem")->toolTip(), "Press to show chart as percent turnover");

    // Per cent of sales.
    Item(w, "PercentItem")->trigger();
    // The bars change to per cent while the table keeps the amounts: -600 against sales of 1000 is
    // -60. The second press below returns the bars to amounts before the pie is tried.
    EXPECT_DOUBLE_EQ(w.Data().Bar.Values[2], -60);
    EXPECT_DOUBLE_EQ(w.Data().Table.Values[2], -600);
    Item(w, "PercentItem")->trigger();

    // The pie of costs, and back.
    Item(w, "CostsItem")->trigger();
    EXPECT_FALSE(w.IsBar());
    EXPECT_EQ(w.property("HelpContext").toInt(), 6311);
    EXPECT_EQ(Names(w.Data().Pie), (std::vector<std::string>{"Cost of sales", "Overheads",
                                                             "Interest", "Tax", "Net profit"}));
    EXPECT_TRUE(Item(w, "Bar_PieOfCosts")->isChecked());
    // Kept to compare with the bar picture drawn later, which must differ from it.
    const QImage pie = w.Screen()->DrawPicture(false);

    // All sets: no pie of costs; the basis list shows.
    Choose(w, "MethodComboBox", 1);
    // Choosing all sets while the pie is showing has to bring the window back to bars, because the
    // pie splits up a single set.
    EXPECT_TRUE(w.IsBar());
    EXPECT_FALSE(Item(w, "CostsItem")->isVisible());
    EXPECT_TRUE(Item(w, "BasicComboBoxItem")->isVisible());
    EXPECT_FALSE(Item(w, "PercentItem")->isVisible());
    EXPECT_EQ(Entries(w, "ContentsComboBox").size(), 11);
    Choose(w, "ContentsComboBox", 8);
    // The later set stands first here.
    EXPECT_EQ(Names(w.Data().Bar), (std::vector<std::string>{"01Jul20", "01Jan20"}));
    EXPECT_EQ(w.Data().Title, "Chart of net profit for Beta");
    // A change of basis refills the contents list, here with ratios in place of plain figures.
    Choose(w, "BasicComboBox", 1);
    EXPECT_EQ(Entries(w, "ContentsComboBox").first(), "Cost of sales/Sales");
    EXPECT_NE(w.Screen()->DrawPicture(false), pie);
    EXPECT_EQ(PieBarChoices.ResultsMethod, 1);
    EXPECT_EQ(PieBarChoices.ResultsBasis, 1);
    w.grab().save(QString::fromStdString(ArtifactPath("barpie_results.png")));
    pie.save(QString::fromStdString(ArtifactPath("barpie_costs.png")));
}

TEST_F(CompanyChartsTest, AnEmptyFileGivesEmptyChartsOfEveryMethod) {
    // The fixture's destructor clears the companies once more, so clearing an already empty list
    // has to work.
    ClearFixtureCompanies();
    for (const int kind : {PieBarPrices, PieBarResults}) {
        PieBarDocKind = kind;
        TPieBarChart w;
        w.resize(600, 400);
        w.show();
        // The window opens on method 0, so going to 1 and then back to 0 makes each choice a real
        // change.
        for (const int method : {1, 0}) {
            Choose(w, "MethodComboBox", method);
            EXPECT_EQ(w.Data().Bar.Count, 0) << kind << method;
            // Even with no bars the drawing must yield an image, not a null one.
            EXPECT_FALSE(w.Screen()->DrawPicture(false).isNull());
        }
    }
}

TEST_F(CompanyChartsTest, TheBaseDateDialogMovesADateToTheFileAndOffersTheLatest) {
    // Built directly and never run modally, so its widgets can be worked step by step. The second
    // argument is the latest date and the third the current one.
    TBaseDateDlg dialog(Companies.Prices, "01Jun21", "25May21");
    auto* field = dialog.findChild<TDateEdit*>("DateEdit");
    auto* latest = dialog.findChild<QCheckBox*>("LatestCheck");
    EXPECT_EQ(dialog.windowTitle(), "Base date");
    EXPECT_EQ(dialog.findChild<QLabel*>("LatestDateLabel")->text(), "01Jun21");
    EXPECT_FALSE(latest->isChecked());
    field->SetDateNow("28Feb21");
    // The typed date is moved when the field is left. No focus change happens here, so the handler
    // is called directly; 28Feb21 then goes to 01Mar21, a day later.
    dialog.DateEditExit();
    EXPECT_EQ(dialog.BaseDate(), "01Mar21");
    latest->click();
    EXPECT_EQ(dialog.BaseDate(), "01Jun21");
}

TEST(AskPieBarTest, TheChooserOffersTheSixChartsAndHandsOnTheOneChosen) {
    std::vector<int> codes;
    // The chooser deletes itself after a choice. QPointer turns null when that happens, where a
    // plain pointer would be left dangling.
    QPointer<TAskPieBar> chooser =
        new TAskPieBar(nullptr, [&](TAskReport*, int code) { codes.push_back(code); });
    chooser->ShowAt(QPoint(100, 100));
    EXPECT_EQ(chooser->objectName(), "TAskPieBar");
    EXPECT_EQ(chooser->windowTitle(), "Select chart...");
    const std::vector<std::pair<int, const char*>> buttons = {
        {101, "Bar"}, {102, "Pie"}, {301, "Bar"}, {302, "Pie"}, {201, "Prices"}, {202, "Results"}};
    // The captions "Bar" and "Pie" each occur twice, so a button is identified by the code in its
    // object name.
    for (const auto& [code, caption] : buttons) {
        auto* button = chooser->findChild<QToolButton*>(QStringLiteral("Chart%1").arg(code));
        ASSERT_NE(button, nullptr) << code;
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->width(), ScaledPixels(*chooser, 60));
    }
    QTest::mouseClick(chooser->findChild<QToolButton*>("Chart202"), Qt::LeftButton);
    // Carries out the pending deletion at once. No event loop is running in the test, so without
    // this the chooser would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser.isNull());
    // Comparing the whole list also shows that the callback ran just once.
    EXPECT_EQ(codes, std::vector<int>{202});
}

} // namespace
