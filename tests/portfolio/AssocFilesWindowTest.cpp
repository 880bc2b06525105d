/*
 * Drives the window that lists the files associated with a portfolio, through its actions, its
 * grid and the dialog shared by adding and deleting. WithDialog sets off the named command and
 * runs the given steps on the dialog. Results are read from the list in CurrentPortfolio, from the
 * grid and from the FileSaved flag. Entries in both list and grid count from 1.
 */
#include "AssocFilesWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "AssocFileDialog.h"
#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"

namespace {

class AssocFilesWindowTest : public TPortfolioTest {
protected:
    AssocFilesWindowTest() {
        // Three files exist, and mine is the open one, which leaves spouse and pension to be
        // associated.
        for (const char* name : {"mine", "spouse", "pension"})
            PortfolioFile(name);
        window = new TEnterAssocFiles;
        window->resize(800, 500);
        ShowActive(*window);
        window->ShowContents();
        // Set last, so that a cleared flag can be put down to what the test itself did.
        FileSaved[KindPortfolio] = true;
    }
    ~AssocFilesWindowTest() override {
        // The dialog is shared and is not deleted with the window, so it is hidden before the
        // window goes.
        AssocFileDlg().hide();
        delete window;
    }
    // Takes the file name with its extension, as the dialog offers it; the list stores it without,
    // so "spouse.ac7" becomes "spouse".
    void Associate(const char* file) {
        ::WithDialog(*window, "AddBtn", AssocFileDlg(), [&] {
            Choose(Find<QComboBox>(AssocFileDlg(), "NameBox"), file);
            Click(Find<QPushButton>(AssocFileDlg(), "OKBtn"));
        });
    }
    void Trigger(const char* command) { window->findChild<QAction*>(command)->trigger(); }
    TDataGrid& Grid() { return *window->MainGrid(); }
    // Moves the highlight and then calls the window's own handler, so that the window takes up the
    // new entry before the next command.
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    static TAssocFiles& Ports() { return *CurrentPortfolio.PortFiles; }

    // Has no answers prepared; a test that expects a message sets up a box of its own.
    TScriptedMessageBox unexpected;
    TEnterAssocFiles* window = nullptr;
};

} // namespace

TEST_F(AssocFilesWindowTest, OtherPortfolioFilesAreAssociatedOnceEach) {
    ::WithDialog(*window, "AddBtn", AssocFileDlg(), [&] {
        auto* names = Find<QComboBox>(AssocFileDlg(), "NameBox");
        // The open portfolio is not offered.
        EXPECT_EQ(2, names->count());
        // findText answers -1 when there is no match.
        EXPECT_EQ(-1, names->findText("mine.ac7"));
        Choose(names, "spouse.ac7");
        EXPECT_EQ("Portfolio file", Find<QGroupBox>(AssocFileDlg(), "FileBox")->title());
        EXPECT_NE("[File not found]", Find<QLineEdit>(AssocFileDlg(), "Description")->text());
        Click(Find<QPushButton>(AssocFileDlg(), "OKBtn"));
    });
    ASSERT_EQ(1, Ports().Count);
    EXPECT_EQ("spouse", Ports().Entries[1].FileName);
    // The column comes first, counted from 0, then the entry, counted from 1.
    EXPECT_EQ("spouse", Grid().GetCellString(0, 1));
    EXPECT_FALSE(FileSaved[KindPortfolio]);

    // Whatever the case of its name, a file on the list is refused.
    Ports().Entries[1].FileName = "SPOUSE";
    ::WithDialog(*window, "AddBtn", AssocFileDlg(), [&] {
        TScriptedMessageBox box({mrOk});
        Choose(Find<QComboBox>(AssocFileDlg(), "NameBox"), "spouse.ac7");
        // The refusal comes as soon as the name is chosen, before OK, and the dialog's entry is
        // left without a name.
        EXPECT_EQ("Duplicate Name", box.Last().Heading);
        EXPECT_EQ("", AssocFileDlg().Entry.FileName);
    });
    EXPECT_EQ(1, Ports().Count);
}

