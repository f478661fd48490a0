// The routine scheduler: entries in start order, resumed at the frame steps.
#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

// Runs coroutine routines step by step, with one Entry per started routine holding its handle,
// host, parent and current wait. entries_ owns the entries in start order, while byId_ finds those
// that have not ended. Start and StartChild run a body at once through Resume; when the body
// awaits, BeginWait stores what it waits for, and the frame steps resume it once that is met.
// Every finish goes through End, which destroys the coroutine frame, stops the children and
// resumes the waiters. While depth_ is above 0, ended entries stay in the list, so Entry pointers
// and indices held further up the call stack remain valid.
struct RoutineScheduler::Entry {
    uint64_t id = 0;
    std::string name;
    Component* host = nullptr;
    // Turns empty once the host is gone; `host` is only dereferenced after checking this.
    Ref<Component> hostRef;
    Routine::Handle handle;
    // 0 for a routine begun by Start; real ids begin at 1.
    uint64_t parent = 0;
    detail::RoutineWait wait;
    // True while the body is on the call stack. Such an entry must not be resumed again, nor its
    // frame destroyed.
    bool running = false;
    bool stopped = false;
    bool ended = false;
};

// Rethrows to read the message and keeps it in the promise. Returning normally takes the coroutine
// to its final suspend, so AfterResume sees it as done and can log it with the names kept in the
// Entry.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
}

RoutineScheduler::RoutineScheduler(const GameTime& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

RoutineHandle RoutineScheduler::Start(Component* host, std::string name, Routine routine) {
    if (!routine.Valid()) return {};
    if (host && (!host->ActiveInHierarchy() || host->IsDestroyed())) {
        LogWarning(Format("{}: routine {} not started: its object is hidden or destroyed", host->ClassName(),
                          name.empty() ? "(unnamed)" : name));
        return {};  // the Routine's frame goes with it, never having run
    }
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->id = nextId_++;
    e->name = std::move(name);
    e->host = host;
    if (host) {
        e->hostRef = host;
        ++host->routineCount_;
    }
    // From here the scheduler owns the frame. The promise needs the scheduler and id before the
    // first resume, because the awaiters find their entry through them.
    e->handle = routine.Release();
    e->handle.promise().scheduler = this;
    e->handle.promise().id = e->id;
    byId_[e->id] = e;
    entries_.push_back(std::move(entry));
    // Copied before Resume: a body that finishes at once may already have had its entry freed by
    // Compact.
    RoutineHandle handle{e->id};
    Resume(e);
    return handle;
}

// The result goes back to the co_await: true leaves the parent suspended, false lets it go on at
// once.
bool RoutineScheduler::StartChild(Routine::promise_type& parentPromise, Routine::Handle child) {
    Entry* parent = Find(parentPromise.id);
    if (!parent || parent->stopped) {
        child.destroy();
        return true;  // the parent is ending: its resumer deletes it at this wait
    }
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->id = nextId_++;
    e->name = parent->name.empty() ? std::string("(child)") : parent->name + "/child";
    e->host = parent->host;
    e->hostRef = parent->hostRef;
    if (e->host && e->hostRef) ++e->host->routineCount_;
    e->parent = parent->id;
    e->handle = child;
    child.promise().scheduler = this;
    child.promise().id = e->id;
    byId_[e->id] = e;
    entries_.push_back(std::move(entry));
    uint64_t childId = e->id;
    Resume(e);
    // Looked up by id again, since End takes a finished routine out of byId_. A null result
    // therefore means that the child is over.
    Entry* again = Find(childId);
    if (!again || again->ended) return parent->stopped;  // ended at once: go on without waiting
    parent->wait = {};
    parent->wait.kind = detail::WaitKind::ROUTINE;
    parent->wait.routine = childId;
    return true;
}

// Turns the relative amount in `wait` into an absolute target and stores it. Returns true to stay
// suspended, also for a stopped routine, which AfterResume then ends.
bool RoutineScheduler::BeginWait(Routine::promise_type& p, detail::RoutineWait wait) {
    Entry* e = Find(p.id);
    if (!e || e->stopped) return true;
    using detail::WaitKind;
    wait.waitedInFrame = time_.frameCount;
    switch (wait.kind) {
        case WaitKind::SECONDS:
            // At game time 12.0, a wait of 0.5 becomes due at 12.5.
            wait.until = time_.time + wait.until;
            break;
        case WaitKind::SECONDS_REALTIME:
            wait.until = time_.realtimeSinceStartup + wait.until;
            break;
        case WaitKind::FRAMES:
            wait.frame = time_.frameCount + wait.frame;
            break;
        case WaitKind::END_OF_FRAME:
            // Before pass 8 the counter is 7, so the wait targets 8 and ends in this frame. During
            // pass 8 the counter is already 8, so the target is 9, one frame later.
            wait.counter = endOfFramePasses_ + 1;
            break;
        case WaitKind::FIXED_STEP:
            wait.counter = time_.fixedStepCount + 1;
            break;
        case WaitKind::ROUTINE: {
            Entry* other = Find(wait.routine);
            // An empty handle has id 0, which is never registered, so awaiting it does not wait
            // either.
            if (!other || other->ended) return false;  // already over: go on at once
            break;
        }
        case WaitKind::UNTIL:
        case WaitKind::NONE:
            break;
    }
    e->wait = std::move(wait);
    return true;
}

void RoutineScheduler::Resume(Entry* e) {
    e->wait = {};
    e->running = true;
    // The body may start or stop other routines, and this call still needs `e` afterwards.
    ++depth_;
    e->handle.resume();
    --depth_;
    e->running = false;
    // May free `e` when no outer walk holds depth_, so callers must not touch it after Resume
    // unless they hold depth_ themselves.
    AfterResume(e);
}

void RoutineScheduler::AfterResume(Entry* e) {
    if (e->handle.done()) {
        // The failure text lives in the coroutine frame, so it is logged before End destroys that
        // frame.
        Routine::promise_type& p = e->handle.promise();
        if (p.failed) {
            std::string host = e->host && e->hostRef ? e->host->ClassName() : std::string("engine");
            LogError(Format("{}: routine {} threw: {}", host, e->name.empty() ? "(unnamed)" : e->name, p.failure));
        }
        End(e);
    } else if (e->stopped) {
        End(e);
    }
}

void RoutineScheduler::End(Entry* e) {
    if (e->ended) return;
    // Set first, so that a nested call for the same entry returns at once. Destroying the frame
    // runs the destructors of the body's locals, which may call back into the scheduler.
    e->ended = true;
    if (e->host && e->hostRef) --e->host->routineCount_;
    if (e->handle) {
        Routine::Handle h = e->handle;
        e->handle = {};
        h.destroy();
    }
    byId_.erase(e->id);
    needsCompact_ = true;
    uint64_t id = e->id;
    ++depth_;  // no compaction while we walk the list
    // Children end with their parent.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* c = entries_[i].get();
        // Leads back to End for a child that is not running, so grandchildren go the same way.
        if (!c->ended && c->parent == id) StopEntry(c);
    }
    // Whoever waits for this routine goes on now, in start order.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* w = entries_[i].get();
        if (!w->ended && !w->stopped && !w->running && w->wait.kind == detail::WaitKind::ROUTINE &&
            w->wait.routine == id)
            Resume(w);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StopEntry(Entry* e) {
    if (e->ended || e->stopped) return;
    e->stopped = true;
    // A running routine (it stopped itself or hid its host) goes on to its next wait; its
    // resumer ends it there.
    if (!e->running) End(e);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) StopEntry(e);
}

