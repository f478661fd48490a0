// Draw lists rendered by the software renderer into a surface, checked pixel by pixel.
#include "engine/platform/sdl/SdlDraw.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/ArrivingContent.h"
#include "engine/io/PictureCheck.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

using test::Near;
using test::Rgb;

// Colours the tests expect to read back from the target. kClear is the list's clear colour
// 0x141414 and kBar the bar colour 0xC8C800 that Render passes, so a probe can tell empty screen
// from letterbox bar. Change either in both places.
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kClear{20, 20, 20}, kBar{200, 200, 0};

/// A 100 × 200 screen drawn into a 400 × 400 target: scale 2, bars of 100 pixels left and right.
class SdlDrawTest : public testing::Test {
protected:
    static constexpr int kW = 400, kH = 400;
    const Vec2 screen{100, 200};

    SdlDrawTest() {
        test::WritePng(dir.File("UI/blue.png"), 4, 4, 0, 0, 255);
        test::WritePng(dir.File("UI/white.png"), 8, 8, 255, 255, 255);
        test::WriteText(dir.File("Pictures/green.svg"),
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                        R"(<rect width="10" height="10" fill="#00ff00"/></svg>)");
        // The software renderer draws straight into this surface's memory, which is what lets the
        // tests read pixels without a window.
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        draw = std::make_unique<sdl::DrawListRenderer>(renderer, fonts, resolver);
        list.clearColor = Color::Hex(0x141414);
    }
    ~SdlDrawTest() override {
        // The order matters: the draw-list renderer's textures belong to the SDL renderer, and
        // that renderer draws into the surface. Each goes before what it depends on.
        draw.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    void Render() {
        draw->Draw(list, screen, {kW, kH}, Color::Hex(0xC8C800));
        // SDL may queue draw calls, so they are flushed before anyone reads the surface's pixels
        // directly.
        SDL_RenderFlush(renderer);
    }
    /// The colour at a screen point (its centre in the target).
    Rgb At(float x, float y) {
        // Skips the left bar of 100 pixels, doubles for the scale, and adds 1 to land in the
        // middle of the point's 2 × 2 pixels. Screen point (20, 20) reads target pixel (141, 41).
        return test::PixelAt(target, static_cast<int>(100 + x * 2 + 1), static_cast<int>(y * 2 + 1));
    }
    // Finish with the returned reference before adding another command, since growing the list may
    // move its elements. The pivot starts at the rect's centre; a test that turns about another
    // point sets it afterwards.
    DrawCommand& Add(DrawCommand::Kind kind, Rect rect, Color color = Color::White()) {
        DrawCommand& c = list.commands.emplace_back();
        c.kind = kind;
        c.rect = rect;
        c.pivot = rect.Center();
        c.color = color;
        return c;
    }
    DrawCommand& AddSprite(const std::string& sprite, Rect rect, Color color = Color::White()) {
        DrawCommand& c = Add(DrawCommand::Kind::SPRITE, rect, color);
        c.sprite = sprite;
        return c;
    }

    // The order of the members counts: the resolver is built from the folder, the font cache from
    // the resolver, and the constructor body hands both on to the draw-list renderer.
    test::ScratchDir dir;
    PathResolver resolver = ContentDirResolver(dir.Path().string());
    sdl::FontCache fonts{resolver};
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::DrawListRenderer> draw;
    DrawList list;
};

TEST_F(SdlDrawTest, RectsAndSpritesLandInTheLetterboxedScreen) {
    Add(DrawCommand::Kind::RECT, {10, 10, 20, 20}, Color::Hex(0xFF0000));
    AddSprite("UI/blue", {50, 100, 20, 20});
    AddSprite("Pictures/green", {10, 150, 30, 30});
    Render();

    // The rect covers 10 to 30 on both axes, so (20, 20) lies inside it and (40, 20), checked
    // below, just beyond.
    EXPECT_EQ(At(20, 20), kRed);
    EXPECT_EQ(At(60, 110), kBlue);
    EXPECT_EQ(At(25, 165), kGreen);  // a vector sprite
    EXPECT_EQ(At(40, 20), kClear);
    EXPECT_EQ(At(60, 90), kClear);
    // Read in target pixels, as At only reaches the screen: x = 50 and x = 350 are the middles of
    // the two bars.
    EXPECT_EQ(test::PixelAt(target, 50, 200), kBar);
    EXPECT_EQ(test::PixelAt(target, 350, 200), kBar);
}

TEST_F(SdlDrawTest, TintAndAlphaBlendOverWhatIsBelow) {
    AddSprite("UI/white", {0, 0, 50, 50}, Color::Hex(0x00FF00));
    AddSprite("UI/blue", {50, 0, 50, 50}, {1, 1, 1, 0.5f});
    Add(DrawCommand::Kind::RECT, {0, 60, 50, 50}, {1, 0, 0, 0.5f});
    Render();

    EXPECT_EQ(At(25, 25), kGreen);
    // Half blue over the clear colour: 0.5 × 0 + 0.5 × 20 = 10 for red and green, 0.5 × 255 + 0.5
    // × 20 = 137.5 for blue. Near leaves room for rounding.
    EXPECT_TRUE(Near(At(75, 25), {10, 10, 138})) << At(75, 25);
    EXPECT_TRUE(Near(At(25, 85), {138, 10, 10})) << At(25, 85);
}

TEST_F(SdlDrawTest, RotationTurnsCounterClockwiseAboutThePivot) {
    // A bar 40 wide and 4 tall about its left end, turned a quarter: it points up from the pivot.
    DrawCommand& bar = Add(DrawCommand::Kind::RECT, {50, 100, 40, 4}, Color::Hex(0xFF0000));
    // The pivot is the middle of the bar's left edge. After the turn the bar covers x 48 to 52 and
    // y 62 to 102.
    bar.pivot = {50, 102};
    bar.rotation = 90;
    Render();

    EXPECT_EQ(At(51, 80), kRed);
    // This point lay in the bar before the turn; the next one would be covered had it turned
    // clockwise.
    EXPECT_EQ(At(70, 101), kClear);
    EXPECT_EQ(At(51, 120), kClear);
}

TEST_F(SdlDrawTest, FillsCutTheSprite) {
    // Radial from 12 o'clock clockwise: a quarter shows the top-right quadrant only.
    DrawCommand& radial = AddSprite("UI/white", {10, 10, 40, 40}, Color::Hex(0xFF0000));
    // Each sprite's fill is set before the next one is added. This one has its centre at (30, 30),
    // so the four probes below sit one in each quadrant.
    radial.fill = FillMethod::RADIAL_360;
    radial.fillAmount = 0.25f;
    DrawCommand& threeQuarters = AddSprite("UI/white", {10, 60, 40, 40}, Color::Hex(0xFF0000));
    threeQuarters.fill = FillMethod::RADIAL_360;
    threeQuarters.fillAmount = 0.75f;
    DrawCommand& half = AddSprite("UI/white", {10, 110, 40, 20}, Color::Hex(0xFF0000));
    half.fill = FillMethod::HORIZONTAL;
    half.fillAmount = 0.5f;
    DrawCommand& none = AddSprite("UI/white", {10, 140, 40, 20}, Color::Hex(0xFF0000));
    none.fill = FillMethod::RADIAL_360;
    // An amount of zero must draw nothing at all, not a full circle or a thin sliver.
    none.fillAmount = 0;
    Render();

    EXPECT_EQ(At(40, 20), kRed);    // top right
    EXPECT_EQ(At(40, 40), kClear);  // bottom right
    EXPECT_EQ(At(20, 40), kClear);  // bottom left
    EXPECT_EQ(At(20, 20), kClear);  // top left

    EXPECT_EQ(At(40, 70), kRed);
    EXPECT_EQ(At(40, 90), kRed);
    EXPECT_EQ(At(20, 90), kRed);
    // Three quarters clockwise from the top leave only the last quadrant, the top left, uncovered.
    EXPECT_EQ(At(20, 70), kClear);

    // Half of a 40 wide sprite keeps x 10 to 30, so 15 is drawn and 45 is not.
    EXPECT_EQ(At(15, 120), kRed);
    EXPECT_EQ(At(45, 120), kClear);
    EXPECT_EQ(At(30, 150), kClear);
}

TEST_F(SdlDrawTest, ClipRectsNestAndIntersect) {
    struct Case {
        // Outermost first: each clip is pushed inside the one before it. In the second case x 0 to
        // 50 and x 25 to 75 leave 25 to 50, so 30 shows while 10 and 60 are each cut by one of the
        // two.
        std::vector<Rect> clips;
        std::vector<std::pair<Vec2, bool>> redAt;
    } cases[] = {
        {{{0, 0, 50, 200}}, {{{25, 100}, true}, {{75, 100}, false}}},
        {{{0, 0, 50, 200}, {25, 0, 50, 200}}, {{{30, 100}, true}, {{10, 100}, false}, {{60, 100}, false}}},
        // Clips that do not meet hide everything.
        {{{0, 0, 10, 10}, {50, 50, 10, 10}}, {{{5, 5}, false}, {{55, 55}, false}, {{90, 190}, false}}},
    };
    for (const Case& c : cases) {
        list.Clear();
        for (const Rect& r : c.clips) Add(DrawCommand::Kind::PUSH_CLIP, r);
        Add(DrawCommand::Kind::RECT, {0, 0, 100, 200}, Color::Hex(0xFF0000));
        for (size_t i = 0; i < c.clips.size(); ++i) Add(DrawCommand::Kind::POP_CLIP, {});
        Add(DrawCommand::Kind::RECT, {95, 195, 5, 5}, Color::Hex(0x0000FF));  // after the pops: unclipped
        Render();
        for (auto [p, red] : c.redAt)
            EXPECT_EQ(At(p.x, p.y) == kRed, red) << c.clips.size() << " clips at " << p.x << "," << p.y;
        // This corner lies outside every clip used above, so it turns blue only if each push was
        // undone by its pop.
        EXPECT_EQ(At(97, 197), kBlue);
    }
}

TEST_F(SdlDrawTest, VectorSpritesRasterAgainWhenDrawnMuchLarger) {
    AddSprite("Pictures/green", {0, 0, 20, 20});
    Render();
    // The first raster is for 20 × 2 = 40 output pixels. At 22 units the sprite needs 44, a tenth
    // more, and keeps its texture; at 100 units it needs 200 and must be rastered anew, or it
    // would look blurred.
    Vec2 small = draw->SpriteTextureSize("Pictures/green");
    list.commands[0].rect = {0, 0, 22, 22};
    Render();
    EXPECT_EQ(draw->SpriteTextureSize("Pictures/green"), small);  // a little larger: same raster
    list.commands[0].rect = {0, 0, 100, 100};
    Render();
    EXPECT_GE(draw->SpriteTextureSize("Pictures/green").x, 200);  // drawn 200 pixels wide
    EXPECT_EQ(At(90, 90), kGreen);
}

TEST_F(SdlDrawTest, BackdropsRasterAtTheirScaleAndStayThere) {
    test::WriteText(dir.File("Pictures/backdrop.svg"),
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20">)"
                    R"(<rect width="10" height="20" fill="#00ff00"/></svg>)");
    // Set before the first frame, so the backdrop's very first raster already uses the scale.
    draw->SetBackdropRasterScale(0.5f);
    AddSprite("Pictures/backdrop", {0, 0, 100, 200});
    AddSprite("Pictures/green", {10, 10, 20, 20});
    // Several frames are needed: the texture is half as wide as it is drawn, which by the rule in
    // the test above would bring a larger raster on a later frame.
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        // Half the backdrop's 200 x 400 output pixels, not rasterized again for being drawn larger.
        EXPECT_EQ(draw->SpriteTextureSize("Pictures/backdrop"), (Vec2{100, 200}));
        // A picture over a small part of the screen stays pixel for pixel.
        EXPECT_EQ(draw->SpriteTextureSize("Pictures/green"), (Vec2{40, 40}));
    }
    EXPECT_EQ(At(50, 100), kGreen);
    // The far corner shows that the half-size raster is still stretched over the whole screen.
    EXPECT_EQ(At(99, 199), kGreen);
}

TEST_F(SdlDrawTest, UnusedTexturesAreReleasedAndMissingSpritesDrawNothing) {
    LogCapture log;
    AddSprite("UI/blue", {0, 0, 10, 10});
    AddSprite("UI/nothing-here", {20, 0, 10, 10});
    // The path climbs out of the content folder, so it is refused although UI/blue exists inside
    // it.
    AddSprite("../UI/blue", {40, 0, 10, 10});
    Render();
    // The second frame meets the same bad sprites again, which is what puts the one-line-each log
    // counts below to the test.
    Render();
    EXPECT_EQ(draw->SpriteTextureCount(), 1u);
    EXPECT_EQ(At(25, 5), kClear);
    EXPECT_EQ(At(45, 5), kClear);
    // One line for each bad sprite, not one a frame.
    EXPECT_EQ(log.Count(LogLevel::ERROR, "UI/nothing-here"), 1u);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "../UI/blue"), 1u);

