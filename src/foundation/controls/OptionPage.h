#pragma once

// What the option pages share: the presentation font of their headings, and captioned controls
// in titled groups.

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// The presentation font (PresentationFont) in its colour.
void ApplyPresentationFont(QWidget& widget);

// The page's heading ("PageHeading") in the presentation font.
QLabel* PageHeading(const char* text);

// A caption whose accelerator puts the focus in the control.
QLabel* BuddyLabel(const char* caption, QWidget* buddy);

// A titled group with a grid for its controls.
QGroupBox* TitledGroup(const char* title, QGridLayout*& grid);
