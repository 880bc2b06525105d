/*
 * Converts between the core's byte strings and QString, with UTF-8 as the step between, and reads
 * the first lines of an outside file.
 */
#include "QtText.h"

#include <QFile>

#include "InputFile.h"
#include "Win1252.h"

QString ToQString(const std::string& win1252) {
    return QString::fromStdString(Win1252ToUtf8(win1252));
}

std::string FromQString(const QString& text) { return Utf8ToWin1252(text.toStdString()); }

QStringList OutsideFileLines(const std::string& path, int most) {
    std::string bytes;
    if (most <= 0 || !ReadWholeFile(path, bytes, MaxImportFileBytes)) return {};
    QStringList lines;
    // Only the lines shown are converted: an import file may have a million.
    const QString text = QString::fromStdString(OutsideTextToUtf8(bytes, most));
    // A line feed at the very end adds no empty line: "a\nb\n" gives two lines, while a blank line
    // in between is kept.
    for (qsizetype start = 0; start < text.size() && lines.size() < most;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        lines << text.mid(start, end - start).remove(QLatin1Char('\r'));
        start = end + 1;
    }
    return lines;
}

QString PathToQString(const std::string& path) {
    // Valid UTF-8 is tried first, since almost any bytes would pass as Windows-1252.
    return IsValidUtf8(path) ? QFile::decodeName(QByteArray::fromStdString(path)) : ToQString(path);
}

std::string PathFromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
