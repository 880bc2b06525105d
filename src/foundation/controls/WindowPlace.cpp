#include "WindowPlace.h"

#include <cmath>

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int Margin = 8;

QRect WorkAreaOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QPoint PositionOnWorkArea(const QRect& window, const QRect& workArea) {
    // Right and bottom edges here lie one past the last pixel.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    QPoint at = window.topLeft();
    if (at.x() < workArea.x()) at.setX(workArea.x() + Margin);
    if (at.x() + window.width() > areaRight) at.setX(areaRight - window.width() - Margin);
    if (at.y() + window.height() > areaBottom) at.setY(areaBottom - window.height() - Margin);
    if (at.y() < workArea.y()) at.setY(workArea.y() + Margin);
    return at;
}

void KeepOnWorkArea(QWidget& window) {
    const QRect area = WorkAreaOf(window);
    if (area.isEmpty()) return;
    window.move(PositionOnWorkArea(window.frameGeometry(), area));
}

void CentreOnMainForm(const QWidget& mainForm, QWidget& window) {
    const QRect main = mainForm.frameGeometry();
    const QRect own = window.frameGeometry();
    window.move(main.x() + (main.width() - own.width()) / 2,
                main.y() + (main.height() - own.height()) / 2);
    KeepOnWorkArea(window);
}

QWidget* ApplicationMainForm() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget)) return widget;
    return nullptr;
}

void CentreDialog(QWidget& dialog) {
    // Texts set while showing change the size only when the layout next runs: it runs now, so
    // the dialog is placed at the size it is seen at.
    if (QLayout* layout = dialog.layout()) layout->activate();
    if (QWidget* main = ApplicationMainForm())
        CentreOnMainForm(*main, dialog);
    else
        KeepOnWorkArea(dialog);
}

int ScaledPixels(const QWidget& widget, double pixels) {
    return static_cast<int>(std::lround(pixels * widget.logicalDpiX() / 96.0));
}
