/*
 * Turns stored font names and settings into fonts this desktop can show, falling back to the
 * application font's real face when a name is empty or not installed.
 */
#include "DesktopFonts.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

#include "Globals.h"
#include "QtText.h"

bool FontInstalled(const std::string& name) {
    return !name.empty() && QFontDatabase::hasFamily(ToQString(name));
}

QString InstalledFamily(const std::string& name) {
    if (FontInstalled(name)) return ToQString(name);
    // The desktop's font is often an alias ("Sans Serif"): the face it stands for is named.
    return QFontInfo(QApplication::font()).family();
}

QFont ToQFont(const TFontSpec& spec) {
    QFont font(InstalledFamily(spec.Name));
    // Qt does not accept point sizes of zero or less, so a stored 0 becomes 1.
    font.setPointSize(std::max(1, spec.Size));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    return font;
}

void ApplyClassicFont(QWidget& widget) {
    widget.setFont(QApplication::font());
    // Working on a copy of the widget's palette keeps its other colours.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    widget.setPalette(palette);
}
