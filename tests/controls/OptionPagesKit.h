#pragma once

// What the tests of the report option pages share: the report settings in memory set to their
// presets for a test and put back after it, and a user's ways of entering values.

#include <QComboBox>

#include "SetupPres.h"
#include "VarGlo.h"

class TNumberEdit;

class TReportSettingsGuard {
public:
    TReportSettingsGuard();
    ~TReportSettingsGuard();
    TReportSettingsGuard(const TReportSettingsGuard&) = delete;
    TReportSettingsGuard& operator=(const TReportSettingsGuard&) = delete;

private:
    TFontSpec font_ = ReportFont;
    TOptReportFonts fonts_ = ReportFonts;
    TOptReportMargins margins_ = ReportMargins;
};

// Replaces the field's text by typing, as a user would; the value is taken on leaving or Enter.
void TypeInto(TNumberEdit* edit, const char* keys);
// Picks the entry of the list as a user would.
void Choose(QComboBox* list, int index);
void Choose(QComboBox* list, const char* entry);
