#include "CompanyPricesWindow.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "ChartWindow.h"
#include "ChartWindowTestSupport.h"
#include "Companies.h"
#include "CompanyNamesWindow.h"
#include "CompanySwitch.h"
#include "CompaniesTestKit.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DateValuesDialog.h"
#include "DeletePricesDialog.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Fixtures.h"
#include "Globals.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "NextFileDialog.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "ScriptedMessageBox.h"
#include "UpdateDialog.h"

namespace {

std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i)
        names.push_back("Name " + std::to_string(100 + i));
    return names;
}

std::vector<std::string> Weeks(const std::string& first, int n) {
    std::vector<std::string> dates;
    for (int i = 0; i < n; ++i)
        dates.push_back(TDatePrices::ShiftDate(first, 7 * i));
    return dates;
}

// Makes the highlighted name the program's active name, as the main window's status bar does.
class TActiveNameGenSwitch : public TCompaniesGenSwitch {
public:
    void SetActiveName(const std::string& name, const std::string& code, int) override {
        CurrentSecurity.Name = name;
        CurrentSecurity.Code = code;
    }
};

class CompanyPricesWindowTest : public TCompaniesTest {
protected:
    // The window over a file of the names and dates, opened as the document, in the Close view.
    void OpenWindow(const std::vector<std::string>& names, const std::vector<std::string>& dates,
                    const std::string& file = "prices") {
        MakeFile(file, names, dates);
        Open(file);
        MiscOper.AllCloseOnly = true;
        FilesReloaded = true;
        window = new TEnterCompPrices;
        window->resize(900, 420);
        window->show();
        window->ShowContents();
        FilesReloaded = false;
        genSwitch.Calls.clear();
    }
    ~CompanyPricesWindowTest() override {
        delete window;
        if (!main) return;
        TCompSwitch::Instance().CloseQuickChart();
        mainArea->closeAllSubWindows();
        QApplication::processEvents();
        main.reset();
        TCompSwitch::Instance().MainWindow = nullptr;
        SetChartServices(nullptr);
        ChartNameChoice() = TChartNameChoice();
    }
    // The program's main window with its area of child windows, where the company switch opens
    // its windows.
    void ShowMainWindow() {
        main = std::make_unique<QMainWindow>();
        mainArea = new QMdiArea(main.get());
        main->setCentralWidget(mainArea);
        main->resize(1366, 700);
        main->show();
        TCompSwitch::Instance().MainWindow = main.get();
    }
    // The switch opens the prices window over a file of the names, which charts find by the index
    // of names; the highlighted name is the active name.
    TEnterCompPrices* OpenForCharts(const std::vector<TTestName>& names) {
        PresetChartDefaults(ChartDefaults);
        DefaultChartDesign(ChartDesign);
        std::vector<std::string> plain;
        for (const TTestName& n : names)
            plain.push_back(n.Name);
        MakeFile("prices", plain, Weeks("04Jan21", 30));
        Open("prices");
        IndexTestNames(names, "prices");
        SetGenSwitch(&activeName);
        ShowMainWindow();
        SetChartServices(&TCompSwitch::Instance().ChartServicesOf());
        MiscOper.AllCloseOnly = true;
        TCompSwitch::Instance().OpenCompanyPrices();
        return qobject_cast<TEnterCompPrices*>(FindOpenWindow(CompanyPricesTag));
    }

    TDataGrid& Grid() { return *window->MainGrid(); }
    QLineEdit* Editor() { return Grid().findChild<QLineEdit*>(QStringLiteral("InplaceEdit")); }
    // Typed into the current cell as a user types, then Enter.
    void Type(const std::string& text) {
        for (char c : text) {
            QWidget* to = Editor()->isVisible() ? static_cast<QWidget*>(Editor()) : &Grid();
            QTest::keyClick(to, c);
        }
        Key(Qt::Key_Return);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = Editor()->isVisible() ? static_cast<QWidget*>(Editor()) : &Grid();
        QTest::keyClick(to, static_cast<Qt::Key>(key), modifiers);
    }
    void Trigger(const char* name) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    std::string Shown(int col, int row) {
        std::string text = Grid().Cell(col, row);
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }
    std::string Date(int index) { return Companies.Prices.GetDateText(index); }

