// The stored date-time form and the calendar fields of the clock.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using namespace engine;

TEST(Clock, KnownValuesOfTheTickCount) {
    EXPECT_EQ(DateTime::FromFields(1, 1, 1, 0, 0, 0, false).ticks, 0);
    EXPECT_EQ(DateTime::FromFields(1970, 1, 1, 0, 0, 0, false).ticks, 621355968000000000);
    EXPECT_EQ(DateTime::FromFields(2024, 1, 1, 0, 0, 0, false).ticks, 638396640000000000);
}
