// The browser page's screen and safe area: portrait kept on a landscape page, the notch's
// insets turned into the bottom-left-origin safe area the game reads.
#include <gtest/gtest.h>

#include "engine/platform/web/WebLayout.h"

namespace {

using engine::Rect;
using engine::Vec2;

TEST(WebLayout, ScreenIsTheCanvasWhenPortraitElseANineBySixteenScreenThatFits) {
    const struct {
        Vec2 canvas, screen;
    } cases[] = {
        {{1170, 2532}, {1170, 2532}},  // a phone, portrait
        {{1000, 1000}, {1000, 1000}},  // square counts as portrait
        {{1920, 1080}, {607, 1080}},   // a desktop window: bars beside the screen
        {{0, 0}, {1080, 1920}},        // no canvas yet
    };
    for (const auto& c : cases) {
        Vec2 got = engine::PortraitScreenOf(c.canvas);
        EXPECT_EQ(got.x, c.screen.x) << c.canvas.x << "x" << c.canvas.y;
        EXPECT_EQ(got.y, c.screen.y) << c.canvas.x << "x" << c.canvas.y;
    }
}

TEST(WebLayout, InsetsBecomeASafeAreaFromTheBottomLeft) {
    const struct {
        float top, right, bottom, left;
        Rect safe;
    } cases[] = {
        {0, 0, 0, 0, {0, 0, 1170, 2532}},
        {141, 0, 102, 0, {0, 102, 1170, 2289}},   // a notch above, the home bar below
        {0, 141, 63, 141, {141, 63, 888, 2469}},  // the notch to a side
        {3000, 0, 3000, 0, {0, 2532, 1170, 0}},   // insets past the screen: empty, not negative
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SafeAreaFromInsets({1170, 2532}, c.top, c.right, c.bottom, c.left), c.safe)
            << c.top << "," << c.right << "," << c.bottom << "," << c.left;
    }
}

}  // namespace
