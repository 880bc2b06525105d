// Saving a portfolio or a bank file sorts what waits to be sorted in its tables. An entry just
// added in a list window waits at the bottom of its rows until the window is left; a Save made
// from the window meanwhile must leave rows that show the entries its commands take, so that
// the entry deleted is the one on the row the user chose, as its dialog shows.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "BankAccount.h"
#include "BankCategoryDialog.h"
#include "BankSwitch.h"
#include "Companies.h"
#include "DataGrid.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "ListWindow.h"
#include "MainFormStart.h"
#include "MainWindow.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "SectorDialog.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

using TTexts = std::vector<std::string>;

// A list window of a file kind: the entries there before (in name order, the added one sorts
// between them), how its window opens, its dialog's name field and the file read back.
struct TSaveCase {
    const char* Name;
    int Kind;
    const char* Form;
    TTexts Keys;
    std::string Added;
    std::function<void(const TTexts&)> Seed;
    std::function<void()> Open;
    std::function<QDialog&()> Dialog;
    const char* NameField;
    std::function<TTexts()> Saved;
};

TSaveCase BusinessSectors() {
    return {"BusinessSectors",
            KindPortfolio,
            "TEnterSectors",
            {"Alpha", "Charlie", "Echo"},
            "Bravo",
            [](const TTexts& keys) {
                TSectors& s = *CurrentPortfolio.BusSectors;
                for (const std::string& key : keys) {
                    s.InsertEntry(s.Count + 1);
                    s.Names[static_cast<size_t>(s.Count)] = key;
                }
            },
            [] { TPortSwitch::Instance().OpenBusSectors(); },
            []() -> QDialog& { return SectorDlg(); },
            "SectorName",
            [] {
                EXPECT_TRUE(SecondPortfolio.LoadFromFile(FilePath[KindPortfolio]));
                TTexts names;
                for (int n = 1; n <= SecondPortfolio.BusSectors->Count; ++n)
                    names.push_back(
                        SecondPortfolio.BusSectors->Names[static_cast<size_t>(n)].Str());
                return names;
            }};
}

// Among the built-in categories, which the file keeps too.
TSaveCase BankCategories() {
    return {"BankCategories",
            KindBank,
            "TEnterBankCategories",
            {"Aaa", "Ccc", "Eee"},
            "Bbb",
            [](const TTexts& keys) {
                TBankCategories& t = *BankAccount.Categories;
                for (const std::string& key : keys) {
                    t.InsertCategory(t.Count + 1);
                    t.Categories[static_cast<size_t>(t.Count)].ShortName = key;
                    t.Categories[static_cast<size_t>(t.Count)].Description = key + " things";
                }
            },
            [] { TBankSwitch::Instance().ShowCategoriesWindow(); },
            []() -> QDialog& { return BankCategoryDlg(); },
            "NameEdit",
            [] {
                auto back = std::make_unique<TBankAccount>();
                back->InitEmpty();
                EXPECT_TRUE(back->LoadFromFile(FilePath[KindBank]));
                TTexts names;
                const TBankCategories& t = *back->Categories;
                for (int n = 1; n <= t.Count; ++n)
                    if (t.At(n).Description.Str().find(" things") != std::string::npos)
                        names.push_back(t.At(n).ShortName.Str());
                return names;
            }};
}

TTexts Sorted(TTexts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The main window as the program starts it, no file open.
class ListWindowsSaveTest : public ::testing::TestWithParam<TSaveCase (*)()> {
protected:
    void SetUp() override { form = StartWithNoFileOpen(); }
    void TearDown() override { CloseMainForm(form); }

    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }
    static TListWindow* OpenForm(const char* name) {
        for (QWidget* open : OpenMdiForms())
            if (open->objectName() == QLatin1String(name)) return qobject_cast<TListWindow*>(open);
        return nullptr;
    }
    // A new file of the case's kind with its entries saved, its window open and sorted by name;
    // null when the window did not open.
    static TListWindow* OpenSortedByName(const TSaveCase& c) {
        if (!Gen().CreateNewFile(c.Kind, "sorted", "List windows")) return nullptr;
        c.Seed(c.Keys);
        if (!Gen().SaveFile(c.Kind)) return nullptr;
        c.Open();
        TListWindow* window = OpenForm(c.Form);
        if (window) window->findChild<QAction*>("Edit_SortABC")->trigger();
        return window;
    }

    TMainForm* form = nullptr;
};

} // namespace

