// Animation clips and the state machine that plays them.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// ---- clips ----

std::array<float, 4> AnimationTrack::Sample(float time) const {
    // A track without keys gives four zeros.
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time; the two returns above ensure that it and its
    // predecessor exist. With keys at 0, 1 and 2, time 1.5 picks a at 1 and b at 2, halfway
    // between them. When two inner keys share a time, the later one in the list is a at that
    // moment, so the value jumps there.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    float p = span > 0 ? Evaluate(a.ease, (time - a.time) / span) : 1.f;
    std::array<float, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = Lerp(a.value[i], b.value[i], p);
    return v;
}

float AnimationClip::Length() const {
    // An explicit length wins even when it is shorter than the keys. With length 0 and last keys
    // at 1 and 1.5, the result is 1.5; without any keys it is 0.
    if (length > 0) return length;
    float l = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    return l;
}

namespace {
template <class V, class Fn>
AnimationTrack MakeTrack(std::string path, AnimProperty prop, const std::vector<std::pair<float, V>>& keys, Ease ease,
                         Fn toArray) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = prop;
    for (const auto& [time, value] : keys) t.keys.push_back({time, toArray(value), ease});
    // Sample's binary search and Length's use of the last key need this order. The sort is stable
    // so that keys with equal times keep the order they were given in.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return t;
}
}  // namespace

AnimationClip& AnimationClip::Scale(std::string path, std::vector<std::pair<float, Vec3>> keys, Ease ease) {
    tracks.push_back(MakeTrack(std::move(path), AnimProperty::SCALE, keys, ease, [](Vec3 v) {
        return std::array<float, 4>{v.x, v.y, v.z, 0};
    }));
    return *this;
}
// Only z is taken; x and y are keyed as 0, so playing the track also resets the object's rotation
// about those axes.
AnimationClip& AnimationClip::Rotation(std::string path, std::vector<std::pair<float, float>> zKeys, Ease ease) {
    tracks.push_back(MakeTrack(std::move(path), AnimProperty::ROTATION, zKeys, ease, [](float z) {
        return std::array<float, 4>{0, 0, z, 0};
    }));
    return *this;
}
AnimationClip& AnimationClip::Position(std::string path, std::vector<std::pair<float, Vec2>> keys, Ease ease) {
    tracks.push_back(MakeTrack(std::move(path), AnimProperty::POSITION, keys, ease, [](Vec2 v) {
        return std::array<float, 4>{v.x, v.y, 0, 0};
    }));
    return *this;
}
AnimationClip& AnimationClip::Alpha(std::string path, std::vector<std::pair<float, float>> keys, Ease ease) {
    tracks.push_back(MakeTrack(std::move(path), AnimProperty::ALPHA, keys, ease, [](float a) {
        return std::array<float, 4>{a, 0, 0, 0};
    }));
    return *this;
}
AnimationClip& AnimationClip::Tint(std::string path, std::vector<std::pair<float, Color>> keys, Ease ease) {
    tracks.push_back(MakeTrack(std::move(path), AnimProperty::COLOR, keys, ease, [](Color c) {
        return std::array<float, 4>{c.r, c.g, c.b, c.a};
    }));
    return *this;
}

// ---- the state machine ----

namespace {
// Registry holds the animators between OnShow and Unlist, AwakeList those of them that have not
// been found resting. The flags in listing_ mirror membership, so both must change together.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> r;
    return r;
}
std::vector<Animator*>& AwakeList() {
    static std::vector<Animator*> r;
    return r;
}
}  // namespace

const std::vector<Animator*>& Animator::Active() { return Registry(); }
const std::vector<Animator*>& Animator::Awake() { return AwakeList(); }

// Clearing the flag along with the entry lets a later Wake list the animator again.
void Animator::ForgetResting() {
    std::erase_if(AwakeList(), [](Animator* a) {
        if (!a->IsResting()) return false;
        a->listing_.awake = false;
        return true;
    });
}

void Animator::Wake() {
    // A hidden animator is not listed, and one already awake is not added twice.
    if (!listing_.active || listing_.awake) return;
    listing_.awake = true;
    AwakeList().push_back(this);
}

// Hiding, destruction and the destructor all come here; the cleared flags make repeated calls
// harmless.
void Animator::Unlist() {
    if (listing_.active) std::erase(Registry(), this);
    if (listing_.awake) std::erase(AwakeList(), this);
    listing_.active = listing_.awake = false;
}

Animator::~Animator() { Unlist(); }

Animator::State& Animator::AddState(std::string name, AnimationClip clip, std::string next) {
    states.push_back({std::move(name), std::move(clip), std::move(next), 1});
    return states.back();
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

// Setting a trigger twice before it is taken counts once. It stays pending, across state changes
// too, until a transition takes it, ResetTrigger removes it or OnShow clears the list. Wake is
// needed because a resting animator may have left the awake list.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerPending(name)) pending_.emplace_back(name);
    Wake();
    RequestUIRedraw();
}

void Animator::ResetTrigger(std::string_view name) { std::erase(pending_, name); }

bool Animator::IsTriggerPending(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Before any state was entered this names the one Step would enter: the default, or the first if
// the default is unknown.
const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (current_ >= 0 && current_ < static_cast<int>(states.size())) return states[current_].name;
    if (current_ < 0 && !states.empty()) {
        int d = FindState(defaultState);
        return states[d >= 0 ? d : 0].name;
    }
    return none;
}

