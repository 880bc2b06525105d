#include "PortfolioUpdateWindow.h"

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridCells.h"
#include "DataSources.h"
#include "DialogTestKit.h"
#include "DownloadFilesDialog.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "PortfolioUpdateDialog.h"
#include "PresentationSettings.h"
#include "ScriptedMessageBox.h"
#include "StopLossDialog.h"

namespace {

class PortfolioUpdateWindowTest : public TPortfolioTest {
protected:
    PortfolioUpdateWindowTest() {
        MiscPres.AllSecurities = false;
        MiscPres.Total = true;
        acme = Security("Acme", 100);
        bolt = Security("Bolt", 50);
        cogs = Security("Cogs", 10);
        Sec(bolt).Code = "";
        Sec(acme).NumberHeld = 1000;
        Sec(cogs).NumberHeld = 10;
        Sec(acme).PrevPrice = 80;
        Sec(acme).MaxPrice = 125;
        CurrentPortfolio.PriceDate = "04Mar24";
        CurrentPortfolio.PrevPriceDate = "26Feb24";
        CurrentPortfolio.CalcTotals();
        UpdateCancelled = false;
        window = new TEnterPortPrices;
        window->resize(1100, 600);
        ShowActive(*window);
        window->SelectPage(PagePrices);
        window->HideModestyPanel();
        FileSaved[KindPortfolio] = true;
    }
    ~PortfolioUpdateWindowTest() override {
        delete window;
        MiscPres = savedPres;
        MasterFiles = savedSources;
        FileLocked[KindPortfolio] = false;
        UpdatePortPrices().OnWindow = false;
        UpdatePortPrices().ManualUpdate = false;
    }

    TDataGrid& Grid() { return *window->MainGrid(); }
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // Types into the value cell of the view entry and presses Enter, as the user does.
    void TypeInCell(int entry, int column, const std::string& text) {
        Grid().GotoEntry(entry);
        Grid().SetCol(column);
        Grid().setFocus();
        for (char c : text) {
            QWidget* target =
                Grid().EditorMode()
                    ? static_cast<QWidget*>(Grid().findChild<QLineEdit*>("InplaceEdit"))
                    : &Grid();
            QTest::keyClick(target, c);
        }
        QTest::keyClick(Grid().findChild<QLineEdit*>("InplaceEdit"), Qt::Key_Return);
    }
    // Runs the command; the dialog of type D it shows modally is filled and closed by the steps.
    template <typename D>
    void WithDialog(const char* command, const std::function<void(D&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            D* dlg = window->findChild<D*>();
            ASSERT_NE(dlg, nullptr);
            ShowActive(*dlg);
            steps(*dlg);
            ran = true;
            if (dlg->isVisible()) dlg->reject();
        });
        Trigger(command);
        EXPECT_TRUE(ran) << command;
    }
    std::string Title() const {
        return window->findChild<QLabel*>("TitleLabel")->text().toStdString();
    }

    TScriptedMessageBox box;
    TOptMiscPres savedPres = MiscPres;
    TMasterFiles savedSources = MasterFiles;
    TEnterPortPrices* window = nullptr;
    int acme = 0, bolt = 0, cogs = 0;
};

} // namespace

TEST_F(PortfolioUpdateWindowTest, ThePricesPageShowsHeldSecuritiesWithTheirChangesAndTotal) {
    EXPECT_EQ(Title(), "Portfolio Update: Current prices");
    EXPECT_EQ(Grid().EntryCount, 2); // Bolt is not held
    EXPECT_EQ(Grid().GetCellString(0, 1), "Acme");
    EXPECT_EQ(Grid().GetCellString(1, 2), "Cogs");
    EXPECT_DOUBLE_EQ(Grid().GetCellReal(2, 1), 100);
    TDataGrid& change = *window->ChangeGrid();
    EXPECT_DOUBLE_EQ(change.GetCellReal(0, 1), 80);
    EXPECT_DOUBLE_EQ(change.GetCellReal(1, 1), 20);
    EXPECT_DOUBLE_EQ(change.GetCellReal(2, 1), 25);
    EXPECT_DOUBLE_EQ(change.GetCellReal(3, 1), 80);
    // No maximum recorded: a dash.
    EXPECT_EQ(SplitCellText(change.Cell(3, 2)).Display, "  -");
    EXPECT_EQ(window->Marks()[0], 1);
    EXPECT_EQ(window->Marks()[1], 0);
    EXPECT_DOUBLE_EQ(window->TotalGrid()->GetCellReal(1, 0), 1001);
    EXPECT_TRUE(window->TotalGrid()->isVisible());

    // Show-all takes in the security not held; its code shows as a dash.
    Trigger("ViewBtn");
    EXPECT_EQ(Grid().EntryCount, 3);
    EXPECT_EQ(Grid().GetCellString(1, 2), "-");
    EXPECT_EQ(window->findChild<QAction*>("ViewBtn")->text(), "All names");
}

