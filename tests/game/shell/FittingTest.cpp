// The safe-area panel with the banner kept clear, and the canvas scaler of tall screens.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/ads/BaseAdManager.h"
#include "game/shell/CanvasScaleSetter.h"
#include "game/shell/SafeArea.h"
#include "ShellFixture.h"

using shelltest::ShellFixture;

// Checks how panels and canvases adapt to the screen: a SafeArea panel sets its anchors as
// fractions of the screen from the safe rectangle and the banner height, and a canvas scaler
// switches to matching the width on tall screens. Screen sizes are set on the test platform, and
// the banner is played by raising the ad manager's size event. The panel fits itself when shown
// and when that event arrives, while the aspect ratio is measured when the controller is enabled,
// so it must be toggled after a size change.
class ScreenFitting : public ShellFixture {
protected:
    // The object stays inactive until its rectangle and SafeArea are in place, so the first fit
    // happens on activation with both present.
    engine::RectTransform* FitPanel() {
        engine::SceneObject* o = engine->GetScene().CreateObject("Fitted", controller->homeScreen.get());
        o->SetActive(false);
        auto* rect = o->AddComponent<engine::RectTransform>();
        o->AddComponent<SafeArea>();
        o->SetActive(true);
        return rect;
    }
    void ExpectAnchors(engine::RectTransform* rect, engine::Vec2 min, engine::Vec2 max, const char* what) {
        EXPECT_NEAR(rect->anchorMin.x, min.x, 1e-4) << what;
        EXPECT_NEAR(rect->anchorMin.y, min.y, 1e-4) << what;
        EXPECT_NEAR(rect->anchorMax.x, max.x, 1e-4) << what;
        EXPECT_NEAR(rect->anchorMax.y, max.y, 1e-4) << what;
    }
};

TEST_F(ScreenFitting, PanelFollowsTheSafeAreaAndTheBanner) {
    Load();
    engine::RectTransform* plain = FitPanel();
    ExpectAnchors(plain, {0, 0}, {1, 1}, "no notch, no banner");

    platform.SetScreenSize({1080, 2400});
    platform.SetSafeArea({0, 96, 1080, 2214});
    engine::RectTransform* rect = FitPanel();
    SafeArea* fit = rect->GetComponent<SafeArea>();
    // The safe rectangle starts at 96 of 2400 pixels, 0.04, and ends at 96 + 2214 = 2310, which is
    // 0.9625.
    ExpectAnchors(rect, {0, 0.04f}, {1, 0.9625f}, "notch");
    BaseAdManager::OnChangeAdsSize.Raise(150);
    // The banner adds 150 / 2400 = 0.0625 to the lower edge, giving 0.1025; the upper edge does
    // not move.
    ExpectAnchors(rect, {0, 0.1025f}, {1, 0.9625f}, "notch and banner");
    // Pixels turn into canvas units by a factor of each axis: 100/150 for the height, 90/108 for
    // the width.
    EXPECT_FLOAT_EQ(fit->fixAdSizeHeight(150), 100);
    EXPECT_FLOAT_EQ(fit->fixAdSizeWidth(108), 90);
    BaseAdManager::OnChangeAdsSize.Raise(0);  // the banner is hidden
    ExpectAnchors(rect, {0, 0.04f}, {1, 0.9625f}, "banner hidden");

    // A change while the panel is hidden waits for its next show, which reads the height.
    rect->Owner().SetActive(false);
    BaseAdManager::Instance()->bannerHeight = 150;
    BaseAdManager::OnChangeAdsSize.Raise(150);
    ExpectAnchors(rect, {0, 0.04f}, {1, 0.9625f}, "hidden");
    rect->Owner().SetActive(true);
    ExpectAnchors(rect, {0, 0.1025f}, {1, 0.9625f}, "shown again");
}

TEST_F(ScreenFitting, EmptyScreenLeavesThePanelAsItIsWithAWarning) {
    Load();
    engine::RectTransform* rect = FitPanel();
    // The panel was fitted to the normal screen first. A screen of size zero offers nothing to
    // divide by, so those anchors must remain and the conversion below must give 0.
    platform.SetScreenSize({0, 0});
    engine::LogCapture log;
    rect->GetComponent<SafeArea>()->SetAdsHeight(150);
    ExpectAnchors(rect, {0, 0}, {1, 1}, "zero screen");
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, "cannot be fitted"), 1u);
    EXPECT_FLOAT_EQ(rect->GetComponent<SafeArea>()->fixAdSizeHeight(150), 0);
}

TEST_F(ScreenFitting, OnlyScreensTallerThanTheThresholdScaleByWidth) {
    Load();
    struct Case {
        engine::Vec2 screen;
        float match;
    };
    const Case cases[] = {
        {{1080, 2160}, 0},     // 2.0
        {{1080, 1920}, 0.5f},  // 1.78: the scene's factor stays
        {{1000, 1860}, 0.5f},  // exactly 1.86 is not taller
        {{1000, 1861}, 0},
    };
    for (const Case& c : cases) {
        platform.SetScreenSize(c.screen);
        controller->Owner().SetActive(false);
        controller->Owner().SetActive(true);  // measures the aspect again
        engine::SceneObject* o = engine->GetScene().CreateObject("Canvas2");
        // Kept inactive until the scaler holds 0.5, so the setter meets that value when the canvas
        // comes alive and a result of 0.5 means it was left alone.
        o->SetActive(false);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Canvas>();
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        o->AddComponent<CanvasScaleSetter>();
        o->SetActive(true);
        Frame();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.y / c.screen.x;
        // Removes the canvas and lets a frame pass, so the next case does not start with two of
        // them.
        engine::SceneObject::Destroy(o);
        Frame();
    }
}
