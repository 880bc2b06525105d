#pragma once

// Fonts on this desktop. A face named in a settings file is kept there as it stands (the files
// move to and from Windows), but where it is not installed the desktop's own font is shown and
// used in its place. Controls take the desktop's font and size, never a face of their own.

#include <string>

#include <QFont>
#include <QString>

class QWidget;
struct TFontSpec;

// True when the face is installed here.
bool FontInstalled(const std::string& name);

// The face to use for a stored name: the name itself when installed, otherwise the face the
// desktop's font resolves to (never an alias such as "Sans Serif").
QString InstalledFamily(const std::string& name);

// A stored font as a Qt font: its face (or the desktop's, as above) at its size in points, with
// its bold, italic and underline.
QFont ToQFont(const TFontSpec& spec);

// The dialog font of windows that the program sizes for plain text (the option pages, the
// Printing window): the desktop's font and size, in the window-text colour.
void ApplyClassicFont(QWidget& widget);
