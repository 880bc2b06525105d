#include "QtText.h"

#include "Win1252.h"

QString ToQString(const std::string& win1252) {
    return QString::fromStdString(Win1252ToUtf8(win1252));
}

std::string FromQString(const QString& text) { return Utf8ToWin1252(text.toStdString()); }
