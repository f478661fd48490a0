// Runs the routines of every component: starts, resumes at the frame steps, stops.
#pragma once

#include <cstdint>
#include <memory>
#include "engine/core/SourceLocation.h"
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/GameTime.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `host` (may be null: then only Stop ends it early) and runs it at once up to
    /// its first wait. `name` may be empty; named routines can be stopped by name.
    RoutineHandle Start(Component* host, std::string name, Routine routine);
    void Stop(RoutineHandle handle);
    /// Stops every routine of `host` started under `name`.
    void StopByName(const Component* host, std::string_view name);
    /// Stops every routine of `host` (its object was hidden or destroyed).
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    /// Routines not yet ended.
    size_t Count() const;

    /// Frame steps (see FrameLoop.cpp).
    void OnFixedStep();
    void ResumeDue();
    void ResumeEndOfFrame();

    /// Real seconds from now until some routine needs a frame (0 = next frame; infinity = none).
    double SecondsUntilDue() const;
    /// True when some routine waits for a fixed step.
    bool HasFixedStepWaiters() const;

    // Used by the awaiters.
    bool BeginWait(Routine::promise_type& p, detail::RoutineWait wait);
    bool StartChild(Routine::promise_type& parent, Routine::Handle child);

private:
    struct Entry;
    Entry* Find(uint64_t id) const;
    void Resume(Entry* e);
    void AfterResume(Entry* e);
    void End(Entry* e);
    void StopEntry(Entry* e);
    bool WaitSatisfied(Entry* e);
    void Compact();

    const GameTime& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    int64_t endOfFramePasses_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
