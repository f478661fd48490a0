// Text measured and drawn with the game's own font: lines break alike in both.
#include "engine/platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlDraw.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

// Measures, wraps and draws text in a real font and checks that the results agree. The measurer's
// font cache is shared: Lines takes its layouts from it and the draw test hands it to the
// draw-list renderer, so a difference between measured and drawn text shows up here. Expected
// sizes are mostly taken from other measurements instead of fixed numbers, so they follow the
// font. The last test leaves fonts aside and checks which names the content resolver turns into
// files.
constexpr const char* kFont = "Fonts/Quicksand-Bold";

class SdlTextTest : public testing::Test {
protected:
    SdlTextMeasurer text{ContentDirResolver(SPELLFRAME_CONTENT_DIR)};

    // Lays the text out as the cache does and counts the lines. The default size equals the 40
    // that the tests pass to Measure, so widths measured there can serve as wrap widths here; a
    // wrap of 0 breaks at newlines only.
    int Lines(const std::string& s, float wrap, float size = 40) {
        TTF_Font* font = text.Fonts().Get(kFont, sdl::FontPixelSize(size));
        sdl::TextLayout layout;
        text.Fonts().Layout(font, s, wrap, layout);
        return static_cast<int>(layout.lines.size());
    }
};

TEST_F(SdlTextTest, MeasuresWithoutAWindow) {
    ASSERT_TRUE(text.IsAvailable());
    Vec2 one = text.Measure(kFont, 40, "Hello world", 0);
    EXPECT_GT(one.x, 100);
    EXPECT_GT(one.y, 30);
    Vec2 bigger = text.Measure(kFont, 80, "Hello world", 0);
    // Twice the size is about twice the width; the tenth of slack allows for letter widths that do
    // not scale exactly.
    EXPECT_NEAR(bigger.x, 2 * one.x, one.x * 0.1);
    // A missing font measures as nothing instead of failing, and is reported once.
    LogCapture log;
    EXPECT_EQ(text.Measure("Fonts/NoSuchFont", 40, "Hello", 0), Vec2{});
    // Another size of the same missing font adds no second error: the report is for the font, not
    // for each size.
    EXPECT_EQ(text.Measure("Fonts/NoSuchFont", 20, "Hello", 0), Vec2{});
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1u);
}

TEST_F(SdlTextTest, WrapsBetweenWordsAndInsideOverlongWords) {
    Vec2 single = text.Measure(kFont, 40, "Hello world", 0);
    struct Case {
        std::string text;
        float wrap;
        // 0 stands for no exact count; such a case must only give at least three lines.
        int lines;
    } cases[] = {
        {"Hello world", 0, 1},
        {"Hello world", single.x + 1, 1},
        {"Hello world", single.x * 0.7f, 2},
        {"Hello   world  ", single.x * 0.7f, 2},  // runs of spaces do not make lines
        {"Hello\nworld", 0, 2},
        {"Hello\n\nworld", 0, 3},           // an empty line keeps its place
        {"Incomprehensibilities", 120, 0},  // cut between letters: counted below
        {"", 100, 1},
    };
    for (const Case& c : cases) {
        int lines = Lines(c.text, c.wrap);
        if (c.lines > 0) {
            EXPECT_EQ(lines, c.lines) << c.text << " at " << c.wrap;
        } else {
            EXPECT_GE(lines, 3) << c.text;
        }
        Vec2 size = text.Measure(kFont, 40, c.text, c.wrap);
        // A wrap of 0 sets no limit, so there is no width to hold the text to.
        if (c.wrap > 0) {
            EXPECT_LE(size.x, c.wrap) << c.text;
        }
    }
    Vec2 two = text.Measure(kFont, 40, "Hello\nworld", 0);
    Vec2 one = text.Measure(kFont, 40, "Hello", 0);
    EXPECT_GT(two.y, one.y * 1.5f);
}

TEST_F(SdlTextTest, KnowsWhichLettersTheFontHas) {
    // The newline has no letter to draw, yet it must not make the text count as unsupported.
    EXPECT_TRUE(text.HasGlyphs(kFont, "Hello, world!\n"));
    EXPECT_TRUE(text.HasGlyphs(kFont, "ÅÄÖåäö éèêçàù ÜüßñÑ"));
    EXPECT_FALSE(text.HasGlyphs(kFont, "日本"));
    LogCapture log;
    EXPECT_FALSE(text.HasGlyphs("Fonts/NoSuchFont", "A"));
}

TEST_F(SdlTextTest, DrawnTextStaysInsideItsMeasuredBox) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        // The resolver is left empty because the list holds text only and no sprite is looked up.
        // The inner scope ends before the SDL renderer is destroyed, so the textures go first.
        sdl::DrawListRenderer draw(renderer, text.Fonts(), {});
        DrawList list;
        DrawCommand& c = list.commands.emplace_back();
        c.kind = DrawCommand::Kind::TEXT;
        c.text = "Picture words";
        c.font = kFont;
        c.fontSize = 40;
        c.rect = {10, 10, 150, 300};
        c.wrap = true;
        c.hAlign = HAlign::LEFT;
        c.vAlign = VAlign::TOP;
        // Screen and target are the same size, so there are no bars and one unit is one pixel. The
        // bounds found below can be compared directly with the measured box.
        draw.Draw(list, {400, 400}, {400, 400}, Color::Black());
        SDL_RenderFlush(renderer);

        Vec2 box = text.Measure(kFont, 40, c.text, 150);
        ASSERT_EQ(Lines(c.text, 150), 2);
        // Starts inside out, so the first bright pixel sets all four. If nothing were drawn, the
        // height check below would fail with -1 - 400 = -401.
        int minX = 400, minY = 400, maxX = -1, maxY = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (test::PixelAt(target, x, y).r > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_GE(minX, 10);
        EXPECT_GE(minY, 10);
        EXPECT_LE(maxX, 10 + box.x);
        EXPECT_LE(maxY, 10 + box.y);
        EXPECT_GT(maxY - minY, box.y * 0.5f);  // two lines drawn, not one
        // The two lines share one texture.
        EXPECT_EQ(draw.TextTextureCount(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(SdlContentResolver, FindsFilesInsideTheFolderOnly) {
    test::ScratchDir dir, outside;
    test::WriteText(dir.File("UI/tile.svg"), "<svg/>");
    test::WriteText(dir.File("UI/both.png"), "png");
    test::WriteText(dir.File("UI/both.svg"), "svg");
    test::WriteText(outside.File("secret.png"), "png");
    // The link sits inside the folder but leads out of it, so the place a name ends up at has to
    // be checked, not just its spelling.
    std::filesystem::create_symlink(outside.File("secret.png"), dir.File("UI/link.png"));
    PathResolver resolve = ContentDirResolver(dir.Path().string());
    // The order is the preference: UI/both exists with both endings and resolves to the .png.
    const std::vector<std::string> exts{".png", ".svg"};

    EXPECT_EQ(resolve("UI/tile", exts), std::filesystem::weakly_canonical(dir.Path() / "UI/tile.svg").string());
    EXPECT_EQ(resolve("UI/both", exts), std::filesystem::weakly_canonical(dir.Path() / "UI/both.png").string());
    LogCapture log;
    for (const char* bad : {"UI/missing", "/etc/passwd", "../secret", "UI\\tile", "UI/link", ""}) {
        // Emptied for each name, so that each refusal has to report exactly one error of its own.
        log.Clear();
        EXPECT_FALSE(resolve(bad, exts)) << bad;
        EXPECT_EQ(log.Count(LogLevel::ERROR), 1u) << bad;
    }
}

}  // namespace
}  // namespace engine
