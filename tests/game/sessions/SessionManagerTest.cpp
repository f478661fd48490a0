// Sessions: launches and long absences, sessions of the day, time away, damaged dates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "game/sessions/SessionManager.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

using engine::DateTime;
using Kind = engine::PlatformEvent::Kind;

// Plays launches, pauses, resumes and quits against a controlled clock and checks which sessions
// are announced and what is stored. A GameRun creates the manager in a given world, feeds it
// platform events and collects the announced sessions; a second world on the same data directory
// stands for a relaunch. A session is counted about one second after its cause, so the tests step
// the world past that second before looking. This start time is 10:00 local on 5 February 2024,
// the 36th day of the year, which is where the day keys below come from.
const DateTime kStart = DateTime::FromFields(2024, 2, 5, 10, 0, 0, true);

/// One run of the game: a SessionManager and the sessions it announced.
struct GameRun {
    // Subscribes before the manager exists, so that no announcement can be missed. The callback
    // holds this object's address, so a GameRun must stay where it was built.
    explicit GameRun(LocaleWorld& w) : world(w) {
        connection = SessionManager::OnSessionUpdatedEvent.Subscribe(
            nullptr, [this](SessionInfo s) { sessions.push_back(s); });
        manager = w.Scene().CreateObjectWith<SessionManager>("SessionManager");
        // The launch's own resume notification comes with the first frame.
        Send(Kind::RESUME);
    }
    // Runs a frame after queueing the event, so the manager has handled it by the time this
    // returns.
    void Send(Kind kind) {
        engine::PlatformEvent e;
        e.kind = kind;
        world.platform.PushEvent(e);
        world.Frame();
    }
    // The clock moves between the frame of the pause and the frame of the resume, so no frame runs
    // during the absence. A negative value plays a clock that was set back meanwhile.
    void Background(double seconds) {
        Send(Kind::PAUSE);
        world.clock->Advance(seconds);
        Send(Kind::RESUME);
    }
    LocaleWorld& world;
    SessionManager* manager;
    engine::ScopedConnection connection;
    std::vector<SessionInfo> sessions;
};

// Gives nothing both for a missing key and for text that cannot be decoded; reads with the world's
// current zone offset.
std::optional<DateTime> Stored(LocaleWorld& w, const char* key) {
    if (!w.Store().HasKey(key)) return std::nullopt;
    return SessionManager::DecodeDateTime(w.Store().GetString(key), w.clock->UtcOffsetSeconds());
}

}  // namespace

TEST(SessionManager, DateTimesAreStoredAsMarkedLocalTicks) {
    DateTime t = DateTime::FromFields(2024, 2, 5, 13, 4, 5, true);
    std::string text = SessionManager::EncodeDateTime(t, 3600);
    // 2024-02-05T12:04:05 UTC in ticks since the year 1, with the top bit set: a minus sign.
    int64_t utcTicks = DateTime::FromFields(2024, 2, 5, 12, 4, 5, false).ticks;
    // Setting bit 63 makes the signed value negative, hence the minus sign checked next.
    EXPECT_EQ(text, std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | (1ull << 63))));
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(SessionManager::DecodeDateTime(text, 3600)->ticks, t.ticks);
    // The text holds UTC, 12:04:05, so an offset of two hours reads it as 14:04:05 although it was
    // written at 13:04:05 with one hour.
    EXPECT_EQ(SessionManager::DecodeDateTime(text, 7200)->hour, 14) << "read with the current zone";

    // The top two bits carry the kind and the rest the ticks. A value is accepted when bit 63 is
    // set, bit 62 is clear, the ticks lie within the calendar and the whole text is the number,
    // which is why a trailing space fails.
    struct Row {
        std::string text;
        bool valid;
    } rows[] = {
        {"", false},
        {"yesterday", false},
        {text + " ", false},
        {std::to_string(utcTicks), false},                               // no kind bits
        {std::to_string(utcTicks | (1ll << 62)), false},                 // the UTC mark
        {"99999999999999999999", false},                                 // beyond 64 bits
        {"-4611686018427387904", false},                                 // both kind bits
        {std::to_string(INT64_MIN + 3155378975999999999ll + 1), false},  // past the year 9999
        {std::to_string(INT64_MIN), true},                               // the year 1
        {text, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SessionManager::DecodeDateTime(r.text, 0).has_value(), r.valid) << "[" << r.text << "]";
}

