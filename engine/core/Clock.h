// The wall clock: local and UTC now, calendar fields, and the 64-bit date-time encoding.
//
// Ticks are 100 ns units since 0001-01-01T00:00:00. The stored form of a local time is a signed
// 64-bit integer whose low 62 bits hold the time converted to UTC, in ticks, with the top bit set
// and the next bit clear (so its decimal text starts with '-'). A UTC time has only the second
// bit set; a time of no kind has neither.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    /// Ticks of this (local or UTC) wall time since 0001-01-01.
    int64_t ticks = 0;
    bool isLocal = false;

    /// From calendar fields (no range check beyond what the calendar maths needs).
    static DateTime FromFields(int year, int month, int day, int hour, int minute, int second, bool isLocal);
    static DateTime FromTicks(int64_t ticks, bool isLocal);
    /// Day of the year, 1..366.
    int DayOfYear() const;
    /// Seconds from `earlier` to this (fractional).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    DateTime AddSeconds(double seconds) const;
    /// "2024-02-05T13:04:05".
    std::string ToIsoString() const;
    /// Parses "YYYY-MM-DDTHH:MM:SS"; nothing when malformed.
    static std::optional<DateTime> ParseIso(std::string_view text, bool isLocal);
};

/// The stored form (see above); `utcOffsetSeconds` turns a local time into UTC. A local time
/// whose UTC is past the end of the year 9999 is stored as that end.
int64_t ToBinary(const DateTime& t, int64_t utcOffsetSeconds);
/// Reads the stored form; a local time is converted with the current `utcOffsetSeconds`.
DateTime FromBinary(int64_t value, int64_t utcOffsetSeconds);
/// Parses the decimal text of a stored value; nothing when it is not a whole number.
std::optional<int64_t> ParseBinaryText(std::string_view text);

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime LocalNow() = 0;
    virtual DateTime UtcNow() = 0;
    /// Local minus UTC, in seconds, now.
    virtual int64_t UtcOffsetSeconds() = 0;
    /// Called once per frame with the real frame time (a test clock moves with it).
    virtual void Tick(double) {}
    /// Moves a test clock on without frames (the game in the background); no-op for the real one.
    virtual void Advance(double) {}

    int DayOfYear(const DateTime& t) const { return t.DayOfYear(); }
    /// The stored form of local now, and back.
    int64_t NowToBinary() { return ToBinary(LocalNow(), UtcOffsetSeconds()); }
    DateTime LocalFromBinary(int64_t value) { return FromBinary(value, UtcOffsetSeconds()); }
};

/// The device's clock and time zone.
class SystemClock : public Clock {
public:
    DateTime LocalNow() override;
    DateTime UtcNow() override;
    int64_t UtcOffsetSeconds() override;
};

/// Starts at a given local time with a fixed UTC offset and moves only when told.
class TestClock : public Clock {
public:
    TestClock(DateTime localStart, int64_t utcOffsetSeconds);
    DateTime LocalNow() override;
    DateTime UtcNow() override;
    int64_t UtcOffsetSeconds() override { return offset_; }
    void Tick(double realSeconds) override { Advance(realSeconds); }
    void Advance(double seconds) override;

private:
    int64_t startTicks_;
    int64_t localTicks_;
    double elapsed_ = 0;
    int64_t offset_;
};

/// Parses "+HH:MM" / "-HH:MM" into seconds.
std::optional<int64_t> ParseUtcOffset(std::string_view text);

}  // namespace engine