TEST_F(AssocFilesWindowTest, DeletingAsksUntilToldNotToAndAgainAfterTheWindowIsLeft) {
    Associate("spouse.ac7");
    Associate("pension.ac7");
    // Of the two entries the first is deleted, so pension has to move up from place 2 to place 1.
    Select(1);
    ::WithDialog(*window, "DeleteBtn", AssocFileDlg(), [&] {
        EXPECT_EQ("Delete associated file", AssocFileDlg().windowTitle());
        Click(Find<QPushButton>(AssocFileDlg(), "OKBtn"));
    });
    ASSERT_EQ(1, Ports().Count);
    EXPECT_EQ("pension", Ports().Entries[1].FileName);
    Trigger("Edit_ConfirmDelete");
    EXPECT_FALSE(window->ConfirmDelete());
    // The event is sent straight to the window, so the test does not depend on the desktop really
    // moving the focus.
    QEvent leave(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &leave);
    EXPECT_TRUE(window->ConfirmDelete());
}

TEST_F(AssocFilesWindowTest, AClickInTheGridOrdersByHandAndEachListKeepsItsPlace) {
    Associate("spouse.ac7");
    Associate("pension.ac7");
    Trigger("Edit_SortABC");
    EXPECT_EQ('A', Ports().SortState.Letter);
    EXPECT_EQ(0, Grid().SortColumn);
    // A click on a cell is enough to turn alphabetical order into order by hand: the letter goes
    // from A to M and no column is marked as sorted, which is -1.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(0, 1).center());
    EXPECT_EQ('M', Ports().SortState.Letter);
    EXPECT_EQ(-1, Grid().SortColumn);

    Select(2);
    Trigger("BankFilesBtn");
    EXPECT_TRUE(window->ShowsBank());
    // No bank file is associated, so the one entry is the blank row for adding.
    EXPECT_EQ(1, Grid().EntryCount);
    Trigger("PortfolioFilesBtn");
    // The portfolio list comes back at entry 2, where it was left.
    EXPECT_EQ(2, Grid().CurrentEntry());
}

TEST_F(AssocFilesWindowTest, ATwentyEntryListHasNoBlankRowAndTakesNoMore) {
    // Fills the list directly instead of through the dialog, which is why the window has to be
    // refreshed afterwards. Slot 0 is not used.
    for (int i = 1; i <= MaxAssocFiles; ++i) {
        Ports().InsertEntry(i);
        Ports().Entries[static_cast<size_t>(i)].FileName = "file" + std::to_string(i);
    }
    window->RefreshWindow();
    // Full at 20, the grid shows 20 entries; a blank row would make it 21.
    EXPECT_EQ(MaxAssocFiles, Grid().EntryCount);
    TScriptedMessageBox box({mrOk});
    Trigger("AddBtn");
    EXPECT_EQ("There is no room to enter more associated Portfolio files in this file.\r\rThe "
              "maximum number is 20.",
              box.Last().Message);
    EXPECT_FALSE(AssocFileDlg().isVisible());
}

TEST_F(AssocFilesWindowTest, TheListSwitchStandsAtTheRightEdgeOfTheGrid) {
    auto* lists = window->findChild<QToolBar*>("AssFileToolbar");
    ASSERT_NE(lists, nullptr);
    // The window grows and then shrinks, so a switch that follows the edge in one direction alone
    // would be noticed.
    for (const QSize size : {QSize(800, 500), QSize(1250, 700), QSize(900, 600)}) {
        window->resize(size);
        // Lets the layout settle; the positions read below would otherwise be those of the
        // previous size.
        QApplication::processEvents();
        const QWidget& grid = Grid();
        const int gridRight = grid.mapTo(window, QPoint(grid.width(), 0)).x();
        const int listsRight = lists->mapTo(window, QPoint(lists->width(), 0)).x();
        EXPECT_NEAR(listsRight, gridRight, 2) << size.width();
        // A toolbar stretched over the full width would also end at the right edge, so its left
        // end has to lie inside the grid.
        EXPECT_GT(lists->mapTo(window, QPoint(0, 0)).x(), grid.mapTo(window, QPoint(0, 0)).x());
    }
}
