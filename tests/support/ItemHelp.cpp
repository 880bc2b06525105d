/*
 * Finds each named child at any depth below the window and reads its helpContext property; a child
 * without that property gives 0, not -1.
 */
#include "ItemHelp.h"

#include <QObject>
#include <QVariant>

std::map<std::string, int> ItemHelpContexts(const QObject& window,
                                            const std::map<std::string, int>& names) {
    std::map<std::string, int> found;
    for (const auto& [name, context] : names) {
        const QObject* item = window.findChild<QObject*>(QString::fromStdString(name));
        found[name] = item ? item->property("helpContext").toInt() : -1;
    }
    return found;
}
