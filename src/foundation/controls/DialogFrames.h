#pragma once

// The program's dialogs keep the size they open with, as dialogs of a desktop program do: the
// window manager then draws no resize border or handle under their buttons, and offers no
// maximise. A dialog whose contents later need more room (an options page built when its tab
// is chosen) grows to fit them; it never cuts them.
//
// Only the program's own forms are concerned (their objectName is their class name, "T..."),
// not the desktop's file, print or message dialogs, not a dialog that shows a size grip, and not
// a window the user is meant to size (the WatchDog), which says so with MakeResizable.

#include <QObject>
#include <QSet>

class QDialog;

class TDialogFrames : public QObject {
public:
    explicit TDialogFrames(QObject* parent = nullptr);

    // True for a dialog whose size this keeps.
    static bool IsProgramDialog(const QDialog* dialog);
    // A dialog the user may resize and maximise: its size is left free.
    static void MakeResizable(QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A dialog whose layout already holds it at the size its contents need.
    static bool SizedByLayout(const QDialog* dialog);
    static void Fix(QDialog* dialog);
    static void GrowToFit(QDialog* dialog);

    // Dialogs whose show event is being delivered to them before their size is fixed.
    QSet<QObject*> showing_;
};
