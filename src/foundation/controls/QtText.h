#pragma once

// The one pair of helpers at the edge between the core's Windows-1252 texts and Qt.

#include <string>

#include <QString>

QString ToQString(const std::string& win1252);
std::string FromQString(const QString& text);
