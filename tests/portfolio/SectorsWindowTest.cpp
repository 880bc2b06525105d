/*
 * Runs the sector entry window by triggering its actions by object name and filling in the shared
 * dialog from SectorDlg(), then checks the grid, the title label and CurrentPortfolio. The window
 * switches between two lists, BusSectors as list 1 and GeoSectors as list 2, and securities refer
 * to a sector by its entry number. The fixture ends its setup by marking the portfolio saved, so a
 * later false in FileSaved[KindPortfolio] comes from what the test did.
 */
#include "SectorsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SectorDialog.h"

namespace {

class SectorsWindowTest : public TPortfolioTest {
protected:
    SectorsWindowTest() {
        window = new TEnterSectors;
        window->resize(800, 500);
        ShowActive(*window);
        window->ShowContents();
        FileSaved[KindPortfolio] = true;
    }
    ~SectorsWindowTest() override {
        SectorDlg().hide();
        delete window;
    }
    void Enter(const char* name) {
        ::WithDialog(*window, "AddBtn", SectorDlg(), [&] {
            Type(Find<QLineEdit>(SectorDlg(), "SectorName"), name);
            Click(Find<QPushButton>(SectorDlg(), "OKBtn"));
        });
    }
    void Trigger(const char* command) { window->findChild<QAction*>(command)->trigger(); }
    TDataGrid& Grid() { return *window->MainGrid(); }
    void Select(int entry) {
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }
    QString Label() { return Find<QLabel>(*window, "TitleLabel")->text(); }

    // Has no answers scripted. A test that expects a message box declares its own with an answer,
    // for just the scope in which the box should appear.
    TScriptedMessageBox unexpected;
    TEnterSectors* window = nullptr;
};

} // namespace

// The plural s and then the colon are added only while they fit in twenty characters: 17 letters
// take both (19), 19 take the s alone, and 20 take neither. Capitals go to letters after a space;
// the first letter stays as given, hence "my Own".
TEST(SectorsTitleTest, TheLabelIsThePluralTitleInCapitalsAndAtMostTwentyCharacters) {
    const struct {
        const char* Title;
        const char* Label;
    } cases[] = {{"Geographic sector", "Geographic Sectors:"},
                 {"Business sector", "Business Sectors:"},
                 {"my own list name xy", "my Own List Name Xys"},
                 {"Twenty characters ab", "Twenty Characters Ab"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Label, TEnterSectors::TitleLabel(c.Title)) << c.Title;
}

TEST_F(SectorsWindowTest, EachListKeepsItsOwnNamesAndTitle) {
    EXPECT_EQ("Business Sectors:", Label());
    Enter("Banks");
    Enter("Oils");
    EXPECT_EQ(2, CurrentPortfolio.BusSectors->Count);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // A name of the same list is refused; the other list may have it.
    ::WithDialog(*window, "AddBtn", SectorDlg(), [&] {
        // The lower-case spelling shows that the comparison ignores case, and the refusal comes on
        // entering the name, without a click on OK.
        TScriptedMessageBox box({mrOk});
        Type(Find<QLineEdit>(SectorDlg(), "SectorName"), "banks");
        EXPECT_EQ("Duplicate Name", box.Last().Heading);
    });
    EXPECT_EQ(2, CurrentPortfolio.BusSectors->Count);
    Trigger("GeoSectorBtn");
    EXPECT_EQ(2, window->List());
    EXPECT_EQ("Geographic Sectors:", Label());
    Enter("Banks");
    EXPECT_EQ(1, CurrentPortfolio.GeoSectors->Count);
    EXPECT_EQ("Banks", Grid().GetCellString(0, 1));

    // Back on list 1 the entry left there is highlighted again.
    Trigger("BusSectorBtn");
    EXPECT_EQ("Oils", Grid().GetCellString(0, 2));
    // With two names in the list, entry 3 is the free place after them, where adding "Oils" left
    // the highlight.
    EXPECT_EQ(3, Grid().CurrentEntry());
}

TEST_F(SectorsWindowTest, AnEmptiedTitleComesBackAndABlankOneTakesItsDefault) {
    auto* title = Find<QLineEdit>(*window, "SectorTitleBox");
    Type(title, "Industry");
    EXPECT_EQ("Industry", CurrentPortfolio.BusSectors->ListName);
    // The plural is a bare s with no spelling rule, so "Industry" gives "Industrys".
    EXPECT_EQ("Industrys:", Label());
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    Type(title, "");
    // An empty text is not stored: the box shows the last accepted title again. Spaces alone are
    // handled differently, ending as the list's default title.
    EXPECT_EQ("Industry", title->text());
    Type(title, "   ");
    Trigger("GeoSectorBtn");
    EXPECT_EQ("Business sector", CurrentPortfolio.BusSectors->ListName);
}

TEST_F(SectorsWindowTest, ASectorInUseStaysAndDeletingAnotherRenumbersTheSecurities) {
    Enter("Banks");
    Enter("Oils");
    Enter("Retail");
    const int oil = Security("BP");
    const int shop = Security("Tesco");
    // BusSector holds the entry number in BusSectors, so Oils is 2 and Retail is 3; 0 refers to no
    // entry.
    Sec(oil).BusSector = 2;
    Sec(shop).BusSector = 3;
    Select(2);
    TScriptedMessageBox box({mrOk});
    Trigger("DeleteBtn");
    EXPECT_EQ("Securities have been entered for this sector; cannot delete.", box.Last().Message);
    Sec(oil).BusSector = 0;
    ::WithDialog(*window, "DeleteBtn", SectorDlg(), [&] {
        EXPECT_EQ("Delete sector", SectorDlg().windowTitle());
        Click(Find<QPushButton>(SectorDlg(), "OKBtn"));
    });
    EXPECT_EQ(2, CurrentPortfolio.BusSectors->Count);
    // Removing entry 2 moves Retail from 3 to 2, and the security must follow or it would point
    // past the end of the list.
    EXPECT_EQ(2, Sec(shop).BusSector);
    EXPECT_EQ(0, Sec(oil).BusSector);
}

TEST_F(SectorsWindowTest, SectorsAreCopiedFromAnotherPortfolioFile) {
    Enter("Oils");
    Enter("Banks");
    ASSERT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("other")));
    // The first argument is the list, the second the entry. Entry 2 goes before entry 1, since
    // deleting 1 first would renumber the other.
    CurrentPortfolio.DeleteSector(1, 2);
    CurrentPortfolio.DeleteSector(1, 1);
    Enter("Retail");
    FileSaved[KindPortfolio] = true;
    // Set up before CopyBtn is triggered, because the command does not return until its modal
    // dialog is closed.
    WhenModal<TCopyNamesDlg>([](TCopyNamesDlg* dialog) {
        EXPECT_EQ("Copy sectors", dialog->windowTitle());
        auto* files = Find<QListWidget>(*dialog, "FileBox");
        files->setCurrentItem(files->findItems("other.ac7", Qt::MatchExactly).first());
        EXPECT_EQ(2, Find<QListWidget>(*dialog, "NameBox")->count());
        Click(Find<QCheckBox>(*dialog, "AllEntriesBox"));
        Click(Find<QPushButton>(*dialog, "OKBtn"));
    });
    Trigger("CopyBtn");
    // Retail plus the two copied names; the highlight then goes to entry 4, the free place after
    // them.
    EXPECT_EQ(3, CurrentPortfolio.BusSectors->Count);
    EXPECT_EQ(0, CurrentPortfolio.GeoSectors->Count);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_EQ(4, Grid().CurrentEntry());
}
