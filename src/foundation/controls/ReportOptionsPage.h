#pragma once

// What the report option pages share: every edit goes straight into the settings in memory and
// the host is told (OptionsChanged); the host decides whether they are kept. A Reset box puts
// the standard values back, and a change made after it unticks it.

#include "ChildForm.h"

class QCheckBox;

class TReportOptionsPage : public TChildForm {
    Q_OBJECT
public:
    using TChildForm::TChildForm;

signals:
    // The report options in memory changed.
    void OptionsChanged();

protected:
    // The page's Reset box, named for the tests to find it.
    QCheckBox* MakeResetBox(const QString& caption);
    // A value changed: Reset is unticked, the page shows the change and the host is told.
    void Changed();
    // What the page shows of a change besides the value (the fonts page redraws its sample).
    virtual void ShowChange() {}

    QCheckBox* reset_ = nullptr;
};
