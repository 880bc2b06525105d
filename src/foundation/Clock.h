#pragma once

// The one clock of the program: every "today" and "now" comes from here, so tests can pin
// the date.

// Local date and time as days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

class TClock {
public:
    virtual ~TClock() = default;
    virtual TDateTime Now() const = 0;
};

// Installs a clock; nullptr restores the system clock.
void SetClock(const TClock* clock);

// The current local date and time.
TDateTime NowDateTime();

// A clock that stands still at a given moment (tests, and replays of a day's work).
class TFixedClock : public TClock {
public:
    explicit TFixedClock(TDateTime at) : at_(at) {}
    TDateTime Now() const override { return at_; }
    void Set(TDateTime at) { at_ = at; }

private:
    TDateTime at_;
};
