// Tweens, sequences and the runner that advances them.
#include "engine/time/Tween.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/time/TweenProperty.h"

namespace engine {

namespace {
// Advances tweens and sequences by the frame's time step. A new tween registers with the runner in
// g_current, joins the active list at the next Update and is stepped until it is killed or
// completed. Step adds up the time and calls Goto, which calls Begin once and then Seek to apply
// the eased progress. A sequence overrides Seek to move its children through their own Goto; those
// are marked nested, so the runner leaves them alone.
TweenRunner* g_current = nullptr;

// Exceptions end here and are logged, so a throwing callback does not cut short the update of the
// other tweens.
void CallSafely(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(Format("Tween.{}: {}", what, e.what()));
    } catch (...) {
        LogError(Format("Tween.{}: unknown exception", what));
    }
}
}  // namespace

namespace detail {

void TweenState::FireComplete() { CallSafely(onComplete, "OnComplete"); }

// Begin runs at the first move and not at creation. From then on `started` also keeps the tween
// from being added to a sequence.
void TweenState::Goto(float t) {
    if (!started) {
        started = true;
        Begin();
    }
    Seek(std::clamp(t, 0.f, duration));
}

void TweenState::Seek(float t) {
    // At 0.5 s of a 2 s tween the progress is 0.25 before easing. A zero-length tween goes
    // straight to its end.
    float p = duration > 0 ? t / duration : 1.f;
    Apply(Evaluate(ease, p));
}

// Returns true while the tween has further steps to take. A tween whose target is gone is killed
// without firing OnComplete.
bool TweenState::Step(float dt) {
    if (killed || completed) return false;
    if (!TargetAlive()) {
        killed = true;
        return false;
    }
    elapsed += dt;
    float t = elapsed;
    // The last step rarely hits the end exactly: with a duration of 1, going from 0.95 by 0.1
    // gives 1.05, which is applied as 1.
    Goto(std::min(t, duration));
    // Code called while applying the value may have killed this tween, and then it must not
    // complete.
    if (killed) return false;
    if (t >= duration) {
        // Set before the callback, so a Kill from inside OnComplete finds the tween finished and
        // does nothing.
        completed = true;
        FireComplete();
        return false;
    }
    return true;
}

/// A timeline of child tweens and callbacks.
class SequenceState : public TweenState {
public:
    // Holds either a tween or a callback, placed at `at` seconds on the timeline.
    struct Item {
        float at = 0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        // Real local times are never negative, so -1 makes the first move go through even at local
        // time 0.
        float lastLocal = -1;  ///< local time the tween was last moved to
    };
    std::vector<Item> items;
    float lastStart = 0;
    bool sorted = false;
    // Starts below 0 so that events placed at time 0 still count as ahead.
    float cursor = -1;  ///< furthest eased time reached; callbacks fire once when passed

