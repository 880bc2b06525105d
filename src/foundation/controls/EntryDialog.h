#pragma once

// What the dialogs that add, edit or confirm the deletion of one entry share: the caller sets
// Mode before showing one, and its title names the mode and what the entry is.

#include <QDialog>

class TEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    int Mode = 0; // 0 add, 1 edit, 2 delete

protected:
    // "Add", "Edit" or "Delete" and then what the entry is (" dividend") as the title; returns
    // the mode held to 0..2.
    int ShowModeTitle(const QString& what);
};
