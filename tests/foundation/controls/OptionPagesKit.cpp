/*
 * Swaps the global report settings for their presets during a test and enters values through the
 * widgets themselves.
 */
#include "OptionPagesKit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "NumberEdits.h"

// The member initialisers copy the current settings before this body overwrites them; the
// destructor puts those copies back.
TReportSettingsGuard::TReportSettingsGuard() {
    DefaultReportFont(ReportFont);
    ReportFonts = TOptReportFonts{};
    ReportMargins = TOptReportMargins{};
}

TReportSettingsGuard::~TReportSettingsGuard() {
    ReportFont = font_;
    ReportFonts = fonts_;
    ReportMargins = margins_;
}

void TypeInto(TNumberEdit* edit, const char* keys) {
    QLineEdit* inner = edit->InnerEdit();
    inner->setFocus();
    inner->selectAll();
    QTest::keyClicks(inner, QString::fromLatin1(keys));
}

void Choose(QComboBox* list, int index) {
    list->setFocus();
    list->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice.
    emit list->activated(index);
}

void Choose(QComboBox* list, const char* entry) {
    const int index = list->findText(QString::fromLatin1(entry));
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_GE(index, 0) << entry;
    Choose(list, index);
}
