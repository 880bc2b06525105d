#pragma once

// The portfolio's list windows (transactions, dividends, securities, types of security,
// sectors and associated files): the shared list window with the portfolio's Entries and
// Reports submenus, announcing a change to the portfolio switch.

#include "ListWindow.h"

class TPortPopupMenu;
struct TSecurityRec;

class TPortfolioListWindow : public TListWindow {
    Q_OBJECT
public:
    // The form's name, its caption's title and the title label over the grid.
    TPortfolioListWindow(const char* formName, const std::string& title, const QString& label,
                         QWidget* parent);

protected:
    void RefreshKindWindows() override;
    // The entry commands of the portfolio's dated entries (transactions and dividends), sorted
    // by security, date or reference, or by hand.
    void AddDatedEntryItems();
    // The row's first column shows the security's name with its stop-loss and target markers,
    // blank for an unknown security; the security, nullptr when unknown.
    const TSecurityRec* LoadSecurityName(int row, int securityNo);
    // The copy dialog in that mode (types of security or a sector list) copies names from
    // another file; what it added shows and the portfolio hears of the change.
    void CopyNamesFromFile(int mode);

    TPortPopupMenu* portPopup_;
};

// A list window over a table of names ordered by name ('A', the first column) or by hand: the
// types of security and the sector lists.
template <typename TList> class TNameListWindow : public TPortfolioListWindow {
public:
    // The form's name, the most entries, its caption's title and the title label over the grid.
    TNameListWindow(const char* formName, int maxEntries, const std::string& title,
                    const QString& label, QWidget* parent)
        : TPortfolioListWindow(formName, title, label, parent) {
        table_ = {[this] { return NameList().Count; },
                  maxEntries,
                  [this]() -> TSortState& { return NameList().SortState; },
                  [this]() -> bool& { return NameList().Resort; },
                  [this](int& entry) { NameList().SortOrder(entry); },
                  [this](int& entry, int other) { NameList().MoveInOrder(entry, other); },
                  [](int column) { return column == 0 ? 'A' : 0; }};
    }

protected:
    virtual TList& NameList() const = 0;
    // The table entry at a place of the display order.
    int EntryAt(int entry) const { return NameList().Order[static_cast<size_t>(entry)]; }
};