TEST_F(PortfolioUpdateWindowTest, ATypedPriceChangesThePortfolioOnlyWhenItDiffers) {
    TypeInCell(2, 2, "12");
    EXPECT_EQ(Sec(cogs).Price, 12);
    EXPECT_TRUE(CurrentPortfolio.PricesChanged);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_DOUBLE_EQ(window->ChangeGrid()->GetCellReal(1, 2), 2);
    EXPECT_DOUBLE_EQ(window->TotalGrid()->GetCellReal(1, 0), 1000 + 1.2);

    FileSaved[KindPortfolio] = true;
    Sec(cogs).PriceUpdated = false;
    TypeInCell(2, 2, "12");
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    EXPECT_TRUE(Sec(cogs).PriceUpdated);
    EXPECT_EQ(window->Marks()[1], 1);
}

// Enter moves down a row, so a column of prices is typed without reaching for the mouse.
TEST_F(PortfolioUpdateWindowTest, EnterAfterAPriceMovesToTheNextRow) {
    MiscOper.AskUpdateCompanies = false;
    TypeInCell(1, 2, "110");
    EXPECT_EQ(Grid().CurrentEntry(), 2);
    TypeInCell(2, 2, "11");
    EXPECT_EQ(Sec(acme).Price, 110);
    EXPECT_EQ(Sec(cogs).Price, 11);
    // Past the last row the selection stays.
    EXPECT_EQ(Grid().CurrentEntry(), 2);
}

TEST_F(PortfolioUpdateWindowTest, ANewPriceDateTakesThePreviousPricesOnce) {
    MiscOper.DateStep = 0;
    box.Answer({mrOk});
    Trigger("NextBtn");
    EXPECT_EQ(box.Last().Heading, "Date Step");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "04Mar24");

    MiscOper.DateStep = 7;
    Trigger("NextBtn");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "11Mar24");
    EXPECT_EQ(CurrentPortfolio.PrevPriceDate, "04Mar24");
    EXPECT_EQ(Sec(acme).PrevPrice, 100);
    // A second new date before any price is typed keeps the previous prices.
    Sec(acme).Price = 90;
    auto* date = window->findChild<QLineEdit*>("DateItem");
    date->setText("18mar24");
    Trigger("ReturnBtn");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "18Mar24");
    EXPECT_EQ(Sec(acme).PrevPrice, 100);
    EXPECT_EQ(date->text(), "  18Mar24");
    // After a typed price the next new date takes them again.
    TypeInCell(1, 2, "95");
    date->setText("25Mar24");
    Trigger("ReturnBtn");
    EXPECT_EQ(Sec(acme).PrevPrice, 95);
    // A bad date is refused with a word.
    box.Answer({mrOk});
    date->setText("31Feb24");
    Trigger("ReturnBtn");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "25Mar24");
    EXPECT_EQ(box.Last().Message, "Date: 31Feb24 is not a date.");
}

// A date that does not exist, typed and then Enter: the box names it and keeps the focus with
// the text, and the price date stays as it was; a date that exists is then taken.
TEST_F(PortfolioUpdateWindowTest, AnImpossibleDateTypedInTheDateBoxIsNamed) {
    auto* date = window->findChild<QLineEdit*>("DateItem");
    ASSERT_NE(date, nullptr);
    const std::string before = CurrentPortfolio.PriceDate.Str();
    for (const char* typed : {"31Feb13", "30Feb04", "Xyz"}) {
        SCOPED_TRACE(typed);
        box.Answer({mrOk});
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(typed));
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(CurrentPortfolio.PriceDate, before);
        EXPECT_EQ(box.Last().Heading, "Invalid Date");
        EXPECT_EQ(box.Last().Message, std::string("Date: ") + typed + " is not a date.");
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), typed);
    }
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("18mar24"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "18Mar24");
    EXPECT_EQ(box.AnswersLeft(), 0u);
}

