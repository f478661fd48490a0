// The record passed to session listeners.
#pragma once

#include <chrono>

/// A span of time in (fractional) seconds.
using TimeSpan = std::chrono::duration<double>;

struct SessionInfo {
    int sessionCount = 0;
    int sessionOfDay = 0;
    TimeSpan durationSinceLastAccessed{0};

    SessionInfo() = default;
    SessionInfo(int count, int ofDay, TimeSpan sinceLastAccessed)
        : sessionCount(count), sessionOfDay(ofDay), durationSinceLastAccessed(sinceLastAccessed) {}
};
