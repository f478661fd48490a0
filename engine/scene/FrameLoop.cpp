// One frame, in this order, written down once:
//
//  1  Clock      sample the time once: real dt (capped at maximumDeltaTime) × timeScale is the
//                game dt; frameCount += 1; the test clock moves by the real dt.
//  2  Queue      run the main-thread queue (SDK callbacks handed over from other threads).
//  3  Input      platform events → frame systems' OnInput (the UI's tap dispatcher); back key →
//                OnBackKey; pause/resume → OnPause on active components; quit → Quit().
//  4  Start      pending OnStart calls (objects shown or created since the last frame).
//  5  Fixed      the fixed steps due (50 per second of game time, none at time scale 0): each
//                runs FixedUpdate hooks, then resumes routines waiting for a fixed step.
//  6  Update     Update hooks, over a snapshot of the per-frame list.
//  7  Delayed    delayed calls due that were scheduled in an earlier frame, by due time, ties
//                in scheduling order.
//  8  Routines   routines whose wait has ended, in start order.
//  9  Animate    frame systems' OnAnimate: tweens and animators.
// 10  Layout     frame systems' OnLayout.
// 11  Draw       only when something changed (RequestRedraw) or a system is animating: frame
//                systems' OnDraw build the draw list, the platform presents it.
// 12  EndFrame   routines waiting for the end of the frame.
// 13  Destroy    deferred destroys, then a pending scene change.
//
// Each frame is one Engine::Step, called by the platform's loop (Platform::Run), which reads the
// real time from the platform. Between frames the loop waits until NextFrameTime(): input, a
// redraw, an animation, a delayed call or routine due, a fixed step someone waits for. Per-frame
// hooks keep it awake only until a frame draws nothing.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
template <class F>
void CallSystem(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(Format("Frame system {}: {}", step, e.what()));
    } catch (...) {
        LogError(Format("Frame system {}: unknown exception", step));
    }
}
}  // namespace

void Engine::Step() {
    if (inFrame_) {
        LogError("Engine.Step: called from inside a frame; ignored");
        return;
    }
    const double now = platform_.RealTimeSeconds();
    const double realDt = now - lastStepTime_;
    lastStepTime_ = now;
    RunFrame(realDt);
}

void Engine::RunFrame(double realDt) {
    inFrame_ = true;
    StepClock(realDt);                        // 1
    StepMainThreadQueue();                    // 2
    StepInput();                              // 3
    scene_->RunPendingStarts();               // 4
    StepFixed();                              // 5
    scene_->RunUpdates(time_.deltaTime);      // 6
    delayed_->RunDue();                       // 7
    routines_->ResumeDue();                   // 8
    for (FrameSystem* s : SystemsSnapshot())  // 9
        CallSystem("OnAnimate", [&] { s->OnAnimate(time_.deltaTime, time_.unscaledDeltaTime); });
    for (FrameSystem* s : SystemsSnapshot())  // 10
        CallSystem("OnLayout", [&] { s->OnLayout(); });
    StepDraw();                     // 11
    routines_->ResumeEndOfFrame();  // 12
    scene_->FlushDestroys();        // 13
    scenes_->ApplyPendingLoad();
    inFrame_ = false;
}

const std::vector<FrameSystem*>& Engine::SystemsSnapshot() {
    // A system may add or remove systems while called; the copy reuses its buffer.
    systemsSnapshot_.assign(systems_.begin(), systems_.end());
    return systemsSnapshot_;
}

void Engine::StepClock(double realDt) {
    if (!(realDt >= 0)) realDt = 0;  // also NaN
    time_.realtimeSinceStartup += realDt;
    float capped = static_cast<float>(std::min<double>(realDt, time_.maximumDeltaTime));
    if (!(time_.timeScale >= 0)) time_.timeScale = 0;
    time_.unscaledDeltaTime = capped;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    clock_->Tick(realDt);
}

void Engine::StepMainThreadQueue() { DrainMainThreadQueue(); }

void Engine::StepInput() {
    platform_.PollEvents(events_);
    if (events_.empty()) return;
    std::vector<PlatformEvent> events;
    events.swap(events_);
    for (FrameSystem* s : SystemsSnapshot()) CallSystem("OnInput", [&] { s->OnInput(events); });
    for (const PlatformEvent& e : events) {
        switch (e.kind) {
            case PlatformEvent::Kind::BACK_KEY:
                OnBackKey.Raise();
                break;
            case PlatformEvent::Kind::TEXT:
                OnTextInput.Raise(e.text);
                break;
            case PlatformEvent::Kind::KEY:
                OnKey.Raise(e.key);
                break;
            case PlatformEvent::Kind::PAUSE:
                scene_->PauseAll(true);
                break;
            case PlatformEvent::Kind::RESUME:
                scene_->PauseAll(false);
                break;
            case PlatformEvent::Kind::QUIT:
                Quit();
                break;
            case PlatformEvent::Kind::RESIZED:
                RequestRedraw();
                OnScreenResized.Raise();
                break;
            case PlatformEvent::Kind::REDRAW:
                RequestRedraw();
                break;
            default:
                RequestRedraw();
                break;  // a tap or scroll may change what is drawn
        }
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the buffer: no allocation per frame
}

void Engine::StepFixed() {
    fixedAccumulator_ += time_.deltaTime;
    // A long stall runs at most 10 steps; the rest of the backlog is dropped.
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < 10) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        ++time_.fixedStepCount;
        time_.fixedTime += time_.fixedDeltaTime;
        scene_->RunFixedUpdates();
        routines_->OnFixedStep();
    }
    if (steps == 10 && fixedAccumulator_ >= time_.fixedDeltaTime) fixedAccumulator_ = 0;
}

void Engine::StepDraw() {
    bool animating = false;
    for (FrameSystem* s : systems_)
        if (s->IsAnimating()) animating = true;
    lastFrameDrew_ = redrawRequested_ || animating;
    if (!lastFrameDrew_) return;
    redrawRequested_ = false;
    drawList_.Clear();
    for (FrameSystem* s : SystemsSnapshot()) CallSystem("OnDraw", [&] { s->OnDraw(drawList_); });
    platform_.Present(drawList_);
    ++drawnFrames_;
}

}  // namespace engine