// A date typed and left without Enter, by a click on the grid or on another page's button, is
// taken as Enter takes it: an impossible one is named with the focus back in the box and the page
// kept, so no price goes under a date other than the one shown.
TEST_F(PortfolioUpdateWindowTest, ADateLeftInTheDateBoxIsTakenOrNamedLikeEnter) {
    auto* date = window->findChild<QLineEdit*>("DateItem");
    ASSERT_NE(date, nullptr);
    const auto type = [date](const char* text) {
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(text));
    };
    const auto clickGrid = [this] {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().viewport()->rect().center());
        QCoreApplication::processEvents();
    };
    const auto clickPage = [this](const char* item) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(item));
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action))
                QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    type("31Feb13");
    box.Answer({mrOk});
    clickGrid();
    EXPECT_EQ(CurrentPortfolio.PriceDate, "04Mar24");
    EXPECT_EQ(box.Last().Message, "Date: 31Feb13 is not a date.");
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), "31Feb13");

    box.Answer({mrOk});
    clickPage("PEItem");
    EXPECT_EQ(window->Page(), PagePrices);
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_TRUE(window->findChild<QAction*>("PricesItem")->isChecked());

    // A good date, then a click on the second row's price: the date is taken and the price typed
    // next is that row's.
    type("18mar24");
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, 2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentPortfolio.PriceDate, "18Mar24");
    EXPECT_EQ(date->text(), "  18Mar24");
    EXPECT_EQ(window->CurrentEntry(), 2);
    EXPECT_EQ(Grid().Col(), 2);
    // The same with a click on the cell already current, whose editor may stand over it.
    type("19mar24");
    const QPoint current = Grid().CellRect(2, 2).center();
    QWidget* onCell = Grid().viewport()->childAt(current);
    if (onCell != nullptr)
        QTest::mouseClick(onCell, Qt::LeftButton, {}, onCell->mapFrom(Grid().viewport(), current));
    else
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, current);
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentPortfolio.PriceDate, "19Mar24");
    EXPECT_EQ(window->CurrentEntry(), 2);
    // Come to the grid otherwise (Tab), the date taken goes to the first row, as Enter does,
    // not to the row that happened to be current.
    Grid().GotoEntry(3);
    type("20mar24");
    Grid().setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentPortfolio.PriceDate, "20Mar24");
    EXPECT_EQ(window->CurrentEntry(), 1);
    type("25mar24");
    clickPage("PEItem");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "25Mar24");
    EXPECT_EQ(window->Page(), PagePERatios);
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.AnswersLeft(), 0u);
}

