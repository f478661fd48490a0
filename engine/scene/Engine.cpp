// Engine: construction of its parts, the hand-over to the platform's loop and render-on-demand
// bookkeeping.
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"

namespace engine {

namespace {
// Head of a chain of live engines: each constructor saves the old value in previous_ and the
// destructor puts it back. Since previous_ is a raw pointer, nested engines must be destroyed
// newest first.
Engine* g_current = nullptr;
}

Engine::Engine(Platform& platform, EngineOptions options) : platform_(platform) {
    MarkMainThread();
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (options.seed) SetGlobalSeed(options.seed);
    clock_ = options.clock ? std::move(options.clock) : std::make_unique<SystemClock>();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    delayed_ = std::make_unique<DelayedCalls>(time_);
    store_ = options.store ? std::move(options.store) : std::make_unique<SettingsStore>();
    store_->SetCommitListener([this] { platform_.OnStoreCommitted(); });
    resources_ = std::make_unique<ResourceLoader>(options.contentDir, &platform_.Audio());
    resources_->SetUnloadListener([this] { platform_.ReleaseUnusedTextures(); });
    phrases_ = std::make_unique<PhraseTable>(*store_, platform_.DeviceLanguage());
    previous_ = g_current;
    // Set before the scene is built, so anything below that goes through Engine::Get() finds this
    // engine.
    g_current = this;
    scene_ = std::make_unique<Scene>(*this);
    scenes_ = std::make_unique<SceneManager>(*scene_);
    if (options.loadPhrases && !options.contentDir.empty()) phrases_->Load(*resources_);
    // Read last, so the first Step() does not count the phrase load and the rest of construction
    // as frame time.
    lastStepTime_ = platform_.RealTimeSeconds();
}

Engine::~Engine() {
    // Routine frames go first: their locals may still point at components.
    routines_.reset();
    scenes_.reset();
    // Component destructors run here, while Get() still returns this engine and the store,
    // resources and delayed calls exist; routines_ is already null.
    scene_.reset();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Get() {
    ENGINE_ASSERT(g_current != nullptr);
    return *g_current;
}

Engine* Engine::TryGet() { return g_current; }

SettingsStore& Store() { return Engine::Get().Store(); }
ResourceLoader& Resources() { return Engine::Get().Resources(); }
PhraseTable& Phrases() { return Engine::Get().Phrases(); }

void Engine::AddSystem(FrameSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

// A step in progress walks a copy of the list, so a system removed during it may still be called
// once and must stay alive until that step ends.
void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the hooks run, so an OnQuit that calls Quit() again returns at once.
    quitRequested_ = true;
    scene_->QuitAll();
}

double Engine::NextDueTime() const {
    const double now = time_.realtimeSinceStartup;
    const double never = std::numeric_limits<double>::infinity();
    if (redrawRequested_ || !MainThreadQueueEmpty() || scene_->HasPendingWork() || scenes_->LoadPending() ||
        (lastFrameDrew_ && scene_->HasPerFrameWork()))
        return now;
    for (FrameSystem* s : systems_)
        if (s->IsAnimating()) return now;
    double best = now + routines_->SecondsUntilDue();
    float scale = std::max(0.0f, time_.timeScale);
    // At scale 0 game time stands still, so neither delayed calls nor fixed steps can fall due;
    // the test also avoids dividing by zero.
    if (scale > 0) {
        double due = delayed_->NextDueGameTime();
        // Game seconds become real ones: a call due at 12 with game time 10 and scale 0.5 is (12 -
        // 10) / 0.5 = 4 real seconds away. An overdue call gives now.
        if (due != never) best = std::min(best, now + std::max(0.0, (due - time_.time) / scale));
        if (scene_->HasFixedUpdateUsers() || routines_->HasFixedStepWaiters()) {
            double toStep = std::max(0.0, time_.fixedDeltaTime - fixedAccumulator_) / scale;
            best = std::min(best, now + toStep);
        }
    }
    return best;
}

double Engine::NextFrameTime(bool eventsWaiting) const {
    // Never draw frames faster than the target rate (after a frame that drew nothing, such as the
    // one that loaded a scene, the next may come at once).
    const double minGap = targetFrameRate_ > 0 && lastFrameDrew_ ? 1.0 / targetFrameRate_ : 0.0;
    // Moves the due time from the engine's clock to the platform's; both were last advanced in the
    // same Step(). With lastStepTime_ 105, realtimeSinceStartup 5 and a due time of 5.5, the
    // result is 105.5.
    const double due = eventsWaiting || !events_.empty()
                           ? lastStepTime_
                           : lastStepTime_ + (NextDueTime() - time_.realtimeSinceStartup);
    return std::max(due, lastStepTime_ + minGap);
}

void Engine::Run() { RunFor(std::numeric_limits<double>::infinity()); }

void Engine::RunFor(double realSeconds) {
    lastStepTime_ = platform_.RealTimeSeconds();
    platform_.Run(*this, realSeconds);
}

}  // namespace engine
