// The stored date-time form and the calendar fields of the clock.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using namespace engine;

// Pins the tick counts of known dates, the 64-bit stored form with its decimal text, and the
// calendar arithmetic of the test clock. Ticks are units of 100 nanoseconds counted from the start
// of year 1. The zone offset is passed in seconds wherever it matters, so results do not depend on
// the zone of the machine running the tests.
TEST(Clock, TickCountsOfKnownDates) {
    EXPECT_EQ(DateTime::FromFields(1, 1, 1, 0, 0, 0, false).ticks, 0);
    EXPECT_EQ(DateTime::FromFields(1970, 1, 1, 0, 0, 0, false).ticks, 621355968000000000);
    // From 1970 to 2024 there are 19723 days of 864000000000 ticks, which adds 17040672000000000
    // to the count above.
    EXPECT_EQ(DateTime::FromFields(2024, 1, 1, 0, 0, 0, false).ticks, 638396640000000000);
}

TEST(Clock, LocalTimesAreStoredAsUtcTicksWithTheLocalMarker) {
    // 2024-02-05 13:04:05 local at UTC+01:00 is 12:04:05 UTC.
    DateTime local = DateTime::FromFields(2024, 2, 5, 13, 4, 5, true);
    int64_t stored = ToBinary(local, 3600);
    // Unsigned, so that the shift by 62 fills with zeros; shifting the negative signed value would
    // fill with ones and not give 0b10.
    uint64_t bits = static_cast<uint64_t>(stored);
    EXPECT_EQ(bits >> 62, 0b10u);  // top bit set, next clear
    EXPECT_LT(stored, 0);          // so the text starts with '-'
    EXPECT_EQ(static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFull),
              DateTime::FromFields(2024, 2, 5, 12, 4, 5, false).ticks);
    EXPECT_EQ(std::to_string(stored), "-8584944722404775808");
}

TEST(Clock, RoundTripsThroughTheStoredFormAndItsText) {
    struct Case {
        DateTime t;
        int64_t offset;
    } cases[] = {
        {DateTime::FromFields(2024, 2, 5, 13, 4, 5, true), 3600},
        {DateTime::FromFields(2023, 12, 31, 23, 59, 59, true), -5 * 3600},
        {DateTime::FromFields(1, 1, 1, 0, 30, 0, true), 3600},  // before year 1 in UTC
        {DateTime::FromFields(2024, 6, 1, 0, 0, 0, false), 0},
    };
    // The third case lies 30 minutes before tick 0 in UTC, at -18000000000 ticks, and must still
    // survive being packed beside the two marker bits.
    for (const Case& c : cases) {
        int64_t stored = ToBinary(c.t, c.offset);
        auto parsed = ParseBinaryText(std::to_string(stored));
        ASSERT_TRUE(parsed.has_value());
        DateTime back = FromBinary(*parsed, c.offset);
        EXPECT_EQ(back.ticks, c.t.ticks) << c.t.ToIsoString();
        EXPECT_EQ(back.isLocal, c.t.isLocal);
    }
    // Read back in another zone, a local time moves with the zone's offset.
    DateTime t = DateTime::FromFields(2024, 2, 5, 13, 0, 0, true);
    // 13:00 at +01:00 is stored as 12:00 UTC, which reads as 14:00 at +02:00.
    EXPECT_EQ(FromBinary(ToBinary(t, 3600), 7200).hour, 14);
    EXPECT_FALSE(ParseBinaryText("12x").has_value());
    EXPECT_FALSE(ParseBinaryText("").has_value());
}

TEST(Clock, DayOfYearAndTheTestClock) {
    EXPECT_EQ(DateTime::FromFields(2024, 2, 5, 0, 0, 0, true).DayOfYear(), 36);
    EXPECT_EQ(DateTime::FromFields(2024, 12, 31, 0, 0, 0, true).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromFields(2023, 12, 31, 0, 0, 0, true).DayOfYear(), 365);

    TestClock clock(*DateTime::ParseIso("2024-02-05T23:59:59", true), 3600);
    // 1.0 / 60 has no exact binary form, yet sixty such ticks must land on the full second and
    // carry the date past midnight.
    for (int i = 0; i < 60; ++i) clock.Tick(1.0 / 60);
    EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-02-06T00:00:00");
    EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-02-05T23:00:00");
    clock.Advance(86400);
    // One more day makes it 7 February: 31 + 7 = 38.
    EXPECT_EQ(clock.LocalNow().DayOfYear(), 38);
    EXPECT_FALSE(DateTime::ParseIso("2024-02-30T00:00:00", true).has_value());
    // The sign covers the minutes as well as the hours, giving -19800 rather than -16200.
    EXPECT_EQ(ParseUtcOffset("-05:30"), -(5 * 3600 + 30 * 60));
}
