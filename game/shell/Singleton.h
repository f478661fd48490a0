// The singleton base of the game's managers: one registered instance per derived type.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

/// The name of the object made for a singleton that nobody put in the scene.
inline constexpr const char* kSingletonControllerName = "Controller";

/// `class UIController : public Singleton<UIController>`.
///
/// The first instance put on an object registers itself at once, so a manager on a screen that
/// starts hidden is found before it was ever shown. A derived class that overrides OnCreate calls
/// `Singleton<T>::OnCreate()` first: that is where a later duplicate destroys its object. A class
/// whose own OnCreate does not call it (CurrencyManager, LocalizationManager) is not checked for
/// duplicates.
template <class T>
class Singleton : public engine::ComponentOf<T> {
public:
    /// The registered instance, while it lives; empty at program start.
    static inline engine::Ref<T> instance;

    /// The registered instance; else the first T on an active object (then registered); else a
    /// new object "Controller" with a new T (then registered). Never null while an engine exists.
    static T* Instance() {
        if (T* t = instance.get()) return t;
        engine::Engine* e = engine::Engine::TryGet();
        if (!e) return nullptr;
        if (T* found = e->GetScene().template FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        // Registered as it is attached.
        return e->GetScene().template CreateObjectWith<T>(kSingletonControllerName);
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::ComponentOf<T>(o) {}
    ~Singleton() override {
        // Compared as the tracked base: the T part of this object is already gone here.
        if (instance.GetTracked() == static_cast<engine::Tracked*>(this)) instance.Reset();
    }

    void OnAttach() override {
        if (!instance) instance = static_cast<T*>(this);
    }

    /// The first instance wins; a later one destroys its whole object (everything on it goes).
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* current = instance.get();
        if (!current) {
            instance = self;
        } else if (current != self) {
            engine::SceneObject::Destroy(&this->Owner());
        }
    }
};
