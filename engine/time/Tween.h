// Tweens and sequences: values that move over game time towards a target, with easing.
//
// A tween is made by a builder (`TweenValue`; the UI's in engine/ui/UITweens.h) and starts on its own; putting
// it into a `Sequence` (Append, Insert) takes it out of the runner and lets the sequence drive
// it. Everything counts game time, so a time scale of 0 freezes tweens where they are. A tween
// holds its target by a weak handle and dies quietly with it (no completion callback). A tween
// reads its start value when it starts, which inside a sequence is when the sequence reaches it.
//
// Timing: a tween created before the tween step of a frame is first advanced in that step (by
// the frame's game time); one created during the tween step (from a callback) is first advanced
// in the next frame. The default easing is linear. `SetEase` on a sequence eases the sequence's
// own clock: its children are evaluated at eased(t / total) x total, each with its own easing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Easing.h"

namespace engine {

class TweenRunner;

namespace detail {
class TweenState;
}

/// A handle to a tween or a sequence. Copyable; an empty or finished handle ignores calls.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    /// Called once when the tween reaches its end (not when it is killed or its target dies).
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween; with `complete`, it first jumps to its end (running its callbacks).
    void Kill(bool complete = false);
    /// True until the tween has finished or was killed.
    bool IsActive() const;
    float Duration() const;
    explicit operator bool() const { return state_ != nullptr; }

    /// For tween builders: wraps a state made by hand.
    static Tween FromState(std::shared_ptr<detail::TweenState> s) { return Tween(std::move(s)); }
    detail::TweenState* State() const { return state_.get(); }

protected:
    friend class Sequence;
    friend class TweenRunner;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TweenState> state_;
};

/// A timeline of tweens and callbacks.
class Sequence : public Tween {
public:
    /// A new, empty sequence on the current runner.
    static Sequence Create();
    Sequence() = default;

    /// Adds `t` after everything added so far.
    Sequence& Append(Tween t);
    /// Adds `t` at `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<detail::TweenState> s) : Tween(std::move(s)) {}
    std::shared_ptr<detail::TweenState> Adopt(Tween& t);
};

/// A float from `from` to `to`, handed to `setter` each step; dies with `owner` (may be null).
Tween TweenValue(Tracked* owner, float from, float to, float duration, std::function<void(float)> setter);

/// Drives the free-standing tweens. The UI system owns one and advances it with game time;
/// the first runner made becomes the current one (tests may make their own).
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner new tweens join; null when none exists.
    static TweenRunner* Current();

    /// Advances every running tween by `dt` seconds of game time.
    void Update(float dt);
    /// Tweens running or waiting to start.
    size_t ActiveCount() const;
    void KillAll();

    void Add(const std::shared_ptr<detail::TweenState>& s);

private:
    TweenRunner* previous_;
    std::vector<std::shared_ptr<detail::TweenState>> active_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;
};

namespace detail {

/// The moving part behind a `Tween` handle.
class TweenState {
public:
    virtual ~TweenState() = default;

    float duration = 0;
    Ease ease = Ease::LINEAR;
    std::function<void()> onComplete;
    Ref<Tracked> target;
    bool hasTarget = false;
    bool nested = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    float elapsed = 0;

    bool TargetAlive() const { return !hasTarget || static_cast<bool>(target); }
    /// Advances a free-standing tween; false once it is done (finished, killed or orphaned).
    bool Step(float dt);
    /// Moves the tween to its local time `t` (0..duration), starting it first if needed.
    void Goto(float t);
    void FireComplete();

protected:
    /// Reads the start value (first time the tween is reached).
    virtual void Begin() {}
    /// Sets the value at eased progress `p`.
    virtual void Apply(float) {}
    /// Sequences move their own items to local time `t`; plain tweens apply their easing.
    virtual void Seek(float t);
};

}  // namespace detail

}  // namespace engine
