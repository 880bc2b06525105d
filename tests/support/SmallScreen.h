#pragma once

// Whether a dialog, as it stands, fits a laptop's screen (1366 by 768, the screen the widget
// tests run on): its frame with a window manager's title bar, and every button a user may need
// to reach, lie inside the work area. Dialogs grow and shrink with their choices, so tests call
// it in each state the choices can put the dialog in.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QDialog>

// The dialog is shown; its layout is settled first. The state names the case in a failure.
::testing::AssertionResult FitsSmallScreen(QWidget& dialog, const std::string& state = "");

// Whether the Alt letters are checked too (KeyLettersUsedOnce) in each state.
enum class TKeyLetters { NotChecked, UsedOnce };

// Puts the dialog through every choice its lists, option buttons and tick boxes offer, one
// after another as a user makes them (each choice stays made), and expects it to fit, with its
// captions read whole (CaptionsReadWhole), after each. Controls a choice brings into view are
// driven too.
void ExpectFitsInEveryChoice(QWidget& dialog, TKeyLetters keys = TKeyLetters::NotChecked);

// A row of a table of dialogs: its name in the test's name, and how it is made (over an owner
// window the test shows, for the dialogs that need one).
struct TDialogCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(QWidget* owner)> Make;
};

void PrintTo(const TDialogCase& dialogCase, std::ostream* out);
std::string DialogCaseName(const ::testing::TestParamInfo<TDialogCase>& info);

// A dialog made with no owner and nothing set.
template <class T> TDialogCase PlainDialog(const char* name) {
    return {name, [](QWidget*) { return std::make_unique<T>(); }};
}

// Makes the case's dialog, shows it and expects it to fit in every choice; a choice the dialog
// refuses with a message is answered OK.
void ExpectCaseFits(const TDialogCase& dialogCase, QWidget* owner = nullptr,
                    TKeyLetters keys = TKeyLetters::NotChecked);
