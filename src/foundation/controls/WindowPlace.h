#pragma once

// Placing small windows: on the screen's work area, and centred over the main window; sizes
// given at 96 dots per inch on the window's screen.

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window with that frame goes so that it stays 8 pixels inside the work area: a left
// edge off the area moves in, then a right edge past it, then a bottom edge, then a top edge.
QPoint PositionOnWorkArea(const QRect& window, const QRect& workArea);
void KeepOnWorkArea(QWidget& window);
// The same on a given work area; a window too tall for it first shrinks, as far as its
// minimum size lets it, so that its frame fits.
void FitOnWorkArea(QWidget& window, const QRect& workArea);
// The room a window's title bar and frame take around it; an estimate before it is framed.
int FrameAllowance(const QWidget& window);
// The height a window may have on the work area, its frame and margins left out.
int HeightRoomOn(const QWidget& window, const QRect& workArea);

// Centres the window over the main form, then keeps it on the work area.
void CentreOnMainForm(const QWidget& mainForm, QWidget& window);

// Centres a dialog over the main window, or only keeps it on the work area while there is none.
void CentreDialog(QWidget& dialog);

// The application's main window; nullptr before it exists.
QWidget* ApplicationMainForm();

// Makes a window at least wide enough for its caption beside the title bar's buttons.
void FitWidthToCaption(QWidget& window);
// Makes a one-line edit wide enough to show that many characters, capitals and all.
void FitEditToChars(QWidget& edit, int chars);

// A size given in pixels at 96 dots per inch, on the widget's screen.
int ScaledPixels(const QWidget& widget, double pixels);
