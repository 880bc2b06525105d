#pragma once

// Text that came from outside the program (a server's status line or headers, what a socket or
// proxy said) as it may stand in one line of the event log, the report or a message. The log
// and the message boxes break lines at CR and LF, so a server's text could otherwise write lines
// of its choosing ("Download successful" for a file that failed), and a head may be as long as
// its bound (64 KB).

#include <cstddef>
#include <string>

// Far more than any status line or error a server means to be read.
constexpr size_t MaxOutsideTextChars = 200;

// Every control character becomes a blank; a text longer than most characters is cut to most,
// its end marked with "...".
std::string OutsideTextLine(const std::string& text, size_t most = MaxOutsideTextChars);
