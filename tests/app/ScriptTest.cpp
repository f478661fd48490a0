// The script reader accepts every command of the driver and refuses malformed lines with their number.
#include <gtest/gtest.h>

#include "app/driver/Script.h"

using namespace spellframe::driver;

// Checks ParseScript, which turns a script's text into a list of commands or reports an error with
// its line and message. The first test parses one long script and looks into selected commands by
// their index; the second puts one malformed line at a time between valid ones. Adding a command
// to the long script shifts the indices after it and the expected count.
TEST(Script, ReadsEveryCommandShape) {
    const char* text = R"(# a comment

tap HomeScreen/btnPlay
tap-text GameScreen/InputPanel A
spell InputPanel CAT
tap-at 450 800.5
drag EpisodeScreen/episodeScroll 0 -300
back
wait 0.5
frames 3
background 3600
ads fill=0,show=fail
store-set coinBalance int 40
store-set currentLangCode string sv
expect GameScreen/txtLevel text == Level 1
expect HomeScreen/txtLevel text == ""
expect frame-0[2] alpha >= 0.5
expect-count LevelScreen/Level-1 1
expect-store HelpShown absent
expect-stack HomeScreen,GameScreen
expect-sounds ~ inputSound wrongAnswerSound
expect-music paused
expect-log error could not be loaded
expect-opened market://
expect-app background
expect-time-scale 0
dump SafeArea
screenshot /tmp/a b.png
key ß
key É
key Backspace
quit
)";
    ParseResult r = ParseScript(text);
    // The streamed part is evaluated only when the assertion fails, so the error is not
    // dereferenced when there is none.
    ASSERT_FALSE(r.error) << r.error->line << ": " << r.error->message;
    ASSERT_EQ(r.script.commands.size(), 30u);
    const auto& c = r.script.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].selector.steps.size(), 2u);
    EXPECT_EQ(c[1].text, "A");
    EXPECT_EQ(c[3].number2, 800.5);
    EXPECT_EQ(c[4].number2, -300);
    // The words hold the key and then the type, while the value is kept apart in `text`.
    EXPECT_EQ(c[10].words[1], "int");
    EXPECT_EQ(c[11].text, "sv");
    EXPECT_EQ(c[12].text, "Level 1");
    // A quoted empty value is a value; leaving it out altogether is refused in the next test.
    EXPECT_EQ(c[13].text, "");
    EXPECT_EQ(c[14].selector.steps[0].index, 2);
    EXPECT_EQ(c[14].op, CompareOp::GE);
    EXPECT_EQ(c[18].words, (std::vector<std::string>{"~", "inputSound", "wrongAnswerSound"}));
    // The level is split off first, and the rest of the line, spaces included, is the text to look
    // for.
    EXPECT_EQ(c[20].text, "could not be loaded");
    EXPECT_EQ(c[25].text, "/tmp/a b.png");
    EXPECT_EQ(c[26].text, "ß");
    EXPECT_EQ(c[27].text, "E\u0301");  // a letter and its combining accent are one character
    // A longer word passes if it names a key; "ab" and "enter" are refused below.
    EXPECT_EQ(c[28].text, "Backspace");
}

TEST(Script, RefusesMalformedLinesWithTheirNumber) {
    struct Case {
        const char* line;
        // Just a part of the message, so its wording can change around it.
        const char* fragment;
    };
    const Case cases[] = {
        {"jump HomeScreen", "unknown command"},
        {"tap", "bad selector"},
        {"tap a//b", "bad selector"},
        {"tap a[x]", "bad selector"},
        {"tap a[-1]", "bad selector"},
        {"tap a b", "unexpected"},
        {"wait soon", "bad seconds"},
        {"wait -1", "negative"},
        {"frames 1.5", "bad frame count"},
        {"tap-at 1", "bad y"},
        {"ads fill", "bad ad settings"},
        {"store-set k number 1", "bad type"},
        {"store-set k int abc", "bad int"},
        {"expect a colour == #fff", "unknown property"},
        {"expect a text =~ x", "bad operator"},
        {"expect a text ==", "missing value"},
        {"expect-music loud", "bad music state"},
        {"expect-log fatal x", "bad log level"},
        {"expect-count a many", "bad count"},
        {"key", "bad key"},
        {"key ab", "bad key"},
        {"key enter", "bad key"},
        {"key \u0301", "bad key"},  // an accent with no letter
        {"key A B", "unexpected"},
    };
    for (const Case& c : cases) {
        // The line under test is the third, after a command and a blank line, and its neighbours
        // are valid, so the one error has to come from it.
        ParseResult r = ParseScript(std::string("back\n\n") + c.line + "\nquit\n");
        // Stops the test if the line was accepted, since the error is dereferenced next.
        ASSERT_TRUE(r.error) << c.line;
        EXPECT_EQ(r.error->line, 3) << c.line;
        EXPECT_NE(r.error->message.find(c.fragment), std::string::npos) << c.line << " -> " << r.error->message;
    }
}
