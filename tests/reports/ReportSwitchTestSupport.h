#pragma once

// The report windows as the portfolio switch opens them: a main window's client area, a fixed
// today, the holding totals installed, and helpers that answer the specify dialogs as a user
// would.

#include <functional>
#include <string>

#include <QMainWindow>

#include "CgtTestSupport.h"
#include "Clock.h"
#include "PortfolioSwitch.h"

class QDialog;

class TReportSwitchTest : public TCgtTest {
protected:
    TReportSwitchTest();
    ~TReportSwitchTest() override;

    // Once the modal dialog is up, lets the step work on it and presses its button.
    static void Answer(const char* button, std::function<void(QDialog&)> step = {});
    // Picks a list's entry as a user does.
    static void Choose(QDialog& dialog, const char* list, const char* entry);
    // A report of the form shows the text in its body.
    static bool Shows(QWidget* form, const std::string& text);

    TFixedClock clock;
    QMainWindow main;
    TPortSwitch& sw = TPortSwitch::Instance();
};
