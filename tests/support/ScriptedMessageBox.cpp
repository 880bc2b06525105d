/*
 * Takes the place of the program's message box service while it lives. The constructor keeps the
 * service it finds and installs itself, Show takes one answer from the front of the script for
 * each message, and the destructor puts the kept service back. Nested boxes must therefore end in
 * the reverse order of their making.
 */
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace {

// What the real box can answer: a result of one of its buttons, or the closed-without-choice
// answer.
bool CanAnswer(TMsgDlgButtons buttons, int answer) {
    if (answer == ClosedWithoutChoiceResult(buttons)) return true;
    for (const TTaskButton& b : TaskDialogButtons(buttons))
        if (b.Result == answer) return true;
    return false;
}

} // namespace

TScriptedMessageBox::TScriptedMessageBox(std::initializer_list<int> answers)
    : previous_(MessageBoxService()), script_(answers) {
    SetMessageBoxService(this);
}

TScriptedMessageBox::~TScriptedMessageBox() {
    SetMessageBoxService(previous_);
}

void TScriptedMessageBox::Answer(std::initializer_list<int> answers) {
    script_.insert(script_.end(), answers);
}

int TScriptedMessageBox::Show(const TTaskMessage& message) {
    // Recorded before the script is looked at, so an unexpected message still counts in Messages()
    // and Last().
    shown_.push_back(message);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected message \"" << message.Heading
                      << "\": the script has no answer left";
        return ClosedWithoutChoiceResult(message.Buttons);
    }
    const int answer = script_.front();
    script_.pop_front();
    // An answer that does not fit is still used up and returned; the test fails but runs on.
    if (!CanAnswer(message.Buttons, answer))
        ADD_FAILURE() << "message \"" << message.Heading << "\" cannot answer " << answer
                      << ": none of its buttons gives that result";
    return answer;
}

const TTaskMessage& TScriptedMessageBox::Last() const {
    // Static, because the reference returned must outlive the call.
    static const TTaskMessage none;
    if (shown_.empty()) {
        ADD_FAILURE() << "no message was shown";
        return none;
    }
    return shown_.back();
}

std::vector<std::string> TScriptedMessageBox::Headings() const {
    std::vector<std::string> headings;
    for (const TTaskMessage& m : shown_)
        headings.push_back(m.Heading);
    return headings;
}
