#include "UnattendedMessages.h"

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
