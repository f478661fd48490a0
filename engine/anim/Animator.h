// An animation state machine: named states that play clips, switched by named triggers or
// played at once by name.
//
// Triggers: SetTrigger leaves the trigger pending; at its next step the animator takes the
// first transition (in the order they were added) that leaves the current state — or any
// state — on a pending trigger, consumes that trigger and plays the target state from its
// start. A trigger no transition takes stays pending until one does or ResetTrigger clears it.
// One transition per step. A state whose clip does not loop goes on to its `next` state (none:
// it holds its last frame). Showing the object again starts over in the default state with no
// triggers pending, as a freshly enabled animator does.
//
// The animator steps with the UI system's animation step (game time unless `unscaledTime`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
public:
    struct State {
        std::string name;
        AnimationClip clip;
        /// Where a non-looping clip goes when it ends; empty: it stays on its last frame.
        std::string next;
        float speed = 1;
    };
    struct Transition {
        /// Empty: from any state.
        std::string from;
        std::string trigger;
        std::string to;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    /// Entered on show; empty: the first state.
    std::string defaultState;
    bool unscaledTime = false;

    State& AddState(std::string name, AnimationClip clip = {}, std::string next = {});
    void AddTransition(std::string from, std::string trigger, std::string to);
    void AddAnyStateTransition(std::string trigger, std::string to) {
        AddTransition({}, std::move(trigger), std::move(to));
    }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerPending(std::string_view name) const;
    /// Plays `stateName` from its start at once; an unknown name is logged and changes nothing.
    void Play(std::string_view stateName);
    const std::string& CurrentStateName() const;
    /// Seconds into the current state's clip.
    float StateTime() const { return time_; }
    /// True while a clip is moving something or a transition may still fire.
    bool IsAnimating() const;

    /// One step: takes a transition if one is due, then advances the clip and applies it.
    void Step(float dt, float unscaledDt);
    /// Holding the end of its state with no trigger pending: a step does nothing and it is not
    /// animating.
    bool IsResting() const { return holding_ && !fresh_ && current_ >= 0 && pending_.empty(); }

    /// Animators on active objects.
    static const std::vector<Animator*>& Active();
    /// The active animators that are not resting, and perhaps a few that came to rest since the
    /// last ForgetResting(): the ones the UI system steps. Most animators (every button of a long
    /// list) rest most of the time; one wakes when it enters a state or takes a trigger.
    static const std::vector<Animator*>& Awake();
    /// Drops the resting ones from Awake() (after a round of steps).
    static void ForgetResting();
    ~Animator() override;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    int FindState(std::string_view name) const;
    void Enter(int state);
    void Wake();
    void Unlist();
    void Apply(const State& s, float t);
    SceneObject* Resolve(const std::string& path);

    int current_ = -1;
    float time_ = 0;
    bool holding_ = false;  ///< a finished clip that stays on its last frame
    bool fresh_ = true;     ///< the state was entered and its first frame is still to be applied
    std::vector<std::string> pending_;
    /// Its place in the lists (not copied with a template: a copy signs up when it is shown).
    struct Listing {
        bool active = false;
        bool awake = false;
        Listing() = default;
        Listing(const Listing&) {}
        Listing& operator=(const Listing&) { return *this; }
    };
    Listing listing_;
};

}  // namespace engine
