// Popup and content animations, the button press, and the particle that hides itself.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/profile/AudioController.h"
#include "game/shell/AnimateContent.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/ButtonAnimation.h"
#include "game/shell/DespawnParticle.h"
#include "game/shell/UIExtentions.h"
#include "ShellFixture.h"

using shelltest::ShellFixture;

namespace {
// Follows shell animations frame by frame, at 60 frames a second, and compares scale, rotation and
// opacity with values worked out from the easing. Besides popups it covers staggered screen
// content, the click sound and press trigger of buttons, and an effect that hides itself after a
// delay. Tests that need extra objects or pointers register a build step first, and Load() then
// builds the scene and runs it. Expected values hold for the given number of frames, so changing a
// duration or the frame rate means working them out again.
constexpr float kTolerance = 2e-3f;
}

class Popup : public ShellFixture {
protected:
    AnimatePopup* popup = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::AlphaGroup* group = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        // Runs during Load(), so the three pointers are null until a test has called it.
        extraBuild = [this](engine::Scene&) {
            popup = controller->settingScreen->GetComponent<AnimatePopup>();
            group = popup->canvas.get();
            panel = popup->popup.get();
        };
    }
    void ExpectScale(float x, float y, const char* when) {
        EXPECT_NEAR(panel->localScale.x, x, kTolerance) << when;
        EXPECT_NEAR(panel->localScale.y, y, kTolerance) << when;
    }
};

TEST_F(Popup, GrowsInWithOneEasingOverTheWholeSequence) {
    Load();
    popup->rotate = 10;
    UIExtentions::Activate(controller->settingScreen);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    ExpectScale(0, 0, "at show");
    // Eased clock (in-out quad over 0.45 s): 0.15 s is 0.1 s into the grow step, 0.3 s is
    // 0.05 s into the settle step.
    Frames(9);
    // The grow step lasts 0.3 s of eased time and heads for 1.2 by 1.15. A third of the way gives
    // 0.4 by 0.38333, and a third of the 10 degrees.
    ExpectScale(0.4f, 0.38333f, "0.15 s");
    EXPECT_NEAR(panel->localRotation.z, 10.f / 3, kTolerance);
    Frames(9);
    // The settle step takes the remaining 0.15 s back to 1: a third of it leaves 1.2 - 0.0667 =
    // 1.13333 and 1.15 - 0.05 = 1.1.
    ExpectScale(1.13333f, 1.1f, "0.30 s");
    Frames(9);
    ExpectScale(1, 1, "0.45 s");
    EXPECT_NEAR(panel->localRotation.z, 0, kTolerance);
}