    TActiveNameGenSwitch activeName;
    TEnterCompPrices* window = nullptr;
    std::unique_ptr<QMainWindow> main;
    QMdiArea* mainArea = nullptr;
};

} // namespace

// The table shows only what fits: the last dates with the empty column after them, the first
// names, and the scroll bars page over the rest from the document.
TEST_F(CompanyPricesWindowTest, OpensOnTheLastDatesAndPagesOverNamesAndDates) {
    OpenWindow(Names(60), Weeks("04Jan21", 40));
    const int fixed = 2;
    EXPECT_LT(window->VisibleRows(), 60);
    EXPECT_EQ(window->CurrentRow(), 0);
    EXPECT_EQ(window->CurrentDate(), 41);
    EXPECT_EQ(window->DateOffset(), 41 - window->VisibleDates());
    EXPECT_EQ(Shown(0, 1), "Name 101");
    EXPECT_EQ(Shown(1, 1), "NAM");
    const int lastShown = fixed + window->VisibleDates() - 2;
    EXPECT_EQ(Shown(lastShown, 0), Date(40));
    EXPECT_EQ(Shown(lastShown, 1), "401.0"); // 1 + 10 x 40, with the name's one decimal
    EXPECT_EQ(Shown(lastShown + 1, 0), "");

    auto* vert = window->findChild<QScrollBar*>(QStringLiteral("VertScrollBar"));
    ASSERT_TRUE(vert->isVisible());
    vert->setValue(vert->maximum());
    EXPECT_EQ(window->RowOffset(), 60 - window->VisibleRows());
    EXPECT_EQ(Shown(0, window->VisibleRows()), "Name 160");
    // End on a name goes to the last name; Ctrl+Home to the first date.
    window->GoTo(50, 40);
    Key(Qt::Key_End);
    EXPECT_EQ(window->CurrentRow(), 60);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentDate(), 1);
    EXPECT_EQ(window->DateOffset(), 0);
    EXPECT_EQ(Shown(fixed, 0), "04Jan21");

    // The OCHLV view shows five rows a name, the same name selected on its close row, and the
    // heading row keeps its date.
    Trigger("CloseBtn");
    EXPECT_FALSE(window->CloseOnly());
    EXPECT_EQ(window->CurrentRow(), 59 * 5 + 2);
    EXPECT_EQ(window->CurrentDate(), 1);
    EXPECT_EQ(Shown(2, Grid().Row()), "C");
    window->GoTo(0, 7);
    Trigger("CloseBtn");
    EXPECT_EQ(window->CurrentRow(), 0);
    EXPECT_EQ(window->CurrentDate(), 7);
}

TEST_F(CompanyPricesWindowTest, DatesTypedIntoTheHeadingAddFindOrStepTheDate) {
    MiscOper.DateStep = 7;
    OpenWindow(Names(3), {"06Apr98"});
    // "+" in the empty column steps on from the date before it; the first name row follows.
    ASSERT_EQ(window->CurrentDate(), 2);
    Type("+");
    EXPECT_EQ(Companies.Prices.DateCount, 2);
    EXPECT_EQ(Date(2), "13Apr98");
    EXPECT_EQ(window->CurrentRow(), 1);
    EXPECT_EQ(window->CurrentDate(), 2);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});

    // A date the file has already is found, not added twice.
    window->GoTo(0, 3);
    Type("6apr98");
    EXPECT_EQ(Companies.Prices.DateCount, 2);
    EXPECT_EQ(window->CurrentDate(), 1);

    // Next date without a step says so and adds nothing.
    MiscOper.DateStep = 0;
    TScriptedMessageBox box({mrOk});
    Trigger("NextBtn");
    EXPECT_EQ(box.Last().Heading, "Date Step");
    EXPECT_EQ(Companies.Prices.DateCount, 2);

    // Insert opens a column; the date typed there goes into date order.
    MiscOper.DateStep = 7;
    window->GoTo(1, 2);
    Trigger("InsertBtn");
    EXPECT_TRUE(window->Inserting());
    EXPECT_EQ(window->CurrentRow(), 0);
    Type("08Apr98");
    EXPECT_FALSE(window->Inserting());
    EXPECT_EQ(Date(2), "08Apr98");
    EXPECT_EQ(Date(3), "13Apr98");
    EXPECT_DOUBLE_EQ(Close("Name 101", "13Apr98"), 0);
    EXPECT_DOUBLE_EQ(Close("Name 101", "06Apr98"), 11);
}

