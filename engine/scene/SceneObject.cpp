// SceneObject: the tree, activity, copies and destroy requests.
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

// Keeps the scene tree consistent while objects are shown, moved, copied and marked for
// destruction. Parents own their children, and roots hang under a hidden world object that
// Parent() reports as null. Operations that can change activity edit the tree or the shown flag,
// then call RefreshActive to collect the objects that flipped, then SetParentActiveChanged to pass
// them to the scene. Destroy only marks and queues.
SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go before children, so a component's destructor still sees its subtree.
    components_.clear();
    children_.clear();
}

bool SceneObject::IsDestroyed() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroyed_) return true;
    return false;
}

SceneObject* SceneObject::Parent() const { return parent_ && !parent_->isWorld_ ? parent_ : nullptr; }

// Collects parents before their children. An active object has an active parent, so everything
// collected in one call flips the same way: showing P with a hidden child C collects P and stops
// at C.
void SceneObject::RefreshActive(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && shown_;
    if (now == active_) return;  // the subtree below keeps its state too
    active_ = now;
    ++shapeChanges_;
    changed.push_back(this);
    for (auto& c : children_) c->RefreshActive(active_, changed);
}

void SceneObject::SetParentActiveChanged(std::vector<SceneObject*>& changed) {
    if (changed.empty()) return;
    scene_->GetEngine().RequestRedraw();  // what is drawn changed
    if (scene_->IsLoading()) return;
    // One call's objects all flipped in the same direction, so the first one decides for the whole
    // list.
    if (changed.front()->active_)
        scene_->ObjectsBecameActive(changed);
    else
        scene_->ObjectsBecameInactive(changed);
}

void SceneObject::SetActive(bool shown) {
    if (isWorld_ || shown_ == shown) return;
    shown_ = shown;
    std::vector<SceneObject*> changed;
    // Under an inactive parent nothing flips: the list stays empty and the new flag takes effect
    // once the parent becomes active.
    RefreshActive(parent_ && parent_->active_, changed);
    SetParentActiveChanged(changed);
}

// Hands ownership to the caller; dropping the result deletes the subtree. active_ keeps its old
// value, which RefreshActive compares against after the move.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Taken out before the erase, which would otherwise delete this object while its own method
    // runs.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    ++shapeChanges_;
    return self;
}

void SceneObject::AttachChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    child->scene_ = scene_;
    auto at = children_.end();
    // The persistent root stays the last root, above everything the scenes build.
    if (isWorld_ && !children_.empty() && children_.back().get() == scene_->persistentRoot_) --at;
    children_.insert(at, std::move(child));
    ++shapeChanges_;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (isWorld_) return;
    SceneObject* target = parent ? parent : scene_->world_.get();
    if (target == parent_) {
        SetAsLastSibling();
        return;
    }
    // The walk starts at the target itself, so it rejects both this object and its descendants. It
    // must come before the detach: such a move would make the subtree own itself.
    for (SceneObject* o = target; o; o = o->parent_) {
        if (o == this) {
            LogError(Format("SceneObject.SetParent: \"{}\" cannot move under its own subtree", name_));
            return;
        }
    }
    if (this == scene_->persistentRoot_) {
        LogError("SceneObject.SetParent: the persistent root stays a root");
        return;
    }
    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) return;
    target->AttachChild(std::move(self));
    std::vector<SceneObject*> changed;
    RefreshActive(target->active_, changed);
    SetParentActiveChanged(changed);
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = SiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    if (parent_->isWorld_ && this != scene_->persistentRoot_ && !list.empty() &&
        list.back().get() == scene_->persistentRoot_)
        --last;  // never above the persistent root
    // With children [A, B, C, persistent root], last is 2; moving A to the largest int gives 2 and
    // the result [B, C, A, persistent root]. The max keeps the upper bound from falling below 0,
    // which std::clamp requires.
    int to = std::clamp(index, 0, std::max(0, last));
    if (from == to) return;
    scene_->GetEngine().RequestRedraw();  // the drawing order changed
    ++shapeChanges_;
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// An empty path returns this object. "Panel/PlayButton" takes Panel, then PlayButton below it. At
// each step the first child with the name wins, and a later namesake is not tried if the rest is
// missing there.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (SceneObject* f = c->FindDescendant(name)) return f;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = Parent(); o; o = o->Parent()) path = o->name_ + "/" + path;
    return path;
}

Component* SceneObject::Attach(std::unique_ptr<Component> c, bool hasUpdate, bool hasFixedUpdate) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->hasUpdate_ = hasUpdate;
    raw->hasFixedUpdate_ = hasFixedUpdate;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    ++shapeChanges_;
    scene_->ComponentAttached(raw);
    return raw;
}

// Builds a detached copy: children are linked directly, without AttachChild, and active_ stays
// false throughout, so no hooks are due until Instantiate places it. Each source and its copy are
// recorded in ctx for the later remap.
std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& source, CloneContext& ctx) {
    std::unique_ptr<SceneObject> copy(new SceneObject(*source.scene_, source.name_));
    copy->shown_ = source.shown_;
    ctx.Map(&source, copy.get());
    for (auto& c : source.components_) {
        if (c->deleting_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        cc->hasUpdate_ = c->hasUpdate_;
        cc->hasFixedUpdate_ = c->hasFixedUpdate_;
        ctx.Map(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : source.children_) {
        if (child->deleting_) continue;
        std::unique_ptr<SceneObject> cc = CloneTree(*child, ctx);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& tmpl, SceneObject* parent) {
    Scene& scene = *tmpl.scene_;
    std::unique_ptr<SceneObject> copy;
    {
        CloneContext ctx;
        copy = CloneTree(tmpl, ctx);
        // Waits for the whole tree, since a Ref may point to an object or component copied later
        // than its holder.
        ctx.Remap();
    }
    SceneObject* raw = copy.get();
    SceneObject* target = parent ? parent : scene.world_.get();
    target->AttachChild(std::move(copy));
    // Register the copied components, then run their hooks as for a newly shown subtree.
    raw->Visit(true, [&](SceneObject* o) {
        // Inactive objects are included because active_ is still false all through the copy here;
        // returning false keeps the visit going.
        for (auto& c : o->components_) scene.ComponentCopied(c.get());
        return false;
    });
    std::vector<SceneObject*> changed;
    raw->RefreshActive(target->active_, changed);
    raw->SetParentActiveChanged(changed);
    return raw;
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->isWorld_ || object->destroyed_) return;
    if (object == object->scene_->persistentRoot_) {
        LogError("SceneObject.Destroy: the persistent root is never destroyed");
        return;
    }
    // Only this object is marked; its descendants find the mark through the parent walk in
    // IsDestroyed. The flag also stops a second call from queueing it again.
    object->destroyed_ = true;
    ++shapeChanges_;
    object->scene_->QueueDestroy(object);
}

void SceneObject::Destroy(Component* component) {
    if (!component || !component->owner_ || component->destroyed_) return;
    component->destroyed_ = true;
    // Lets a ComponentView built for the old version be recognised as out of date before the
    // component is gone.
    ++component->owner_->componentsVersion_;
    ++shapeChanges_;
    component->owner_->scene_->QueueDestroy(component);
}

}  // namespace engine
