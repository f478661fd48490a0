// Counts sessions (launches, and returns after 10 s or more in the background), the sessions
// of each day and the time away, in the settings store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/sessions/SessionInfo.h"

/// Date-time keys hold the decimal text of the clock's 64-bit local-time encoding
/// (engine/core/Clock.h). A key that does not read as that encoding counts as missing.
class SessionManager : public engine::ComponentOf<SessionManager> {
public:
    static constexpr const char* kFirstOpenDateKey = "firstOpenDate";
    static constexpr const char* kLastPauseTimeKey = "lastPauseTime";
    static constexpr const char* kLastAccessedDateKey = "lastAccessedDate";
    static constexpr const char* kSessionCountKey = "sessionCount";

    static inline engine::Event<SessionInfo> OnSessionUpdatedEvent;

    bool isFreshLauched = true;
    TimeSpan backgroundThreshHoldTimeSpan{10};
    int sessionCount = 0;
    int sessionOfDay = 0;
    TimeSpan durationSinceLastAccessed{0};

    /// Counts a new session (the delayed call "CheckForSessionStatus").
    void CheckForSessionStatus();

    /// "sessionOfDay_" + year + "_" + day of year, for a local date.
    static std::string DayKey(const engine::DateTime& localDate);
    /// The stored text of a local time.
    static std::string EncodeDateTime(const engine::DateTime& localTime, int64_t utcOffsetSeconds);
    /// A stored date-time back as local time; nothing when the text is not the local-time
    /// encoding.
    static std::optional<engine::DateTime> DecodeDateTime(std::string_view text, int64_t utcOffsetSeconds);

protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void OnBackground();
    void OnForeground();
    void StoreNow(const char* key);
    /// The stored date-time under `key`; nothing when absent or damaged (damaged: a warning).
    std::optional<engine::DateTime> ReadDateTime(const char* key);
};
