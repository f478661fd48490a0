// Weak handles to scene objects and components: read as empty once the target is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

/// Base of everything a `Ref` can name. Holds a liveness token that outlives the object; a
/// copy of a tracked object is a new object with a token of its own.
class Tracked {
public:
    Tracked() : token_(std::make_shared<Token>()) {}
    Tracked(const Tracked&) : token_(std::make_shared<Token>()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { token_->alive = false; }

    struct Token {
        bool alive = true;
    };
    const std::shared_ptr<Token>& LivenessToken() const { return token_; }

private:
    std::shared_ptr<Token> token_;
};

class RefBase;

/// Active while a subtree is being copied: every Ref copied meanwhile is remembered, and at the
/// end those that point into the source subtree are turned to the matching copies.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    /// The context of this thread, or null.
    static CloneContext* Current();
    /// Declares that `copy` is the copy of `source`.
    void Map(const Tracked* source, Tracked* copy) { map_[source] = copy; }
    /// Rewrites the remembered Refs; ends the context's recording.
    void Remap();

private:
    friend class RefBase;
    CloneContext* previous_;
    bool recording_ = true;
    std::unordered_map<const Tracked*, Tracked*> map_;
    std::unordered_set<RefBase*> refs_;
};

/// The untyped part of a Ref; see `Ref<T>`.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& o) : target_(o.target_), token_(o.token_) { Record(); }
    RefBase(RefBase&& o) noexcept : target_(o.target_), token_(std::move(o.token_)) {
        o.target_ = nullptr;
        Record();
    }
    RefBase& operator=(const RefBase& o) {
        target_ = o.target_;
        token_ = o.token_;
        Record();
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        target_ = o.target_;
        token_ = std::move(o.token_);
        o.target_ = nullptr;
        Record();
        return *this;
    }
    ~RefBase() {
        if (CloneContext* c = CloneContext::Current()) c->refs_.erase(this);
    }

    /// The target while it lives, else null.
    Tracked* GetTracked() const { return token_ && token_->alive ? target_ : nullptr; }
    explicit operator bool() const { return GetTracked() != nullptr; }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

protected:
    explicit RefBase(Tracked* target) : target_(target), token_(target ? target->LivenessToken() : nullptr) {}

private:
    friend class CloneContext;
    void Record() {
        if (CloneContext* c = CloneContext::Current(); c && c->recording_) c->refs_.insert(this);
    }
    Tracked* target_ = nullptr;
    std::shared_ptr<Tracked::Token> token_;
};

/// A weak handle to a scene object or component (T derives from Tracked). It reads as empty once
/// the target has been deleted (a destroyed object lives on until the end of its frame). Refs
/// inside a copied subtree are pointed into the copy by `SceneObject::Instantiate`.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(ToTracked(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(ToTracked(static_cast<T*>(o.get()))) {}

    T* get() const { return static_cast<T*>(GetTracked()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    Ref& operator=(T* target) {
        *this = Ref(target);
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static Tracked* ToTracked(T* p) { return p; }
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
