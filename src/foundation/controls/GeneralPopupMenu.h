#pragma once

// The right-click menu part that every entry and report window of the portfolio, companies and
// bank kinds shares: an "&Entries" submenu (menu group 2) and a "&Reports" submenu (group 3) that
// reach every entry window and report of the kind. Each kind's menu places the items it uses, in
// its own order; a window merges the menu into its own popup menu.

#include <array>
#include <functional>

#include <QMenu>

class TGeneralPopupMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int ItemCount = 13;
    static constexpr int FirstReportItem = 26;

    explicit TGeneralPopupMenu(QWidget* owner = nullptr);

    QMenu* Entries;
    QMenu* Reports;
    // Items 0 to 12 are entry items, 13 to 25 entry separators, 26 to 38 report items, 39 to 51
    // report separators.
    QAction* Item(int n) const { return items_.at(static_cast<size_t>(n)); }

    // Short cuts and handlers by index 0 to 12; other indexes are ignored.
    void SetEntryShortCut(int index, const QString& shortCut);
    void SetReportShortCut(int index, const QString& shortCut);
    // Report item 26 + index calls the handler instead of ItemClick.
    void SetReportHandler(int index, std::function<void()> handler);
    // The end of a window's right-click menu: these Entries and Reports, then "Open <kind> &file",
    // "&Save <kind> file" and "&Close window" (owned by the window). Their short cuts are only
    // shown: the main window's commands answer the keys.
    void AppendTo(QMenu* popup, QWidget* window, int kind, const QString& kindTitle);

protected:
    // Places items (entry or report numbers) into a submenu, in order; -1 places the next free
    // separator.
    void Place(QMenu* submenu, std::initializer_list<int> numbers);
    void Caption(int n, const QString& caption, const char* name);
    // What an item does; nothing here.
    virtual void ItemClick(int n);

private:
    void Clicked(int n);

    std::array<QAction*, 52> items_{};
    std::array<std::function<void()>, ItemCount> reportHandlers_;
    int nextEntrySeparator_ = ItemCount;
    int nextReportSeparator_ = FirstReportItem + ItemCount;
};
