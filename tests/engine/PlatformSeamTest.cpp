// The seam between the engine and its platforms: who turns the loop and where each frame's time
// comes from, when the loop is told to step, the settings store's commits reaching the platform,
// and SDK callbacks delivered with no thread.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/ads/CallbackExecutor.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Drives the engine through two kinds of platform and checks who turns the loop, when a frame is
// due and what reaches the platform. HeadlessPlatform moves its own clock, while PerFramePlatform
// only remembers its client in Run and is then fed times through BrowserFrame, which asks
// NextFrameTime before it calls Step. The store tests count commits through a listener and through
// the platform's StoreCommits. The last test covers callbacks that must look as if they came from
// another thread. kNever is the infinite time that NextFrameTime returns when nothing is due.
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Waiter : ComponentOf<Waiter> {
    int rang = 0;
    void Ring() { ++rang; }
};

/// A platform whose loop is a callback per browser frame: Run only remembers the client, and
/// each BrowserFrame steps it when a frame is due. Nothing blocks and nothing waits.
class PerFramePlatform : public HeadlessPlatform {
public:
    // Keeps a bare pointer and ignores the time limit, so the client has to outlive later
    // BrowserFrame calls.
    void Run(FrameClient& client, double) override { client_ = &client; }
    // Moves only in BrowserFrame, so a step sees exactly the time of the browser frame it runs in.
    double RealTimeSeconds() override { return now_; }
    void Tap(Vec2 position) {
        PushTap(position);
        // Passed to NextFrameTime as the sign that events are waiting; without it an idle engine
        // would not be stepped for the tap.
        tapped_ = true;
    }
    /// The browser's frame at `now`; true when the game ran a frame in it.
    bool BrowserFrame(double now) {
        // The clock is set even when no frame runs, and before the test below, which compares the
        // due time with it.
        now_ = now;
        if (!client_ || client_->Finished() || client_->NextFrameTime(tapped_) > now_) return false;
        // Cleared before the step, so a tap pushed during it would still count for the next frame.
        tapped_ = false;
        client_->Step();
        return true;
    }

private:
    FrameClient* client_ = nullptr;
    double now_ = 0;
    bool tapped_ = false;
};

// A folder path cleared at both ends of its life but not created here, so a store opens where
// nothing exists yet. The name holds only the process id, so tests in one process use the same
// path one after another and must not hold two of these at once.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("spellframe-seam-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The same options as EngineFixture uses, for tests that build their own platform and engine.
EngineOptions NoPhrases() {
    EngineOptions o;
    o.loadPhrases = false;
    return o;
}

}  // namespace

ENGINE_INVOCABLE(Waiter, Ring);

class PlatformSeamTest : public EngineFixture {};

TEST_F(PlatformSeamTest, EachFrameTakesTheTimeThePlatformClockMovedAndHeadlessMovesItOneRefreshAFrame) {
    platform.Run(engine, 0.5);
    // Half a second at 1/60 s a frame is 30 frames.
    EXPECT_EQ(engine.Time().frameCount, 30);
    EXPECT_NEAR(platform.RealTimeSeconds(), 0.5, 1e-12);
    EXPECT_EQ(engine.Time().realtimeSinceStartup, platform.RealTimeSeconds());
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, static_cast<float>(Platform::kFrameSeconds));

    platform.Step(engine, 0.05);
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, 0.05f);
    engine.Step();  // the clock did not move: a frame of no time
    // Stepping the engine directly leaves the platform's clock alone, so the frame is counted but
    // lasts no time.
    EXPECT_EQ(engine.Time().unscaledDeltaTime, 0);
    EXPECT_NEAR(engine.Time().realtimeSinceStartup, 0.55, 1e-12);

    engine.Quit();
    platform.RunFrames(engine, 5);
    platform.Run(engine, 1);
    // 30 frames from Run, one from platform.Step and one from engine.Step; the calls after Quit
    // add none.
    EXPECT_EQ(engine.Time().frameCount, 32) << "no frames after the game ended";
}

