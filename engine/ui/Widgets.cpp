// Image, AlphaGroup, ClickEvent and Button: the small widgets.
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

// ---- Image ----

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    RequestUIRedraw();
}
void Image::SetColor(Color c) {
    color = c;
    RequestUIRedraw();
}
void Image::SetEnabled(bool on) {
    enabled = on;
    RequestUIRedraw();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod = m;
    RequestUIRedraw();
}
void Image::SetFillAmount(float amount) {
    // NaN is caught first, since comparisons with it are false and clamping cannot be relied on to
    // remove it.
    fillAmount_ = std::isnan(amount) ? 0.f : Clamp01(amount);
    RequestUIRedraw();
}

// ---- AlphaGroup ----

void AlphaGroup::SetAlpha(float a) {
    // Stored as given; GroupStateOf and UITree::Visit clamp it when they read it.
    alpha = a;
    RequestUIRedraw();
}
void AlphaGroup::SetInteractable(bool on) {
    interactable = on;
    RequestUIRedraw();
}
// Asks for no redraw, because this flag decides which nodes take taps and not how they look.
void AlphaGroup::SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

// Walks from the object upwards, itself included, and reaches the same state that UITree::Visit
// gathers from the root down. An object without any group above it gets the defaults.
GroupState GroupStateOf(const SceneObject& object) {
    GroupState s;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const AlphaGroup* g = o->GetComponent<AlphaGroup>();
        if (!g) continue;
        s.alpha *= Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // The group that ignores its parents still counts itself, so the walk stops after its
        // values are applied.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

// ---- ClickEvent ----

ClickEvent::ClickEvent(const ClickEvent& o) {
    // Only bound listeners travel with a copy; plain functions stay with the event they were added
    // to.
    for (const Listener& l : o.listeners_)
        if (l.bound) listeners_.push_back(l);
}

ClickEvent& ClickEvent::operator=(const ClickEvent& o) {
    // Without this check, self-assignment would clear the very list it is about to read.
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

void ClickEvent::RemoveAllListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.bound; });
}

void ClickEvent::Invoke() {
    // A listener may add or remove listeners: run the ones present when the click came.
    std::vector<Listener> snapshot = listeners_;
    for (Listener& l : snapshot) {
        // The try block sits inside the loop so that one throwing listener does not keep the rest
        // from running.
        try {
            if (l.bound) {
                // A bound listener whose target is gone is passed over silently.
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

// ---- Button ----

void Button::SetInteractable(bool on) {
    interactable = on;
    // Otherwise a button disabled while held would show its pressed colour when enabled again.
    if (!on) pressed_ = false;
    RequestUIRedraw();
}

bool Button::IsInteractable() const {
    return enabled && interactable && GroupStateOf(Owner()).interactable;
}

Color Button::CurrentTint() const { return TintUnder(GroupStateOf(Owner()).interactable); }

// Takes the group state as an argument, so a caller that already knows it need not walk up the
// hierarchy. Disabled wins over pressed.
Color Button::TintUnder(bool groupsInteractable) const {
    if (!(enabled && interactable && groupsInteractable)) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerClick() {
    if (!IsInteractable() || !ActiveInHierarchy()) return;
    onClick.Invoke();
}

void Button::OnPointerPress(bool pressed) {
    // A release is accepted in any state, while a press counts only on an interactable button.
    bool p = pressed && IsInteractable();
    if (p != pressed_) {
        pressed_ = p;
        RequestUIRedraw();
    }
}

// Clears the press, so a button hidden while held does not come back looking pressed.
void Button::OnHide() { pressed_ = false; }

}  // namespace engine
