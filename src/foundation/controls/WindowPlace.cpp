#include "WindowPlace.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int Margin = 8;
// A title bar and frame at 96 dots per inch, for a window the window manager has not framed yet.
constexpr int UnframedAllowance = 40;

// Texts and controls changed while showing change the size only when the layout next runs: it
// runs now, so the window is placed at the size it is seen at.
void SettleLayout(QWidget& window) {
    if (QLayout* layout = window.layout()) layout->activate();
}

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
    FitOnWorkArea(window, WorkAreaOf(window));
}

int FrameAllowance(const QWidget& window) {
    const int framed = window.frameGeometry().height() - window.height();
    return framed > 0 ? framed : ScaledPixels(window, UnframedAllowance);
}

int HeightRoomOn(const QWidget& window, const QRect& workArea) {
    return workArea.height() - FrameAllowance(window) - 2 * Margin;
}

void FitOnWorkArea(QWidget& window, const QRect& workArea) {
    if (workArea.isEmpty()) return;
    SettleLayout(window);
    const int room = HeightRoomOn(window, workArea);
    if (window.isWindow() && window.height() > room) {
        const int least = std::max(window.minimumHeight(), window.minimumSizeHint().height());
        window.resize(window.width(), std::max(room, least));
    }
    window.move(PositionOnWorkArea(window.frameGeometry(), workArea));
}

void CentreOnMainForm(const QWidget& mainForm, QWidget& window) {
    SettleLayout(window);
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
    if (QWidget* main = ApplicationMainForm())
        CentreOnMainForm(*main, dialog);
    else
        KeepOnWorkArea(dialog);
}

void FitWidthToCaption(QWidget& window) {
    // The window manager's icon and buttons beside the caption, at 96 dots per inch.
    constexpr int TitleBarButtons = 110;
    QFont bold = window.font();
    bold.setBold(true);
    const int wanted = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) +
                       ScaledPixels(window, TitleBarButtons);
    window.setMinimumWidth(std::max(window.minimumWidth(), wanted));
}

void FitEditToChars(QWidget& edit, int chars) {
    // The frame and text margins of an edit take a few pixels beside the text.
    constexpr int EditMargins = 12;
    edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('N'))) +
                         EditMargins);
}

int ScaledPixels(const QWidget& widget, double pixels) {
    return static_cast<int>(std::lround(pixels * widget.logicalDpiX() / 96.0));
}