// The last date a file holds is 31Dec49: a step past it would read as 1950.
TEST_F(CompanyPricesWindowTest, NextDatePastTheLastDateAFileHoldsIsRefused) {
    MiscOper.DateStep = 7;
    OpenWindow(Names(2), {"24Dec49", "31Dec49"});
    EXPECT_EQ(window->findChild<QAction*>("NextBtn")->toolTip(), "Add next date");
    TScriptedMessageBox box({mrOk, mrOk});
    // Ctrl+N, and "+" typed into the empty column's heading.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(window->CurrentDate(), 3);
    Type("+");
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Date Too Late");
    EXPECT_NE(box.Last().Message.find("31Dec2049"), std::string::npos);
    EXPECT_EQ(Companies.Prices.DateCount, 2);
    EXPECT_EQ(Date(2), "31Dec49");
    EXPECT_TRUE(genSwitch.Calls.empty());
    // A week earlier, the step still fits.
    delete window;
    OpenWindow(Names(2), {"17Dec49", "24Dec49"});
    EXPECT_EQ(window->findChild<QAction*>("NextBtn")->toolTip(), "Add next date (31Dec49)");
}

TEST_F(CompanyPricesWindowTest, PricesTypedAreStoredAndFractionsRead) {
    OpenWindow(Names(3), {"06Apr98", "13Apr98"});
    window->GoTo(2, 2);
    // The name keeps one decimal: two and a half.
    Type("2.1/2");
    EXPECT_DOUBLE_EQ(Close("Name 102", "13Apr98"), 2.5);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});
    // Enter moved down; across with "Move down" off, and past the last date to the heading.
    EXPECT_EQ(window->CurrentRow(), 3);
    Trigger("WayBtn");
    window->GoTo(3, 1);
    Type("7");
    EXPECT_EQ(window->CurrentDate(), 2);
    Type("8");
    EXPECT_EQ(window->CurrentRow(), 0);
    EXPECT_EQ(window->CurrentDate(), 3);
    EXPECT_DOUBLE_EQ(Close("Name 103", "06Apr98"), 7);
    EXPECT_DOUBLE_EQ(Close("Name 103", "13Apr98"), 8);

    // Escape puts the old value back.
    window->GoTo(1, 1);
    QTest::keyClicks(&Grid(), "5");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Shown(Grid().Col(), Grid().Row()), "11.0");
    Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(Close("Name 101", "06Apr98"), 11);
}

// The files "rpi" and "cpi" are shown but never changed from the window.
TEST_F(CompanyPricesWindowTest, TheInflationFilesAreReadOnly) {
    OpenWindow(Names(2), {"06Apr98"}, "rpi");
    window->GoTo(1, 1);
    Type("99");
    EXPECT_DOUBLE_EQ(Close("Name 101", "06Apr98"), 11);
    window->GoTo(0, 2);
    Type("13Apr98");
    EXPECT_EQ(Companies.Prices.DateCount, 1);
    EXPECT_TRUE(genSwitch.Calls.empty());
    EXPECT_FALSE(window->findChild<QAction*>("NextBtn")->isEnabled());
}