    void Add(float at, std::shared_ptr<TweenState> t, std::function<void()> cb) {
        if (started) {
            LogWarning("Sequence: items added after it started are ignored");
            return;
        }
        // A 1.5 s tween added at 2 ends at 3.5 and stretches the sequence to that. One that ends
        // earlier leaves the duration as it is.
        float end = at + (t ? t->duration : 0);
        items.push_back({at, std::move(t), std::move(cb), -1});
        lastStart = at;
        duration = std::max(duration, end);
        sorted = false;
    }

protected:
    void Seek(float t) override {
        if (!sorted) {
            // Stable, so items placed at the same time keep the order they were added in.
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
            sorted = true;
        }
        // The ease bends the whole timeline: if it gives 0.25 at the halfway point, a 4 s sequence
        // at 2 s stands at 1 s.
        float mapped = duration > 0 ? Evaluate(ease, t / duration) * duration : t;
        if (mapped <= cursor) {
            // Going back (an easing that overshoots): move the tweens, fire nothing.
            MoveTweens(mapped, false);
            return;
        }
        // Step from event to event (starts, ends, callbacks) so that callbacks and
        // completions run in time order even when one frame covers several of them.
        while (!killed) {
            // Finds the nearest event after the cursor. From 0.5 to 2, with a callback at 1 and a
            // tween ending at 1.5, the stops are 1, 1.5 and 2. Each stop lies beyond the cursor,
            // so the loop always moves on.
            float next = mapped;
            for (const Item& it : items) {
                if (it.at > cursor && it.at < next) next = it.at;
                if (it.tween) {
                    float end = it.at + it.tween->duration;
                    if (end > cursor && end < next) next = end;
                }
            }
            float from = cursor;
            MoveTweens(next, true, from);
            cursor = next;
            if (next >= mapped) break;
        }
    }

private:
    void MoveTweens(float time, bool forward, float from = 0) {
        for (Item& it : items) {
            if (killed) return;
            if (it.tween) {
                TweenState& tw = *it.tween;
                // A tween whose turn has not come stays untouched, so its Begin runs only when the
                // timeline reaches it. One already started is still moved back, down to local time
                // 0.
                if (time < it.at && !tw.started) continue;
                float local = std::clamp(time - it.at, 0.f, tw.duration);
                // Skips tweens that would not move, such as finished ones resting at their end.
                if (local != it.lastLocal && !tw.killed) {
                    it.lastLocal = local;
                    tw.Goto(local);
                }
                if (forward && !tw.completed && !tw.killed && time >= it.at + tw.duration) {
                    tw.completed = true;
                    tw.FireComplete();
                }
            } else if (forward && it.callback && from < it.at && it.at <= time) {
                // The window excludes `from` and includes `time`, so consecutive steps never fire
                // the same callback twice.
                CallSafely(it.callback, "callback");
            }
        }
    }
};

class FloatTween : public TweenState {
public:
    float from = 0, to = 0;
    std::function<void(float)> set;

protected:
    void Apply(float p) override {
        // A sequence moves its children without going through Step, so the target is checked here
        // as well.
        if (TargetAlive() && set) set(Lerp(from, to, p));
    }
};

}  // namespace detail

using detail::SequenceState;
using detail::TweenState;

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

// With `complete`, jumps to the end and fires OnComplete; a sequence runs its remaining events on
// the way. Otherwise the tween stops where it is. The runner drops it in its next clean-up.
void Tween::Kill(bool complete) {
    if (!state_ || state_->killed || state_->completed) return;
    if (complete) {
        state_->Goto(state_->duration);
        if (!state_->killed) {
            state_->completed = true;
            state_->FireComplete();
        }
    }
    state_->killed = true;
}

bool Tween::IsActive() const { return state_ && !state_->killed && !state_->completed && state_->TargetAlive(); }

float Tween::Duration() const { return state_ ? state_->duration : 0; }

Sequence Sequence::Create() {
    auto s = std::make_shared<SequenceState>();
    if (TweenRunner* r = TweenRunner::Current())
        r->Add(s);
    else
        LogError("Sequence: no tween runner; the sequence will not play");
    return Sequence(s);
}

namespace {
// Null for an empty handle or a state that is not a sequence, which turns the builder calls into
// no-ops.
SequenceState* AsSequence(const std::shared_ptr<TweenState>& s) { return dynamic_cast<SequenceState*>(s.get()); }

}  // namespace

std::shared_ptr<TweenState> Sequence::Adopt(Tween& t) {
    // Only a tween that has not run yet can be driven by a sequence.
    std::shared_ptr<TweenState> s = t.state_;
    if (!s || s == state_) return nullptr;
    if (s->started || s->nested) {
        LogWarning("Sequence: a tween that already runs or belongs to a sequence cannot be added");
        return nullptr;
    }
    // Makes the runner skip the tween and drop it from its list; the sequence's own shared pointer
    // keeps it alive.
    s->nested = true;
    return s;
}

