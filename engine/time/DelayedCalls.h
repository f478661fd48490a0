// Delayed calls of a component's methods by name: Invoke("LoadLevel", 0.1f).
//
// Rules, each pinned by a test:
// - A class lists the methods callable by name in its .cpp with ENGINE_INVOCABLE(Class, Method);
//   the macro stringifies the member name, so the string cannot drift from the identifier.
//   The method must be public, take no arguments; a base class's entry serves derived classes.
// - The name is checked when the call is scheduled: an unknown name logs an error naming the class
//   and the method, and schedules nothing.
// - Calls fire by due game time, ties in scheduling order. Only calls scheduled in an earlier frame
//   are eligible, so a zero delay runs on a later frame, never inside its caller.
// - Game time drives them: at a time scale of 0 they stand still.
// - Hiding the object does NOT cancel its delayed calls (a continue tap on the level complete
//   screen leaves its reward step scheduled, and it still pays). Destroying the component does.
//   (Timed routines, by contrast, stop when their host is hidden.)
// - A call that throws is logged with class and method; the next call still runs.
// - More than kMaxPerFrame due calls in one frame: the rest wait for the next frame (logged).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/GameTime.h"

namespace engine {

class Component;

using InvocableFn = void (*)(Component&);
/// Matches when the component is of the registering class (or derived from it).
using InvocableMatch = bool (*)(const Component&);

/// Adds `Class::method` to the by-name table; used through ENGINE_INVOCABLE.
bool RegisterInvocable(const std::type_info& type, const char* method, InvocableFn fn, InvocableMatch match);
/// True when `method` was exposed by exactly this class.
bool IsInvocable(const std::type_info& type, std::string_view method);
/// True when `method` is exposed by the component's class or one of its bases.
bool IsInvocable(const Component& component, std::string_view method);
/// The function to call for `method` on `component`, or null.
InvocableFn FindInvocable(const Component& component, std::string_view method);

class DelayedCalls {
public:
    static constexpr size_t kMaxPerFrame = 100000;

    explicit DelayedCalls(const GameTime& time);

    /// Schedules `target.name()` after `delaySeconds` of game time (negative = 0). False, with an
    /// error logged, when the name is unknown.
    bool Schedule(Component& target, std::string name, float delaySeconds);
    bool IsInvoking(const Component& target, std::string_view name) const;
    bool IsInvoking(const Component& target) const;
    void Cancel(const Component& target, std::string_view name);
    void Cancel(const Component& target);

    /// Frame step: fires the due calls scheduled in earlier frames.
    void RunDue();
    /// Game time of the earliest pending call, or infinity.
    double NextDueGameTime() const;
    size_t Pending() const;

private:
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        int64_t frame = 0;
        Ref<Component> target;
        const Component* address = nullptr;
        InvocableFn fn = nullptr;
        std::string name;
        bool cancelled = false;
    };
    static bool Later(const Entry& a, const Entry& b);

    const GameTime& time_;
    std::vector<Entry> heap_;
    std::vector<Entry> firing_;
    size_t cancelledInHeap_ = 0;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine

#define ENGINE_INVOCABLE_CONCAT2(a, b) a##b
#define ENGINE_INVOCABLE_CONCAT(a, b) ENGINE_INVOCABLE_CONCAT2(a, b)

/// Exposes `Class::Method` to Invoke by name. Put it in Class.cpp, at namespace scope.
#define ENGINE_INVOCABLE(Class, Method)                                                                     \
    static const bool ENGINE_INVOCABLE_CONCAT(engineInvocable_, __COUNTER__) = ::engine::RegisterInvocable( \
        typeid(Class), #Method, [](::engine::Component& c) { static_cast<Class&>(c).Method(); },            \
        [](const ::engine::Component& c) { return dynamic_cast<const Class*>(&c) != nullptr; })