TEST_F(CompanyPricesWindowTest, DeleteSelectsTheDateFirstThenDeletesAfterAsking) {
    OpenWindow(Names(2), {"06Apr98", "13Apr98", "20Apr98"});
    window->GoTo(1, 2);
    int asked = 0;
    auto answer = [&](bool yes) {
        WhenModal<TDateValuesDlg>([&asked, yes](TDateValuesDlg* d) {
            ++asked;
            EXPECT_EQ(d->findChild<QLineEdit*>("ChartDate")->text(), "13Apr98");
            EXPECT_EQ(d->focusWidget(), d->findChild<QPushButton*>("CancelBtn"));
            d->findChild<QPushButton*>(yes ? "OKBtn" : "CancelBtn")->click();
        });
    };
    Trigger("DeleteBtn");
    EXPECT_EQ(window->CurrentRow(), 0);
    EXPECT_EQ(asked, 0);
    answer(false);
    Trigger("DeleteBtn");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Companies.Prices.DateCount, 3);
    answer(true);
    Trigger("DeleteBtn");
    EXPECT_EQ(Companies.Prices.DateCount, 2);
    EXPECT_EQ(Date(2), "20Apr98");
    EXPECT_DOUBLE_EQ(Close("Name 101", "20Apr98"), 31);
    // Without confirmation the date goes at once.
    Trigger("Edit_ConfirmDelete");
    Trigger("DeleteBtn");
    EXPECT_EQ(Companies.Prices.DateCount, 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(CompanyPricesWindowTest, DailyPricesBeforeADateAreThinnedOutToTheChosenWeekdays) {
    // Monday 1 to Sunday 14 January 2024.
    std::vector<std::string> days;
    for (int d = 0; d < 14; ++d)
        days.push_back(TDatePrices::ShiftDate("01Jan24", d));
    OpenWindow(Names(2), days);
    TScriptedMessageBox box({mrOk, mrYes, mrOk});
    WhenModal<TDeletePricesDlg>([](TDeletePricesDlg* d) {
        auto box = [d](const char* name) { return d->findChild<QCheckBox*>(name); };
        auto* date = d->findChild<TDateEdit*>("DateEdit");
        EXPECT_EQ(date->DateNow(), "01Jan24");
        // No day chosen: Monday takes the focus.
        d->findChild<QPushButton*>("OKBtn")->click();
        EXPECT_EQ(d->focusWidget(), box("Day2Box"));
        box("DayFridayBox")->click();
        EXPECT_TRUE(box("Day1Box")->isChecked());
        EXPECT_FALSE(box("Day6Box")->isChecked());
        box("Day0Box")->click();
        EXPECT_FALSE(box("DayFridayBox")->isChecked());
        EXPECT_TRUE(box("Day6Box")->isChecked());
        box("Day6Box")->click();
        // Unticking Sunday keeps the other days.
        box("Day1Box")->click();
        EXPECT_FALSE(box("Day0Box")->isChecked());
        EXPECT_TRUE(box("Day2Box")->isChecked());
        date->SetDateNow("08Jan24");
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    Trigger("Edit_DeleteDailyPrices");
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"Incomplete Information",
                                                        "Delete Dates / Prices", "Delete Dates"}));
    EXPECT_NE(box.Messages()[1].Message.find("every Monday, Tuesday, Wednesday, Thursday, Saturday "
                                             "entered before 08Jan24."),
              std::string::npos);
    // Friday 5 and Sunday 7 stay from the first week.
    EXPECT_EQ(Companies.Prices.DateCount, 9);
    EXPECT_EQ(Date(1), "05Jan24");
    EXPECT_EQ(Date(2), "07Jan24");
    EXPECT_DOUBLE_EQ(Close("Name 102", "05Jan24"), 52);
    EXPECT_EQ(genSwitch.Calls.back(), "changed");
}

TEST_F(CompanyPricesWindowTest, NamesAreRaisedLoweredAndSorted) {
    OpenWindow({"Cedar", "Acme", "Bolt"}, {"06Apr98"});
    window->GoTo(1, 1);
    Trigger("UpBtn");
    EXPECT_EQ(Companies.Prices.Order[2][1], 1);
    Trigger("DownBtn");
    EXPECT_EQ(Companies.Prices.SortKey, 'M');
    EXPECT_EQ(Shown(0, 1), "Acme");
    EXPECT_EQ(window->CurrentRow(), 2);
    Trigger("Edit_SortABC");
    EXPECT_EQ(Shown(0, 1), "Acme");
    EXPECT_EQ(Shown(0, 2), "Bolt");
    EXPECT_EQ(Shown(0, 3), "Cedar");
    // The same name stays selected, and the file keeps its names sorted.
    EXPECT_EQ(Shown(0, Grid().Row()), "Cedar");
    EXPECT_TRUE(Companies.Resort);
}

