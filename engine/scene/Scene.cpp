// Scene: hook dispatch over the tree, the per-frame lists, destroys and scene loads.
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// The one safety net around every hook: a throw is logged as "<Class>.<Hook>: <what>".
template <class F>
void CallHook(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The component can still be read after its hook ran, even if it was destroyed meanwhile:
        // DestroyNow only parks it in a graveyard list, which FlushDestroys empties at its end.
        LogError(Format("{}.{}: {}", c->ClassName(), hook, e.what()));
    } catch (...) {
        LogError(Format("{}.{}: unknown exception", c->ClassName(), hook));
    }
}

}  // namespace

/// Calls the protected hooks on behalf of the scene.
struct ComponentHooks {
    static void Attach(Component* c) {
        CallHook(c, "OnAttach", [&] { c->OnAttach(); });
    }
    static void Create(Component* c) {
        // The flag is set before the hook, so a component whose OnCreate throws still counts as
        // created: OnCreate is not tried again and OnDestroy will run.
        c->created_ = true;
        CallHook(c, "OnCreate", [&] { c->OnCreate(); });
    }
    static void Show(Component* c) {
        c->showing_ = true;
        CallHook(c, "OnShow", [&] { c->OnShow(); });
    }
    static void Start(Component* c) {
        // Set before the hook, so a component whose OnStart throws still gets its updates, and one
        // shown again from inside OnStart is not queued a second time.
        c->started_ = true;
        c->startPending_ = false;
        CallHook(c, "OnStart", [&] { c->OnStart(); });
    }
    static void Hide(Component* c) {
        c->showing_ = false;
        CallHook(c, "OnHide", [&] { c->OnHide(); });
    }
    static void Destroy(Component* c) {
        CallHook(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    static void Update(Component* c, float dt) {
        CallHook(c, "Update", [&] { c->Update(dt); });
    }
    static void FixedUpdate(Component* c) {
        CallHook(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    static void Pause(Component* c, bool paused) {
        CallHook(c, "OnPause", [&] { c->OnPause(paused); });
    }
    static void Quit(Component* c) {
        CallHook(c, "OnQuit", [&] { c->OnQuit(); });
    }
};

Scene::Scene(Engine& engine) : engine_(engine) {
    // The hidden parent of all roots. It must exist and be active before the first CreateObject,
    // which attaches to it when no parent is given and copies its active flag.
    world_.reset(new SceneObject(*this, ""));
    world_->isWorld_ = true;
    world_->active_ = true;
    persistentRoot_ = CreateObject("PersistentRoot");
}

Scene::~Scene() {
    // Delete without hooks: the engine is going away.
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    world_.reset();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    SceneObject* raw = o.get();
    SceneObject* target = parent ? parent : world_.get();
    target->AttachChild(std::move(o));
    // An empty new object has no hooks to run; only its activity needs setting.
    raw->active_ = target->active_;
    return raw;
}

const std::vector<std::unique_ptr<SceneObject>>& Scene::Roots() const { return world_->children_; }

SceneObject* Scene::FindByPath(std::string_view path) const { return world_->Find(path); }

SceneObject* Scene::FindObject(std::string_view name) const { return world_->FindDescendant(name); }

size_t Scene::ObjectCount() const {
    size_t n = 0;
    world_->Visit(true, [&](SceneObject*) {
        ++n;
        return false;
    });
    // Visit also counts world_ itself, which is no scene object: with the persistent root and
    // three others n is 5 and the result 4.
    return n - 1;
}

void Scene::AddToFrameLists(Component* c) {
    // The flag keeps a component from being listed twice, which would run its Update twice a
    // frame. The fixed list has no such flag, so this function must be called once per component.
    if (c->hasUpdate_ && !c->onUpdateList_) {
        updateList_.push_back(c);
        c->onUpdateList_ = true;
    }
    if (c->hasFixedUpdate_) fixedList_.push_back(c);
}

void Scene::ComponentCopied(Component* c) {
    AddToFrameLists(c);
    ComponentHooks::Attach(c);
}

void Scene::ComponentAttached(Component* c) {
    AddToFrameLists(c);
    ComponentHooks::Attach(c);
    // During a load the remaining hooks wait for RunLoadPhases; on an inactive object they wait
    // until it is shown.
    if (loading_ || !c->owner_->active_) return;
    ComponentHooks::Create(c);
    // OnCreate may have destroyed the component or hidden its object; then OnShow must not follow.
    if (c->deleting_ || !c->owner_->active_) return;
    ComponentHooks::Show(c);
    if (!c->started_ && !c->startPending_) {
        c->startPending_ = true;
        pendingStart_.push_back(c);
    }
}

// With components A and B the order is A.OnCreate, B.OnCreate, A.OnShow, B.OnShow, then the
// starts, so an OnShow can count on the OnCreate of the whole list having run. The flags make it
// harmless to pass components that are already shown and started.
void Scene::ShowPhases(const std::vector<Ref<Component>>& components, bool runStart) {
    // Each phase runs for all before the next begins; a hook may hide, destroy or create
    // objects, so each step re-checks.
    for (auto& r : components) {
        Component* c = r.get();
        if (c && !c->created_ && c->owner_->active_ && !c->deleting_) ComponentHooks::Create(c);
    }
    for (auto& r : components) {
        Component* c = r.get();
        if (c && c->created_ && !c->showing_ && c->owner_->active_ && !c->deleting_) ComponentHooks::Show(c);
    }
    for (auto& r : components) {
        Component* c = r.get();
        if (!c || !c->showing_ || c->started_ || c->deleting_) continue;
        // Only a scene load starts components at once; otherwise OnStart waits in pendingStart_
        // for RunPendingStarts.
        if (runStart) {
            ComponentHooks::Start(c);
        } else if (!c->startPending_) {
            c->startPending_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void Scene::ObjectsBecameActive(const std::vector<SceneObject*>& objects) {
    // The components are gathered as Refs before any hook runs, because a hook may add or remove
    // components and so change the vectors being walked.
    std::vector<Ref<Component>> list;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) list.emplace_back(c.get());
    ShowPhases(list, false);
}

void Scene::ObjectsBecameInactive(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> list;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        // An earlier OnHide in this loop may have shown the object again; its components then keep
        // their routines and get no OnHide.
        if (!c || c->owner_->active_) continue;
        // Routines stop with their host's visibility; delayed calls do not.
        engine_.Routines().StopAll(c);
        if (c->showing_) ComponentHooks::Hide(c);
    }
}

void Scene::RunLoadPhases() {
    std::vector<Ref<Component>> list;
    // Takes in the persistent root as well; its components that are already created, showing and
    // started pass through ShowPhases untouched.
    VisitAll(false, [&](SceneObject* o) {
        for (auto& c : o->components_) list.emplace_back(c.get());
        return false;
    });
    ShowPhases(list, true);
}

void Scene::RunPendingStarts() {
    // Starts added by these OnStart calls run in the same step, up to a few rounds.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.get();
            // An entry can be out of date: the component may be gone, destroyed, or already
            // started by a scene load.
            if (!c || !c->startPending_ || c->started_ || c->deleting_ || c->IsDestroyed()) continue;
            if (!c->owner_->active_ || !c->showing_) {
                c->startPending_ = false;  // queued again when it is next shown
                continue;
            }
            ComponentHooks::Start(c);
        }
    }
}

void Scene::RunFixedUpdates() {
    snapshot_.clear();
    // Requiring started_ keeps FixedUpdate from running before OnStart. The snapshot_ buffer is
    // shared with RunUpdates, so neither pass may run inside the other.
    for (Component* c : fixedList_)
        if (c->started_ && c->owner_->active_ && !c->destroyed_) snapshot_.push_back(c);
    for (Component* c : snapshot_)
        if (c->owner_->active_ && !c->IsDestroyed()) ComponentHooks::FixedUpdate(c);
    snapshot_.clear();
}

void Scene::RunUpdates(float dt) {
    // A snapshot: shown during this pass -> updates from the next frame; hidden -> skipped at once.
    snapshot_.clear();
    for (Component* c : updateList_)
        if (c->started_ && c->owner_->active_ && !c->destroyed_) snapshot_.push_back(c);
    // The raw pointers hold for the whole pass because components are freed only in FlushDestroys,
    // which the frame runs after its updates. The second check skips what an earlier Update hid or
    // destroyed.
    for (Component* c : snapshot_)
        if (c->owner_->active_ && !c->IsDestroyed()) ComponentHooks::Update(c, dt);
    snapshot_.clear();
}

void Scene::QueueDestroy(SceneObject* o) { destroyObjects_.emplace_back(o); }

void Scene::QueueDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void Scene::DestroyNow(SceneObject* o) {
    // Already handled, for example as a child of an object destroyed earlier in the same flush; it
    // is freed along with that parent.
    if (o->deleting_) return;
    // Hide what is active, then OnDestroy for every component that was created.
    if (o->active_) {
        std::vector<SceneObject*> changed;
        o->Visit(false, [&](SceneObject* x) {
            changed.push_back(x);
            return false;
        });
        // The whole subtree is marked inactive before the first OnHide, since
        // ObjectsBecameInactive passes over components whose owner is still active.
        for (SceneObject* x : changed) x->active_ = false;
        ++SceneObject::shapeChanges_;
        ObjectsBecameInactive(changed);
    }
    // Gathered anew after the OnHide hooks, which may have added components, and with inactive
    // objects included.
    std::vector<Ref<Component>> list;
    o->Visit(true, [&](SceneObject* x) {
        x->deleting_ = true;
        x->destroyed_ = true;
        for (auto& c : x->components_) list.emplace_back(c.get());
        return false;
    });
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->deleting_) continue;
        c->deleting_ = true;
        engine_.Routines().StopAll(c);
        // Hiding leaves delayed calls in place, so they have to be cancelled here, before the
        // component goes.
        engine_.Delayed().Cancel(*c);
        if (c->created_) ComponentHooks::Destroy(c);
    }
    if (std::unique_ptr<SceneObject> self = o->DetachFromParent()) graveyardObjects_.push_back(std::move(self));
}

void Scene::DestroyNow(Component* c) {
    if (c->deleting_) return;
    SceneObject* owner = c->owner_;
    engine_.Routines().StopAll(c);
    if (c->showing_) ComponentHooks::Hide(c);
    c->deleting_ = true;
    // Repeated because OnHide may have started a routine after the first call.
    engine_.Routines().StopAll(c);
    engine_.Delayed().Cancel(*c);
    if (c->created_) ComponentHooks::Destroy(c);
    auto& list = owner->components_;
    // Searched only after the hooks, as they may have changed the owner's list and moved the
    // component's position in it.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        graveyardComponents_.push_back(std::move(*it));
        list.erase(it);
        ++owner->componentsVersion_;
        ++SceneObject::shapeChanges_;
    }
}

