// A list window's command that acts on an entry through a dialog holds the rows: what waits to
// be sorted is sorted when the hold is taken, so the entry it gives is the highlighted one at
// its new place, and leaving the window (as a dialog over it does) sorts nothing while the hold
// lives; what the command left to be sorted is sorted when the window is left after it.

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include "DataGrid.h"
#include "FileKinds.h"
#include "ListWindow.h"

namespace {

// A list of names kept in their sorted order, as the dividends are.
class TNamesWindow : public TListWindow {
public:
    TNamesWindow() : TListWindow("TNamesWindow", KindPortfolio, "Names", "Names:", nullptr) {
        table_ = {[this] { return static_cast<int>(Names.size()); },
                  20,
                  [this]() -> TSortState& { return order_; },
                  [this]() -> bool& { return Resort; },
                  [this](int& entry) {
                      const std::string highlighted = entry > 0 ? At(entry) : "";
                      std::sort(Names.begin(), Names.end());
                      Resort = false;
                      const auto at = std::find(Names.begin(), Names.end(), highlighted);
                      if (entry > 0) entry = static_cast<int>(at - Names.begin()) + 1;
                  },
                  [](int&, int) {},
                  [](int column) { return column == 0 ? 'A' : 0; }};
    }
    using TListWindow::HoldRows;
    using TListWindow::TRowHold;

    void Edit_AddEntryClick() override {}
    void Edit_DeleteEntryClick() override {}
    const std::string& At(int entry) const { return Names[static_cast<size_t>(entry - 1)]; }
    // An entry put in by a command: it waits at the bottom to be sorted.
    void Append(const std::string& name) {
        Names.push_back(name);
        Resort = true;
        LayOutGrid(static_cast<int>(Names.size()));
    }
    void Leave() {
        QEvent leave(QEvent::WindowDeactivate);
        QApplication::sendEvent(this, &leave);
    }

    std::vector<std::string> Names{"Alpha", "Charlie", "Echo"};
    bool Resort = false;

protected:
    void DefineColumns() override {
        SetListColumns(*mainGrid_, 1);
        mainGrid_->SetStringColumn(0, 16, "Name", 'L');
    }
    void LoadEntry(int row, int entry) override { mainGrid_->SetCellText(0, row, At(entry)); }
    void RefreshKindWindows() override {}

private:
    TSortState order_{'A', 0, 'A', false, false};
};

class ListWindowRowHoldTest : public ::testing::Test {
protected:
    ListWindowRowHoldTest() {
        window.resize(600, 400);
        window.show();
        window.ShowContents();
    }
    TNamesWindow window;
};

} // namespace

TEST_F(ListWindowRowHoldTest, TakingTheRowsSortsWhatWaitsAndGivesTheHighlightedEntryAtItsPlace) {
    window.Append("Bravo");
    ASSERT_EQ(window.HighlightedEntry(), 4);
    const TNamesWindow::TRowHold hold = window.HoldRows();
    EXPECT_EQ(window.At(hold.Entry()), "Bravo");
    EXPECT_EQ(hold.Entry(), 2);
    EXPECT_EQ(window.HighlightedEntry(), 2);
    EXPECT_FALSE(window.Resort);
}

TEST_F(ListWindowRowHoldTest, LeavingTheWindowSortsNothingWhileTheRowsAreHeld) {
    window.Append("Delta");
    {
        const TNamesWindow::TRowHold hold = window.HoldRows();
        // A change the command makes under its dialog waits at the bottom.
        window.Append("Bravo");
        window.Leave();
        EXPECT_EQ(window.Names.back(), "Bravo");
        {
            const TNamesWindow::TRowHold inner = window.HoldRows();
            EXPECT_EQ(window.Names.back(), "Bravo");
        }
        window.Leave();
        EXPECT_EQ(window.Names.back(), "Bravo");
    }
    EXPECT_TRUE(window.Resort);
    window.Leave();
    EXPECT_EQ(window.Names,
              (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    EXPECT_FALSE(window.Resort);
}