// A date half typed, and the user goes to another window beside this one: nothing is said and
// the other window keeps the keys. Back in this window, the grid in front, the date is read as
// leaving the box reads it: named when it is no date, taken when it is one.
TEST_F(PortfolioUpdateWindowTest, ADateHalfTypedWaitsWhileTheUserIsInAnotherWindow) {
    QWidget desk;
    auto* other = new QLineEdit(&desk);
    auto* column = new QVBoxLayout(&desk);
    column->addWidget(other);
    window->setParent(&desk);
    column->addWidget(window);
    ShowActive(desk);
    auto* date = window->findChild<QLineEdit*>("DateItem");
    const struct {
        const char* typed;
        const char* priceDate; // once back
    } cases[] = {{"31Feb13", "04Mar24"}, {"18mar24", "18Mar24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool named = std::string(c.typed) == "31Feb13";
        const size_t said = box.Count();
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        QTest::mouseClick(other, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(box.Count(), said);
        EXPECT_EQ(CurrentPortfolio.PriceDate, "04Mar24");
        EXPECT_EQ(date->text(), c.typed);

        if (named) box.Answer({mrOk});
        Grid().setFocus(Qt::ActiveWindowFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(CurrentPortfolio.PriceDate, c.priceDate);
        EXPECT_EQ(box.Count(), said + (named ? 1 : 0));
        EXPECT_EQ(date->hasFocus(), named);
    }
    window->setParent(nullptr);
}

// A step past 31Dec49 would read as a date a century earlier: it is refused with a word, and the
// Next button's hint names no such date.
TEST_F(PortfolioUpdateWindowTest, NextDatePastTheLastDateIsRefused) {
    MiscOper.DateStep = 7;
    CurrentPortfolio.PriceDate = "28Dec49";
    window->MainGridNewlySelectedCell();
    EXPECT_EQ(window->findChild<QAction*>("NextBtn")->toolTip().toStdString(),
              "Automatic date step to next date");
    box.Answer({mrOk});
    Trigger("NextBtn");
    EXPECT_EQ(box.Last().Heading, "Date Too Late");
    EXPECT_NE(box.Last().Message.find("31Dec2049"), std::string::npos);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "28Dec49");
    // A step that still fits is taken.
    MiscOper.DateStep = 3;
    Trigger("NextBtn");
    EXPECT_EQ(CurrentPortfolio.PriceDate, "31Dec49");
    EXPECT_EQ(window->findChild<QAction*>("NextBtn")->toolTip().toStdString(),
              "Automatic date step to next date");
}

// The header rows keep their two title lines whatever rebuilds the columns: a refresh after a
// typed price, a new price date.
TEST_F(PortfolioUpdateWindowTest, HeaderRowsKeepTwoLinesThroughRefreshAndNewDate) {
    const auto expectTwoLineHeaders = [&](const char* when) {
        for (TDataGrid* g : {&Grid(), window->ChangeGrid(), window->UpDownGrid()})
            EXPECT_EQ(g->RowHeight(0), 2 * g->DefaultRowHeight())
                << when << " " << g->objectName().toStdString();
    };
    expectTwoLineHeaders("at first");
    TypeInCell(2, 2, "12");
    window->RefreshWindow();
    expectTwoLineHeaders("after a refresh");
    MiscOper.DateStep = 7;
    Trigger("NextBtn");
    expectTwoLineHeaders("after a new date");
}

TEST_F(PortfolioUpdateWindowTest, RaisingAHeldSecurityPassesThoseNotHeld) {
    // Full order Acme, Bolt, Cogs; the view shows Acme and Cogs.
    Grid().GotoEntry(2);
    window->MainGridNewlySelectedCell();
    Trigger("UpBtn");
    const auto& order = CurrentPortfolio.Securities->Order[2];
    EXPECT_EQ((std::vector<int>{order[1], order[2], order[3]}),
              (std::vector<int>{cogs, acme, bolt}));
    EXPECT_EQ(Grid().GetCellString(0, 1), "Cogs");
    EXPECT_EQ(Grid().CurrentEntry(), 1);
    EXPECT_EQ(CurrentPortfolio.Securities->SortState2.Letter, 'M');
    EXPECT_FALSE(window->findChild<QAction*>("UpBtn")->isEnabled());
    // Sorting by name puts it back.
    Trigger("Edit_SortABC");
    EXPECT_EQ(Grid().GetCellString(0, 1), "Acme");
}

TEST_F(PortfolioUpdateWindowTest, UpdateThesePricesTakesTheChosenDownloadList) {
    MasterFiles.SourceCount = 1;
    MasterFiles.CurrentSource = 0;
    MasterFiles.Source(1).Name = "Feed";
    MasterFiles.Source(1).Folder = home.Sub("source");
    MasterFiles.Source(1).ListFile = "list1";
    WriteFixture(home.Sub("source/list1.ms3"),
                 ListRecord("06Mar24", "F", 1.0) + ListRecord("ACME", "Acme", 110));
    DownloadList.SelectList(1);
    DownloadList.OpenList(1);
    DownloadList.LoadPriceIndex();
    WithDialog<TUpdatePortDlg>("UpLoadBtn", [](TUpdatePortDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Update portfolio");
        auto* source = Find<QComboBox>(dlg, "SourceBox");
        EXPECT_EQ(source->itemText(0), "Companies files");
        EXPECT_TRUE(Find<QWidget>(dlg, "DateBox")->isVisible());
        Choose(source, "Feed");
        EXPECT_FALSE(Find<QWidget>(dlg, "DateBox")->isVisible());
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(MasterFiles.CurrentSource, 1);
    EXPECT_EQ(CurrentPortfolio.PriceDate, "06Mar24");
    EXPECT_EQ(Sec(acme).Price, 110);
    EXPECT_EQ(Sec(acme).PrevPrice, 100);
    EXPECT_DOUBLE_EQ(Grid().GetCellReal(2, 1), 110);
    EXPECT_EQ(window->findChild<QLineEdit*>("DateItem")->text(), "  06Mar24");
    EXPECT_FALSE(FileSaved[KindPortfolio]);

    FileLocked[KindPortfolio] = true;
    box.Answer({mrOk});
    Trigger("UpLoadBtn");
    EXPECT_EQ(box.Last().Heading, "Portfolio File Locked");
}

TEST_F(PortfolioUpdateWindowTest, PricesNotCopiedStayMarkedUntilTheyReachACompaniesFile) {
    CurrentPortfolio.PricesChanged = true;
    MiscOper.AskUpdateCompanies = true;
    MasterFiles.CurrentSource = 0;
    // All files: the total is copied into the totals file too (here missing), and the folder
    // holds no companies file to take the prices.
    box.Answer({mrOk});
    WithDialog<TDownloadDlg>("DownLoadBtn", [](TDownloadDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Update Companies files");
        EXPECT_FALSE(Find<QWidget>(dlg, "PricesForGroup")->isVisible());
        Click(Find<QCheckBox>(dlg, "AllFilesBox"));
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Cannot Open File"});
    EXPECT_TRUE(CurrentPortfolio.PricesChanged);
    // The reminder: Yes runs the copy, No forgets the prices.
    box.Answer({mrNo});
    window->AskCopyPrices();
    EXPECT_EQ(box.Last().Heading, "Copy Prices");
    EXPECT_FALSE(CurrentPortfolio.PricesChanged);
}

TEST_F(PortfolioUpdateWindowTest, EachPageShowsItsColumnsAndTitle) {
    const struct {
        int Page;
        const char* Title;
        int Columns;
        bool CellEditing;
    } pages[] = {
        {PagePERatios, "Portfolio Update: PE ratios / Yields", 4, true},
        {PageStopLosses, "Portfolio Update: Stop losses", 6, false},
        {PageMar82, "Portfolio Update: Prices on 31Mar82", 3, true},
        {PageAssocBanks, "Portfolio Update: Exch rates [Assoc Bank files]", 3, true},
    };
    for (const auto& p : pages) {
        window->SelectPage(p.Page);
        EXPECT_EQ(Title(), p.Title);
        EXPECT_EQ(Grid().ColCount(), p.Columns) << p.Title;
        EXPECT_EQ(Grid().EditMode, p.CellEditing) << p.Title;
        EXPECT_FALSE(window->TotalGrid()->isVisible());
    }
    EXPECT_EQ(Grid().EntryCount, 0);
    EXPECT_TRUE(window->findChild<QToolBar*>("AssFilePanel")->isVisible());
    Sec(acme).StopKind = 2;
    Sec(acme).StopPercent = 15;
    Sec(acme).StopMaximum = 120;
    window->SelectPage(PageStopLosses);
    EXPECT_EQ(Grid().GetCellString(2, 1), "% below max");
    EXPECT_DOUBLE_EQ(Grid().GetCellReal(4, 1), 15);
    EXPECT_EQ(Grid().GetCellString(3, 1).find_first_not_of(' '),
              Grid().GetCellString(3, 1).find('-'));
}

// Behind another window, a refresh (after a change made in that window) leaves it in front.
TEST_F(PortfolioUpdateWindowTest, ARefreshBehindAnotherWindowLeavesItInFront) {
    auto* main = new QMainWindow();
    auto* area = new QMdiArea(main);
    main->setCentralWidget(area);
    ShowMdiWindow(window, 101);
    auto* front = new QLineEdit();
    ShowMdiWindow(front, 103);
    ShowActive(*main);
    front->setFocus();
    ASSERT_EQ(area->activeSubWindow(), MdiFrameOf(front));

    window->RefreshWindow();
    EXPECT_EQ(area->activeSubWindow(), MdiFrameOf(front));
    EXPECT_TRUE(front->hasFocus());
    delete main; // the window goes with it
    window = nullptr;
}

// Brought forward, the window is resized under its modesty panel; uncovered, its grids stand
// where an ordinary resize puts them.
TEST_F(PortfolioUpdateWindowTest, UncoveredAfterAResizeTheGridsTakeTheNewSize) {
    window->ShowModestyPanel();
    window->resize(1300, 700);
    window->HideModestyPanel();
    const QRect shown = Grid().geometry();
    window->resize(1301, 700);
    window->resize(1300, 700);
    EXPECT_EQ(Grid().geometry(), shown);
}

// A stop loss closed with OK as the dialog showed it leaves the portfolio unmodified; one with a
// new percentage is stored and the portfolio is modified.
TEST_F(PortfolioUpdateWindowTest, AStopLossClosedUnchangedLeavesThePortfolioUnmodified) {
    Sec(acme).StopKind = 2;
    Sec(acme).StopPercent = 15;
    Sec(acme).StopMaximum = 120;
    window->SelectPage(PageStopLosses);
    Grid().GotoEntry(1);
    const auto edit = [&](const char* percent) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            TStopLossDlg& dlg = StopLossDlg();
            ShowActive(dlg);
            if (percent != nullptr) Type(Find<TNumberEdit>(dlg, "PercentEdit"), percent);
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(QDialog::Accepted, dlg.result());
            ran = true;
            if (dlg.isVisible()) dlg.reject();
        });
        Trigger("EditBtn");
        EXPECT_TRUE(ran);
    };
    FileSaved[KindPortfolio] = true;
    edit(nullptr);
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    edit("20");
    EXPECT_DOUBLE_EQ(20, Sec(acme).StopPercent);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}
