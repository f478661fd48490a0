// The engine: owns the scene, time, delayed calls, routines, the settings store, resources,
// phrases and the clock, and runs one frame at a time for the platform's loop.
//
// The loop is the platform's (Platform.h): the engine is its FrameClient. Each turn calls Step(),
// which reads the frame's real time from the platform and runs the frame (order in
// FrameLoop.cpp); NextFrameTime() tells the loop when the next one is wanted, so an idle screen
// costs no frames. Run() and RunFor() hand the engine to the platform's loop.
//
// Plugging a subsystem into the frame (the UI layer does this): derive from FrameSystem, override
// the steps you need, and register it with Engine::AddSystem (it must outlive its registration).
// Systems are called in registration order at their step of the frame (FrameLoop.cpp):
//   OnInput(events)        step 3: every platform event of this frame, in arrival order (taps,
//                          wheel, back key, keys, pause/resume, resize). The back key, typed
//                          text and other keys are also raised on Engine::OnBackKey,
//                          OnTextInput and OnKey after the systems saw them.
//   OnAnimate(dt, udt)     step 9: tweens and animators; dt is game time (0 at time scale 0),
//                          udt the real frame time.
//   OnLayout()             step 10: lay out rectangles.
//   OnDraw(list)           step 11: append draw commands. Only called on frames that draw: when
//                          RequestRedraw() was called since the last drawn frame, or some system
//                          IsAnimating(). The platform then presents the list.
//   IsAnimating()          true while the system changes what is drawn every frame (a running
//                          tween); keeps frames coming and makes NextDueTime() "now".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/events/Event.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/GameTime.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class ResourceLoader;
class PhraseTable;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(std::span<const PlatformEvent> events) {}
    virtual void OnAnimate(float dt, float unscaledDt) {}
    virtual void OnLayout() {}
    virtual void OnDraw(DrawList& list) {}
    virtual bool IsAnimating() const { return false; }
};

struct EngineOptions {
    /// The settings store, made by the program (SettingsStore::Open on its data folder) and
    /// handed over; null: an in-memory store. The engine passes its commits on to the platform
    /// (Platform::OnStoreCommitted).
    std::unique_ptr<SettingsStore> store;
    /// Content root of the resource loader; empty: nothing loads.
    std::filesystem::path contentDir;
    /// Null: the system clock.
    std::unique_ptr<Clock> clock;
    /// Seed of every random generator; none: random.
    std::optional<uint64_t> seed;
    /// Load the phrase table from the content root at start.
    bool loadPhrases = true;
};

class Engine : public FrameClient {
public:
    explicit Engine(Platform& platform, EngineOptions options = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that exists now (the latest constructed one still alive).
    static Engine& Get();
    static Engine* TryGet();

    Platform& App() { return platform_; }
    Scene& GetScene() { return *scene_; }
    SceneManager& Scenes() { return *scenes_; }
    GameTime& Time() { return time_; }
    DelayedCalls& Delayed() { return *delayed_; }
    RoutineScheduler& Routines() { return *routines_; }
    SettingsStore& Store() { return *store_; }
    ResourceLoader& Resources() { return *resources_; }
    PhraseTable& Phrases() { return *phrases_; }
    Clock& GetClock() { return *clock_; }

    void RegisterScene(std::string name, SceneManager::Builder build) {
        scenes_->RegisterScene(std::move(name), std::move(build));
    }
    /// Takes effect at the end of this frame.
    void LoadScene(std::string name) { scenes_->LoadScene(std::move(name)); }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    /// Runs one frame (order in FrameLoop.cpp); its real time is what the platform's clock moved
    /// since the last frame (or since the engine was made, or a loop started).
    void Step() override;
    /// When the platform's loop should step next, in the platform's time (see FrameClient).
    double NextFrameTime(bool eventsWaiting) const override;
    bool Finished() const override { return quitRequested_; }
    /// The platform's loop, until Quit() (a browser's may not return: it keeps calling Step).
    void Run();
    /// The platform's loop for `realSeconds` of real time (or until Quit()): a script watched in
    /// a window waits as normal play does. The first frame counts its time from here.
    void RunFor(double realSeconds);

    /// Something visible changed: draw on the next frame. Showing, hiding, reparenting, sibling
    /// moves and destroys ask for it themselves; widgets ask when their look changes.
    void RequestRedraw() { redrawRequested_ = true; }
    bool RedrawPending() const { return redrawRequested_; }
    /// Real time (as realtimeSinceStartup) at which a frame is next needed; now when something
    /// animates or is pending, infinity when nothing will ever be due without an event. Per-frame
    /// hooks keep frames coming only until a frame draws nothing: they react to what changed, and
    /// after a quiet frame nothing has (waits belong in delayed calls and routines).
    double NextDueTime() const;
    /// Frames drawn (presented) so far.
    int64_t DrawnFrames() const { return drawnFrames_; }

    /// The frame rate the window's loop aims for (0: as fast as the display allows).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    /// Ends the run: OnQuit on every active component, then Run() returns.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    /// The device back key, after the frame systems saw it.
    Event<> OnBackKey;
    /// Text typed on a keyboard (UTF-8), after the frame systems saw it.
    Event<std::string> OnTextInput;
    /// A key that types nothing (Backspace, Enter), after the frame systems saw it.
    Event<PlatformEvent::Key> OnKey;
    /// The screen size or safe area changed.
    Event<> OnScreenResized;

private:
    void RunFrame(double realDt);
    void StepClock(double realDt);
    void StepMainThreadQueue();
    void StepInput();
    void StepFixed();
    void StepDraw();
    const std::vector<FrameSystem*>& SystemsSnapshot();

    Platform& platform_;
    Engine* previous_ = nullptr;
    GameTime time_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<ResourceLoader> resources_;
    std::unique_ptr<PhraseTable> phrases_;
    std::vector<FrameSystem*> systems_;
    std::vector<FrameSystem*> systemsSnapshot_;
    std::vector<PlatformEvent> events_;
    DrawList drawList_;
    double fixedAccumulator_ = 0;
    bool redrawRequested_ = true;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    double lastStepTime_ = 0;  // the platform's RealTimeSeconds() at the last Step
    int64_t drawnFrames_ = 0;
    bool lastFrameDrew_ = false;  // none has yet: the first frame comes at once
    int targetFrameRate_ = 60;
};

/// Shortcuts to the current engine's parts.
inline Engine& GetEngine() { return Engine::Get(); }
inline Platform& App() { return Engine::Get().App(); }
inline GameTime& Time() { return Engine::Get().Time(); }
inline Clock& GetClock() { return Engine::Get().GetClock(); }
SettingsStore& Store();
ResourceLoader& Resources();
PhraseTable& Phrases();

}  // namespace engine