void Scene::FlushDestroys() {
    // OnHide/OnDestroy may destroy more; those go in the same step.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<Ref<SceneObject>> objects;
        std::vector<Ref<Component>> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        for (auto& r : objects)
            if (SceneObject* o = r.get()) DestroyNow(o);
        for (auto& r : components)
            if (Component* c = r.get()) DestroyNow(c);
    }
    if (graveyardObjects_.empty() && graveyardComponents_.empty()) return;
    engine_.RequestRedraw();
    auto dying = [](Component* c) {
        if (!c->deleting_) return false;
        c->onUpdateList_ = false;
        return true;
    };
    // The frame lists hold raw pointers and the test reads deleting_ from the component, so this
    // must come before the graveyards are emptied.
    std::erase_if(updateList_, dying);
    std::erase_if(fixedList_, dying);
    // Single components go before objects, so an owner destroyed in the same flush still exists
    // while they are deleted.
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Scene::Clear() {
    for (auto& r : world_->children_)
        if (r.get() != persistentRoot_ && !r->deleting_) {
            // Objects are only marked and queued here; detaching them inside this loop would
            // change the vector it walks. One that was already queued is queued twice, and
            // DestroyNow ignores the second entry.
            r->destroyed_ = true;
            ++SceneObject::shapeChanges_;
            destroyObjects_.emplace_back(r.get());
        }
    FlushDestroys();
}

