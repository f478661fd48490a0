// Tweens and sequences: end values, timing inside sequences, callback order, easing over a whole
// sequence, game time and the life of the target.
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/time/Easing.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/AlphaGroup.h"

using namespace engine;

namespace {

/// A runner of its own, stepped by hand, and a few free-standing targets.
class Tweens : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, after the targets below. The calls that start
    // tweens do not name it, but it is what moves them on.
    TweenRunner runner;
    RectTransform rt;
    AlphaGroup group;
    std::vector<std::string> log;

    void Run(float seconds, float dt = 0.01f) {
        // Adding a half rounds to the nearest whole step; plain truncation could lose one when the
        // float quotient falls just below a whole number.
        int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) runner.Update(dt);
    }
};

void ExpectVec(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

}  // namespace

TEST(Easing, CurvesMeetTheirEndsAndKnownMiddles) {
    struct Case {
        Ease ease;
        // An input outside 0 to 1 is held at the nearer end, so -1 gives 0 and 2 gives 1. Results
        // are not held: OUT_BACK passes its target on the way and is at 1.0877 halfway.
        float t, want;
    } cases[] = {
        {Ease::LINEAR, 0.3f, 0.3f},
        {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
        {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
        {Ease::OUT_BACK, 0.5f, 1.0877f},
        {Ease::IN_QUAD, -1, 0},
        {Ease::OUT_BACK, 2, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-3) << int(c.ease) << " at " << c.t;
}

TEST_F(Tweens, EachKindEndsOnItsTarget) {
    rt.Edit().localScale = {0, 0, 0};
    rt.Edit().localRotation = {0, 0, 350};
    group.alpha = 1;
    float value = -1;
    TweenScale(rt, {1.2f, 1.15f, 0}, 0.3f);
    // From 350 to 10 the short way is 20 degrees forward, so the angle runs on to 370 and is not
    // wrapped back to 10. The handle is kept to read the duration after the tween has ended.
    Tween turn = TweenRotation(rt, {0, 0, 10}, 0.2f);
    TweenAnchoredPosition(rt, {30, -40}, 0.1f);
    TweenAlpha(group, 0.16f, 0);
    // A value tween may have no target at all; the setter receives the values instead. The
    // variable starts at -1, outside the range 2 to 4, so a setter that was not called would show.
    TweenValue(nullptr, 2, 4, 0.5f, [&](float v) { value = v; });

    Run(0.1f);
    // Halfway the rotation has turned 10 degrees forward (the shorter way), not 170 back.
    EXPECT_NEAR(rt.localRotation.z, 360, 1e-3);
    // Brings the total to 0.6 s, past the longest tween of 0.5 s, so the runner should be empty at
    // the end.
    Run(0.5f);
    ExpectVec(rt.localScale, {1.2f, 1.15f, 0}, "scale");
    EXPECT_NEAR(rt.localRotation.z, 370, 1e-3);
    EXPECT_NEAR(turn.Duration(), 0.2f, 1e-6);
    EXPECT_EQ(rt.anchoredPosition, Vec2(30, -40));
    EXPECT_NEAR(group.alpha, 0.16f, 1e-6);
    EXPECT_NEAR(value, 4, 1e-6);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(Tweens, SequencePlacesAppendedAndInsertedItemsOnItsTimeline) {
    rt.Edit().localScale = {0, 0, 0};
    rt.Edit().localRotation = {};
    Sequence s = Sequence::Create();
    s.Append(TweenScale(rt, {1.2f, 1.2f, 0}, 0.3f));
    // Created while the scale is still 0, but it has to start from what the first tween leaves.
    // Halfway through it the scale is 1.1, between 1.2 and 1; a start value taken at creation
    // would give 0.5.
    s.Append(TweenScale(rt, {1, 1, 0}, 0.15f));
    // Inserted items run beside the appended ones. These end at 0.3 and 0.45, so they do not
    // lengthen the sequence.
    s.Insert(0, TweenRotation(rt, {0, 0, 10}, 0.3f));
    s.Insert(0.3f, TweenRotation(rt, {0, 0, 0}, 0.15f));
    EXPECT_NEAR(s.Duration(), 0.45f, 1e-6);

    struct Point {
        float at, scale, rotation;
    } points[] = {{0.15f, 0.6f, 5}, {0.3f, 1.2f, 10}, {0.375f, 1.1f, 5}, {0.45f, 1, 0}};
    float now = 0;
    for (const Point& p : points) {
        // Steps of 0.005 land exactly on 0.375: the last two stretches are 0.075 s each, 15 steps,
        // which is no whole number of the default 0.01 steps.
        Run(p.at - now, 0.005f);
        now = p.at;
        EXPECT_NEAR(rt.localScale.x, p.scale, 2e-3) << "at " << p.at;
        EXPECT_NEAR(rt.localRotation.z, p.rotation, 2e-2) << "at " << p.at;
    }
}

TEST_F(Tweens, CallbacksRunInTimeOrderEvenWhenOneStepCoversThemAll) {
    Sequence s = Sequence::Create();
    s.Append(TweenValue(nullptr, 0, 1, 0.1f, [](float) {}).OnComplete([&] { log.push_back("first done"); }));
    // Falls at 0.1, the same moment at which the first tween completes; the expected order puts
    // the completion before the callback.
    s.AppendCallback([&] { log.push_back("after first"); });
    s.Append(TweenValue(nullptr, 0, 1, 0.1f, [](float) {}));
    s.InsertCallback(0.05f, [&] { log.push_back("inserted"); });
    s.Insert(0, TweenValue(nullptr, 0, 1, 0.15f, [](float) {}).OnComplete([&] { log.push_back("long done"); }));
    s.OnComplete([&] { log.push_back("sequence done"); });
    // The sequence is 0.2 s long, so this one step passes 0.05, 0.1, 0.15 and 0.2 together. The
    // callbacks must still come in that order, not in the order they were added.
    runner.Update(1.0f);
    std::vector<std::string> want = {"inserted", "first done", "after first", "long done", "sequence done"};
    EXPECT_EQ(log, want);
    runner.Update(1.0f);
    EXPECT_EQ(log.size(), want.size()) << "each callback once";
}

TEST_F(Tweens, OneEasingOverTheWholeSequence) {
    // Two linear halves 0 -> 1 -> 2; eased as one, the sequence clock is eased, not each half.
    float v = 0;
    // The handle goes out of scope when this returns, while the sequence plays on in the runner.
    auto make = [&](Ease e) {
        Sequence s = Sequence::Create();
        s.Append(TweenValue(nullptr, 0, 1, 0.5f, [&](float x) { v = x; }));
        s.Append(TweenValue(nullptr, 1, 2, 0.5f, [&](float x) { v = x; }));
        s.SetEase(e);
    };
    struct Case {
        Ease ease;
        // With IN_OUT_QUAD at 0.25 the clock stands at 0.125, a quarter into the first half, so
        // the value is 0.25. Easing each half by itself would give 0.5.
        float at, want;
    } cases[] = {
        {Ease::LINEAR, 0.25f, 0.5f},       {Ease::IN_OUT_QUAD, 0.25f, 0.25f}, {Ease::IN_OUT_QUAD, 0.5f, 1.0f},
        {Ease::IN_OUT_QUAD, 0.75f, 1.75f}, {Ease::IN_QUAD, 0.5f, 0.5f},       {Ease::IN_QUAD, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        runner.KillAll();
        runner.Update(0);
        // Reset after the old sequences are gone, so a value left from the previous case cannot
        // pass for this one's result.
        v = -1;
        make(c.ease);
        runner.Update(c.at);
        EXPECT_NEAR(v, c.want, 1e-4) << int(c.ease) << " at " << c.at;
    }
}

TEST_F(Tweens, ZeroLengthTweenStartedFromACallbackLandsOnTheNextStep) {
    group.alpha = 1;
    Sequence s = Sequence::Create();
    // The callback fires at 0.07, inside the step of 0.08, and starts a tween while the runner is
    // updating. That tween is not applied within the same step, so alpha is still 1 after it.
    s.Append(TweenScale(rt, {1.15f, 1.1f, 0}, 0.07f).OnComplete([&] { TweenAlpha(group, 0.16f, 0); }));
    s.Append(TweenScale(rt, {1, 1, 0}, 0.16f));
    runner.Update(0.08f);
    EXPECT_NEAR(group.alpha, 1, 1e-6);
    runner.Update(0.01f);
    EXPECT_NEAR(group.alpha, 0.16f, 1e-6);
}

TEST_F(Tweens, KilledTweensStopAndTweensDieWithTheirTarget) {
    bool completed = false;
    rt.Edit().localScale = {1, 1, 1};
    Tween t = TweenScale(rt, {2, 2, 2}, 1).OnComplete([&] { completed = true; });
    Run(0.5f);
    t.Kill();
    Run(1);
    // Half of the way from 1 to 2: a plain Kill leaves the value where it was and does not report
    // completion.
    EXPECT_NEAR(rt.localScale.x, 1.5f, 1e-3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());

    Tween jump = TweenScale(rt, {3, 3, 3}, 1).OnComplete([&] { completed = true; });
    // With true the tween jumps to its end and runs its completion callback immediately; the
    // runner is not updated in between.
    jump.Kill(true);
    EXPECT_NEAR(rt.localScale.x, 3, 1e-6);
    EXPECT_TRUE(completed);

    completed = false;
    float last = 0;
    {
        AlphaGroup doomed;
        // The object is given only to tie the tween's life to it; the values go to the lambda. It
        // is destroyed halfway, after which neither the setter nor the completion may run.
        TweenValue(&doomed, 0, 1, 1, [&](float x) { last = x; }).OnComplete([&] { completed = true; });
        Run(0.5f);
    }
    Run(1);
    EXPECT_NEAR(last, 0.5f, 0.02f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

// Here the tweens are moved by the engine's frames and its time scale, not by a runner stepped by
// hand.
class TweensInGameTime : public UIFixture {};

TEST_F(TweensInGameTime, TimeScaleZeroFreezesThemAndDrawsNothingMeanwhile) {
    SceneObject* o = Box("Popup", {0, 0, 100, 100});
    auto* r = o->GetComponent<RectTransform>();
    r->Edit().localScale = {0, 0, 0};
    TweenScale(*r, {1, 1, 1}, 0.5f);
    Step(15);  // 0.25 s
    float halfway = r->localScale.x;
    EXPECT_NEAR(halfway, 0.5f, 0.02f);

    engine.Time().timeScale = 0;
    int64_t drawn = engine.DrawnFrames();
    Step(60);
    // Compared exactly, because a frozen tween must not move at all over the 60 steps.
    EXPECT_EQ(r->localScale.x, halfway);
    EXPECT_FALSE(ui.IsAnimating()) << "a frozen tween asks for no frames";
    EXPECT_LE(engine.DrawnFrames(), drawn + 1);

    engine.Time().timeScale = 1;
    // True again as soon as the scale is restored, before any step, so the screen wakes without
    // another change to the scene.
    EXPECT_TRUE(ui.IsAnimating());
    // 20 steps are a third of a second, more than the quarter second that remained when time
    // stopped.
    Step(20);
    EXPECT_EQ(r->localScale.x, 1);
    EXPECT_FALSE(ui.IsAnimating());
}
