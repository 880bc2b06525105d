/*
 * Stops a page from being left while its fields refuse, by filtering events before the tabs or the
 * list act on them. A helper object among a stack's children marks the stack as held and carries
 * the function that shows one of its pages. The guards ask RefuseLeavingPage and swallow the event
 * when it says the page must stay. In the other direction, OnHiddenEntryPage and ShowEntryPageOf
 * climb from a field through its parents to find the held stacks.
 */
#include "PageEntries.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "EntryFields.h"

namespace {

// A dynamic property set on the list; a control without it reads as false in ChoosesEntryPage.
constexpr const char* ChoosesPageProperty = "choosesEntryPage";

// How a held stack brings one of its pages into view.
class TEntryPages : public QObject {
public:
    // The stack as parent both frees the helper with it and lets HeldPagesOf find it.
    TEntryPages(QStackedWidget* stack, std::function<void(QWidget*)> show)
        : QObject(stack), Show(std::move(show)) {}
    std::function<void(QWidget*)> Show;
};

// Also takes null, as for a widget without a parent: the cast then gives null. The helper has no
// Q_OBJECT, hence dynamic_cast for the children.
TEntryPages* HeldPagesOf(const QWidget* stack) {
    if (qobject_cast<const QStackedWidget*>(stack) == nullptr) return nullptr;
    for (QObject* child : stack->children())
        if (auto* held = dynamic_cast<TEntryPages*>(child)) return held;
    return nullptr;
}

bool MovesInList(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        // A letter finds the row it starts.
        return !key->text().trimmed().isEmpty() && !(key->modifiers() & Qt::ControlModifier);
    }
}

// Ctrl+Tab and Ctrl+PageDown change the tab from anywhere in the page, but arrows, Home and End do
// so only with the focus in the bar; in a field they move the cursor.
bool MovesToAnotherTab(const QKeyEvent* key, bool inBar) {
    const bool control = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return control;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return inBar;
    default:
        return false;
    }
}

// Watches the tab widget for keys that come up from the page, and the bar for clicks, wheel and
// shortcuts. It belongs to the tabs and goes with them.
class TTabsGuard : public QObject {
public:
    explicit TTabsGuard(QTabWidget* tabs) : QObject(tabs), tabs_(tabs), bar_(tabs->tabBar()) {
        tabs->installEventFilter(this);
        bar_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared, not called: the filter also sees the bar's last events as the tabs go.
        const bool inBar = watched == bar_;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!inBar) break;
            const int tab = bar_->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A click beside the tabs gives -1 and one on the current tab leaves nothing, so
            // neither asks the fields.
            if (tab >= 0 && tab != tabs_->currentIndex()) return Refused();
            break;
        }
        case QEvent::Wheel:
        case QEvent::Shortcut:
            // The tab these would lead to is not worked out, so the fields are asked even if the
            // tab would stay the same.
            if (inBar) return Refused();
            break;
        case QEvent::KeyPress:
            if (MovesToAnotherTab(static_cast<QKeyEvent*>(event), inBar)) return Refused();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Refused() const { return RefuseLeavingPage(tabs_->currentWidget()); }

    QTabWidget* tabs_;
    QTabBar* bar_;
};

class TListGuard : public QObject {
public:
    TListGuard(QListWidget* list, QStackedWidget* stack)
        : QObject(list), list_(list), stack_(stack) {
        list->installEventFilter(this);
        // Mouse events of a list arrive at its viewport, keys at the list itself, so both are
        // filtered.
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (watched != list_->viewport()) break;
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Empty space below the last row gives row -1 and passes.
            const int row = list_->indexAt(at).row();
            if (row >= 0 && row != list_->currentRow()) return Refused();
            break;
        }
        case QEvent::KeyPress:
            if (watched == list_ && MovesInList(static_cast<QKeyEvent*>(event))) return Refused();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Refused() const { return RefuseLeavingPage(stack_->currentWidget()); }

    QListWidget* list_;
    QStackedWidget* stack_;
};

} // namespace

void HoldsEntryPages(QStackedWidget* stack, std::function<void(QWidget* page)> show) {
    // A second call replaces the function; another helper would never be found, as HeldPagesOf
    // stops at the first.
    if (TEntryPages* held = HeldPagesOf(stack)) {
        held->Show = std::move(show);
        return;
    }
    new TEntryPages(stack, std::move(show));
}

void TabsLeaveEntryPages(QTabWidget* tabs) {
    // A tab widget keeps its pages in a stack that is its direct child; the search goes no deeper,
    // so tabs nested in a page are left alone. A stack already held gets no second guard.
    auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (stack == nullptr || HeldPagesOf(stack) != nullptr) return;
    HoldsEntryPages(stack, [tabs](QWidget* page) { tabs->setCurrentWidget(page); });
    new TTabsGuard(tabs);
}

void ListLeavesEntryPage(QListWidget* list, QStackedWidget* stack,
                         std::function<void(QWidget* page)> show) {
    HoldsEntryPages(stack, std::move(show));
    list->setProperty(ChoosesPageProperty, true);
    new TListGuard(list, stack);
}

bool RefuseLeavingPage(QWidget* page) {
    return page != nullptr && RefuseUntakenEntriesWithin(page->window(), page);
}

bool ChoosesEntryPage(const QWidget* control) {
    return control != nullptr && control->property(ChoosesPageProperty).toBool();
}

bool OnHiddenEntryPage(const QWidget* edit) {
    if (!edit->window()->isVisible()) return false;
    // The nearest held stack decides. isVisibleTo(page) disregards whether the page itself is
    // shown, so a field hidden within its page gives false.
    for (const QWidget* page = edit; page != nullptr && !page->isWindow();
         page = page->parentWidget())
        if (HeldPagesOf(page->parentWidget()) != nullptr) return edit->isVisibleTo(page);
    return false;
}

void ShowEntryPageOf(QWidget* edit) {
    // Climbs to the window without stopping at the first held stack, so with nested pages the
    // inner one is chosen first, then the outer.
    for (QWidget* page = edit; page != nullptr && !page->isWindow(); page = page->parentWidget()) {
        QWidget* parent = page->parentWidget();
        const TEntryPages* held = HeldPagesOf(parent);
        if (held == nullptr || !held->Show) continue;
        auto* stack = static_cast<QStackedWidget*>(parent);
        // The current page is shown too when its stack is folded away.
        if (stack->currentWidget() != page || !stack->isVisible()) held->Show(page);
    }
}
