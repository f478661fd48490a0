// Delayed calls by name: due order, ties, zero delay, hiding, destroying, time scale, bad names.
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/time/DelayedCalls.h"

using namespace engine;

namespace {

// Schedules Caller's methods by name, steps the engine by hand and reads from this journal what
// ran and in which order. ENGINE_INVOCABLE ties each name to its method, and a name without such a
// line gives an error instead of a call. The journal is shared by the whole file, so SetUp empties
// it before each test. Step advances by a fixed time, so the frame in which a call falls due can
// be worked out from the delays.
Journal calls;

class Caller : public ComponentOf<Caller> {
public:
    void LoadLevel() { calls.Add("LoadLevel"); }
    void DisableHelp() { calls.Add("DisableHelp"); }
    void Again() {
        calls.Add("Again");
        // Schedules itself from inside its own call. If new entries joined the pass already under
        // way, a zero delay would keep that pass from ending.
        Invoke("Again", 0);
    }
    void Explode() { throw std::runtime_error("boom"); }
};
// Has no ENGINE_INVOCABLE line of its own, so its names can only be found through Caller's.
class Derived : public Caller {};

}  // namespace

ENGINE_INVOCABLE(Caller, LoadLevel);
ENGINE_INVOCABLE(Caller, DisableHelp);
ENGINE_INVOCABLE(Caller, Again);
ENGINE_INVOCABLE(Caller, Explode);

class DelayedCallsTest : public EngineFixture {
protected:
    void SetUp() override { calls.Clear(); }
    // Base class members are built first, so scene is ready when this initializer runs.
    Caller* caller = scene.CreateObjectWith<Caller>("Caller");
};

TEST_F(DelayedCallsTest, FireByDueTimeWithTiesInSchedulingOrder) {
    caller->Invoke("DisableHelp", 0.1f);
    caller->Invoke("LoadLevel", 0.05f);
    caller->Invoke("Again", 0.1f);
    caller->Invoke("LoadLevel", 0.1f);
    // Three frames reach 0.06 s, so only the call set for 0.05 s is due.
    Step(3, 0.02);
    EXPECT_EQ(calls.Joined(), "LoadLevel");
    // Five frames reach 0.1 s. The three calls due then run in the order they were scheduled,
    // which puts LoadLevel last.
    Step(2, 0.02);
    // "Again" reschedules itself with a zero delay: it runs again on a later frame only.
    EXPECT_EQ(calls.Joined(), "LoadLevel DisableHelp Again LoadLevel");
    Step(2, 0.02);
    EXPECT_EQ(calls.Joined(), "LoadLevel DisableHelp Again LoadLevel Again Again");
}

TEST_F(DelayedCallsTest, ZeroDelayRunsOnALaterFrameNeverInsideTheCaller) {
    struct Scheduler : ComponentOf<Scheduler> {
        Caller* target = nullptr;
        void Update(float) override {
            if (!done) target->Invoke("LoadLevel", 0);
            done = true;
        }
        bool done = false;
    };
    scene.CreateObjectWith<Scheduler>("S")->target = caller;
    Step();  // scheduled during this frame's update
    EXPECT_EQ(calls.Joined(), "");
    Step();
    EXPECT_EQ(calls.Joined(), "LoadLevel");
}

TEST_F(DelayedCallsTest, SurviveHidingAndDieWithTheComponent) {
    caller->Invoke("LoadLevel", 0.05f);
    caller->Owner().SetActive(false);
    EXPECT_TRUE(caller->IsInvoking("LoadLevel"));
    Step(5, 0.02);
    EXPECT_EQ(calls.Joined(), "LoadLevel");

    calls.Clear();
    caller->Invoke("LoadLevel", 0.05f);
    // Destroys the component, not its object; the call must go with it, and Pending shows that no
    // entry stays in the queue.
    SceneObject::Destroy(caller);
    Step(5, 0.02);
    EXPECT_EQ(calls.Joined(), "");
    EXPECT_EQ(engine.Delayed().Pending(), 0u);
}

TEST_F(DelayedCallsTest, StandStillAtTimeScaleZero) {
    caller->Invoke("LoadLevel", 0.05f);
    engine.Time().timeScale = 0;
    // Two real seconds pass here, forty times the delay, but no game time. After the scale returns
    // to 1, three frames give the 0.06 s needed.
    Step(100, 0.02);
    EXPECT_EQ(calls.Joined(), "");
    engine.Time().timeScale = 1;
    Step(3, 0.02);
    EXPECT_EQ(calls.Joined(), "LoadLevel");
}

TEST_F(DelayedCallsTest, CancelByNameOrAll) {
    caller->Invoke("LoadLevel", 0.02f);
    caller->Invoke("DisableHelp", 0.02f);
    caller->CancelInvoke("LoadLevel");
    EXPECT_FALSE(caller->IsInvoking("LoadLevel"));
    // Without a name, IsInvoking asks whether any call is left; DisableHelp still is.
    EXPECT_TRUE(caller->IsInvoking());
    Step(2, 0.02);
    EXPECT_EQ(calls.Joined(), "DisableHelp");
    caller->Invoke("LoadLevel", 0.02f);
    caller->CancelInvoke();
    Step(2, 0.02);
    EXPECT_EQ(calls.Joined(), "DisableHelp");
}

TEST_F(DelayedCallsTest, AnUnknownNameIsOneErrorAndSchedulesNothing) {
    LogCapture log;
    caller->Invoke("LoadLevl", 0.1f);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Caller.Invoke: no method \"LoadLevl\""), 1u);
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(DelayedCallsTest, AThrowingCallIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    caller->Invoke("Explode", 0);
    caller->Invoke("LoadLevel", 0);
    // Both calls are due in this one frame, so the throw must be caught for each call and not
    // around the whole pass.
    Step();
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Caller.Explode: boom"), 1u);
    EXPECT_EQ(calls.Joined(), "LoadLevel");
}

TEST(InvocableTable, ResolvesExactClassesAndDerivedOnes) {
    EXPECT_TRUE(IsInvocable(typeid(Caller), "LoadLevel"));
    // Names are matched with regard to case.
    EXPECT_FALSE(IsInvocable(typeid(Caller), "loadLevel"));
    Derived d;
    EXPECT_TRUE(IsInvocable(d, "DisableHelp"));
}
