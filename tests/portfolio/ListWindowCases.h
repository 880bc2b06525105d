#pragma once

// The road every list window whose dialogs edit or delete is tried on, as a user takes it: over
// entries in name order an entry that does not sort last is added (it stays at the bottom until
// the window is left), highlighted with the keyboard and at once edited; another is added and
// at once deleted. After each, the file saved and read back must hold exactly the change the
// dialog showed: the entry shown changed or gone, every other entry as it was. The entry edited
// is then edited again and closed with Enter on OK as shown: the file is neither changed nor
// marked modified. Each window tells how its entries are made, entered, shown and read back.

#include <functional>
#include <string>
#include <vector>

#include <Qt>

class QDialog;
class QWidget;
class TListWindow;

// A command taken by its menu, tool bar or popup item (by name), or by a key in the list.
struct TListRoad {
    const char* Action = nullptr;
    Qt::Key Key = Qt::Key_unknown;
};

struct TListWindowCase {
    using TTexts = std::vector<std::string>;

    const char* Name = "";
    // The keys of the entries (the names they sort by), in their order: the first, third and
    // fifth are there before; the second is added and edited, the fourth added and deleted.
    TTexts Keys = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    // The entries there before the window opens, by their keys.
    std::function<void(const TTexts& keys)> Seed;
    std::function<TListWindow*()> Make;
    std::function<QDialog&()> Dialog;
    // The grid column that shows an entry's key.
    int KeyColumn = 0;
    // Enters a new entry for the key in the dialog and closes it with OK.
    std::function<void(QDialog&, const std::string& key)> Add;
    // Changes the entry the dialog shows, which must be the key's, and closes it with OK;
    // empty when the window edits nothing.
    std::function<void(QDialog&, const std::string& key)> Edit;
    // The key of the entry the dialog shows.
    std::function<std::string(QDialog&)> Shown;
    // The entries of the file saved and read back, one text each, in any order.
    std::function<TTexts()> Saved;
    // How the key's entry reads back once edited.
    std::function<std::string(const std::string& key)> Edited;
    TListRoad EditRoad;
    TListRoad DeleteRoad;
    // The kind of the window's file, whose modified mark an entry closed unchanged leaves.
    int Kind = 0;
    // What the case sets up just before the delete, and how it answers a question shown on
    // screen before the delete dialog; none when empty.
    std::function<void()> BeforeDelete;
    std::function<void(QWidget* question)> Question;
};

// Runs the road of the case.
void RunShownEntryRoad(const TListWindowCase& c);
