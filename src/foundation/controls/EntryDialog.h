#pragma once

// What the dialogs that add, edit or confirm the deletion of one entry share: the caller sets
// Mode before showing one, its title names the mode and what the entry is, each showing fills
// the form and each return to it from another window (the calendar, say) takes up what was
// picked there.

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

    // Run after each showing, and each time the dialog is the active window again.
    virtual void FormShow() {}
    virtual void FormActivate() {}
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};
