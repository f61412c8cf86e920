/*
 * Turns the monotonic clock into milliseconds, computed in 64 bits and then cut to 32.
 */
#include "platform/Clock.h"

#include <ctime>

std::uint32_t TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto msecs = static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                       static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000U;
    return static_cast<std::uint32_t>(msecs);
}
