/*
 * Measures elapsed time on the steady clock from construction, so changes to the wall clock cannot
 * disturb it.
 */
#include "engine/platform/Clock.h"

#include <ctime>

namespace eng {

int64_t Clock::local_offset_seconds(std::chrono::system_clock::time_point t) const {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // Converting `t` itself makes the offset include any daylight saving in force at that moment.
    localtime_r(&tt, &local);
    return static_cast<int64_t>(local.tm_gmtoff);
}

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::real_seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::chrono::system_clock::time_point SystemClock::now() const {
    return std::chrono::system_clock::now();
}

}  // namespace eng