TEST_F(PlatformSeamTest, ALoopWithNoEndStepsWhileSomethingIsDueAndReturnsWhenNothingEverWillBe) {
    Waiter* w = scene.CreateObjectWith<Waiter>("W");
    w->Invoke("Ring", 1);
    // Given no end time, this returns only because nothing is left to wait for once Ring has run.
    engine.Run();
    EXPECT_EQ(w->rang, 1);
    EXPECT_GE(platform.RealTimeSeconds(), 1);
    // Up to four frames beyond the one second are allowed for the loop to settle after the call.
    EXPECT_LT(platform.RealTimeSeconds(), 1 + 4 * Platform::kFrameSeconds) << "it returned soon after the call";
    EXPECT_EQ(engine.NextFrameTime(false), kNever);
}

TEST_F(PlatformSeamTest, TheNextFrameTimeIsWhenSomethingIsDueHeldToTheFrameRateAfterADrawnFrame) {
    Waiter* w = scene.CreateObjectWith<Waiter>("W");
    struct Case {
        const char* what;
        std::function<void()> arrange;  // after a frame at the platform's time `at`
        bool eventsWaiting;
        double expected;  // seconds after that frame; kNever: only an event
    };
    // At the default rate a drawn frame holds the next one back by this much, even if a redraw is
    // already asked for. The call due in two seconds lies beyond the gap and is not moved.
    const double gap = 1.0 / 60;
    const Case cases[] = {
        {"idle", [] {}, false, kNever},
        {"events waiting after a drawn frame", [] {}, true, gap},
        {"a redraw after a drawn frame", [&] { engine.RequestRedraw(); }, false, gap},
        {"a call due in two seconds", [&] { w->Invoke("Ring", 2); }, false, 2},
        {"a redraw at an uncapped frame rate",
         [&] {
             engine.SetTargetFrameRate(0);
             engine.RequestRedraw();
         },
         false, 0},
    };
    for (const Case& c : cases) {
        engine.RequestRedraw();
        Step();   // this frame draws
        Step(2);  // and these settle
        // Makes the last frame before the measurement a drawn one, so each case starts with the
        // frame rate limit in force.
        engine.RequestRedraw();
        Step();
        double at = platform.RealTimeSeconds();
        c.arrange();
        double next = engine.NextFrameTime(c.eventsWaiting);
        // Infinity is compared directly, since the difference of two infinities is not a number
        // and could never pass as near.
        if (c.expected == kNever)
            EXPECT_EQ(next, kNever) << c.what;
        else
            EXPECT_NEAR(next - at, c.expected, 1e-6) << c.what;
        // Undoes what a case may have arranged, a pending call or an uncapped rate, so that the
        // next case is not affected.
        w->CancelInvoke();
        engine.SetTargetFrameRate(60);
    }
}

TEST(PlatformSeam, APerFrameCallbackLoopRunsFramesOnlyWhenDueAndNeedsNoBlockingLoop) {
    PerFramePlatform platform;
    Engine engine(platform, NoPhrases());
    engine.Run();  // hands the loop over and returns
    EXPECT_EQ(engine.Time().frameCount, 0);

    int stepped = 0;
    double t = 0;
    auto frames = [&](int n) {
        // Each true result adds one to stepped. t carries over from one batch to the next, so
        // browser time keeps running and never restarts.
        for (int i = 0; i < n; ++i) stepped += platform.BrowserFrame(t += 1.0 / 60);
    };
    frames(60);
    EXPECT_EQ(stepped, 1) << "the first frame draws; an idle screen then runs none";
    EXPECT_EQ(platform.PresentCount(), 1);

    // Only one of the next 60 browser frames runs the game: the first, which finds the tap
    // waiting.
    platform.Tap({10, 10});
    frames(60);
    EXPECT_EQ(stepped, 2);
    EXPECT_EQ(platform.PresentCount(), 2);
    // The first batch ends at 60/60 s and the tap is handled one browser frame later, so the idle
    // time arrives in a single step.
    EXPECT_NEAR(engine.Time().realtimeSinceStartup, 61.0 / 60, 1e-9) << "a frame's time is the time since the last";

    engine.Quit();
    // A waiting event would normally make a frame due; here the finished client must stop it.
    platform.Tap({10, 10});
    frames(5);
    EXPECT_EQ(stepped, 2);
}

