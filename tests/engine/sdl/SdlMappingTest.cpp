#include "engine/platform/sdl/SdlMapping.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlLetterbox, FitsTheScreenCentredAndMapsBothWays) {
    struct Case {
        Vec2 screen, output;
        float scale;
        Vec2 offset;
    } cases[] = {
        {{1080, 1920}, {450, 800}, 450.f / 1080, {0, 0}},     // same shape
        {{1080, 1920}, {900, 800}, 800.f / 1920, {225, 0}},   // wide window: bars left and right
        {{1080, 1920}, {450, 1000}, 450.f / 1080, {0, 100}},  // tall window: bars above and below
        {{1080, 1920}, {2160, 3840}, 2.f, {0, 0}},            // high-DPI output
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.screen, c.output);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
        Vec2 corner = box.ToOutput(c.screen);
        EXPECT_NEAR(corner.x, c.output.x - c.offset.x, 1e-3);
        EXPECT_NEAR(corner.y, c.output.y - c.offset.y, 1e-3);
        Vec2 back = box.ToScreen(box.ToOutput({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
    // A point on a bar lies outside the screen.
    Vec2 onBar = Letterbox::Fit({1080, 1920}, {900, 800}).ToScreen({10, 400});
    EXPECT_LT(onBar.x, 0);
    // A window with no area maps nothing anywhere strange.
    Letterbox none = Letterbox::Fit({1080, 1920}, {0, 0});
    EXPECT_EQ(none.ToScreen({10, 10}), Vec2{});
}

TEST(SdlLetterbox, AResizedWindowGivesTheScreenItsPortraitShape) {
    struct Case {
        Vec2 screen, output, expected;
    } cases[] = {
        {{1080, 1920}, {450, 800}, {1080, 1920}},    // the window's first shape
        {{1080, 1920}, {450, 801}, {1080, 1920}},    // within a pixel of it
        {{1080, 1920}, {400, 1000}, {1080, 2700}},   // taller: the screen grows, its width stays
        {{1080, 1920}, {2160, 5400}, {1080, 2700}},  // the same on a high-DPI output
        {{1080, 1920}, {600, 800}, {1080, 1440}},    // a tablet's 3:4
        {{1080, 1920}, {1400, 800}, {1080, 1440}},   // wider than that: 3:4, bars at the sides
        {{1080, 1920}, {0, 0}, {1080, 1920}},        // a window with no area
    };
    for (const Case& c : cases) {
        Vec2 screen = ScreenForWindow(c.screen, c.output);
        EXPECT_EQ(screen, c.expected) << c.output.x << "x" << c.output.y;
    }
    // A notch and a rounded bottom keep their insets on the taller screen.
    EXPECT_EQ(SafeAreaForScreen({0, 96, 1080, 2214}, {1080, 2400}, {1080, 2700}), (Rect{0, 96, 1080, 2514}));
    EXPECT_EQ(SafeAreaForScreen({0, 96, 1080, 2214}, {1080, 2400}, {1080, 100}), (Rect{0, 96, 1080, 0}));
}

TEST(SdlLocale, NamesTheLanguageOfALocale) {
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"en", "English"},      {"fr_FR", "French"},        {"de-AT", "German"}, {"it", "Italian"},
        {"es_MX", "Spanish"},   {"sv_SE.UTF-8", "Swedish"}, {"SV", "Swedish"},   {"pt-BR", "Portuguese"},
        {"nb_NO", "Norwegian"}, {"zh-Hant-TW", "Chinese"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageNameOfLocale(c.locale), c.name) << c.locale;
    for (const char* unknown : {"", "C", "POSIX", "xx_YY", "eng"})
        EXPECT_FALSE(LanguageNameOfLocale(unknown)) << unknown;
}

TEST(SdlOptions, ParsesScreenAndSafeArea) {
    EXPECT_EQ(ParseScreenSize("1080x1920"), (Vec2{1080, 1920}));
    EXPECT_EQ(ParseScreenSize("720X1280"), (Vec2{720, 1280}));
    for (const char* bad :
         {"", "1080", "x1920", "1080x", "1080x1920x3", "-5x10", "0x100", "10.5x20", "99999x10", "a x b"})
        EXPECT_FALSE(ParseScreenSize(bad)) << bad;

    EXPECT_EQ(ParseSafeArea("0,132,1080,1668"), (Rect{0, 132, 1080, 1668}));
    for (const char* bad : {"", "0,0,100", "0,0,100,100,5", "0,0,0,100", "-1,0,10,10", "0,0,10,x", "0,,10,10"})
        EXPECT_FALSE(ParseSafeArea(bad)) << bad;
}

TEST(SdlOptions, DefaultWindowKeepsTheScreenShape) {
    EXPECT_EQ(DefaultWindowSize({1080, 1920}, 0, 0), (Vec2{450, 800}));
    EXPECT_EQ(DefaultWindowSize({1080, 1920}, 1920, 700), (Vec2{394, 700}));  // a short display
    EXPECT_EQ(DefaultWindowSize({1080, 1080}, 500, 2000), (Vec2{500, 500}));  // a narrow display
}

}  // namespace
}  // namespace engine
