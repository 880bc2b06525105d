/*
 * Makes text-only tool bars and the standard set of list buttons for them. AddListTools builds its
 * four actions through AddToolAction and returns them, so the caller can enable or disable them
 * later; the bar owns the actions.
 */
#include "DialogToolBar.h"

#include <QAction>
#include <QToolBar>

QToolBar* MakeTextToolBar(QWidget* parent, const char* name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QAction* AddToolAction(QToolBar* bar, const char* name, const QString& caption,
                       const QString& hint) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    return action;
}

TListTools AddListTools(QToolBar* bar, const QString& addHint, const QString& deleteHint,
                        const TListSteps& steps) {
    // Braced initialisers run left to right, so the buttons appear in the order Add, Delete, Up,
    // Down.
    const TListTools tools{AddToolAction(bar, "AddBtn", QStringLiteral("Add"), addHint),
                           AddToolAction(bar, "DeleteBtn", QStringLiteral("Delete"), deleteHint),
                           AddToolAction(bar, "UpBtn", QStringLiteral("Up"),
                                         QStringLiteral("Move highlighted entry up one")),
                           AddToolAction(bar, "DownBtn", QStringLiteral("Down"),
                                         QStringLiteral("Move highlighted entry down one"))};
    // connect stores a copy of each step, so steps may be a temporary, but what the steps capture
    // must outlive the bar. A step has to be set: calling an empty std::function throws.
    QObject::connect(tools.Add, &QAction::triggered, bar, steps.Add);
    QObject::connect(tools.Delete, &QAction::triggered, bar, steps.Delete);
    QObject::connect(tools.Up, &QAction::triggered, bar, steps.Up);
    QObject::connect(tools.Down, &QAction::triggered, bar, steps.Down);
    return tools;
}