Sequence& Sequence::Append(Tween t) {
    if (SequenceState* s = AsSequence(state_))
        if (auto child = Adopt(t)) s->Add(s->duration, std::move(child), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween t) {
    if (SequenceState* s = AsSequence(state_))
        if (auto child = Adopt(t)) s->Add(std::max(0.f, atTime), std::move(child), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceState* s = AsSequence(state_)) {
        if (s->started) return *this;
        // An interval is no item, just added length: the next Append starts after it, and a
        // trailing one delays completion.
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceState* s = AsSequence(state_)) s->Add(s->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (SequenceState* s = AsSequence(state_)) s->Add(std::max(0.f, atTime), nullptr, std::move(callback));
    return *this;
}

Tween TweenValue(Tracked* owner, float from, float to, float duration, std::function<void(float)> setter) {
    auto s = std::make_shared<detail::FloatTween>();
    s->from = from;
    s->to = to;
    s->duration = std::max(0.f, duration);
    s->set = std::move(setter);
    // Without an owner the tween is tied to no object's lifetime.
    if (owner) {
        s->target = owner;
        s->hasTarget = true;
    }
    if (TweenRunner* r = TweenRunner::Current())
        r->Add(s);
    else
        LogError("TweenValue: no tween runner; the tween will not play");
    return Tween::FromState(std::move(s));
}

template <class V>
Tween detail::MakePropertyTween(Tracked* target, V to, float duration, std::function<V()> get,
                                std::function<void(const V&)> set) {
    auto s = std::make_shared<PropertyTween<V>>();
    s->to = to;
    s->duration = std::max(0.f, duration);
    s->get = std::move(get);
    s->set = std::move(set);
    s->target = target;
    s->hasTarget = true;
    if (TweenRunner* r = TweenRunner::Current())
        r->Add(s);
    else
        LogError("Tween: no tween runner; the tween will not play");
    return Tween::FromState(std::move(s));
}

// The template body is in this .cpp, so each value type used elsewhere needs its own instantiation
// here, or linking fails.
template Tween detail::MakePropertyTween<float>(Tracked*, float, float, std::function<float()>,
                                                std::function<void(const float&)>);
template Tween detail::MakePropertyTween<Vec2>(Tracked*, Vec2, float, std::function<Vec2()>,
                                               std::function<void(const Vec2&)>);
template Tween detail::MakePropertyTween<Vec3>(Tracked*, Vec3, float, std::function<Vec3()>,
                                               std::function<void(const Vec3&)>);
template Tween detail::MakePropertyTween<Color>(Tracked*, Color, float, std::function<Color()>,
                                                std::function<void(const Color&)>);

// Remembers the runner it replaces, so that the destructor can make that one current again.
TweenRunner::TweenRunner() : previous_(g_current) { g_current = this; }

TweenRunner::~TweenRunner() {
    if (g_current == this) g_current = previous_;
}

TweenRunner* TweenRunner::Current() { return g_current; }

// Goes to a separate list because a callback may create tweens while Update is walking active_.
void TweenRunner::Add(const std::shared_ptr<TweenState>& s) { added_.push_back(s); }

void TweenRunner::Update(float dt) {
    // Tweens made since the last update join now; those made during this update wait for the
    // next one (so a zero-length tween started from a callback lands on the next frame).
    for (auto& s : added_) active_.push_back(std::move(s));
    added_.clear();
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenState& s = *active_[i];
        // A nested tween gets its time from its sequence; stepping it here too would advance it
        // twice.
        if (!s.nested) s.Step(dt);
    }
    std::erase_if(active_,
                  [](const std::shared_ptr<TweenState>& s) { return s->nested || s->killed || s->completed; });
}

// Counts tweens still waiting to join as well; a sequence counts as one, whatever it contains.
size_t TweenRunner::ActiveCount() const {
    size_t n = 0;
    for (const auto& s : active_)
        if (!s->nested && !s->killed && !s->completed) ++n;
    for (const auto& s : added_)
        if (!s->nested && !s->killed && !s->completed) ++n;
    return n;
}

// Only sets flags, so no OnComplete fires and the lists keep their size until the next Update
// clears them out.
void TweenRunner::KillAll() {
    for (auto& s : active_) s->killed = true;
    for (auto& s : added_) s->killed = true;
}

}  // namespace engine
