// Session counting: launches and returns after a long enough absence, per day, with time away.
#include "game/sessions/SessionManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"

ENGINE_INVOCABLE(SessionManager, CheckForSessionStatus);

namespace {

constexpr uint64_t kKindMask = 0xC000000000000000ull;
constexpr uint64_t kLocalKind = 0x8000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr int64_t kMaxTicks = 3155378975999999999ll;  // the last tick of the year 9999

}  // namespace

std::string SessionManager::DayKey(const engine::DateTime& localDate) {
    return engine::Format("sessionOfDay_{}_{}", localDate.year, localDate.DayOfYear());
}

std::string SessionManager::EncodeDateTime(const engine::DateTime& localTime, int64_t utcOffsetSeconds) {
    return std::to_string(engine::ToBinary(localTime, utcOffsetSeconds));
}

std::optional<engine::DateTime> SessionManager::DecodeDateTime(std::string_view text, int64_t utcOffsetSeconds) {
    std::optional<int64_t> value = engine::ParseBinaryText(text);
    if (!value) return std::nullopt;
    uint64_t bits = static_cast<uint64_t>(*value);
    if ((bits & kKindMask) != kLocalKind) return std::nullopt;
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Past the calendar's end, unless it is the wrapped form of a time just after the year 1.
    if (ticks > kMaxTicks && ticks <= kTicksCeiling - engine::kTicksPerDay) return std::nullopt;
    return engine::FromBinary(*value, utcOffsetSeconds);
}

void SessionManager::OnStart() {
    if (!engine::Store().HasKey(kFirstOpenDateKey)) StoreNow(kFirstOpenDateKey);
    Invoke("CheckForSessionStatus", 1.0f);
}

void SessionManager::OnPause(bool paused) {
    if (paused)
        OnBackground();
    else
        OnForeground();
}

void SessionManager::OnBackground() {
    isFreshLauched = false;
    StoreNow(kLastPauseTimeKey);
    StoreNow(kLastAccessedDateKey);
}

void SessionManager::OnForeground() {
    // The resume that comes with the launch itself is not a new session.
    if (isFreshLauched) return;
    if (engine::Store().HasKey(kLastPauseTimeKey)) {
        // A damaged pause time counts as no pause time: the absence is taken as long.
        if (std::optional<engine::DateTime> paused = ReadDateTime(kLastPauseTimeKey)) {
            double away = engine::GetClock().LocalNow().SecondsSince(*paused);
            // A clock set back gives a negative absence, which is short too.
            if (away < backgroundThreshHoldTimeSpan.count()) return;
        }
    }
    Invoke("CheckForSessionStatus", 1.0f);
}

void SessionManager::OnQuit() { StoreNow(kLastAccessedDateKey); }

void SessionManager::CheckForSessionStatus() {
    engine::SettingsStore& store = engine::Store();
    engine::Clock& clock = engine::GetClock();

    // The first session ever is stored as 2: a missing count reads as 1 before the increment.
    int previous = store.HasKey(kSessionCountKey) ? store.GetInt(kSessionCountKey, 1) : 1;
    sessionCount = previous < INT32_MAX ? previous + 1 : previous;
    store.SetInt(kSessionCountKey, sessionCount);

    store.DeleteKey(kLastPauseTimeKey);

    engine::DateTime now = clock.LocalNow();
    std::string dayKey = DayKey(now);
    int today = store.GetInt(dayKey, 0);
    sessionOfDay = today < INT32_MAX ? today + 1 : today;
    store.SetInt(dayKey, sessionOfDay);

    engine::DateTime lastAccessed = ReadDateTime(kLastAccessedDateKey).value_or(now);
    durationSinceLastAccessed = TimeSpan(now.SecondsSince(lastAccessed));

    if (OnSessionUpdatedEvent.HasHandlers())
        OnSessionUpdatedEvent.Raise(SessionInfo(sessionCount, sessionOfDay, durationSinceLastAccessed));
}

void SessionManager::StoreNow(const char* key) {
    engine::Clock& clock = engine::GetClock();
    engine::Store().SetString(key, EncodeDateTime(clock.LocalNow(), clock.UtcOffsetSeconds()));
}

std::optional<engine::DateTime> SessionManager::ReadDateTime(const char* key) {
    engine::SettingsStore& store = engine::Store();
    if (!store.HasKey(key)) return std::nullopt;
    std::string text = store.GetString(key);
    std::optional<engine::DateTime> t = DecodeDateTime(text, engine::GetClock().UtcOffsetSeconds());
    if (!t)
        engine::LogWarning(engine::Format(
            "SessionManager: \"{}\" holds \"{}\", not a stored date-time; taken as missing", key, text));
    return t;
}