bool Scene::HasPerFrameWork() const {
    for (Component* c : updateList_)
        if (c->owner_->active_ && !c->destroyed_) return true;
    return false;
}

bool Scene::HasFixedUpdateUsers() const {
    for (Component* c : fixedList_)
        if (c->owner_->active_ && !c->destroyed_) return true;
    return false;
}

bool Scene::HasPendingWork() const {
    // Work queued between frames, or left over by a round limit, makes NextDueTime return now
    // instead of waiting for an event.
    return !pendingStart_.empty() || !destroyObjects_.empty() || !destroyComponents_.empty();
}

void Scene::PauseAll(bool paused) {
    std::vector<Ref<Component>> list;
    VisitAll(false, [&](SceneObject* o) {
        for (auto& c : o->components_) list.emplace_back(c.get());
        return false;
    });
    for (auto& r : list)
        if (Component* c = r.get(); c && c->created_ && c->ActiveInHierarchy()) ComponentHooks::Pause(c, paused);
}

void Scene::QuitAll() {
    std::vector<Ref<Component>> list;
    VisitAll(false, [&](SceneObject* o) {
        for (auto& c : o->components_) list.emplace_back(c.get());
        return false;
    });
    for (auto& r : list)
        if (Component* c = r.get(); c && c->created_) ComponentHooks::Quit(c);
}

// ---- SceneManager ----

void SceneManager::RegisterScene(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::LoadScene(std::string name) {
    if (!HasScene(name)) {
        LogError(Format("LoadScene: no scene named \"{}\"", name));
        return;
    }
    // A second request before the end of the frame replaces the first, so the last one wins.
    pending_ = std::move(name);
}

// Inside a frame this would free components that a running update pass still points to. With an
// unknown name, a load that was already pending is carried out instead.
void SceneManager::LoadSceneNow(std::string name) {
    LoadScene(std::move(name));
    ApplyPendingLoad();
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    std::string name = std::move(*pending_);
    // Emptied before any hook or builder runs, so a LoadScene call made by one of them is kept for
    // the next time this is called.
    pending_.reset();
    scene_.Clear();
    // Changed only after Clear(), so OnHide and OnDestroy hooks of the old scene still see its
    // name as the active one.
    active_ = name;
    LogInfo(Format("Loading scene \"{}\"", name));
    scene_.loading_ = true;
    try {
        builders_[name](scene_);
    } catch (const std::exception& e) {
        // A builder that throws does not undo the load: the objects it made so far stay and get
        // their hooks below.
        LogError(Format("Scene \"{}\": building it threw: {}", name, e.what()));
    } catch (...) {
        LogError(Format("Scene \"{}\": building it threw", name));
    }
    // Must be reset before the phases run, so that components added by their hooks get OnCreate
    // and OnShow at once instead of being held back.
    scene_.loading_ = false;
    scene_.RunLoadPhases();
}

}  // namespace engine
