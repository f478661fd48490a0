// The base of every behaviour attached to a scene object, with the hooks the engine calls.
//
// Hooks (protected virtuals, empty by default; the engine wraps each call and logs a throw as
// "<Class>.<Hook>: <what>"):
// - OnAttach: once, when the component is put on an object (added, or copied with a template),
//   shown or not, before any other hook. For what must be findable from the start.
// - OnCreate: once, the first time the object is active. Must not rely on other components.
// - OnShow: each time the object becomes active (after OnCreate the first time).
// - OnStart: once, before the first per-frame call (also for components without Update).
// - Update(dt) per frame, FixedUpdate() per fixed step: only components whose class overrides
//   them are put on the per-frame lists.
// - OnHide: each time the object stops being active (its routines have stopped by then).
// - OnDestroy: when the component or its object is deleted, if OnCreate ran.
// - OnPause(paused): the app went to (true) or came back from (false) the background.
// - OnQuit: the app is quitting.
// A scene load runs all OnCreate of the active objects in tree pre-order (components in attach
// order), then all OnShow, then all OnStart. An object shown later runs OnCreate (first time) for
// its newly active subtree, then OnShow for it, at once; OnStart comes before its next frame.
//
// Components are copied with their copy constructor when a template is instantiated; derive from
// ComponentOf<YourClass> to get Clone(). Engine state (owner, hook flags) is not copied.
#pragma once

#include <cstdint>
#include <memory>
#include "engine/core/SourceLocation.h"
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Engine;

class Component : public Tracked {
public:
    Component() = default;
    /// A copy starts unattached and unstarted; derived members are copied by their classes.
    Component(const Component& o) : Tracked(o) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    /// The object carrying this component.
    SceneObject& Owner() const { return *owner_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    /// True once Destroy was called on it or its object (it is deleted at the end of the frame).
    bool IsDestroyed() const;
    /// Destroy was called on this component itself (IsDestroyed also counts its object's): for
    /// passes over the tree that have checked the object on their way down.
    bool IsDestroyedItself() const { return destroyed_; }
    /// Whether its object is active (shown, and all ancestors shown).
    bool ActiveInHierarchy() const;
    /// The class name without namespaces ("GamePlay"), for logs.
    std::string ClassName() const;

    template <class T>
    T* GetComponent() const;

    /// Calls the method exposed as `name` after `delaySeconds` of game time (see DelayedCalls.h).
    void Invoke(std::string name, float delaySeconds);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view name);
    void CancelInvoke();

    /// Starts a routine hosted by this component and runs it at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine, SourceLocation where = SourceLocation::current());
    /// Starts a routine that StopRoutine(name) can stop.
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    bool IsRoutineRunning(RoutineHandle handle) const;

    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnStart() {}
    virtual void Update(float) {}
    virtual void FixedUpdate() {}
    virtual void OnHide() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend struct ComponentHooks;
    friend class RoutineScheduler;

    /// True when T (a Component) has its own Update / FixedUpdate.
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
        else
            return true;  // redeclared out of reach: certainly its own
    }
    template <class T>
    static constexpr bool OverridesFixedUpdate() {
        if constexpr (requires { &T::FixedUpdate; })
            return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        else
            return true;
    }

    SceneObject* owner_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool showing_ = false;  // OnShow ran and OnHide has not yet
    bool destroyed_ = false;
    bool deleting_ = false;
    bool hasUpdate_ = false;
    bool hasFixedUpdate_ = false;
    bool onUpdateList_ = false;
    int routineCount_ = 0;
};

/// Base for concrete components: `class GamePlay : public engine::ComponentOf<GamePlay>`.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace engine

#include "engine/scene/SceneObject.h"
