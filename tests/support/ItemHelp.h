#pragma once

// The help context numbers that a window's named commands (menu items, menus) carry.

#include <map>
#include <string>

class QObject;

// For each name of the table, the number its child of that name carries; -1 for no such child.
// Compared with the table itself, a failure lists every item that differs.
std::map<std::string, int> ItemHelpContexts(const QObject& window,
                                            const std::map<std::string, int>& names);
