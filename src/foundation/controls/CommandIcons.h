#pragma once

// The pictures of the program's commands and the program's own icon.
//
// A tool-bar command shows the desktop icon theme's picture of its freedesktop name, so the
// buttons look at home under GNOME, KDE or any theme; where the theme has none, or the command
// has no standard name, the program's own drawing (an SVG it ships) stands in. Every command
// with a picture is one line of the table in CommandIcons.cpp, keyed by the command's objectName:
// a window's tool bar gets its pictures by adding its commands there and calling
// ApplyCommandIcons on itself once its tool bars are built.

#include <QIcon>
#include <QString>

class QObject;

// The picture of a command (by objectName); a null icon for a command without one.
QIcon CommandIcon(const QString& command);

// Gives every action under root whose objectName has a picture its icon.
void ApplyCommandIcons(QObject* root);

// The program's own icon: its windows' icon and the desktop entry's.
QIcon ProgramIcon();
