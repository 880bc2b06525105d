#include "Clock.h"

#include <chrono>
#include <ctime>

namespace {

const TClock* installed = nullptr;

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDays = 25569.0;

TDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // Shift to local time by the zone offset of this moment.
    const double localSecs = static_cast<double>(secs) + static_cast<double>(local.tm_gmtoff);
    const double frac =
        static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) /
        1000.0;
    return UnixEpochDays + (localSecs + frac) / 86400.0;
}

} // namespace

void SetClock(const TClock* clock) { installed = clock; }

TDateTime NowDateTime() { return installed ? installed->Now() : SystemNow(); }
