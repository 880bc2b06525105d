#include "UnattendedMessages.h"

#include <cstdio>

#include "GeneralSwitch.h"
#include "Win1252.h"

TUnattendedMessages::TUnattendedMessages() : previous_(MessageBoxService()) {
    SetMessageBoxService(this);
}

TUnattendedMessages::~TUnattendedMessages() {
    if (MessageBoxService() == this) SetMessageBoxService(previous_);
}

int TUnattendedMessages::Show(const TTaskMessage& message) {
    const int answer = ClosedWithoutChoiceResult(message.Buttons);
    if (message.Utf8)
        TGenSwitch::Instance().NoteNotAsked(Utf8ToWin1252(message.Heading),
                                            Utf8ToWin1252(message.Message), answer);
    else
        TGenSwitch::Instance().NoteNotAsked(message.Heading, message.Message, answer);
    return answer;
}

TUnattendedMessages::TInPerson::TInPerson(TUnattendedMessages* messages) : messages_(messages) {
    if (messages_ != nullptr) SetMessageBoxService(messages_->previous_);
}

TUnattendedMessages::TInPerson::~TInPerson() {
    if (messages_ != nullptr) SetMessageBoxService(messages_);
}

TErrorOutputMessages::TErrorOutputMessages() : previous_(MessageBoxService()) {
    SetMessageBoxService(this);
}

TErrorOutputMessages::~TErrorOutputMessages() {
    if (MessageBoxService() == this) SetMessageBoxService(previous_);
}

int TErrorOutputMessages::Show(const TTaskMessage& message) {
    // The terminal reads UTF-8; the program's messages are its 8-bit text unless marked.
    const auto shown = [&](const std::string& text) {
        return message.Utf8 ? text : Win1252ToUtf8(text);
    };
    std::fprintf(stderr, "%s: %s\n", shown(message.Heading).c_str(),
                 shown(message.Message).c_str());
    return ClosedWithoutChoiceResult(message.Buttons);
}
