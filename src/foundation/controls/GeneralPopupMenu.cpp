/*
 * Creates two submenus and a fixed pool of numbered actions, none of them placed yet. A derived
 * menu captions the numbers it uses and places them in its own order; a click then travels by
 * number through Clicked to a report handler or to the virtual ItemClick. AppendTo puts the same
 * submenus into a window's popup, followed by file commands made for that window.
 */
#include "GeneralPopupMenu.h"

#include "MdiWindows.h"
#include "SwitchServices.h"

TGeneralPopupMenu::TGeneralPopupMenu(QWidget* owner) : QMenu(owner) {
    Entries = addMenu("&Entries");
    Entries->setObjectName("PopupEntries");
    SetMenuGroup(Entries, 2);
    Reports = addMenu("&Reports");
    Reports->setObjectName("PopupReports");
    SetMenuGroup(Reports, 3);
    for (int n = 0; n < static_cast<int>(items_.size()); ++n) {
        auto* item = new QAction(this);
        // True for 13 to 25 and 39 to 51, so 12 and 26 are still ordinary items. Only those are
        // connected, each with its own copy of n.
        const bool separator =
            (n >= ItemCount && n < FirstReportItem) || n >= FirstReportItem + ItemCount;
        item->setSeparator(separator);
        if (!separator) connect(item, &QAction::triggered, this, [this, n] { Clicked(n); });
        items_[static_cast<size_t>(n)] = item;
    }
}

void TGeneralPopupMenu::SetEntryShortCut(int index, const QString& shortCut) {
    if (index >= 0 && index < ItemCount) Item(index)->setShortcut(QKeySequence(shortCut));
}

void TGeneralPopupMenu::SetReportShortCut(int index, const QString& shortCut) {
    if (index >= 0 && index < ItemCount)
        Item(FirstReportItem + index)->setShortcut(QKeySequence(shortCut));
}

void TGeneralPopupMenu::SetReportHandler(int index, std::function<void()> handler) {
    if (index >= 0 && index < ItemCount)
        reportHandlers_[static_cast<size_t>(index)] = std::move(handler);
}

void TGeneralPopupMenu::Place(QMenu* submenu, std::initializer_list<int> numbers) {
    const bool reports = submenu == Reports;
    for (int n : numbers) {
        // A menu holds an action only once, so each -1 takes a fresh separator: 13, then 14 in
        // Entries, 39, then 40 in Reports. There are 13 for each submenu; one more in Entries
        // would reach 26, a report item.
        if (n < 0) n = reports ? nextReportSeparator_++ : nextEntrySeparator_++;
        submenu->addAction(Item(n));
    }
}

void TGeneralPopupMenu::Caption(int n, const QString& caption, const char* name) {
    Item(n)->setText(caption);
    Item(n)->setObjectName(name);
}

void TGeneralPopupMenu::ItemClick(int n) {
    (void)n;
}

void TGeneralPopupMenu::Clicked(int n) {
    // Number 28 gives report 2, while entry 5 gives -21 and goes to ItemClick, as does a report
    // without a handler.
    const int report = n - FirstReportItem;
    if (report >= 0 && report < ItemCount && reportHandlers_[static_cast<size_t>(report)])
        reportHandlers_[static_cast<size_t>(report)]();
    else
        ItemClick(n);
}

void TGeneralPopupMenu::AppendTo(QMenu* popup, QWidget* window, int kind,
                                 const QString& kindTitle) {
    popup->addSeparator();
    // addMenu takes no ownership: both submenus stay children of this menu, which must live as
    // long as popups show them.
    popup->addMenu(Entries);
    popup->addMenu(Reports);
    popup->addSeparator();
    const auto item = [window](const char* name, const QString& caption, const char* keys) {
        // Each call creates three new actions that live as long as the window, so one call for
        // each popup is enough.
        auto* action = new QAction(caption, window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    QAction* open = item("PopupOpenFile", "Open " + kindTitle + " &file", "Ctrl+O");
    connect(open, &QAction::triggered, window, [kind] { GenSwitch().OpenFileDialog(kind); });
    QAction* save = item("PopupSaveFile", "&Save " + kindTitle + " file", "Ctrl+S");
    connect(save, &QAction::triggered, window, [kind] { GenSwitch().SaveCommand(kind); });
    QAction* close = item("PopupClose", QStringLiteral("&Close window"), "Ctrl+F4");
    connect(close, &QAction::triggered, window, &QWidget::close);
    popup->addActions({open, save, close});
}
