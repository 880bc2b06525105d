#pragma once

// The frame of the program's step-by-step wizards: the pages above, and below them on the right
// "<  &Back", "&Next  >" (the default button), "Cancel" and "&Help". The wizard connects the
// buttons to its own handlers.

class QDialog;
class QPushButton;
class QWidget;

struct TWizardButtons {
    QPushButton* Back;
    QPushButton* Next;
    QPushButton* Cancel;
    QPushButton* Help;
};

// Lays the wizard out around its pages and gives back its buttons.
TWizardButtons BuildWizardFrame(QDialog& wizard, QWidget* pages);