void RoutineScheduler::StopByName(const Component* host, std::string_view name) {
    if (!host || host->routineCount_ == 0) return;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        // Children are left out here: they carry a derived name such as "Fade/child" and end with
        // their parent.
        if (!e->ended && e->host == host && e->parent == 0 && e->name == name) StopEntry(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    if (!host || host->routineCount_ == 0) return;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (!e->ended && e->host == host) StopEntry(e);
    }
    --depth_;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    Entry* e = Find(handle.id);
    return e && !e->ended && !e->stopped;
}

// Includes a routine that is stopped but still running to its next wait, since only End removes
// the id.
size_t RoutineScheduler::Count() const { return byId_.size(); }

bool RoutineScheduler::WaitSatisfied(Entry* e) {
    using detail::WaitKind;
    const detail::RoutineWait& w = e->wait;
    // Nothing resumes in the step it waited in.
    bool laterFrame = time_.frameCount > w.waitedInFrame;
    switch (w.kind) {
        case WaitKind::SECONDS:
            // WaitForSeconds(0) is due at the very time it was made, so the frame check alone
            // holds it back until the next frame.
            return laterFrame && time_.time + kTimeEpsilon >= w.until;
        case WaitKind::SECONDS_REALTIME:
            return laterFrame && time_.realtimeSinceStartup + kTimeEpsilon >= w.until;
        case WaitKind::FRAMES:
            // Needs no such check: the target is at least one frame after the one it waited in.
            return time_.frameCount >= w.frame;
        case WaitKind::UNTIL: {
            if (!laterFrame) return false;
            try {
                return !w.predicate || w.predicate();
            } catch (const std::exception& ex) {
                LogError(Format("routine {}: its WaitUntil condition threw: {}", e->name, ex.what()));
            } catch (...) {
                LogError(Format("routine {}: its WaitUntil condition threw", e->name));
            }
            // The routine is suspended here, so this ends it at once. The entry itself outlives
            // the call because ResumeDue holds depth_.
            StopEntry(e);
            return false;
        }
        // End-of-frame and fixed-step waits are resumed by their own steps, and routine waits by
        // End.
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue() {
    size_t count = entries_.size();  // routines started during this step wait for the next
    ++depth_;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->ended || e->stopped || e->running) continue;
        if (e->host && !e->hostRef) {  // the host went without telling us
            StopEntry(e);
            continue;
        }
        if (WaitSatisfied(e)) Resume(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::OnFixedStep() {
    size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->ended || e->stopped || e->running) continue;
        if (e->wait.kind == detail::WaitKind::FIXED_STEP && time_.fixedStepCount >= e->wait.counter) Resume(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Counted before the walk, so a routine that waits again from inside this pass gets a higher
    // number and is not resumed twice.
    ++endOfFramePasses_;
    size_t count = entries_.size();
    ++depth_;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->ended || e->stopped || e->running) continue;
        if (e->wait.kind == detail::WaitKind::END_OF_FRAME && e->wait.counter <= endOfFramePasses_) Resume(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Only the outermost call erases; nested ones leave needsCompact_ set for it.
    if (!needsCompact_ || depth_ != 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended; });
    needsCompact_ = false;
}

// Takes the smallest remaining time over all live entries, in real seconds.
double RoutineScheduler::SecondsUntilDue() const {
    using detail::WaitKind;
    double best = std::numeric_limits<double>::infinity();
    for (auto& ep : entries_) {
        const Entry* e = ep.get();
        if (e->ended || e->stopped) continue;
        double s = std::numeric_limits<double>::infinity();
        switch (e->wait.kind) {
            case WaitKind::SECONDS:
                // Converts game seconds to real ones: 1 game second left at a time scale of 0.5 is
                // 2 real seconds. At a scale of 0 the wait stays at infinity.
                if (time_.timeScale > 0) s = (e->wait.until - time_.time) / time_.timeScale;
                break;
            case WaitKind::SECONDS_REALTIME:
                s = e->wait.until - time_.realtimeSinceStartup;
                break;
            case WaitKind::FRAMES:
            case WaitKind::END_OF_FRAME:
            case WaitKind::UNTIL:
                s = 0;
                break;
            default:
                break;  // fixed steps: see HasFixedStepWaiters; routines: when they end
        }
        // An overdue wait counts as 0, not as a negative time.
        best = std::min(best, std::max(0.0, s));
    }
    return best;
}

bool RoutineScheduler::HasFixedStepWaiters() const {
    for (auto& e : entries_)
        if (!e->ended && !e->stopped && e->wait.kind == detail::WaitKind::FIXED_STEP) return true;
    return false;
}

// ---- awaiters ----

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* s = parent.promise().scheduler;
    if (!s) {  // awaited outside any scheduler: cannot run it
        child.destroy();
        LogError("routine: a child routine was awaited by a routine that was never started");
        return false;
    }
    // Clears the awaiter's handle, so that the scheduler alone owns the child's frame.
    return s->StartChild(parent.promise(), std::exchange(child, {}));
}

bool detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineScheduler* s = h.promise().scheduler;
    // Without a scheduler nothing could resume the routine, so false lets it run on without
    // waiting.
    if (!s) return false;
    return s->BeginWait(h.promise(), std::move(wait));
}

bool WaitUntil::await_ready() const {
    try {
        return !predicate || predicate();
    } catch (...) {
        return false;  // checked again (and reported) by the scheduler
    }
}

bool WaitUntil::await_suspend(Routine::Handle h) {
    RoutineScheduler* s = h.promise().scheduler;
    if (!s) return false;
    detail::RoutineWait w;
    w.kind = detail::WaitKind::UNTIL;
    w.predicate = std::move(predicate);
    return s->BeginWait(h.promise(), std::move(w));
}

// Only stores the id; BeginWait looks it up and skips the wait if that routine is already over.
detail::WaitAwaiter operator co_await(RoutineHandle handle) {
    detail::WaitAwaiter a;
    a.wait.kind = detail::WaitKind::ROUTINE;
    a.wait.routine = handle.id;
    return a;
}

}  // namespace engine
