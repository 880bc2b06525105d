#pragma once

// What the tests of the report option pages share: the report settings in memory set to their
// presets for a test and put back after it, and a user's ways of entering values.

#include <memory>

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "Globals.h"
#include "NumberEdits.h"
#include "PresentationSettings.h"
#include "WidgetTestKit.h"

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

// A fresh option page of the kind on a test window, with the settings in memory put back after
// the test and its OptionsChanged signal recorded.
template <class TPage> class TOptionPageTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { window.setFocus(); } // a field is not destroyed while typed in

    // A fresh page on the window, showing the settings as they are now.
    void Open() {
        window.setFocus();
        delete page;
        page = new TPage(&window);
        changes = std::make_unique<QSignalSpy>(page, &TPage::OptionsChanged);
        page->ShowIn(&window);
        window.ShowActive();
    }

    template <class T> T* Find(const char* name) {
        auto* found = page->template findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TNumberEdit* Edit(const char* name) { return Find<TNumberEdit>(name); }
    QString Shown(const char* name) { return Edit(name)->InnerEdit()->text().trimmed(); }
    void Enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    bool Changed() const { return !changes->isEmpty(); }

    TReportSettingsGuard settings;
    TTestWindow window;
    TPage* page = nullptr;
    std::unique_ptr<QSignalSpy> changes;
};
