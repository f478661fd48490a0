// The loaded scene: the tree of objects, lookups over it, and loading scenes by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new shown object named `name` under `parent` (null: a new root), as the last child.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new object carrying a new T; returns the component.
    template <class T>
    T* CreateObjectWith(std::string name, SceneObject* parent = nullptr) {
        return CreateObject(std::move(name), parent)->template AddComponent<T>();
    }

    /// The root objects in sibling order; the persistent root is always the last.
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const;
    /// Kept across scene loads (the ad simulator's overlay lives here). Named "PersistentRoot".
    SceneObject& PersistentRoot() const { return *persistentRoot_; }
    /// "Canvas/HomeScreen/PlayButton" from the roots; null when missing.
    SceneObject* FindByPath(std::string_view path) const;
    /// First object named `name` in tree order, hidden ones included.
    SceneObject* FindObject(std::string_view name) const;

    /// First T on an active object, in tree order (inactive ones only when asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitAll(includeInactive, [&](SceneObject* o) { return (found = o->GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](SceneObject* o) {
            for (auto& c : o->Components())
                if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
            return false;
        });
        return out;
    }
    /// Visits every object in tree pre-order (roots in order); stops when `fn` returns true.
    template <class Fn>
    void VisitAll(bool includeInactive, Fn&& fn) const {
        for (auto& r : Roots())
            if (r->Visit(includeInactive, fn)) return;
    }
    /// Objects in the tree (destroyed ones count until the end of their frame).
    size_t ObjectCount() const;

    Engine& GetEngine() const { return engine_; }
    /// True while a scene is being built: hooks wait for the load's phases.
    bool IsLoading() const { return loading_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;
    friend class Component;

    // Hook dispatch (Scene.cpp).
    void ObjectsBecameActive(const std::vector<SceneObject*>& objects);
    void ObjectsBecameInactive(const std::vector<SceneObject*>& objects);
    void ComponentAttached(Component* c);
    /// A component that came with a copied template: on the frame lists, then its attach hook.
    void ComponentCopied(Component* c);
    void AddToFrameLists(Component* c);
    void ShowPhases(const std::vector<Ref<Component>>& components, bool runStart);
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates(float dt);
    void QueueDestroy(SceneObject* o);
    void QueueDestroy(Component* c);
    /// End of frame: deletes what was destroyed during it.
    void FlushDestroys();
    /// Deletes every object except the persistent root (a scene change).
    void Clear();
    /// The three phases of a scene load over every active object.
    void RunLoadPhases();
    void DestroyNow(SceneObject* o);
    void DestroyNow(Component* c);
    bool HasPerFrameWork() const;
    bool HasFixedUpdateUsers() const;
    bool HasPendingWork() const;
    void PauseAll(bool paused);
    void QuitAll();

    Engine& engine_;
    std::unique_ptr<SceneObject> world_;
    SceneObject* persistentRoot_ = nullptr;
    bool loading_ = false;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> snapshot_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<SceneObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
};

/// Scenes by name. A load takes effect at the end of the frame: every loaded object except the
/// persistent root is destroyed, the new scene is built, then its hooks run in three phases.
class SceneManager {
public:
    explicit SceneManager(Scene& scene) : scene_(scene) {}
    using Builder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, Builder build);
    bool HasScene(std::string_view name) const;
    /// Asks for a load at the end of this frame. An unknown name is an error and changes nothing.
    void LoadScene(std::string name);
    /// Loads at once (startup, tests); not from inside a frame.
    void LoadSceneNow(std::string name);
    const std::string& ActiveSceneName() const { return active_; }
    bool LoadPending() const { return pending_.has_value(); }
    /// Frame step: carries out a pending load.
    void ApplyPendingLoad();

private:
    Scene& scene_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