// Entering the current state again restarts it. fresh_ makes the next Step show time 0 without
// advancing.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    holding_ = false;
    fresh_ = true;
    Wake();
    RequestUIRedraw();
}

void Animator::Play(std::string_view stateName) {
    int s = FindState(stateName);
    if (s < 0) {
        LogWarning(Format("Animator.Play: no state \"{}\" on {}", stateName, Owner().Path()));
        return;
    }
    Enter(s);
}

void Animator::OnShow() {
    if (!listing_.active) Registry().push_back(this);
    listing_.active = true;
    Wake();  // a state machine without states rests too, once stepped
    // Triggers set before showing are dropped, and the machine starts over from its default state.
    pending_.clear();
    int d = FindState(defaultState);
    if (d < 0 && !states.empty()) d = 0;
    if (d >= 0) Enter(d);
}

void Animator::OnHide() { Unlist(); }

void Animator::OnDestroy() { Unlist(); }

bool Animator::IsAnimating() const {
    if (current_ < 0) return false;
    if (fresh_) return true;
    const State& s = states[current_];
    if (!holding_ && !s.clip.tracks.empty()) return true;
    // A clip without tracks still needs a step to move on to its next state.
    if (!holding_ && !s.next.empty()) return true;
    // A pending trigger that some transition from here would take fires on the next step.
    for (const Transition& t : transitions)
        if ((t.from.empty() || t.from == s.name) && IsTriggerPending(t.trigger)) return true;
    return false;
}

SceneObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &Owner();
    return Owner().Find(path);
}

// Paths are resolved on every call, so a missing child or component just skips its track.
void Animator::Apply(const State& s, float t) {
    for (const AnimationTrack& track : s.clip.tracks) {
        SceneObject* o = Resolve(track.path);
        if (!o) continue;
        std::array<float, 4> v = track.Sample(t);
        switch (track.property) {
            case AnimProperty::SCALE:
                if (auto* rt = o->GetComponent<RectTransform>()) {
                    rt->Edit().localScale = {v[0], v[1], v[2]};
                    rt->NotifyMoved();
                }
                break;
            case AnimProperty::ROTATION:
                if (auto* rt = o->GetComponent<RectTransform>()) rt->Edit().localRotation = {v[0], v[1], v[2]};
                break;
            case AnimProperty::POSITION:
                if (auto* rt = o->GetComponent<RectTransform>()) {
                    rt->Edit().anchoredPosition = {v[0], v[1]};
                    rt->NotifyMoved();
                }
                break;
            case AnimProperty::ALPHA:
                if (auto* g = o->GetComponent<AlphaGroup>()) g->alpha = v[0];
                break;
            case AnimProperty::COLOR:
                // An object with both components has only its Image coloured.
                if (auto* img = o->GetComponent<Image>())
                    img->color = {v[0], v[1], v[2], v[3]};
                else if (auto* txt = o->GetComponent<Text>())
                    txt->color = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
}

void Animator::Step(float dt, float unscaledDt) {
    if (states.empty()) return;
    // Reached when the states were added after OnShow, which then had none to enter.
    if (current_ < 0) {
        int d = FindState(defaultState);
        Enter(d >= 0 ? d : 0);
    }
    // Transitions are tried in the order they were added, an empty from matches every state, and
    // at most one is taken per step. Another pending trigger waits for the next step and is then
    // matched against the new state.
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != states[current_].name) continue;
        if (!IsTriggerPending(t.trigger)) continue;
        int to = FindState(t.to);
        if (to < 0) {
            LogWarning(Format("Animator: transition on \"{}\" goes to unknown state \"{}\"", t.trigger, t.to));
            // Dropping the trigger keeps the warning from repeating on every step.
            ResetTrigger(t.trigger);
            continue;
        }
        ResetTrigger(t.trigger);
        Enter(to);
        break;
    }
    // Read after the transitions, since Enter may have changed current_.
    const State* s = &states[current_];
    if (fresh_) {
        // The first frame of a state shows its start.
        fresh_ = false;
        Apply(*s, 0);
        return;
    }
    if (holding_) return;
    float step = (unscaledTime ? unscaledDt : dt) * s->speed;
    // With a time step or speed of zero the pose stays as it is.
    if (step <= 0) return;
    time_ += step;
    float len = s->clip.Length();
    if (time_ >= len) {
        // The len check avoids fmod by zero, so a looping clip of length 0 ends like one that does
        // not loop.
        if (s->clip.loop && len > 0) {
            // Keeps the overshoot so the loop stays in time: with length 2, a time of 2.2
            // continues at 0.2.
            time_ = std::fmod(time_, len);
        } else {
            // Shows the exact end pose before leaving. The overshoot is not carried into the next
            // state, which starts at 0 on the following step.
            Apply(*s, len);
            int next = s->next.empty() ? -1 : FindState(s->next);
            if (next >= 0) {
                Enter(next);
                fresh_ = true;
            } else {
                time_ = len;
                // With no next state, or an unknown one, the end pose stays until Enter clears
                // this flag; transitions are still checked on each step.
                holding_ = true;
            }
            return;
        }
    }
    Apply(*s, time_);
}

}  // namespace engine
