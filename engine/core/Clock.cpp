// Calendar maths, the stored date-time form, and the system and test clocks.
#include "engine/core/Clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
constexpr uint64_t kUtcMask = 0x4000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
// One past the 62-bit tick field. Adding it to a negative UTC time wraps that time into the field,
// and FromBinary subtracts it again.
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr int64_t kMaxTicks = 3155378975999999999ll;  // 9999-12-31T23:59:59.9999999

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the end of the year, where it shifts no other month.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down by 399 first: year -1 gives
    // era -1 and year 399 of that era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // That second date runs as year 1969 with era 4, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days passed so far, without which the last day of a
    // four-year cycle would spill into the next year: doe 1460 becomes 1459 and yields year 3, not
    // 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > kMaxTicks ? kMaxTicks : t); }

int64_t UnixTicksNow() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kDaysTo1970 * kTicksPerDay + ns / 100;
}

bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// Days past the end of a month roll over, because FromTicks works the fields out again: 31 April
// comes back as 1 May. ParseIso relies on this to spot such dates.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, bool isLocal) {
    int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    int64_t ticks = days * kTicksPerDay + (hour * 3600ll + minute * 60ll + second) * kTicksPerSecond;
    return FromTicks(ticks, isLocal);
}

// The fields come from the clamped ticks, so both stay in step at the ends of the calendar. A
// fraction of a second survives in `ticks` only.
DateTime DateTime::FromTicks(int64_t ticks, bool isLocal) {
    DateTime t;
    t.ticks = ClampTicks(ticks);
    t.isLocal = isLocal;
    int64_t days = t.ticks / kTicksPerDay;
    int64_t secs = (t.ticks % kTicksPerDay) / kTicksPerSecond;
    CivilFromDays(days - kDaysTo1970, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1) + 1);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return FromTicks(ticks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), isLocal);
}

std::string DateTime::ToIsoString() const {
    return Format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s, bool isLocal) {
    // YYYY-MM-DDTHH:MM:SS
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, se;
    if (!ParseInt(s.substr(0, 4), y) || !ParseInt(s.substr(5, 2), mo) || !ParseInt(s.substr(8, 2), d) ||
        !ParseInt(s.substr(11, 2), h) || !ParseInt(s.substr(14, 2), mi) || !ParseInt(s.substr(17, 2), se))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
    DateTime t = FromFields(y, mo, d, h, mi, se, isLocal);
    if (t.day != d) return std::nullopt;  // 31 April and the like
    return t;
}

int64_t ToBinary(const DateTime& t, int64_t utcOffsetSeconds) {
    if (!t.isLocal) return static_cast<int64_t>(static_cast<uint64_t>(t.ticks) | kUtcMask);
    int64_t utc = t.ticks - utcOffsetSeconds * kTicksPerSecond;
    // A local time in the last hours of the year 9999 in a zone west of UTC is past the end of
    // the calendar in UTC: it is kept as the calendar's last tick, which reads back.
    if (utc > kMaxTicks) utc = kMaxTicks;
    if (utc < 0) utc += kTicksCeiling;  // a local time just after year 1 in a zone east of UTC
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
}

DateTime FromBinary(int64_t value, int64_t utcOffsetSeconds) {
    uint64_t u = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(u & kTicksMask);
    if (u & kLocalMask) {
        // Clamped ticks end at kMaxTicks, far below this last day of the field, so a value up here
        // is a negative UTC time that ToBinary wrapped. Local tick 0 at +01:00 is stored as the
        // ceiling minus 36,000,000,000 and comes back as 0.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        // The offset passed in now applies, not the one used for storing: noon stored at +01:00
        // reads as 13:00 at +02:00.
        return DateTime::FromTicks(ticks + utcOffsetSeconds * kTicksPerSecond, true);
    }
    return DateTime::FromTicks(ticks, false);
}

std::optional<int64_t> ParseBinaryText(std::string_view text) {
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseUtcOffset(std::string_view s) {
    if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || s[3] != ':') return std::nullopt;
    int h, m;
    if (!ParseInt(s.substr(1, 2), h) || !ParseInt(s.substr(4, 2), m) || h > 14 || m > 59) return std::nullopt;
    int64_t secs = h * 3600ll + m * 60ll;
    // The sign covers hours and minutes alike: "-05:30" gives -(18000 + 1800), which is -19800.
    return s[0] == '-' ? -secs : secs;
}

DateTime SystemClock::UtcNow() { return DateTime::FromTicks(UnixTicksNow(), false); }

DateTime SystemClock::LocalNow() {
    return DateTime::FromTicks(UnixTicksNow() + UtcOffsetSeconds() * kTicksPerSecond, true);
}

int64_t SystemClock::UtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

TestClock::TestClock(DateTime localStart, int64_t utcOffsetSeconds)
    : startTicks_(localStart.ticks), localTicks_(localStart.ticks), offset_(utcOffsetSeconds) {}

DateTime TestClock::LocalNow() { return DateTime::FromTicks(localTicks_, true); }

DateTime TestClock::UtcNow() { return DateTime::FromTicks(localTicks_ - offset_ * kTicksPerSecond, false); }

void TestClock::Advance(double seconds) {
    if (seconds <= 0) return;
    // Kept in seconds and rounded to the nearest tick, so sixty steps of 1/60 s make one second.
    elapsed_ += seconds;
    // Worked out from the start each time, since adding rounded steps would drift: 1/60 s rounds
    // to 166,667 ticks, and sixty of those make 10,000,020 instead of 10,000,000.
    localTicks_ = ClampTicks(startTicks_ + static_cast<int64_t>(std::llround(elapsed_ * kTicksPerSecond)));
}

}  // namespace engine
