// Timed routines against a stepped clock: each wait at time scale 1 and 0, nesting, stopping.
#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {

// Has no hooks of its own; it gives routines a component to belong to.
struct Host : ComponentOf<Host> {};

class Routines : public EngineFixture {
protected:
    // Initialised after the base fixture is constructed, so the host exists before any test body
    // runs.
    Host* host = scene.CreateObjectWith<Host>("Host");
    int steps = 0;
};

// A routine that counts each step it completes, waiting with `wait` in between.
template <class MakeWait>
Routine Counter(int* steps, MakeWait wait, int rounds = 3) {
    // With every wait finished the count ends at rounds + 1, so 3 rounds give 4.
    for (int i = 0; i < rounds; ++i) {
        ++*steps;
        // Calls `wait` anew in each round, so every wait starts from its own moment.
        co_await wait();
    }
    ++*steps;
}

}  // namespace

TEST_F(Routines, RunAtOnceToTheirFirstWait) {
    // No frame is stepped here, so the one step counted was run by StartRoutine itself.
    host->StartRoutine(Counter(&steps, [] { return WaitForSeconds(1); }));
    EXPECT_EQ(steps, 1);
}

struct WaitCase {
    const char* name;
    // The waits share one awaiter type, which lets a single table hold all kinds of them.
    std::function<detail::WaitAwaiter()> wait;
    float timeScale;
    int frames;         // frames of 1/50 s after the start
    int expectedSteps;  // steps done by then (1 = only the part before the first wait)
    // GoogleTest finds this function by its name and prints the case's name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, AdvanceAsTheClockSays) {
    const WaitCase& c = GetParam();
    // Set before the start, so the first wait already begins at this scale.
    engine.Time().timeScale = c.timeScale;
    host->StartRoutine(Counter(&steps, c.wait, 3));
    Step(c.frames, 0.02);
    EXPECT_EQ(steps, c.expectedSteps) << c.name;
}

// The expected steps are 1 plus the waits that ended. Waiting 0.1 s at 0.02 s a frame takes 5
// frames, so 4 frames give 1 and 5 give 2; waiting 3 frames ends at frames 3 and 6, so 6 frames
// give 3. The tests are named by index because the case names hold spaces and colons, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(WaitCase{"seconds: not before they pass", [] { return WaitForSeconds(0.1f); }, 1, 4, 1},
                      WaitCase{"seconds: once they pass", [] { return WaitForSeconds(0.1f); }, 1, 5, 2},
                      WaitCase{"seconds: stand still at scale 0", [] { return WaitForSeconds(0.1f); }, 0, 50, 1},
                      WaitCase{"seconds: zero waits a frame", [] { return WaitForSeconds(0); }, 1, 2, 3},
                      WaitCase{"realtime seconds: go on at scale 0", [] { return WaitForSecondsRealtime(0.1f); }, 0,
                               5, 2},
                      WaitCase{"next frame: one step per frame", [] { return NextFrame(); }, 1, 2, 3},
                      WaitCase{"next frame: goes on at scale 0", [] { return NextFrame(); }, 0, 2, 3},
                      WaitCase{"frames: waits that many", [] { return WaitForFrames(3); }, 1, 6, 3},
                      WaitCase{"end of frame: same frame, then one per frame", [] { return EndOfFrame(); }, 1, 1, 2},
                      WaitCase{"end of frame: goes on at scale 0", [] { return EndOfFrame(); }, 0, 2, 3},
                      WaitCase{"fixed step: one per 1/50 s", [] { return NextFixedStep(); }, 1, 2, 3},
                      WaitCase{"fixed step: stands still at scale 0", [] { return NextFixedStep(); }, 0, 10, 1}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(Routines, SeveralFixedStepsInOneLongFrameResumeOncePerStep) {
    // Ten rounds, so the routine cannot run out before the long frame does: 1 step at the start
    // and 3 for 0.06 s makes 4.
    host->StartRoutine(Counter(
        &steps, [] { return NextFixedStep(); }, 10));
    Step(1, 0.06);  // three fixed steps
    EXPECT_EQ(steps, 4);
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsUntilItEnds) {
    Journal j;
    // The journal comes in as a parameter because a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object.
    auto inner = [](Journal* out) -> Routine {
        out->Add("inner-start");
        co_await WaitForSeconds(0.05f);
        out->Add("inner-end");
    };
    // Captures `inner`, which is read again after the first wait. That works because `outer` is a
    // local that outlives the routine's run.
    auto outer = [inner](Journal* out) -> Routine {
        out->Add("outer-start");
        co_await inner(out);
        out->Add("outer-after");
        co_await inner(out);
        out->Add("outer-end");
    };
    host->StartRoutine(outer(&j));
    // The inner routine also runs at once to its first wait, inside the outer one's co_await.
    EXPECT_EQ(j.Joined(), "outer-start inner-start");
    // 0.05 s is over in the third frame, at 0.06 s. The outer routine goes on in that same frame
    // and starts the second inner one.
    Step(3, 0.02);
    EXPECT_EQ(j.Joined(), "outer-start inner-start inner-end outer-after inner-start");
    Step(3, 0.02);
    EXPECT_EQ(j.Joined(), "outer-start inner-start inner-end outer-after inner-start inner-end outer-end");
    // Finished routines, outer and inner, are no longer counted.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, AwaitingAHandleWaitsForARoutineOfAnotherHost) {
    Host* other = scene.CreateObjectWith<Host>("Other");
    RoutineHandle slow = other->StartRoutine(Counter(
        &steps, [] { return WaitForSeconds(0.1f); }, 1));
    bool after = false;
    // The lambda is a temporary that is gone after this statement, so the handle and the flag are
    // passed as parameters rather than captured.
    host->StartRoutine([](RoutineHandle h, bool* done) -> Routine {
        co_await h;
        *done = true;
    }(slow, &after));
    // The other host's routine needs 5 frames for its 0.1 s: it still waits after 3 and has ended
    // after 6.
    Step(3, 0.02);
    EXPECT_FALSE(after);
    Step(3, 0.02);
    EXPECT_TRUE(after);
}

