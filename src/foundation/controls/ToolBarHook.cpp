#include "ToolBarHook.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>

#include "WindowPlace.h"

namespace {

// The bar, menu bar or menu a widget belongs to; nullptr for any other widget.
QWidget* BarOf(QWidget* widget) {
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget())
        if (qobject_cast<QToolBar*>(widget) || qobject_cast<QMenuBar*>(widget) ||
            qobject_cast<QMenu*>(widget))
            return widget;
    return nullptr;
}

QAction* ItemAt(QWidget* bar, QPoint screenPoint) {
    const QPoint at = bar->mapFromGlobal(screenPoint);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) return toolBar->actionAt(at);
    if (auto* menuBar = qobject_cast<QMenuBar*>(bar)) return menuBar->actionAt(at);
    if (auto* menu = qobject_cast<QMenu*>(bar)) return menu->actionAt(at);
    return nullptr;
}

// The form holding the bar. A menu is a window of its own: follow it back to the bar it was
// opened from; the main window takes what cannot be traced.
QWidget* TargetOf(QWidget* bar) {
    for (int depth = 0; auto* menu = qobject_cast<QMenu*>(bar); ++depth) {
        QWidget* opener = nullptr;
        for (QObject* object : menu->menuAction()->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(object); widget && widget != menu)
                opener = widget;
        if (!opener || depth > 16) return ApplicationMainForm();
        bar = opener;
    }
    return bar->window();
}

class TRightClickHook : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease || !event->spontaneous()) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() != Qt::RightButton || !widget || !BarOf(widget)) return false;
        // A release a button ignores travels on to its bar: one click, one notice.
        if (mouse == lastEvent_ && mouse->timestamp() == lastTimestamp_) return false;
        lastEvent_ = mouse;
        lastTimestamp_ = mouse->timestamp();
        const QPoint screenPoint = mouse->globalPosition().toPoint();
        // The view under the point: an open submenu lies above the bar it came from.
        QWidget* view = BarOf(QApplication::widgetAt(screenPoint));
        if (!view) view = BarOf(widget);
        QAction* item = ItemAt(view, screenPoint);
        QWidget* target = item ? TargetOf(view) : nullptr;
        if (target) QCoreApplication::postEvent(target, new TToolItemRightClick(item, screenPoint));
        return false;
    }

private:
    const QMouseEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
};

TRightClickHook* hook = nullptr;

} // namespace

void InstallToolBarRightClickHook() {
    if (hook) return;
    hook = new TRightClickHook;
    qApp->installEventFilter(hook);
}

void RemoveToolBarRightClickHook() {
    delete hook; // an object being destroyed leaves the application's filters
    hook = nullptr;
}
