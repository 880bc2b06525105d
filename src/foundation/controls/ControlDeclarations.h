#pragma once

// The controls that windows and dialogs keep by pointer, declared once: a header that only
// holds them needs none of their headers, and its source includes the ones it makes.

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDateEdit;
class TNumberEdit;
class TTimeEdit;
class TUpDownEdit2;
