#pragma once

// A user at the program's save dialog: choosing a type in its list with the keyboard, typing a
// name, and saving with Enter or with the button.

#include <QString>

class QFileDialog;

// The type at the index of "Files of type", counted from 0.
void ChooseFileType(QFileDialog* dialog, int index);
// The name typed over the one shown.
void TypeFileName(QFileDialog* dialog, const QString& name);
void PressEnterInFileName(QFileDialog* dialog);
// Enter in the dialog's part of that object name ("sidebar", "lookInCombo", "fileTypeCombo",
// "listView"), with the focus there.
void PressEnterIn(QFileDialog* dialog, const char* part);
void PressSaveButton(QFileDialog* dialog);
