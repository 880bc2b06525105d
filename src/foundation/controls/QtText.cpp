#include "QtText.h"

#include <QFile>

#include "Win1252.h"

QString ToQString(const std::string& win1252) {
    return QString::fromStdString(Win1252ToUtf8(win1252));
}

std::string FromQString(const QString& text) { return Utf8ToWin1252(text.toStdString()); }

QString PathToQString(const std::string& path) {
    return IsValidUtf8(path) ? QFile::decodeName(QByteArray::fromStdString(path)) : ToQString(path);
}

std::string PathFromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