TEST(SessionManager, EveryDateTimeTheGameWritesItReadsBack) {
    constexpr int64_t kLastTick = 3155378975999999999ll;  // 9999-12-31T23:59:59.9999999
    constexpr int64_t kHour = 3600 * engine::kTicksPerSecond;
    std::vector<int64_t> times;
    // Steps through the calendar in 9973 equal parts, which keeps the test quick while touching
    // all its centuries.
    for (int64_t t = 0; t <= kLastTick; t += kLastTick / 9973) times.push_back(t);
    // The ends of the calendar, hour by hour, where a zone's offset crosses them.
    for (int64_t h = 0; h <= 15; ++h) {
        times.push_back(h * kHour);
        times.push_back(kLastTick - h * kHour);
    }
    times.push_back(DateTime::FromFields(9999, 12, 31, 23, 59, 59, true).ticks);
    // The offsets include zones with 45 and 30 minutes, and both signs, so that local times cross
    // the calendar's start as well as its end when turned into UTC.
    for (int64_t offset : {14 * 3600ll, 5 * 3600ll + 45 * 60, 0ll, -(5 * 3600ll + 30 * 60), -12 * 3600ll}) {
        for (int64_t ticks : times) {
            DateTime local = DateTime::FromTicks(ticks, true);
            std::string text = SessionManager::EncodeDateTime(local, offset);
            std::optional<DateTime> back = SessionManager::DecodeDateTime(text, offset);
            ASSERT_TRUE(back) << local.ToIsoString() << " at " << offset << " s: " << text;
            // Past the calendar's end in UTC, the time is kept as that end, in this zone.
            int64_t expected = std::min(ticks, kLastTick + offset * engine::kTicksPerSecond);
            EXPECT_EQ(back->ticks, expected) << local.ToIsoString() << " at " << offset << " s";
        }
    }
}

TEST(SessionManager, DayKeysUseTheYearAndTheDayOfTheYear) {
    // The day number is not padded: 5 February is 31 + 5 = 36, and 31 December is 366 because 2024
    // is a leap year.
    struct Row {
        int month, day;
        const char* key;
    } rows[] = {{2, 5, "sessionOfDay_2024_36"}, {1, 1, "sessionOfDay_2024_1"}, {12, 31, "sessionOfDay_2024_366"}};
    for (const Row& r : rows)
        EXPECT_EQ(SessionManager::DayKey(DateTime::FromFields(2024, r.month, r.day, 23, 59, 0, true)), r.key);
}

TEST(SessionManager, FirstLaunchCountsSessionTwoOneSecondLater) {
    LocaleWorld w;
    GameRun run(w);
    EXPECT_NEAR(Stored(w, "firstOpenDate")->SecondsSince(kStart), 0, 0.05);
    w.Step(0.9);
    EXPECT_TRUE(run.sessions.empty());
    // After 0.9 s neither the announcement nor the count exists yet; the next 0.2 s cross the
    // one-second mark.
    EXPECT_FALSE(w.Store().HasKey("sessionCount"));
    w.Step(0.2);
    ASSERT_EQ(run.sessions.size(), 1u) << "the launch's own resume counts nothing";
    EXPECT_EQ(run.sessions[0].sessionCount, 2);
    EXPECT_EQ(run.sessions[0].sessionOfDay, 1);
    // No earlier access is stored at a first launch, so the time away is zero.
    EXPECT_LT(std::abs(run.sessions[0].durationSinceLastAccessed.count()), 0.001);
    EXPECT_EQ(w.Store().GetInt("sessionCount"), 2);
    EXPECT_EQ(w.Store().GetInt("sessionOfDay_2024_36"), 1);
}

