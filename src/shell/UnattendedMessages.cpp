#include "UnattendedMessages.h"

#include <cstdio>

#include "GeneralSwitch.h"

TUnattendedMessages::TUnattendedMessages() : previous_(MessageBoxService()) {
    SetMessageBoxService(this);
}

TUnattendedMessages::~TUnattendedMessages() {
    if (MessageBoxService() == this) SetMessageBoxService(previous_);
}

int TUnattendedMessages::Show(const TTaskMessage& message) {
    const int answer = ClosedWithoutChoiceResult(message.Buttons);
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
    std::fprintf(stderr, "%s: %s\n", message.Heading.c_str(), message.Message.c_str());
    return ClosedWithoutChoiceResult(message.Buttons);
}