    list.Clear();
    AddSprite("UI/white", {0, 0, 10, 10});
    Render();
    Render();
    // UI/blue was last drawn before these two frames and is let go; UI/white was drawn in both and
    // stays.
    draw->ReleaseUnused(2);
    EXPECT_EQ(draw->SpriteTextureCount(), 1u);
    // Asking for the size of a texture that is not held gives zero and does not load it again.
    EXPECT_EQ(draw->SpriteTextureSize("UI/blue"), Vec2{});
    EXPECT_EQ(draw->SpriteTextureSize("UI/white"), (Vec2{8, 8}));
}

TEST_F(SdlDrawTest, PicturesClaimingTooMuchAreRefusedBeforeDecoding) {
    // A header that claims 65535 x 65535 pixels over a few bytes of data, and a vector picture
    // longer than any the game draws.
    test::WriteText(dir.File("Pictures/bomb.png"),
                    std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29));
    // The padding alone is as long as the limit, so with its tags the file is over it whatever the
    // limit is set to.
    test::WriteText(dir.File("Pictures/long.svg"),
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" +
                        std::string(kMaxPictureFileBytes, ' ') + "</svg>");
    LogCapture log;
    AddSprite("Pictures/bomb", {0, 0, 10, 10});
    AddSprite("Pictures/long", {20, 0, 10, 10});
    // A good sprite after the two refused ones shows that a refusal does not end the drawing of
    // the list.
    AddSprite("UI/blue", {40, 0, 10, 10});
    Render();
    Render();
    EXPECT_EQ(At(5, 5), kClear);
    EXPECT_EQ(At(25, 5), kClear);
    EXPECT_EQ(At(45, 5), kBlue);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Pictures/bomb.png) refused: claims 65535x65535 pixels"), 1u);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Pictures/long.svg) refused: the file is"), 1u);
    // Two errors in all after two frames: one for each refused picture, not repeated, and none of
    // another kind.
    EXPECT_EQ(log.Count(LogLevel::ERROR), 2u);
}

