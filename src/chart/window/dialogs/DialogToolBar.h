#pragma once

// The small tool bars of the chart's list dialogs: text buttons, each an action named after it
// with its hint.

#include <functional>

#include <QString>

class QAction;
class QToolBar;
class QWidget;

QToolBar* MakeTextToolBar(QWidget* parent, const char* name);
QAction* AddToolAction(QToolBar* bar, const char* name, const QString& caption,
                       const QString& hint);

// Add, Delete, Up and Down of a list dialog, each running its step; Up and Down move the
// highlighted entry one place.
struct TListSteps {
    std::function<void()> Add;
    std::function<void()> Delete;
    std::function<void()> Up;
    std::function<void()> Down;
};
struct TListTools {
    QAction* Add;
    QAction* Delete;
    QAction* Up;
    QAction* Down;
};
TListTools AddListTools(QToolBar* bar, const QString& addHint, const QString& deleteHint,
                        const TListSteps& steps);
