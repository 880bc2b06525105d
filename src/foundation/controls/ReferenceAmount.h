#pragma once

// An amount shown for reference beside those being entered: its caption, then room, then the
// figure at the right, on a panel that is disabled, so that the figure reads greyed and cannot
// be changed.

#include <QString>

class QWidget;
class TNumberEdit;

struct TReferenceAmount {
    QWidget* Panel;
    TNumberEdit* Field;
};

// The panel with its field of up to ten digits and two decimals and the field's label, each
// named for the tests to find.
TReferenceAmount MakeReferenceAmount(QWidget* parent, const char* panelName, const char* fieldName,
                                     const char* labelName, const QString& caption);
