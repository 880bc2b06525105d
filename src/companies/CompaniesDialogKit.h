#pragma once

// What the companies dialogs build with.

#include <QString>

class QPushButton;
class QWidget;

// A push button with its object name that Enter does not press unless it has the focus.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption);