TEST_F(SdlDrawTest, AVectorPictureOfExtremeShapeRastersWithinTheLargestSize) {
    // Within the size a picture may claim, but a thousand times taller than wide: fitted to the
    // frame's width alone it would raster 30 x 30720 pixels.
    test::WriteText(dir.File("Pictures/tall.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4096">)"
                                                   R"(<rect width="4" height="4096" fill="#00ff00"/></svg>)");
    AddSprite("Pictures/tall", {0, 0, 15, 15});
    AddSprite("Pictures/green", {20, 0, 15, 15});
    Render();
    Vec2 tall = draw->SpriteTextureSize("Pictures/tall");
    // A size of zero would mean that no texture was made. The picture must still be drawn, only
    // kept within the bounds that follow.
    EXPECT_GT(tall.y, 0);
    EXPECT_LE(tall.y, 4096);
    EXPECT_LE(tall.x, 30);
    EXPECT_EQ(draw->SpriteTextureSize("Pictures/green"), (Vec2{30, 30}));  // an ordinary one fits the width
}

TEST_F(SdlDrawTest, APictureOfTheStillPartDrawsTheSameAsDrawingItAll) {
    // Below: still from frame to frame (a clip inside); on top: a square that moves every frame.
    Add(DrawCommand::Kind::RECT, {0, 0, 100, 200}, Color::Hex(0x202060));
    AddSprite("UI/blue", {10, 10, 30, 30});
    Add(DrawCommand::Kind::PUSH_CLIP, {0, 50, 50, 50});
    Add(DrawCommand::Kind::RECT, {0, 0, 100, 200}, Color::Hex(0xFF000080, true));
    Add(DrawCommand::Kind::POP_CLIP, {});
    AddSprite("UI/white", {60, 60, 20, 20}, Color::Hex(0x00FF0080, true));
    Add(DrawCommand::Kind::RECT, {0, 150, 10, 10}, Color::Hex(0x0000FF));
    // Moves only the last command, by 10 units a step. The six commands before it stay equal from
    // frame to frame, and they are what can be kept as one picture.
    auto frame = [&](int i) {
        list.commands.back().rect.x = static_cast<float>(i * 10);
        Render();
    };
    // The first frame has nothing before it to compare with; the second finds the six commands
    // unchanged and keeps them.
    frame(0);
    frame(1);
    EXPECT_EQ(draw->CachedCommands(), 6u) << "kept from the second frame, the first one unchanged below";
    frame(2);
    frame(3);
    EXPECT_EQ(draw->CachedCommands(), 6u);  // everything below the mover

    // Copies the pixels out, because the full drawing below goes into the same target and would
    // overwrite them.
    auto pixels = [&] {
        const auto* p = static_cast<const uint8_t*>(target->pixels);
        return std::vector<uint8_t>(p, p + static_cast<size_t>(target->pitch) * kH);
    };
    std::vector<uint8_t> kept = pixels();
    // A new draw-list renderer has seen no earlier frame, so it draws every command itself. The
    // half-transparent rect and sprite make the comparison strict: blending by way of the kept
    // picture must give the same bytes.
    sdl::DrawListRenderer fresh(renderer, fonts, resolver);
    fresh.Draw(list, screen, {kW, kH}, Color::Hex(0xC8C800));
    SDL_RenderFlush(renderer);
    EXPECT_EQ(fresh.CachedCommands(), 0u);
    EXPECT_TRUE(kept == pixels()) << "the frame over the kept picture differs from the one drawn in full";

    // Textures only the picture shows are still in use.
    draw->ReleaseUnused(1);
    // UI/blue has not been drawn by itself in the latest frames, only as part of the kept picture.
    // Releasing it would leave it missing when that picture has to be made again.
    EXPECT_EQ(draw->SpriteTextureSize("UI/blue"), (Vec2{4, 4}));

    // A change under the mover: drawn at once, the picture dropped.
    list.commands[0].color = Color::Hex(0x00FF00);
    frame(5);
    // The changed command is the very first, so no unchanged run is left at the bottom of the list
    // to keep.
    EXPECT_EQ(draw->CachedCommands(), 0u);
    EXPECT_EQ(At(90, 190), kGreen);
    EXPECT_EQ(At(55, 155), kBlue);
}

TEST_F(SdlDrawTest, APictureStillDownloadingDrawsAsSoonAsItLands) {
    // Expected under the same full path the resolver gives, or the two would not match.
    // weakly_canonical also accepts a file that does not exist yet.
    std::string file = std::filesystem::weakly_canonical(dir.Path() / "Pictures/late.svg").string();
    arriving::Expect({file});
    std::vector<std::string> wanted;
    arriving::SetWantListener([&](const std::string& f) { wanted.push_back(f); });
    Add(DrawCommand::Kind::RECT, {0, 0, 100, 200}, Color::Hex(0x0000FF));
    AddSprite("Pictures/late", {0, 0, 50, 50});
    // With the background and the late sprite these four make six still commands, below a mover
    // that is again the last.
    for (int i = 0; i < 4; ++i) Add(DrawCommand::Kind::RECT, {60, 10.f * i, 5, 5}, Color::Hex(0xFF0000));
    Add(DrawCommand::Kind::RECT, {0, 150, 10, 10}, Color::Hex(0xFF0000));
    auto frame = [&](int i) {
        list.commands.back().rect.x = static_cast<float>(i * 10);
        Render();
    };
    LogCapture log;
    for (int i = 0; i < 3; ++i) frame(i);
    // The background shows through where the late picture will be.
    EXPECT_EQ(At(25, 25), kBlue);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u) << "a picture on its way is not a missing one";
    ASSERT_FALSE(wanted.empty());
    // Only the first request is checked, as the file may be asked for again while it is missing.
    EXPECT_EQ(wanted.front(), file);
    EXPECT_EQ(draw->CachedCommands(), 6u) << "the still part is kept as a picture, without it";

    test::WriteText(file, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect width="10" height="10" fill="#00ff00"/></svg>)");
    // The six still commands are the same as before, so comparing commands alone would show the
    // old picture again. The landed file has to count as a change too.
    frame(3);
    EXPECT_EQ(At(25, 25), kGreen) << "the kept picture without it is not shown again";
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
    arriving::Reset();
}

TEST(SdlRadialFan, RunsClockwiseFromTwelve) {
    std::vector<Vec2> fan;
    // The fan lies in a unit square with y downwards. An eighth of a turn is 45 degrees, which
    // from the middle of the top edge ends exactly in the corner (1, 0).
    sdl::RadialFillFan(0.125f, fan);  // centre, 12 o'clock, the top-right corner
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_EQ(fan[1], (Vec2{0.5f, 0}));
    EXPECT_NEAR(fan[2].x, 1, 1e-5);
    EXPECT_NEAR(fan[2].y, 0, 1e-5);
    // Three eighths pass that corner and end in (1, 1), so it becomes a point of its own. Four
    // points rather than seven show that the call replaces what the vector held.
    sdl::RadialFillFan(0.375f, fan);  // ... on to the bottom-right corner
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_NEAR(fan[3].x, 1, 1e-5);
    EXPECT_NEAR(fan[3].y, 1, 1e-5);
    sdl::RadialFillFan(0, fan);
    EXPECT_TRUE(fan.empty());
}

}  // namespace
}  // namespace engine
