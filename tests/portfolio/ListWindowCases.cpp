#include "ListWindowCases.h"

#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DataGrid.h"
#include "DialogTestKit.h"
#include "Globals.h"
#include "ListWindow.h"

namespace {

using TTexts = TListWindowCase::TTexts;

constexpr int PollMs = 5;
// A dialog that has not come after this many polls (2 s) never will.
constexpr int MaxPolls = 400;

TTexts Sorted(TTexts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The answer to a command's dialog, kept until the command is over.
struct TAnswer {
    std::function<void(QDialog&)> Steps;
    bool Ran = false;
    bool Over = false;
    int Polls = 0;
};

// The steps answer the case's dialog once it is the modal window, shown active over the window
// as the desktop shows it; a question on screen before it is answered first.
void Answer(const std::shared_ptr<TAnswer>& answer, const TListWindowCase& c) {
    if (answer->Over) return;
    QWidget* modal = QApplication::activeModalWidget();
    QDialog& dlg = c.Dialog();
    if (modal == &dlg && dlg.isVisible()) {
        ShowActive(dlg);
        answer->Steps(dlg);
        answer->Ran = true;
        if (dlg.isVisible()) dlg.reject();
        return;
    }
    if (modal != nullptr && modal->isVisible() && c.Question) {
        ShowActive(*modal);
        c.Question(modal);
    }
    if (++answer->Polls < MaxPolls)
        QTimer::singleShot(PollMs, [answer, cp = &c] { Answer(answer, *cp); });
}

class TRoadRunner {
public:
    explicit TRoadRunner(const TListWindowCase& c) : c_(c), window_(c.Make()) {
        window_->resize(900, 500);
        ShowActive(*window_);
        window_->ShowContents();
        QAction* byName = window_->findChild<QAction*>(QStringLiteral("Edit_SortABC"));
        EXPECT_NE(byName, nullptr);
        if (byName != nullptr) byName->trigger();
    }
    ~TRoadRunner() { c_.Dialog().hide(); }

    // Runs the command on its road; its dialog, active over the window as the desktop shows
    // it, is answered by the steps. Back from it, the window is active again.
    void Through(const TListRoad& road, const std::function<void(QDialog&)>& steps) {
        QAction* action = nullptr;
        if (road.Action != nullptr) {
            action = window_->findChild<QAction*>(QString::fromLatin1(road.Action));
            ASSERT_NE(action, nullptr) << road.Action;
            ASSERT_TRUE(action->isEnabled()) << road.Action;
        }
        auto answer = std::make_shared<TAnswer>();
        answer->Steps = steps;
        QTimer::singleShot(0, [answer, cp = &c_] { Answer(answer, *cp); });
        if (action != nullptr)
            action->trigger();
        else
            QTest::keyClick(Grid(), road.Key);
        answer->Over = true;
        EXPECT_TRUE(answer->Ran) << c_.Name << ": no dialog";
        ShowActive(*window_);
    }

    // Added in name order, the entry stays at the bottom; Up from the blank row under it
    // highlights it.
    void AddAndHighlight(const std::string& key) {
        Through({"AddBtn"}, [&](QDialog& dlg) { c_.Add(dlg, key); });
        TDataGrid& g = *Grid();
        const int count = g.EntriesInUse;
        ASSERT_EQ(count + 1, g.CurrentEntry()) << c_.Name;
        EXPECT_EQ(key, g.GetCellString(c_.KeyColumn, count - g.TopOffset)) << c_.Name;
        QTest::keyClick(&g, Qt::Key_Up);
        window_->MainGridNewlySelectedCell();
        ASSERT_EQ(count, window_->HighlightedEntry()) << c_.Name;
    }

    TDataGrid* Grid() const { return window_->MainGrid(); }

private:
    const TListWindowCase& c_;
    std::unique_ptr<TListWindow> window_;
};

} // namespace

void RunShownEntryRoad(const TListWindowCase& c) {
    const TTexts& k = c.Keys;
    c.Seed({k[0], k[2], k[4]});
    const TTexts before = Sorted(c.Saved());
    TRoadRunner road(c);

    TTexts expected = before;
    if (c.Edit) {
        road.AddAndHighlight(k[1]);
        if (::testing::Test::HasFatalFailure()) return;
        road.Through(c.EditRoad, [&](QDialog& dlg) { c.Edit(dlg, k[1]); });
        expected.push_back(c.Edited(k[1]));
        expected = Sorted(expected);
        EXPECT_EQ(expected, Sorted(c.Saved())) << c.Name << ": after the edit";

        // The edited entry takes its sorted place when a command first holds the rows.
        road.Through(c.EditRoad, [](QDialog& dlg) { dlg.reject(); });
        FileSaved[static_cast<size_t>(c.Kind)] = true;
        road.Through(c.EditRoad, [](QDialog& dlg) {
            QTest::keyClick(Find<QAbstractButton>(dlg, "OKBtn"), Qt::Key_Return);
            EXPECT_EQ(QDialog::Accepted, dlg.result());
        });
        EXPECT_TRUE(FileSaved[static_cast<size_t>(c.Kind)]) << c.Name << ": closed unchanged";
        EXPECT_EQ(expected, Sorted(c.Saved())) << c.Name << ": closed unchanged";
    }

    road.AddAndHighlight(k[3]);
    if (::testing::Test::HasFatalFailure()) return;
    if (c.BeforeDelete) c.BeforeDelete();
    road.Through(c.DeleteRoad, [&](QDialog& dlg) {
        EXPECT_EQ(k[3], c.Shown(dlg)) << c.Name;
        Click(Find<QAbstractButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(expected, Sorted(c.Saved())) << c.Name << ": after the delete";
}
