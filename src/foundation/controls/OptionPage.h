#pragma once

// What the option pages share: the classic dialog font, the presentation font of their headings,
// and captioned controls in titled groups.

#include <QFont>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;
struct TFontSpec;

// A stored font as a Qt font: its name at its size in points, with its bold, italic and underline.
QFont ToQFont(const TFontSpec& spec);

// "Tahoma" at 8 points in the window-text colour.
void ApplyClassicFont(QWidget& widget);

// The presentation font (PresentationFont) in its colour.
void ApplyPresentationFont(QWidget& widget);

// The page's heading ("PageHeading") in the presentation font.
QLabel* PageHeading(const char* text);

// A caption whose accelerator puts the focus in the control.
QLabel* BuddyLabel(const char* caption, QWidget* buddy);

// A titled group with a grid for its controls.
QGroupBox* TitledGroup(const char* title, QGridLayout*& grid);
