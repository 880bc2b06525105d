#pragma once

// The message box of the command line's automatic run. Nobody is at the program, so no message
// is shown and no question asked: each is answered as a box closed without a choice would be,
// and noted for the download log. Only the program password is still asked of a person.

#include "MessageBox.h"

class TUnattendedMessages : public TMessageBoxService {
public:
    // Takes the place of the message box in use until it ends.
    TUnattendedMessages();
    ~TUnattendedMessages() override;
    TUnattendedMessages(const TUnattendedMessages&) = delete;
    TUnattendedMessages& operator=(const TUnattendedMessages&) = delete;

    int Show(const TTaskMessage& message) override;

    // While one lives, messages go to the box the run found (the password's own questions).
    class TInPerson {
    public:
        explicit TInPerson(TUnattendedMessages* messages);
        ~TInPerson();
        TInPerson(const TInPerson&) = delete;
        TInPerson& operator=(const TInPerson&) = delete;

    private:
        TUnattendedMessages* messages_;
    };

private:
    TMessageBoxService* previous_;
};

// The message box of a command line run before it has a window: a second copy started for the
// automatic run (by a scheduler, say) writes what it would show to the error output, taking
// each as a box closed without a choice, and waits on nobody.
class TErrorOutputMessages : public TMessageBoxService {
public:
    TErrorOutputMessages();
    ~TErrorOutputMessages() override;
    TErrorOutputMessages(const TErrorOutputMessages&) = delete;
    TErrorOutputMessages& operator=(const TErrorOutputMessages&) = delete;

    int Show(const TTaskMessage& message) override;

private:
    TMessageBoxService* previous_;
};
