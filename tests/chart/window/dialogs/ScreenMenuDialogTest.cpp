/*
 * Drives the dialog that lists the screen menu's entries and lets the user delete or move them.
 * The entries come from the global ScreenSave, which the fixture fills and resets. Deleting and
 * swapping go through the chart services, replaced here by an object that records the calls. The
 * tests select a row, trigger a toolbar action and compare the recorded entry numbers, the
 * selected row and the mark for changed settings.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QTableWidget>

#include "ChartServices.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "ScreenMenuDialog.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

// Records what the dialog asks of the company switch.
class TEntryServices : public TChartServices {
public:
    // The call is recorded and ScreenSave stays as it was, so the rows checked afterwards show how
    // the dialog moves its selection, not a change in the entries.
    void DeleteScreenMenuEntry(int n) override { Deleted.push_back(n); }
    void SwapScreenMenuEntries(int a, int b) override { Swapped.emplace_back(a, b); }
    std::vector<int> Deleted;
    std::vector<std::pair<int, int>> Swapped;
};

class ScreenMenuDialogTest : public ::testing::Test {
protected:
    ScreenMenuDialogTest() {
        ScreenSave = TOptScreenSave();
        SetChartServices(&services);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // services still exists.
    ~ScreenMenuDialogTest() override {
        SetChartServices(nullptr);
        ScreenSave = TOptScreenSave();
    }
    // n counts from 1 and must not be 0, which would wrap to a huge index. File, description and
    // button text are all filled, which makes the entry complete.
    void Entry(int n, const std::string& file) {
        const auto i = static_cast<size_t>(n - 1);
        ScreenSave.ScreenFile[i] = file;
        ScreenSave.Description[i] = file + " screen";
        ScreenSave.ButtonText[i] = file;
    }
    QAction* Tool(QWidget& dialog, const char* name) {
        return dialog.findChild<QAction*>(QString::fromLatin1(name));
    }

    TTempHome home;
    TEntryServices services;
};

TEST_F(ScreenMenuDialogTest, TheListStopsAtTheFirstIncompleteEntry) {
    Entry(1, "One");
    Entry(2, "Two");
    Entry(4, "Four");
    // Entry 3 is empty, so counting stops at 2 although entry 4 is complete.
    EXPECT_EQ(TDeleteScreenMenuDlg::EntryCount(), 2);
    TDeleteScreenMenuDlg dialog(nullptr);
    dialog.show();
    auto* list = dialog.findChild<QTableWidget*>("MenuItemBox");
    ASSERT_NE(list->item(1, 0), nullptr);
    EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("Two screen"));
    EXPECT_EQ(list->item(2, 0), nullptr) << "the fourth entry is not listed";
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(Tool(dialog, "DeleteBtn")->isEnabled());
    EXPECT_FALSE(Tool(dialog, "UpBtn")->isEnabled());
    EXPECT_TRUE(Tool(dialog, "DownBtn")->isEnabled());
}

TEST_F(ScreenMenuDialogTest, DeleteAsksFirstAndMovesKeepTheirRowAndMarkTheSettings) {
    for (int n = 1; n <= 5; ++n)
        Entry(n, "S" + std::to_string(n));
    TDeleteScreenMenuDlg dialog(nullptr);
    dialog.show();
    auto* list = dialog.findChild<QTableWidget*>("MenuItemBox");
    list->setCurrentCell(4, 0);
    EXPECT_FALSE(Tool(dialog, "DeleteBtn")->isEnabled()) << "the fifth entry is not deleted";
    EXPECT_TRUE(Tool(dialog, "UpBtn")->isEnabled());
    // Cleared first, so that finding it true below shows that the move set it.
    SetupFile.Changed[SetupPartPres] = false;
    Tool(dialog, "UpBtn")->trigger();
    ASSERT_EQ(services.Swapped.size(), 1u);
    // Entry numbers, not rows: row 4 is entry 5, which changes places with entry 4. The selection
    // goes along to row 3.
    EXPECT_EQ(services.Swapped[0], std::make_pair(5, 4));
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(SetupFile.Changed[SetupPartPres]);

    // Back to the first row, as deleting is off for the fifth entry.
    list->setCurrentCell(0, 0);
    {
        // The block ends this box before the next one is made, so the answer Yes belongs to the
        // second question alone.
        TScriptedMessageBox box({mrNo});
        Tool(dialog, "DeleteBtn")->trigger();
        EXPECT_EQ(box.Last().Heading, "Delete Entry");
    }
    EXPECT_TRUE(services.Deleted.empty());
    TScriptedMessageBox box({mrYes});
    Tool(dialog, "DeleteBtn")->trigger();
    // Row 0 is passed on as entry 1, and once: the attempt answered with No added nothing.
    EXPECT_EQ(services.Deleted, std::vector<int>{1});
    EXPECT_EQ(list->currentRow(), 0);
}

} // namespace