TEST(PlatformSeam, TheStoreReportsEachCommittedChangeOnceAndABatchOnlyWhenItEnds) {
    TempDir dir;
    auto store = SettingsStore::Open(dir.Path());
    int commits = 0;
    store->SetCommitListener([&] { ++commits; });
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> change;
    };
    // The cases share one store and run in order: the deletion has a volume to remove because an
    // earlier case set it.
    const Case cases[] = {
        {"an integer", [](SettingsStore& s) { s.SetInt("coinBalance", 250); }},
        {"a number", [](SettingsStore& s) { s.SetFloat("volume", 0.5f); }},
        {"a text", [](SettingsStore& s) { s.SetString("currentLangCode", "SV"); }},
        {"a deleted key", [](SettingsStore& s) { s.DeleteKey("volume"); }},
        {"a checkpoint", [](SettingsStore& s) { s.Save(); }},
        {"a batch of three, one nested",
         [&](SettingsStore& s) {
             // Ends with the lambda, after the check for 0 and before the loop's check for 1. The
             // inner batch closes earlier and must not commit by itself.
             SettingsStore::Batch batch(s);
             s.SetInt("currentLevel", 3);
             {
                 SettingsStore::Batch inner(s);
                 s.SetInt("coinBalance", 150);
                 s.DeleteKey("currentLangCode");
             }
             EXPECT_EQ(commits, 0) << "nothing is committed before the outermost batch ends";
         }},
        {"everything deleted", [](SettingsStore& s) { s.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        // Reset for each case, so the count of one belongs to this change alone.
        commits = 0;
        c.change(*store);
        EXPECT_EQ(commits, 1) << c.what;
    }
}

TEST(PlatformSeam, TheEngineKeepsTheStoreItIsGivenAndTellsThePlatformOfEachCommit) {
    TempDir dir;
    {
        // Declared before the engine and therefore destroyed after it, so the platform is still
        // there while the engine shuts down.
        HeadlessPlatform platform;
        EngineOptions options = NoPhrases();
        options.store = SettingsStore::Open(dir.Path());
        Engine engine(platform, std::move(options));
        engine.Store().SetInt("coinBalance", 300);
        {
            SettingsStore::Batch batch(engine.Store());
            engine.Store().SetInt("currentLevel", 4);
            engine.Store().SetInt("currentEpisode", 1);
        }
        // One commit for the single SetInt and one for the batch of two.
        EXPECT_EQ(platform.StoreCommits(), 2);
    }
    // The engine is gone by now, so the values must come from the folder and not from its memory.
    auto reopened = SettingsStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("coinBalance"), 300);
    EXPECT_EQ(reopened->GetInt("currentLevel"), 4);
}

TEST_F(PlatformSeamTest, TheMainThreadExecutorDeliversAtOnceAsFromAnSdkThreadSoTheHandOverWaitsForTheNextFrame) {
    ads::MainThreadExecutor executor;
    // Starts as true, so a callback that never ran would fail the check below.
    bool onMain = true;
    int handedOver = 0;
    executor.Run([&] {
        // False is expected although no other thread exists: the executor makes its callback look
        // as if it came from elsewhere. That is why the work handed over below is queued and not
        // run on the spot.
        onMain = IsMainThread();
        RunOnMainThread([&] { ++handedOver; });
    });
    // Checked right after Run with nothing to wait for, which shows that the callback itself was
    // delivered at once.
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(IsMainThread());
    EXPECT_EQ(handedOver, 0);
    Step();
    EXPECT_EQ(handedOver, 1);

    LogCapture log;
    // The executor must catch the exception, log it and restore the thread's standing; otherwise
    // later main-thread work would be taken for foreign.
    executor.Run([] { throw std::runtime_error("no fill today"); });
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Ad simulator callback threw: no fill today"), 1u);
    EXPECT_TRUE(IsMainThread()) << "a throw leaves the main thread itself again";
}
