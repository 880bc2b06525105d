#pragma once

// The desktop's mail program through xdg-email: the message becomes the program's arguments,
// passed as an argument vector and never through a shell, so no name, address or file name can
// change the command. The recipient goes through "--to", which the tool encodes, so an address
// cannot add fields of its own.

#include <string>
#include <vector>

#include "Mail.h"

class TXdgEmailService : public TMailService {
public:
    // True when xdg-email is found on the search path.
    bool Logon() override;
    // Runs xdg-email and waits for it; its exit status 0 is success and 2 a missing attachment.
    int Send(const TMailMessage& message) override;
    void Logoff() override {}

    // The arguments that follow the program name, in UTF-8.
    static std::vector<std::string> Arguments(const TMailMessage& message);
};
