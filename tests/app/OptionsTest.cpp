// The command line: every option of the driver, and one clear error for a bad value.
#include <gtest/gtest.h>

#include "app/Options.h"

using namespace spellframe;

// Checks ParseOptions from the outside: a list of words goes in, and a result with the parsed
// options and an error text comes out. One test reads a full command line field by field, another
// the store subcommand, and the last two set refused values against dates that are unusual but
// real.
TEST(Options, ReadsEveryOption) {
    OptionsResult r = ParseOptions({"--script",      "a.script",
                                    "--data",        "/tmp/d",
                                    "--content",     "c",
                                    "--screen",      "1080x2400",
                                    "--safe-area",   "0,100,1080,2200",
                                    "--language",    "Swedish",
                                    "--clock",       "2026-03-01T10:00:00",
                                    "--utc-offset",  "-05:30",
                                    "--seed",        "42",
                                    "--app-version", "9.9",
                                    "--ads",         "fill=0",
                                    "--consent",     "form-error",
                                    "--window"});
    // An assertion, not an expectation: after an error the fields below would say nothing.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.mode, Options::Mode::SCRIPT);
    EXPECT_EQ(o.scriptFile, "a.script");
    EXPECT_EQ(o.screenHeight, 2400);
    // Must hold before the next line dereferences it. The four numbers start with x and y, so y is
    // 100.
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(o.safeArea->y, 100);
    // The sign covers the minutes too: -(5 * 60 + 30) = -330, not -300 + 30 = -270.
    EXPECT_EQ(o.utcOffsetMinutes, -330);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.consent, "form-error");
}

// `--data` and its value are taken out as an option even after the subcommand; the other words
// stay in order and as text, the number included.
TEST(Options, StoreSubcommandKeepsItsWords) {
    OptionsResult r = ParseOptions({"store", "--data", "/tmp/d", "set", "coinBalance", "int", "5"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, Options::Mode::STORE);
    EXPECT_EQ(r.options.storeArgs, (std::vector<std::string>{"set", "coinBalance", "int", "5"}));
}

TEST(Options, RefusesBadValues) {
    // Each entry is a command line with one fault, among them a zero width, a missing value and 29
    // February in 2025, which is no leap year. The wording of the error is left open.
    const std::vector<std::vector<std::string>> cases = {
        {"--screen", "1080"},
        {"--screen", "0x10"},
        {"--safe-area", "1,2,3"},
        {"--clock", "2026-3-1"},
        {"--utc-offset", "5"},
        {"--seed", "-1"},
        {"--consent", "maybe"},
        {"--data"},
        {"--frobnicate"},
        // Values that parse as numbers or dates but name nothing real.
        {"--safe-area", "nan,nan,nan,nan"},
        {"--safe-area", "0,0,inf,100"},
        {"--safe-area", "-inf,0,10,10"},
        {"--clock", "2025-13-40T25:61:61"},
        {"--clock", "2025-02-29T10:00:00"},
        {"--clock", "2026-04-31T10:00:00"},
        {"--clock", "2026-04-30T24:00:00"},
        {"--clock", "0000-01-01T00:00:00"},
        {"--data", ""},
    };
    // `{"--data"}` has a single word, so the message looks at the size before it reads the second.
    for (const auto& args : cases)
        EXPECT_NE(ParseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

// The edges of the calendar: 2000 is a leap year because 400 divides it, and the years 1 and 9999
// are both accepted.
TEST(Options, AcceptsEveryRealDateAndTime) {
    for (const char* clock : {"2024-02-29T00:00:00", "2000-02-29T12:30:00", "0001-01-01T00:00:00",
                              "9999-12-31T23:59:59", "2026-04-30T23:59:59"})
        EXPECT_EQ(ParseOptions({"--clock", clock}).error, "") << clock;
}
