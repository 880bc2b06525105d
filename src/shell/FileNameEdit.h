#pragma once

// The short file-name fields of the new-file and rename dialogs: characters that a file name
// of the program may not hold cannot be typed, so no name reaches outside its data folder.

class QLineEdit;
class QWidget;

// A field that refuses the double quote, * ? + = ; : [ ] < > , . / \ and |, and the blank when
// refuseBlank is set.
QLineEdit* MakeFileNameEdit(QWidget* parent, const char* name, bool refuseBlank);

// The longest name the dialogs keep.
constexpr int ShortFileNameLength = 8;