TEST_F(Popup, WithoutEnterAnimationShowsAtSceneScaleFullyOpaque) {
    Load();
    popup->animateEnter = false;
    // A scale other than 1 and a low opacity show the difference: the scale must be left as the
    // scene has it, while the opacity must be set to 1.
    panel->SetLocalScale({0.8f, 0.8f, 1});
    group->SetAlpha(0.3f);
    UIExtentions::Activate(controller->settingScreen);
    Frames(5);
    ExpectScale(0.8f, 0.8f, "shown");
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(Popup, HideBulgesFadesShrinksAndCloses) {
    Load();
    popup->popOnClose = true;
    UIExtentions::Activate(controller->settingScreen);
    // Half a second, enough for the 0.45 s entry to finish before the hide begins.
    Frames(30);
    popup->Hide();
    // Eased clock (in quad over 0.23 s): the bulge ends, and the fade starts, at 0.127 s.
    Frames(7);
    // Seven frames are 0.117 s, just short of the fade, so the panel is near the top of its bulge
    // and still opaque.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_GT(panel->localScale.x, 1.1f);
    Frames(3);
    EXPECT_NEAR(group->alpha, 0.16f, kTolerance);
    EXPECT_TRUE(controller->settingScreen->ActiveInHierarchy());
    // Fourteen frames make 0.233 s, just past the 0.23 s of the sequence; the object stays active
    // up to that end.
    Frames(4);
    EXPECT_FALSE(controller->settingScreen->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(group->alpha, 1);  // reset on hide for the next show
    // Closing itself takes its name off the stack too.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeScreen"}));
}

TEST_F(Popup, HideWithoutOutAnimationClosesAtOnce) {
    Load();
    popup->animateOut = false;
    // Without this flag the popup closes but its name stays on the stack, unlike in the test
    // above.
    popup->popOnClose = false;
    UIExtentions::Activate(controller->settingScreen);
    // No frame runs after this call, so the close has to happen within it.
    popup->Hide();
    EXPECT_FALSE(controller->settingScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeScreen", "Settings"}));
}

TEST_F(Popup, ReopeningDuringTheCloseIsNotHiddenByIt) {
    Load();
    UIExtentions::Activate(controller->settingScreen);
    Frames(30);
    popup->Hide();
    // Three frames are 0.05 s, so the closing sequence is still running when the screen is
    // switched off and opened again.
    Frames(3);
    controller->settingScreen->SetActive(false);
    UIExtentions::Activate(controller->settingScreen);
    // These 0.5 s outlast both the new entry and the 0.18 s left of the old close, which would
    // have hidden the popup by now had it survived.
    Frames(30);
    EXPECT_TRUE(controller->settingScreen->ActiveInHierarchy());
    ExpectScale(1, 1, "reopened");
}

class ScreenContent : public ShellFixture {};

TEST_F(ScreenContent, ItemsPopInStaggeredAndHiddenOnesStayOut) {
    std::vector<engine::RectTransform*> items;
    extraBuild = [&](engine::Scene& scene) {
        auto* content = controller->levelScreen->AddComponent<AnimateContent>();
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* o = scene.CreateObject("item", controller->levelScreen.get());
            items.push_back(o->AddComponent<engine::RectTransform>());
            content->gameObjects.push_back(o);
        }
    };
    Load();
    UIExtentions::Activate(controller->levelScreen);
    for (auto* item : items) EXPECT_EQ(item->localScale.x, 0);
    // gap = 0.8 / 5 = 0.16 s: item i starts at 0.16 i and reaches 1.1 a gap later.
    Frames(6);
    // Item 0 has run 0.1 s of its 0.16 s rise to 1.1, while item 1 does not start before 0.16 s.
    EXPECT_NEAR(items[0]->localScale.x, 1.1f * 0.1f / 0.16f, kTolerance);
    EXPECT_EQ(items[1]->localScale.x, 0);
    Frames(24);
    EXPECT_NEAR(items[0]->localScale.x, 1, kTolerance);
    // At 0.5 s item 3, which starts at 3 x 0.16 = 0.48 s, is just 0.02 s into its rise; item 0 has
    // already settled back to 1.
    EXPECT_NEAR(items[3]->localScale.x, 1.1f * 0.02f / 0.16f, kTolerance);
    Frames(30);
    for (auto* item : items) EXPECT_NEAR(item->localScale.x, 1, kTolerance);

    // Item 1 hidden at a show is left out of that show and of every later one.
    UIExtentions::Deactivate(controller->levelScreen);
    // The close takes effect after a delay, so the screen must be really off before an item is
    // changed and the next show begins.
    Run(UIExtentions::kCloseDelay);
    items[1]->Owner().SetActive(false);
    UIExtentions::Activate(controller->levelScreen);
    // Items taking part are set to 0 at a show. Item 1 keeps its scale of 1, which shows that it
    // was left out.
    EXPECT_NEAR(items[1]->localScale.x, 1, kTolerance);
    EXPECT_EQ(items[2]->localScale.x, 0);
    Frames(60);
    items[1]->Owner().SetActive(true);
    UIExtentions::Deactivate(controller->levelScreen);
    Run(UIExtentions::kCloseDelay);
    UIExtentions::Activate(controller->levelScreen);
    // Item 1 is active again, yet it still keeps its scale while item 0 starts over from 0.
    EXPECT_NEAR(items[1]->localScale.x, 1, kTolerance);
    EXPECT_EQ(items[0]->localScale.x, 0);
}

class ButtonPress : public ShellFixture {
protected:
    engine::SceneObject* MakeButton(bool withAnimator) {
        engine::SceneObject* o = engine->GetScene().CreateObject("btn", controller->homeScreen.get());
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>();
        if (withAnimator) {
            auto* animator = o->AddComponent<engine::Animator>();
            animator->AddState("Normal");
            animator->AddState("Pressed");
        }
        // Added last, after the optional animator, whose presence decides whether the press is
        // animated.
        o->AddComponent<ButtonAnimation>();
        return o;
    }
    size_t ClicksHeard(size_t mark) {
        size_t n = 0;
        // Adds 1 for a matching name and 0 for another, looking just at sounds played since the
        // mark, so earlier ones do not count.
        for (auto& name : AudioController::PlayedSince(mark)) n += name == "btnPress";
        return n;
    }
};

TEST_F(ButtonPress, EveryClickSoundsAndOnlyAnimatedButtonsGetThePressTrigger) {
    Load();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Sounds/btnPress";
    clip->data = std::make_shared<engine::RecordingAudioDevice::Clip>();
    AudioController::Instance()->btnPress = clip;
    for (bool withAnimator : {false, true}) {
        engine::SceneObject* button = MakeButton(withAnimator);
        Frame();  // its start step adds the listener
        auto* animation = button->GetComponent<ButtonAnimation>();
        EXPECT_EQ(animation->doAnimate, withAnimator);
        size_t mark = AudioController::PlayedCount();
        button->GetComponent<engine::Button>()->OnPointerClick();
        // The second click follows with no frame in between and must still be heard, hence two
        // sounds.
        button->GetComponent<engine::Button>()->OnPointerClick();
        EXPECT_EQ(ClicksHeard(mark), 2u) << withAnimator;
        if (withAnimator) {
            EXPECT_TRUE(button->GetComponent<engine::Animator>()->IsTriggerPending("Press"));
        }
        engine::SceneObject::Destroy(button);
        Frame();
    }
}

class Particle : public ShellFixture {};

TEST_F(Particle, HidesOnceItsDelayAfterTheFirstShow) {
    Load();
    engine::SceneObject* effect = engine->GetScene().CreateObject("effect", controller->homeScreen.get());
    // Inactive while the delay is set, so the first show already uses 0.5 s.
    effect->SetActive(false);
    effect->AddComponent<DespawnParticle>()->despawnDelay = 0.5f;
    effect->SetActive(true);
    Run(0.2);
    effect->SetActive(false);
    effect->SetActive(true);  // shown again while the hide is pending: the timer runs on
    // The time since the first show is now 0.45 s, and 0.55 s after the next run. Had the second
    // show restarted the timer, the effect would stay until 0.7 s and the check after that run
    // would fail.
    Run(0.25);
    EXPECT_TRUE(effect->IsShown());
    Run(0.1);
    EXPECT_FALSE(effect->IsShown());
    // Once the hide has happened, a new show gets a full delay of its own: visible at 0.45 s, gone
    // by 0.55 s.
    effect->SetActive(true);
    Run(0.45);
    EXPECT_TRUE(effect->IsShown());
    Run(0.1);
    EXPECT_FALSE(effect->IsShown());
}