// Entering prices down a column past the last name offers the next file: this one is saved,
// the next one opens with the same date added.
TEST_F(CompanyPricesWindowTest, PastTheLastNameTheNextFileTakesTheSameDate) {
    MakeFile("second", {"Other"}, {"06Apr98"});
    OpenWindow(Names(2), {"06Apr98", "13Apr98"}, "first");
    window->GoTo(2, 2);
    WhenModal<TNextPrevFileDlg>([](TNextPrevFileDlg* dialog) {
        EXPECT_EQ(dialog->Files(), std::vector<std::string>{"second.oc1"});
        dialog->findChild<QComboBox*>("FileBox")->setCurrentIndex(0);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    Type("50");
    EXPECT_EQ(genSwitch.Calls,
              (std::vector<std::string>{"changed", "save", "open second", "changed"}));
    EXPECT_EQ(FileShortName[KindCompanies], "second");
    EXPECT_EQ(Date(2), "13Apr98");
    EXPECT_EQ(window->CurrentRow(), 1);
    EXPECT_EQ(window->CurrentDate(), 2);

    // What was typed into the first file was saved with it.
    Open("first");
    EXPECT_DOUBLE_EQ(Close("Name 102", "13Apr98"), 50);
}

// "Update these prices": the chosen download list's closes go into a new column of its date,
// also when an earlier run was cancelled. A close finer than its name's range is stored as the
// range keeps it, unasked, and the source's download log says so.
TEST_F(CompanyPricesWindowTest, UpdateThesePricesTakesTheDownloadListAfterAnEarlierCancel) {
    TMasterFiles saved = MasterFiles;
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Feed";
    MasterFiles.Source(1).Folder = home.Sub("source");
    MasterFiles.Source(1).ListFile = "list1";
    std::string record(83, '\0');
    const auto put = [&record](int at, const std::string& text) {
        record[static_cast<size_t>(at)] = static_cast<char>(text.size());
        record.replace(static_cast<size_t>(at + 1), text.size(), text);
    };
    put(0, "20Apr98");
    std::string list = record;
    put(0, "NAM");
    put(17, "Name 102");
    const double close = 77.56;
    std::memcpy(record.data() + 42, &close, 8);
    WriteFixture(home.Sub("source/list1.ms3"), list + record);
    OpenWindow(Names(2), {"06Apr98", "13Apr98"});
    UpdateCancelled = true;
    WhenModal<TUpdateDialog>([](TUpdateDialog* dialog) {
        dialog->findChild<QComboBox*>("SourceBox")->setCurrentIndex(0);
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    TScriptedMessageBox box;
    Trigger("UploadBtn");
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(Companies.Prices.DateCount, 3);
    EXPECT_DOUBLE_EQ(Close("Name 102", "20Apr98"), 77.6);
    std::string log;
    ASSERT_TRUE(ReadWholeFile(home.Sub("source/download.log"), log, 1 << 20));
    EXPECT_NE(log.find("\r\n1 price rounded to the price ranges of their names, in 1 name:\r\n"
                       "prices: Name 102 (1)\r\n"),
              std::string::npos)
        << log;
    EXPECT_DOUBLE_EQ(Close("Name 101", "20Apr98"), 0);
    EXPECT_FALSE(FileSaved[KindCompanies]);
    EXPECT_EQ(Shown(Grid().Col(), 0), "20Apr98");
    DownloadList.CloseFile();
    MasterFiles = saved;
}

// The portfolio's prices copied into every companies file are stored as the names' ranges keep
// them, with no question for any file; one message at the end says what was rounded.
TEST_F(CompanyPricesWindowTest, APortfolioCopyIntoEveryFileSaysOnceWhatItRounded) {
    for (const char* file : {"alpha", "beta"})
        MakeFile(file, {"Acme", "Bolt"}, {"06Apr98"});
    Open("alpha");
    ShowMainWindow();
    MiscOper.AllCloseOnly = true;
    CurrentPortfolio.InitEmpty();
    TSecurities& securities = *CurrentPortfolio.Securities;
    securities.InsertEntry(1);
    securities.Records[1].Name = "Acme";
    securities.Records[1].Price = 245.36;
    CurrentPortfolio.PriceDate = "13Apr98";
    TScriptedMessageBox box({mrOk});
    EXPECT_TRUE(TCompSwitch::Instance().CopyPortfolioPrices(DataPaths[KindCompanies], true, ""));
    CurrentPortfolio.InitEmpty();
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Prices Rounded"});
    EXPECT_EQ(box.Last().Message, "2 prices rounded to the price ranges of their names, in 2 "
                                  "names:\r\ralpha: Acme (1)\rbeta: Acme (1)");
    for (const char* file : {"alpha", "beta"}) {
        Open(file);
        EXPECT_DOUBLE_EQ(Close("Acme", "13Apr98"), 245.4) << file;
    }
}

// "Chart" plots the price chart of the highlighted name at once, without asking for a name.
TEST_F(CompanyPricesWindowTest, ChartPlotsThePriceChartOfTheHighlightedName) {
    TEnterCompPrices* prices =
        OpenForCharts({{"Alpha Mining", "ALP"}, {"Bravo Oil", "BRA"}, {"Charlie Gas", "CHA"}});
    ASSERT_NE(prices, nullptr);
    QAction* chart = prices->findChild<QAction*>(QStringLiteral("ChartBtn"));
    prices->GoTo(0, 30);
    EXPECT_FALSE(chart->isEnabled()) << "no name on the heading row";
    prices->GoTo(2, 30);
    ASSERT_TRUE(chart->isEnabled());
    EXPECT_EQ(CurrentSecurity.Name, "Bravo Oil");
    chart->trigger();
    auto* plot = qobject_cast<TPlotChart4*>(FindOpenWindow(ChartWindowTagBase + 1));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->Screen().ScreenName(1).Record().Name, "Bravo Oil");
    EXPECT_EQ(plot->Screen().ScreenName(1).Record().Count, 30);
}

// The mini-chart opened over the prices window marks the date of the current column at once, and
// follows the current column while the window is in front.
TEST_F(CompanyPricesWindowTest, TheMiniChartMarksTheDateOfTheCurrentColumn) {
    TEnterCompPrices* prices = OpenForCharts({{"Alpha Mining", "ALP"}, {"Bravo Oil", "BRA"}});
    ASSERT_NE(prices, nullptr);
    TCompSwitch& comp = TCompSwitch::Instance();
    const auto marker = [this] {
        auto* mini = main->findChild<TPlotChart4*>(QStringLiteral("QuickChart4"));
        return mini ? mini->Screen().ActivePaneData().MarkerDate : -1;
    };

    prices->GoTo(2, 20);
    comp.ShowQuickChart();
    ASSERT_TRUE(comp.QuickChartOpen());
    EXPECT_EQ(marker(), TextToDay(Date(20)));
    prices->GoTo(2, 25);
    EXPECT_EQ(marker(), TextToDay(Date(25)));
    prices->GoTo(2, 31);
    EXPECT_EQ(marker(), TextToDay(Date(25))) << "the empty column after the last date has none";
}

// Picked from the Window menu from behind another maximised window, the prices window shows its
// dates across the whole table, as it does when opened from Entries: it was resized, or the file
// reopened, while it was covered.
TEST_F(CompanyPricesWindowTest, BroughtBackFromBehindAnotherWindowItShowsItsDates) {
    MakeFile("prices", Names(3), Weeks("04Jan21", 30));
    Open("prices");
    ShowMainWindow();
    TCompSwitch& comp = TCompSwitch::Instance();
    MiscOper.AllCloseOnly = true;
    FilesReloaded = true;
    comp.OpenCompanyPrices();
    FilesReloaded = false;
    auto* prices = qobject_cast<TEnterCompPrices*>(FindOpenWindow(CompanyPricesTag));
    ASSERT_NE(prices, nullptr);
    const int shownDates = prices->VisibleDates();
    ASSERT_GT(shownDates, 5);

    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "file reopened while covered" : "covered");
        comp.OpenCompanyNames();
        ASSERT_NE(FindOpenWindow(CompanyNamesTag), nullptr);
        if (reopened) {
            FilesReloaded = true;
            prices->Reload();
            FilesReloaded = false;
        }
        mainArea->setActiveSubWindow(MdiFrameOf(prices));
        QApplication::processEvents();
        TDataGrid& grid = *prices->MainGrid();
        const int fixed = 2;
        EXPECT_EQ(prices->VisibleDates(), shownDates);
        EXPECT_EQ(grid.LeftCol(), fixed) << "the grid starts at its first date column";
        EXPECT_EQ(prices->DateOffset(), 31 - shownDates);
        const std::string first = grid.Cell(fixed, 0);
        EXPECT_EQ(first.substr(first.find_first_not_of(' ')), Date(31 - shownDates + 1));
    }
}
