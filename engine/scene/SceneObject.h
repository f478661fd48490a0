// A named node of the scene tree: its own shown flag, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

/// An object is *active* when it and all its ancestors are shown. Children keep a sibling order:
/// later siblings draw on top and receive taps first. Every object owns its children and its
/// components. Objects are made by Scene::CreateObject or SceneObject::Instantiate.
class SceneObject : public Tracked {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Its own flag.
    bool IsShown() const { return shown_; }
    /// Shows or hides it; the hooks of the subtree whose activity changes run at once.
    void SetActive(bool shown);
    bool ActiveInHierarchy() const { return active_; }
    /// Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroyed() const;
    /// Destroy was called on this object itself: for passes down the tree that have checked its
    /// ancestors on their way.
    bool IsDestroyedItself() const { return destroyed_; }

    /// Null for a root.
    SceneObject* Parent() const;
    /// Moves it under `parent` (null: to the roots), as the last child.
    void SetParent(SceneObject* parent);
    int SiblingIndex() const;
    /// Moves it among its siblings; out-of-range indices are clamped.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    SceneObject* Child(int index) const;
    /// Follows a '/'-separated path of direct-child names ("Panel/PlayButton"); null if missing.
    SceneObject* Find(std::string_view path) const;
    /// First descendant with this name in tree order, any depth, hidden ones included.
    SceneObject* FindDescendant(std::string_view name) const;
    /// "Root/Panel/PlayButton".
    std::string Path() const;

    /// Adds a component constructed from `args`. On an active object (outside a scene load) its
    /// OnCreate and OnShow run at once and OnStart before the next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// First component of type T (or derived) on this object.
    template <class T>
    T* GetComponent() const;
    /// First T on this object or its descendants, tree order; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// Changes whenever a component is added, or marked or removed for destruction.
    uint32_t ComponentsVersion() const { return componentsVersion_; }
    /// Changes whenever any object, in any scene, is shown or hidden in the hierarchy, gains,
    /// loses or reorders children, gains or loses components, or is marked for destruction: a
    /// pass that keeps what it found out about a subtree knows from it that the subtree kept its
    /// shape.
    static uint64_t ShapeChanges() { return shapeChanges_; }
    /// What a pass worked out from the components, kept with the object until they change
    /// (the UI keeps its parts of each object here).
    struct ComponentView {
        virtual ~ComponentView() = default;
        uint32_t version = 0;
    };
    std::unique_ptr<ComponentView>& View() const { return view_; }

    Scene& GetScene() const { return *scene_; }

    /// Copies `tmpl` with its whole subtree and the current state of every component, under
    /// `parent` (null: a root), as the last child. The copy is shown when the template is; Refs
    /// inside the copied subtree point into the copy. Hooks run as for a newly shown object.
    static SceneObject* Instantiate(const SceneObject& tmpl, SceneObject* parent);
    /// Deletes the object with its subtree at the end of the frame; until then it is still
    /// counted and found, and IsDestroyed() is true.
    static void Destroy(SceneObject* object);
    /// Deletes one component at the end of the frame.
    static void Destroy(Component* component);

    /// Visits this object and its descendants in tree pre-order; stops when `fn` returns true.
    template <class Fn>
    bool Visit(bool includeInactive, Fn&& fn) const;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    SceneObject(Scene& scene, std::string name);

    Component* Attach(std::unique_ptr<Component> c, bool hasUpdate, bool hasFixedUpdate);
    void RefreshActive(bool parentActive, std::vector<SceneObject*>& changed);
    std::unique_ptr<SceneObject> DetachFromParent();
    /// Puts `child` among the children (at the end; roots go before the persistent root).
    void AttachChild(std::unique_ptr<SceneObject> child);
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& source, CloneContext& ctx);
    void SetParentActiveChanged(std::vector<SceneObject*>& changed);

    Scene* scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;  // the scene's hidden world root for roots
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 1;
    inline static uint64_t shapeChanges_ = 0;
    mutable std::unique_ptr<ComponentView> view_;
    bool shown_ = true;
    bool active_ = false;
    bool destroyed_ = false;
    bool deleting_ = false;
    bool isWorld_ = false;
};

// ---- templates ----

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), Component::OverridesUpdate<T>(), Component::OverridesFixedUpdate<T>());
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
}

template <class Fn>
bool SceneObject::Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !active_) return false;
    if (fn(const_cast<SceneObject*>(this))) return true;
    for (auto& child : children_)
        if (child->Visit(includeInactive, fn)) return true;
    return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(includeInactive, [&](SceneObject* o) { return (found = o->GetComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](SceneObject* o) {
        for (auto& c : o->components_)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o && !o->isWorld_; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