TEST_F(Routines, StopByNameEndsOnlyThatRoutine) {
    int other = 0;
    host->StartRoutine("blink", Counter(
                                    &steps, [] { return NextFrame(); }, 100));
    host->StartRoutine("count", Counter(
                                    &other, [] { return NextFrame(); }, 100));
    // Both routines stand at 3 steps now, 1 from the start and 2 from frames. The stopped one
    // stays there while the other reaches 5.
    Step(2);
    host->StopRoutine("blink");
    Step(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(other, 5);
}

TEST_F(Routines, StopWhenTheHostIsHiddenOrDestroyedButNotOtherwise) {
    Host* other = scene.CreateObjectWith<Host>("Other");
    int others = 0;
    host->StartRoutine(Counter(
        &steps, [] { return NextFrame(); }, 100));
    other->StartRoutine(Counter(
        &others, [] { return NextFrame(); }, 100));
    Step();
    // Hiding takes effect at once, so `steps` stays at the 2 it has now. Destroying waits for the
    // frame's end, which lets the other host's routine take one more step, from 2 to 3.
    host->Owner().SetActive(false);
    SceneObject::Destroy(&other->Owner());
    Step(3);
    host->Owner().SetActive(true);  // showing again does not bring it back
    Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(others, 3);  // it ran in the frame that destroyed it, then stopped with it
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, ARoutineThatHidesItsOwnHostRunsOnToItsNextWaitAndEndsThere) {
    Journal j;
    host->StartRoutine([](Host* h, Journal* out) -> Routine {
        co_await NextFrame();
        // Hides the host from inside the running routine, which therefore cannot be dropped before
        // it suspends again.
        h->Owner().SetActive(false);
        out->Add("after-hide");
        co_await NextFrame();
        out->Add("never");
    }(host, &j));
    Step(3);
    EXPECT_EQ(j.Joined(), "after-hide");
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAHiddenHostDoesNotRunIt) {
    host->Owner().SetActive(false);
    LogCapture log;
    // The coroutine object is made before StartRoutine can turn it down, but its body has not
    // begun, so no step is counted. The handle that comes back tests false.
    EXPECT_FALSE(host->StartRoutine(Counter(&steps, [] { return NextFrame(); })));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
}

TEST_F(Routines, AThrowingRoutineIsLoggedByNameAndEndsAlone) {
    LogCapture log;
    int other = 0;
    // The exception leaves the routine in the first frame. The log line joins the host's name, the
    // routine's name and the message.
    host->StartRoutine("fragile", []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }());
    host->StartRoutine(Counter(
        &other, [] { return NextFrame(); }, 5));
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Host: routine fragile threw: broken step"), 1u);
    // One step at the start and one in each of 3 frames: the neighbour lost none to the exception.
    EXPECT_EQ(other, 4);
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    bool open = false;
    host->StartRoutine([](bool* gate, int* count) -> Routine {
        // The predicate captures a pointer, so it sees the flag change after the routine has
        // started.
        co_await WaitUntil([gate] { return *gate; });
        ++*count;
    }(&open, &steps));
    Step(3);
    EXPECT_EQ(steps, 0);
    // Changing the flag does not resume the routine by itself; the next frame's check does.
    open = true;
    Step();
    EXPECT_EQ(steps, 1);
}
