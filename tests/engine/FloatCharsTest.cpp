// The C library's float conversions, which builds without the standard library's use, read and
// write exactly as std::from_chars / std::to_chars do.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/FloatChars.h"

namespace {

// Runs engine::c_library's float reading and writing beside std::from_chars and std::to_chars on
// the same input. Reading must agree on the error code, on the value and, for doubles, on where a
// successful read stopped. Writing must give a text as short as the library's that reads back to
// the same float.
TEST(FloatChars, ReadsAsTheStandardLibraryDoes) {
    const std::string_view cases[] = {
        "0", "1.5", "-2.25", "1e3", "3.14159xyz", "0.1",   "1e-45", "123456789", "",
        "x", "+1",  " 1",    "-",   ".5",         "1e400", "inf",   "nan",
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // -7 is a value no case contains, so it marks an output that was never written.
        double ours = -7, theirs = -7;
        auto a = engine::c_library::FloatFromChars(first, last, ours);
        auto b = std::from_chars(first, last, theirs);
        EXPECT_EQ(a.ec, b.ec);
        if (b.ec == std::errc{}) {
            EXPECT_EQ(a.ptr, b.ptr);
            // NaN compares unequal even to itself, so it is left out of the value check.
            if (!std::isnan(theirs)) {
                EXPECT_EQ(ours, theirs);
            }
        }
        float oursF = -7, theirsF = -7;
        EXPECT_EQ(engine::c_library::FloatFromChars(first, last, oursF).ec, std::from_chars(first, last, theirsF).ec);
        // Unlike the double check, this one also covers failed reads, where both values must still
        // agree.
        if (!std::isnan(theirsF)) {
            EXPECT_EQ(oursF, theirsF);
        }
    }
}

TEST(FloatChars, WritesTheShortestTextThatReadsBack) {
    const float cases[] = {0.f, 1.f, 0.1f, -2.5f, 1.0f / 3.0f, 123456.f, 1e-7f, 3.4e38f, 0.3f};
    for (float v : cases) {
        char ours[32], theirs[32];
        auto a = engine::c_library::FloatToChars(ours, ours + sizeof ours, v);
        auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
        // No terminating zero is written; the text ends at the returned pointer.
        std::string oursText(ours, a.ptr), theirsText(theirs, b.ptr);
        SCOPED_TRACE(theirsText);
        EXPECT_EQ(std::stof(oursText), v);
        // Only the lengths are compared, so another text of the same length passes if it reads
        // back.
        EXPECT_EQ(oursText.size(), theirsText.size());
    }
    char tiny[2];
    // "0.125" needs five characters and the buffer has two.
    EXPECT_EQ(engine::c_library::FloatToChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
