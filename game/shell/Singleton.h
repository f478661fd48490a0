// The singleton base of the game's managers: one registered instance per derived type.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

/// The name of the object made for a singleton that nobody put in the scene.
inline constexpr const char* kSingletonControllerName = "Controller";

/// `class UIController : public Singleton<UIController>`.
///
/// Registration happens in the base's OnCreate: a derived class that overrides OnCreate calls
/// `Singleton<T>::OnCreate()` first. A class whose own OnCreate does not call it (CurrencyManager,
/// LocalizationManager) is never registered on create nor checked for duplicates; Instance() still
/// finds it by searching the scene.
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
        T* made = e->GetScene().template CreateObjectWith<T>(kSingletonControllerName);
        if (!instance) instance = made;  // its own OnCreate may have registered it already
        return instance.get();
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::ComponentOf<T>(o) {}
    ~Singleton() override {
        // Compared as the tracked base: the T part of this object is already gone here.
        if (instance.GetTracked() == static_cast<engine::Tracked*>(this)) instance.Reset();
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
