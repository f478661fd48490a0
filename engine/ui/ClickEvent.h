// The listeners of a button's click, run in the order they were added.
//
// Two kinds: plain listeners (added by code at run time) and *bound* listeners, which name a
// target component. Copying a button (instantiating a template) copies only the bound ones, and
// a bound target inside the copied subtree is pointed at its copy — so a slot template's
// binding to its own slot component calls the copy's own slot.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class ClickEvent {
public:
    ClickEvent() = default;
    ClickEvent(const ClickEvent& o);
    ClickEvent& operator=(const ClickEvent& o);

    void AddListener(std::function<void()> fn);
    /// A listener bound to `target`; skipped once the target is gone.
    template <class T>
    void AddBoundListener(T* target, std::function<void(T&)> fn) {
        Listener l;
        l.target = Ref<Tracked>(static_cast<Tracked*>(target));
        l.bound = true;
        l.call = [fn = std::move(fn)](Tracked& t) { fn(static_cast<T&>(t)); };
        listeners_.push_back(std::move(l));
    }
    /// Runs every listener in order; a throwing listener is logged and the next one runs.
    void Invoke();
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        Ref<Tracked> target;
        bool bound = false;
        std::function<void(Tracked&)> call;
        std::function<void()> plain;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
