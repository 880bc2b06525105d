#pragma once

// The one pair of helpers at the edge between the core's Windows-1252 texts and Qt.

#include <string>

#include <QString>
#include <QStringList>

QString ToQString(const std::string& win1252);
std::string FromQString(const QString& text);

// Up to the first `most` lines of a file from outside (an import) as it was written, UTF-8 or
// Windows-1252, without their line ends: what a preview of the file shows. None when the file
// cannot be read.
QStringList OutsideFileLines(const std::string& path, int most);