// The entry added waits at the bottom of the rows; the file is saved from the window. The row
// that then shows the added entry is chosen and deleted: its dialog shows that entry, and the
// file saved afterwards holds the others, none lost.
TEST_P(ListWindowsSaveTest, RowsShowTheEntriesTheCommandsTakeAfterASave) {
    const TSaveCase c = GetParam()();
    TListWindow* window = OpenSortedByName(c);
    ASSERT_NE(window, nullptr);

    QDialog& dlg = c.Dialog();
    WithDialog(*window, "AddBtn", dlg, [&] {
        Type(Find<QLineEdit>(dlg, c.NameField), QString::fromStdString(c.Added));
        if (auto* description = dlg.findChild<QLineEdit*>("DescriptionEdit"))
            Type(description, QString::fromStdString(c.Added + " things"));
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_TRUE(Gen().SaveFile(c.Kind));

    TDataGrid& grid = *window->MainGrid();
    int shown = 0;
    for (int entry = 1; entry <= grid.EntriesInUse && shown == 0; ++entry) {
        grid.GotoEntry(entry);
        if (grid.GetCellString(0, entry - grid.TopOffset) == c.Added) shown = entry;
    }
    ASSERT_NE(shown, 0) << c.Name;
    window->MainGridNewlySelectedCell();
    WithDialog(*window, "DeleteBtn", dlg, [&] {
        EXPECT_EQ(c.Added, Find<QLineEdit>(dlg, c.NameField)->text().toStdString()) << c.Name;
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    ASSERT_TRUE(Gen().SaveFile(c.Kind));
    EXPECT_EQ(Sorted(c.Keys), Sorted(c.Saved())) << c.Name;
}

// Ctrl+S, and leaving the window, sort the entry added at the bottom into its place. The
// highlight stays where it was: on the blank row (so that the next Edit takes no entry), or on
// the entry it was on, at that entry's new place.
TEST_P(ListWindowsSaveTest, TheHighlightStaysWhereItWasThroughTheSortOfASaveOrOfLeaving) {
    const TSaveCase c = GetParam()();
    TListWindow* window = OpenSortedByName(c);
    ASSERT_NE(window, nullptr);
    TDataGrid& grid = *window->MainGrid();
    QDialog& dlg = c.Dialog();
    const auto add = [&](const std::string& name) {
        WithDialog(*window, "AddBtn", dlg, [&] {
            Type(Find<QLineEdit>(dlg, c.NameField), QString::fromStdString(name));
            if (auto* description = dlg.findChild<QLineEdit*>("DescriptionEdit"))
                Type(description, QString::fromStdString(name + " things"));
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    };
    const auto highlighted = [&] { return grid.GetCellString(0, grid.Row()); };
    const auto saveByKey = [&] { QTest::keyClick(&grid, Qt::Key_S, Qt::ControlModifier); };
    const auto leave = [&] {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivate);
    };

    struct TStep {
        const char* Name;
        std::string Added;
        std::string Highlight; // the entry highlighted before the sort; empty for the blank row
        std::function<void()> Sort;
        bool Saves;
    };
    const TStep steps[] = {{"blank row, Ctrl+S", c.Added, "", saveByKey, true},
                           {"blank row, leaving", c.Added + "x", "", leave, false},
                           {"an entry, Ctrl+S", c.Added + "y", c.Keys.front(), saveByKey, true},
                           {"an entry, leaving", c.Added + "z", c.Keys.back(), leave, false}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        add(step.Added);
        ASSERT_EQ(window->HighlightedEntry(), 0); // the blank row after the entry added
        for (int entry = 1; !step.Highlight.empty() && entry <= grid.EntriesInUse; ++entry) {
            grid.GotoEntry(entry);
            if (highlighted() == step.Highlight) break;
        }
        ASSERT_EQ(highlighted(), step.Highlight);
        step.Sort();
        if (step.Saves) {
            EXPECT_TRUE(FileSaved[static_cast<size_t>(c.Kind)]);
        }
        EXPECT_EQ(highlighted(), step.Highlight);
        EXPECT_EQ(window->HighlightedEntry() == 0, step.Highlight.empty());
        if (!step.Highlight.empty()) grid.GotoEntry(grid.EntriesInUse + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ListWindowsSaveTest,
                         ::testing::Values(&BusinessSectors, &BankCategories),
                         [](const ::testing::TestParamInfo<TSaveCase (*)()>& info) {
                             return std::string(info.param().Name);
                         });
