#pragma once

// The helpers at the edge between the core and Qt: one pair for the core's texts, which are
// Windows-1252, and one for file names and paths, which are the file system's bytes (UTF-8).

#include <string>

#include <QString>
#include <QStringList>

QString ToQString(const std::string& win1252);
std::string FromQString(const QString& text);

// Up to the first `most` lines of a file from outside (an import) as it was written, UTF-8 or
// Windows-1252, without their line ends: what a preview of the file shows. None when the file
// cannot be read.
QStringList OutsideFileLines(const std::string& path, int most);

// A path as the file system has it. A name of bytes that are not UTF-8 (written by an older
// version, or copied from Windows) shows as Windows-1252 text.
QString PathToQString(const std::string& path);
// The file system's bytes of a path typed or chosen in the user interface.
std::string PathFromQString(const QString& path);
