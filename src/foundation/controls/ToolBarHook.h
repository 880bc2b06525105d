#pragma once

// A right click on an item of a tool bar, of the menu bar or of a menu opened from them is
// passed to the window that holds the bar as a posted event, so the main window can offer a
// context menu for the item (its recent-file entries). The click itself goes on as usual.

#include <QEvent>
#include <QPoint>
#include <QPointer>

class QAction;

constexpr QEvent::Type ToolItemRightClickEvent = static_cast<QEvent::Type>(32810);

class TToolItemRightClick : public QEvent {
public:
    TToolItemRightClick(QAction* item, QPoint screenPoint)
        : QEvent(ToolItemRightClickEvent), Item(item), ScreenPoint(screenPoint) {}

    QPointer<QAction> Item;
    QPoint ScreenPoint;
};

// Watches every right-button release of the application from start-up to shut-down.
void InstallToolBarRightClickHook();
void RemoveToolBarRightClickHook();