TEST(SessionManager, AbsencesOfTenSecondsOrMoreStartANewSession) {
    // Ten seconds exactly already start a new session. A negative absence, from a clock set back,
    // counts as short.
    struct Row {
        double away;
        bool newSession;
    } rows[] = {{5, false}, {9.9, false}, {10, true}, {3600, true}, {-30, false}};
    for (const Row& r : rows) {
        LocaleWorld w;
        GameRun run(w);
        // Lets the launch's own session be counted first, so a second entry can come from the
        // absence alone.
        w.Step(1.5);
        ASSERT_EQ(run.sessions.size(), 1u);
        run.Background(r.away);
        w.Step(1.1);
        EXPECT_EQ(run.sessions.size(), r.newSession ? 2u : 1u) << r.away;
        // The stored pause time is used up by a new session but stays after a short absence.
        EXPECT_EQ(w.Store().HasKey("lastPauseTime"), !r.newSession) << r.away;
        if (r.newSession && run.sessions.size() == 2) {
            EXPECT_EQ(run.sessions[1].sessionCount, 3);
            EXPECT_EQ(run.sessions[1].sessionOfDay, 2);
            // Time away runs from the pause to the count, one second after the resume: 10 s in the
            // background give about 11 s.
            EXPECT_NEAR(run.sessions[1].durationSinceLastAccessed.count(), r.away + 1.0, 0.1) << r.away;
        }
    }
}

TEST(SessionManager, RelaunchesCountOnFromTheStoreAndStartEachDayAtOne) {
    std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "spellframe_sessions_relaunch";
    // Clears what an earlier run of this test may have left, since the counts would otherwise go
    // on from there.
    std::filesystem::remove_all(data);
    {
        // The inner scope ends this world before the next one opens the same directory.
        LocaleWorld w({.start = kStart, .dataDir = data});
        GameRun run(w);
        w.Step(61.5);
        w.engine->Quit();  // the quit notification stores the time last seen
    }
    {
        LocaleWorld w({.start = kStart.AddSeconds(661.5), .dataDir = data});  // 10 minutes later
        GameRun run(w);
        w.Step(1.5);
        ASSERT_EQ(run.sessions.size(), 1u);
        EXPECT_EQ(run.sessions[0].sessionCount, 3);
        EXPECT_EQ(run.sessions[0].sessionOfDay, 2);
        // The quit came at 61.5 s and the relaunch at 661.5 s, so 600 s passed, plus the second
        // before the session is counted.
        EXPECT_NEAR(run.sessions[0].durationSinceLastAccessed.count(), 601.0, 0.1);
        w.engine->Quit();
    }
    LocaleWorld w({.start = kStart.AddSeconds(86400), .dataDir = data});  // the next day
    GameRun run(w);
    w.Step(1.5);
    ASSERT_EQ(run.sessions.size(), 1u);
    // The total goes on across days while the session of the day starts again at 1, because the
    // new day has a key of its own.
    EXPECT_EQ(run.sessions[0].sessionCount, 4);
    EXPECT_EQ(run.sessions[0].sessionOfDay, 1);
    EXPECT_EQ(w.Store().GetInt("sessionOfDay_2024_36"), 2) << "the previous day's key stays";
    EXPECT_EQ(w.Store().GetInt("sessionOfDay_2024_37"), 1);
    EXPECT_NEAR(Stored(w, "firstOpenDate")->SecondsSince(kStart), 0, 0.05) << "written once";
}

TEST(SessionManager, DamagedLastAccessedDateCountsAsMissingWithAWarning) {
    // The second value is a plain number with neither kind bit set, so it is refused like the text
    // is.
    for (const char* value : {"not a date", "638425190450000000"}) {
        LocaleWorld w;
        GameRun run(w);
        w.Step(1.5);
        w.Store().SetString("lastAccessedDate", value);
        engine::LogCapture log;
        // Calling the check directly counts a session at once, without a pause or the one-second
        // wait. The log capture starts just before it, so the warning counted below belongs to
        // this check.
        run.manager->CheckForSessionStatus();
        ASSERT_EQ(run.sessions.size(), 2u);
        EXPECT_LT(std::abs(run.sessions[1].durationSinceLastAccessed.count()), 0.001) << value;
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "lastAccessedDate"), 1u) << value;
    }
}

TEST(SessionManager, DamagedPauseTimeTakesAShortAbsenceAsANewSession) {
    LocaleWorld w;
    GameRun run(w);
    w.Step(1.5);
    run.Send(Kind::PAUSE);
    // The damaged text goes in between pause and resume, so that the resume is what reads it. An
    // intact time would make these 2 s a short absence.
    w.Store().SetString("lastPauseTime", "12:00");
    w.clock->Advance(2);
    engine::LogCapture log;
    run.Send(Kind::RESUME);
    w.Step(1.1);
    EXPECT_EQ(run.sessions.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "lastPauseTime"), 1u);
}
