#pragma once

// The portfolio's list windows (transactions, dividends, securities, types of security,
// sectors and associated files): the shared list window with the portfolio's Entries and
// Reports submenus, announcing a change to the portfolio switch.

#include "ListWindow.h"

class TPortPopupMenu;

class TPortfolioListWindow : public TListWindow {
    Q_OBJECT
public:
    // The form's name, its caption's title and the title label over the grid.
    TPortfolioListWindow(const char* formName, const std::string& title, const QString& label,
                         QWidget* parent);

protected:
    void RefreshKindWindows() override;

    TPortPopupMenu* portPopup_;
};

// A list window over a table of names ordered by name ('A', the first column) or by hand: the
// types of security and the sector lists.
template <typename TList> class TNameListWindow : public TPortfolioListWindow {
public:
    using TPortfolioListWindow::TPortfolioListWindow;

protected:
    virtual TList& NameList() const = 0;
    // The table entry at a place of the display order.
    int EntryAt(int entry) const { return NameList().Order[static_cast<size_t>(entry)]; }

    int EntryCount() const override { return NameList().Count; }
    TSortState& Order() override { return NameList().SortState; }
    bool& ResortFlag() override { return NameList().Resort; }
    int SortTable(int entry) override {
        NameList().SortOrder(entry);
        return entry;
    }
    int MoveEntry(int entry, int other) override {
        NameList().MoveInOrder(entry, other);
        return entry;
    }
    int SortMarkerColumn() const override { return NameList().SortState.Letter == 'A' ? 0 : -1; }
    char ColumnOrder(int column) const override { return column == 0 ? 'A' : 0; }
};
