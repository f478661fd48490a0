// A button's click listeners, run in order; a throwing one is logged and the rest still run.
#include "engine/ui/ClickEvent.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

ClickEvent::ClickEvent(const ClickEvent& o) {
    for (const Listener& l : o.listeners_)
        if (l.bound) listeners_.push_back(l);
}

ClickEvent& ClickEvent::operator=(const ClickEvent& o) {
    if (this == &o) return *this;
    listeners_.clear();
    for (const Listener& l : o.listeners_)
        if (l.bound) listeners_.push_back(l);
    return *this;
}

void ClickEvent::AddListener(std::function<void()> fn) {
    Listener l;
    l.plain = std::move(fn);
    listeners_.push_back(std::move(l));
}

void ClickEvent::Invoke() {
    // A listener may add or remove listeners: run the ones present when the click came.
    std::vector<Listener> snapshot = listeners_;
    for (Listener& l : snapshot) {
        try {
            if (l.bound) {
                if (Tracked* t = l.target.GetTracked()) l.call(*t);
            } else if (l.plain) {
                l.plain();
            }
        } catch (const std::exception& e) {
            LogError(Format("Button.onClick: {}", e.what()));
        } catch (...) {
            LogError("Button.onClick: unknown exception");
        }
    }
}

}  // namespace engine
