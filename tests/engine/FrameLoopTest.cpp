// The frame loop's bookkeeping: drawing on demand, the next due time, input and the main-thread queue.
#include <climits>
#include <cmath>
#include <thread>
#include <utility>

#include "EngineFixture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

struct Waiter : ComponentOf<Waiter> {
    void Ring() {}
};

struct Lifecycle : ComponentOf<Lifecycle> {
    Journal* j = nullptr;
    void OnPause(bool paused) override { j->Add(paused ? "pause" : "resume"); }
    void OnQuit() override { j->Add("quit"); }
};

/// Reacts to a change with `changesLeft` more changes, one a frame, as a component that follows
/// another's state does, then settles.
struct Follower : ComponentOf<Follower> {
    int calls = 0, changesLeft = 0;
    void Update(float) override {
        ++calls;
        if (changesLeft > 0) {
            --changesLeft;
            GetEngine().RequestRedraw();
        }
    }
};

struct Animating : FrameSystem {
    bool on = false;
    int draws = 0;
    void OnDraw(DrawList&) override { ++draws; }
    bool IsAnimating() const override { return on; }
};

}  // namespace

ENGINE_INVOCABLE(Waiter, Ring);

class FrameLoopTest : public EngineFixture {};

TEST_F(FrameLoopTest, DrawsOnlyWhenAskedOrAnimatingAndSleepsUntilTheNextDueCall) {
    Animating system;
    engine.AddSystem(&system);
    Step();  // the first frame draws
    Step(5);
    EXPECT_EQ(system.draws, 1);
    EXPECT_EQ(platform.PresentCount(), 1);
    EXPECT_TRUE(std::isinf(engine.NextDueTime()));  // idle: nothing will ever be due

    engine.RequestRedraw();
    EXPECT_EQ(engine.NextDueTime(), engine.Time().realtimeSinceStartup);
    Step(3);
    EXPECT_EQ(system.draws, 2);

    system.on = true;
    Step(3);
    EXPECT_EQ(system.draws, 5);
    system.on = false;

    Waiter* w = scene.CreateObjectWith<Waiter>("W");
    Step();
    w->Invoke("Ring", 2);
    EXPECT_NEAR(engine.NextDueTime() - engine.Time().realtimeSinceStartup, 2.0, 1e-6);
    engine.Time().timeScale = 0.5f;  // game time runs at half speed: twice as far in real time
    EXPECT_NEAR(engine.NextDueTime() - engine.Time().realtimeSinceStartup, 4.0, 1e-6);
    engine.Time().timeScale = 0;
    EXPECT_TRUE(std::isinf(engine.NextDueTime()));
    engine.RemoveSystem(&system);
}

TEST_F(FrameLoopTest, PerFrameHooksKeepFramesComingOnlyUntilAFrameDrawsNothing) {
    Follower* f = scene.CreateObjectWith<Follower>("F");
    f->changesLeft = 2;
    auto due = [&] { return engine.NextDueTime() - engine.Time().realtimeSinceStartup; };
    Step();
    EXPECT_EQ(due(), 0);  // the frame drew: the hook may react to it
    Step();
    EXPECT_EQ(due(), 0);
    Step();                          // nothing changed in this one
    EXPECT_TRUE(std::isinf(due()));  // the loop may sleep
    EXPECT_EQ(f->calls, 3);
    EXPECT_EQ(engine.DrawnFrames(), 2);

    engine.RequestRedraw();  // something else changed: the hook runs until quiet again
    EXPECT_EQ(due(), 0);
    Step();
    EXPECT_EQ(due(), 0);
    Step();
    EXPECT_TRUE(std::isinf(due()));
    EXPECT_EQ(f->calls, 5);
}

TEST_F(FrameLoopTest, InputEventsReachBackKeyPauseAndQuitHandlers) {
    Journal j;
    scene.CreateObjectWith<Lifecycle>("L")->j = &j;
    engine.OnBackKey.Subscribe(nullptr, [&] { j.Add("back"); });
    platform.PushEvent({PlatformEvent::Kind::BACK_KEY, {}, {}});
    platform.MoveToBackground();
    platform.ReturnToForeground();
    platform.PushEvent({PlatformEvent::Kind::QUIT, {}, {}});
    Step();
    EXPECT_EQ(j.Joined(), "back pause resume quit");
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(FrameLoopTest, WorkHandedOverFromAnotherThreadRunsInTheNextFrame) {
    int ran = 0;
    std::thread([&] { RunOnMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameLoopTest, GameTimeIsCappedAndScaled) {
    engine.Time().timeScale = 2;
    Step(1, 0.5);  // a stall counts as 0.1 s of real time, twice that of game time
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.2f);
    EXPECT_DOUBLE_EQ(engine.Time().realtimeSinceStartup, 0.5);
}

TEST(Random, OneSeedRepeatsEveryStreamAndStreamsDiffer) {
    SetGlobalSeed(42);
    Rng a = MakeRng(1), b = MakeRng(2);
    SetGlobalSeed(42);
    Rng a2 = MakeRng(1);
    EXPECT_EQ(a(), a2());
    EXPECT_NE(MakeRng(1)(), b());
    SetGlobalSeed(std::nullopt);
}

#ifdef __GLIBCXX__
// The seeded scenarios were recorded with GCC's distribution: the game's own draws must match it
// exactly, so the same seed deals the same letters wherever the game is built.
TEST(Random, DrawsAsGccsUniformDistribution) {
    const std::pair<int, int> ranges[] = {{0, 0}, {0, 1}, {0, 11}, {-5, 5}, {1, 1000000}, {INT_MIN, INT_MAX}};
    for (auto [lo, hi] : ranges) {
        SCOPED_TRACE(testing::Message() << lo << ".." << hi);
        Rng ours(7), theirs(7);
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(RandomRange(ours, lo, hi), std::uniform_int_distribution<int>(lo, hi)(theirs));
    }
    Rng ours(9), theirs(9);
    for (size_t n : {size_t{1}, size_t{2}, size_t{12}, size_t{3} << 62})
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(RandomBelow(ours, n), std::uniform_int_distribution<size_t>(0, n - 1)(theirs));
}
#endif
