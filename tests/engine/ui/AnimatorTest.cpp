// Animation state machines: triggers, pending triggers, states played by name, clips.
#include <functional>

#include "UIFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/FollowTransform.h"

using namespace engine;

namespace {

/// A slot-like animator: Idle; "bounce" and "error" from any state; both clips return to Idle.
class Animators : public UIFixture {
protected:
    SceneObject* slot = nullptr;
    Animator* anim = nullptr;
    RectTransform* rt = nullptr;

    void SetUp() override {
        slot = Box("Slot", {100, 100, 85, 90});
        rt = slot->GetComponent<RectTransform>();
        anim = slot->AddComponent<Animator>();
        anim->AddState("Idle");
        anim->AddState("Bounce",
                       AnimationClip{}.Scale("", {{0, {1, 1, 1}}, {0.1f, {1.2f, 1.2f, 1}}, {0.2f, {1, 1, 1}}}),
                       "Idle");
        anim->AddState("Error", AnimationClip{}.Rotation("", {{0, 0}, {0.1f, 10}, {0.2f, 0}}), "Idle");
        anim->AddState("Close", AnimationClip{}.Scale("", {{0, {1, 1, 1}}, {0.3f, {0, 0, 0}}}));
        anim->AddState("Pulse", AnimationClip{}.Scale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}).Loop());
        anim->AddAnyStateTransition("bounce", "Bounce");
        anim->AddAnyStateTransition("error", "Error");
        anim->AddTransition("Pulse", "calm", "Idle");
        // Showing again starts over in the default state.
        slot->SetActive(false);
        slot->SetActive(true);
    }
};

}  // namespace

TEST_F(Animators, TriggerPlaysItsStateAndTheClipReturnsToIdle) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetTrigger("bounce");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Bounce");
    EXPECT_FALSE(anim->IsTriggerPending("bounce")) << "taken by the transition";
    Step(6);  // 0.1 s into the clip
    EXPECT_NEAR(rt->localScale.x, 1.2f, 0.01f);
    Step(12);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_NEAR(rt->localScale.x, 1, 1e-5);
}

TEST_F(Animators, WrongWordClearsAPendingBounceAndErrorReplays) {
    // The last letter arrives (bounce) and the word is wrong in the same frame.
    anim->SetTrigger("bounce");
    anim->ResetTrigger("bounce");
    anim->SetTrigger("error");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Error");
    EXPECT_FALSE(anim->IsTriggerPending("bounce"));
    Step(6);
    EXPECT_GT(anim->StateTime(), 0.05f);

    // A second wrong word while the first still plays starts it again.
    anim->SetTrigger("error");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Error");
    EXPECT_NEAR(anim->StateTime(), 0, 1e-6);
}

TEST_F(Animators, TriggerNoTransitionTakesStaysPendingUntilOneDoesOrItIsReset) {
    anim->Play("Close");
    anim->SetTrigger("calm");  // only Pulse leaves on "calm"
    Step(30);
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    EXPECT_TRUE(anim->IsTriggerPending("calm"));
    EXPECT_NEAR(rt->localScale.x, 0, 1e-5) << "a clip without a next state holds its last frame";

    anim->Play("Pulse");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Idle") << "the pending trigger fires from Pulse";

    anim->SetTrigger("calm");
    anim->ResetTrigger("calm");
    anim->Play("Pulse");
    Step(40);
    EXPECT_EQ(anim->CurrentStateName(), "Pulse") << "a looping clip stays";
}

TEST_F(Animators, PlayIsAtOnceAndAnUnknownStateIsLoggedAndIgnored) {
    anim->Play("Close");
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    LogCapture log;
    anim->Play("Open");
    EXPECT_EQ(log.Count(LogLevel::WARNING, "Open"), 1u);
    EXPECT_EQ(anim->CurrentStateName(), "Close");

    slot->SetActive(false);
    anim->SetTrigger("bounce");
    slot->SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FALSE(anim->IsTriggerPending("bounce")) << "showing again starts afresh";
}

TEST_F(Animators, ARestingAnimatorIsSteppedAgainForATriggerAStatePlayedAndInACopy) {
    // Idle holds at once: the animator rests and the UI stops stepping it until something
    // wakes it. Each way of waking it, and a copy of it, must bring the bounce's scale on time.
    struct Case {
        const char* what;
        std::function<Animator*()> wake;
    } cases[] = {
        {"a trigger",
         [&] {
             anim->SetTrigger("bounce");
             return anim;
         }},
        {"a state played",
         [&] {
             anim->Play("Bounce");
             return anim;
         }},
        {"a copy, made while the original plays",
         [&] {
             anim->Play("Error");
             auto* copy = SceneObject::Instantiate(*slot, canvas)->GetComponent<Animator>();
             copy->Play("Bounce");
             return copy;
         }},
    };
    for (const Case& c : cases) {
        Step(30);
        ASSERT_TRUE(anim->IsResting()) << c.what;
        Animator* woken = c.wake();
        Step(7);  // the first step shows the clip's start, six more are 0.1 s into it
        EXPECT_NEAR(woken->GetComponent<RectTransform>()->localScale.x, 1.2f, 0.01f) << c.what;
    }
}

TEST_F(Animators, AFollowerTakesEachAnimatedFrameWhileShownAndCatchesUpWhenShownAgain) {
    SceneObject* card = Box("Card", {100, 100, 85, 90});
    card->SetActive(false);
    card->AddComponent<FollowTransform>()->target = rt;
    card->SetActive(true);
    auto* cardRt = card->GetComponent<RectTransform>();
    anim->SetTrigger("bounce");
    Step(7);
    EXPECT_GT(cardRt->localScale.x, 1.1f);
    EXPECT_TRUE(cardRt->localScale == rt->localScale);

    card->SetActive(false);
    Step(12);
    EXPECT_NEAR(rt->localScale.x, 1, 1e-5);
    EXPECT_GT(cardRt->localScale.x, 1.1f) << "a hidden follower stands still";
    card->SetActive(true);
    EXPECT_TRUE(cardRt->localScale == rt->localScale);

    rt->SetAnchoredPosition({5, 6});
    EXPECT_TRUE(cardRt->anchoredPosition == rt->anchoredPosition) << "within the same frame";
}
