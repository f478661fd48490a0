// Timed routines as C++20 coroutines, hosted by a component.
//
//   engine::Routine CoinBalance::SetCoinBalance(int target) {
//       while (shown != target) { shown += step; co_await engine::EndOfFrame(); }
//   }
//   StartRoutine(SetCoinBalance(balance));
//
// Rules:
// - Starting a routine (Component::StartRoutine) runs its body at once, up to its first wait.
//   A Routine that is never started never runs; it is dropped with its object.
// - `co_await OtherRoutine()` starts that routine as a child at once and waits until it ends;
//   the child has the same host and stops with its parent. `co_await handle` waits for a routine
//   already started elsewhere (any host) to end or be stopped.
// - All routines of a component stop when its object is hidden or destroyed. A routine that hides
//   its own host runs on to its next wait and ends there. Starting one on a hidden host does not
//   run it (a warning).
// - Waits read the one sampled frame time. At a time scale of 0, WaitForSeconds and NextFixedStep
//   stand still, while NextFrame, WaitForFrames, EndOfFrame, WaitUntil and
//   WaitForSecondsRealtime go on.
// - A routine never resumes in the frame step it waited in: NextFrame resumes in the next frame,
//   WaitForSeconds(0) too; EndOfFrame resumes at the end of the current frame (of the next one
//   when it waits from within the end-of-frame step).
// - Resume order within a step is start order.
// - An exception escaping the body is logged with the routine's name and ends that routine only.
// - Parameters by value: a routine outlives the call that made it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Names a started routine; empty when the start was refused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind : uint8_t {
    NONE,
    SECONDS,           ///< game time reaches `until`
    SECONDS_REALTIME,  ///< real time reaches `until`
    FRAMES,            ///< frameCount reaches `frame`
    END_OF_FRAME,      ///< end-of-frame pass number `counter`
    FIXED_STEP,        ///< fixed step number `counter`
    UNTIL,             ///< `predicate` is true
    ROUTINE,           ///< routine `routine` has ended
};
struct RoutineWait {
    WaitKind kind = WaitKind::NONE;
    double until = 0;
    int64_t frame = 0;
    int64_t counter = 0;
    int64_t waitedInFrame = 0;
    uint64_t routine = 0;
    std::function<bool()> predicate;
};
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;
        std::string failure;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended until the scheduler starts it, which then runs it at once.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    /// `co_await Child()`: starts the child now and waits until it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
/// Base of the awaiters: registers the wait with the scheduler of the awaiting routine.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (stands still at a time scale of 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::SECONDS;
    a.wait.until = seconds;
    return a;
}
/// Waits `seconds` of real time.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::SECONDS_REALTIME;
    a.wait.until = seconds;
    return a;
}
/// Waits until the routine step of the next frame.
inline detail::WaitAwaiter NextFrame() {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::FRAMES;
    a.wait.frame = 1;
    return a;
}
/// Waits `frames` frames (at least one).
inline detail::WaitAwaiter WaitForFrames(int frames) {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::FRAMES;
    a.wait.frame = frames < 1 ? 1 : frames;
    return a;
}
/// Waits until the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::END_OF_FRAME;
    return a;
}
inline detail::WaitAwaiter WaitForEndOfFrame() { return EndOfFrame(); }
/// Waits for the next fixed step (50 per second of game time; none at a time scale of 0).
inline detail::WaitAwaiter NextFixedStep() {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::FIXED_STEP;
    return a;
}
inline detail::WaitAwaiter WaitForFixedStep() { return NextFixedStep(); }
/// Checks `predicate` now, then once per frame in the routine step, until it is true.
/// A predicate that throws ends the routine (logged).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const;
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// `co_await handle`: waits until that routine ends or is stopped.
detail::WaitAwaiter operator co_await(RoutineHandle handle);

}  // namespace engine
