/*
 * Replaces the message box service for an object's lifetime and answers each message as if it were
 * closed without a choice. One class notes the message with the general switch, the other prints
 * it to stderr.
 */
#include "UnattendedMessages.h"

#include <cstdio>

#include "GeneralSwitch.h"
#include "Win1252.h"

TUnattendedMessages::TUnattendedMessages() : previous_(MessageBoxService()) {
    SetMessageBoxService(this);
}

TUnattendedMessages::~TUnattendedMessages() {
    // If another service has been installed since, it is left in place.
    if (MessageBoxService() == this) SetMessageBoxService(previous_);
}

int TUnattendedMessages::Show(const TTaskMessage& message) {
    const int answer = ClosedWithoutChoiceResult(message.Buttons);
    TGenSwitch::Instance().NoteNotAsked(message.Heading, message.Message, answer);
    return answer;
}

// Brings the earlier service back for a while; with a null pointer nothing changes.
TUnattendedMessages::TInPerson::TInPerson(TUnattendedMessages* messages) : messages_(messages) {
    if (messages_ != nullptr) SetMessageBoxService(messages_->previous_);
}

TUnattendedMessages::TInPerson::~TInPerson() {
    // Reinstalls through the kept pointer, so the messages object must outlive this one.
    if (messages_ != nullptr) SetMessageBoxService(messages_);
}

TErrorOutputMessages::TErrorOutputMessages() : previous_(MessageBoxService()) {
    SetMessageBoxService(this);
}

TErrorOutputMessages::~TErrorOutputMessages() {
    if (MessageBoxService() == this) SetMessageBoxService(previous_);
}

int TErrorOutputMessages::Show(const TTaskMessage& message) {
    // The terminal reads UTF-8; the program's messages are its 8-bit text, with what that
    // lacks carried.
    std::fprintf(stderr, "%s: %s\n", Win1252ToUtf8(message.Heading).c_str(),
                 Win1252ToUtf8(message.Message).c_str());
    // The caller gets the same answer as from TUnattendedMessages, but nothing is noted.
    return ClosedWithoutChoiceResult(message.Buttons);
}
