// The recorded frames the bench draws again with plain SDL2: one per present, numbered as the
// presents are, text kept whole.
#include "engine/platform/sdl/FrameRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

// Records the frames of a hidden SDL platform to a text file, then reads that file back line by
// line. The recording variable is set before the platform is built and removed straight after, so
// it reaches this platform alone. The platform lives in an inner scope and is gone before the file
// is opened, so the lines are read once recording has ended.
TEST(FrameRecord, WritesEveryPresentedFrameNumberedAsThePresents) {
    test::UseDummyDrivers();
    test::ScratchDir dir;
    std::string file = dir.File("frames.txt");
    setenv("SPELLFRAME_RECORD_FRAMES", file.c_str(), 1);
    {
        SdlPlatformOptions o;
        o.windowSize = {540, 960};
        o.hidden = true;
        o.language = "English";
        SdlPlatform platform(o);
        unsetenv("SPELLFRAME_RECORD_FRAMES");
        ASSERT_TRUE(platform.IsOpen());

        DrawList list;
        DrawCommand& text = list.commands.emplace_back();
        text.kind = DrawCommand::Kind::TEXT;
        text.rect = {10, 20, 300, 40};
        // Holds a tab, a newline and a backslash, because tabs part the fields and newlines part
        // the commands. Written raw they would split this one command over several fields and
        // lines.
        text.text = "a\tb\nc\\d";
        text.font = "Fonts/Quicksand-Bold";
        text.fontSize = 32;
        platform.Present(list);
        platform.Present(list);  // the same frame: not drawn, not recorded
        DrawCommand& sprite = list.commands.emplace_back();
        sprite.kind = DrawCommand::Kind::SPRITE;
        sprite.sprite = "UI/tile";
        sprite.rect = {0, 0, 100, 50};
        sprite.rotation = 12.5f;
        platform.Present(list);
        // Taking the screenshot records a frame of its own, which repeats the two commands of the
        // last present.
        ASSERT_TRUE(platform.SaveScreenshot(dir.File("shot.png")));
    }

    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string expectedText = "a\\tb\\nc\\\\d";
    std::istringstream lines(all.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // Each frame is a header line plus one line a command: 2 + 3 + 3 = 8, so the headers stand at
    // 0, 2 and 5.
    ASSERT_EQ(got.size(), 8u);  // three frames: one command, two, and the screenshot's two
    EXPECT_EQ(got[0].rfind("frame 1 1080 1920 540 960 ", 0), 0u) << got[0];
    EXPECT_EQ(got[1].substr(0, 2), "2 ");
    // From the first tab on come sprite, font and text. A text command has no sprite, hence the
    // two tabs in a row.
    EXPECT_EQ(got[1].substr(got[1].find('\t')), "\t\tFonts/Quicksand-Bold\t" + expectedText);
    EXPECT_EQ(got[2].rfind("frame 2 ", 0), 0u);
    EXPECT_EQ(got[4].rfind("0 0 0 100 50 0 0 12.5 ", 0), 0u) << got[4];
    EXPECT_EQ(got[4].substr(got[4].find('\t')), "\tUI/tile\t\t");
    EXPECT_EQ(got[5].rfind("frame 3 ", 0), 0u);
    EXPECT_EQ(got[6], got[3]);
    EXPECT_EQ(got[7], got[4]);
}

}  // namespace
}  // namespace engine
