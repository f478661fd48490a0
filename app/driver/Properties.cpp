// Property readers of the driver: each property comes from one widget, found as the driver's
// documentation says (own widget first, then the first in the subtree for `text`).
#include "app/driver/Properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace spellframe::driver {
namespace {

// Values within 0.0001 of a whole number print without decimals, so small float drift from layout
// or animation doesn't show: 0.99995 gives "1". Others get exactly three decimals, so 0.5 gives
// "0.500". NaN fails the comparison and falls through to the second format.
std::string FormatNumber(float v) {
    if (std::fabs(v - std::round(v)) < 1e-4f) return fmt::format("{}", static_cast<long long>(std::round(v)));
    return fmt::format("{:.3f}", v);
}

// Each channel is clamped to 0..1 before scaling, so an over-bright or negative colour still gives
// two hex digits per channel. 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string ColorText(const engine::Color& c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

PropertyValue Flag(bool b) {
    PropertyValue p;
    p.kind = PropertyValue::Kind::FLAG;
    p.flag = b;
    return p;
}
PropertyValue Number(float f) {
    PropertyValue p;
    p.kind = PropertyValue::Kind::NUMBER;
    p.v[0] = f;
    p.components = 1;
    return p;
}
// The Vector overloads build on each other: each fills the shorter form and then raises
// `components`, which tells ToString how many entries of `v` to print.
PropertyValue Vector(float x, float y) {
    PropertyValue p;
    p.kind = PropertyValue::Kind::VECTOR;
    p.v[0] = x;
    p.v[1] = y;
    p.components = 2;
    return p;
}
PropertyValue Vector(float x, float y, float z) {
    PropertyValue p = Vector(x, y);
    p.v[2] = z;
    p.components = 3;
    return p;
}
PropertyValue Vector(float x, float y, float z, float w) {
    PropertyValue p = Vector(x, y, z);
    p.v[3] = w;
    p.components = 4;
    return p;
}
PropertyValue Text(std::string s) {
    PropertyValue p;
    p.kind = PropertyValue::Kind::TEXT;
    p.text = std::move(s);
    return p;
}
// Colours are turned into hex text at once, so `v` and `components` stay unused for this kind.
PropertyValue ColorValue(const engine::Color& c) {
    PropertyValue p;
    p.kind = PropertyValue::Kind::COLOR;
    p.text = ColorText(c);
    return p;
}

/// The text widget `text` reads: its own, else the first in its subtree, hidden ones included.
engine::Text* TextOf(engine::SceneObject& o) {
    if (auto* t = o.GetComponent<engine::Text>()) return t;
    return o.GetComponentInChildren<engine::Text>(true);
}

}  // namespace

// Gives the printable form of each kind. FLAG, NUMBER and VECTOR are formatted here, while TEXT
// and COLOR were stored as text when the value was made.
std::string PropertyValue::ToString() const {
    switch (kind) {
        case Kind::FLAG:
            return flag ? "true" : "false";
        case Kind::NUMBER:
            return FormatNumber(v[0]);
        case Kind::VECTOR: {
            std::string s = FormatNumber(v[0]) + "," + FormatNumber(v[1]);
            // The first two components are written unconditionally, since the shortest vector
            // built here has two; the loop adds the third and fourth when present.
            for (int i = 2; i < components; ++i) s += "," + FormatNumber(v[i]);
            return s;
        }
        case Kind::TEXT:
        case Kind::COLOR:
            return text;
    }
    return text;
}

// Goes through the properties by name, those that need no rectangle first. A missing widget ends
// the read with nullopt and a reason in `why`; `why` is left untouched on success.
std::optional<PropertyValue> ReadProperty(engine::SceneObject& o, const std::string& prop, std::string& why) {
    // Fills `why` and returns nullopt in one expression, so each branch can end with `return
    // missing(...)`.
    auto missing = [&](const char* widget) -> std::optional<PropertyValue> {
        why = fmt::format("{} has no {}", o.Name(), widget);
        return std::nullopt;
    };
    if (prop == "active") return Flag(o.ActiveInHierarchy());
    if (prop == "shown") return Flag(o.IsShown());
    // Counts and indices go through float, as NUMBER has a single representation; FormatNumber
    // prints them as whole numbers.
    if (prop == "siblingIndex") return Number(static_cast<float>(o.SiblingIndex()));
    if (prop == "childCount") return Number(static_cast<float>(o.ChildCount()));
    if (prop == "text" || prop == "textColor") {
        engine::Text* t = TextOf(o);
        if (!t) return missing("text widget");
        return prop == "text" ? Text(t->text) : ColorValue(t->color);
    }
    // Looks only at the object's own widgets, and the image wins when it has both an image and a
    // text. `textColor` reaches the text's colour in that case, and also searches the children.
    if (prop == "color") {
        if (auto* img = o.GetComponent<engine::Image>()) return ColorValue(img->color);
        if (auto* t = o.GetComponent<engine::Text>()) return ColorValue(t->color);
        return missing("image or text widget");
    }
    // An object without an image reads as empty text instead of failing, unlike `fill` below, so a
    // script can compare it with `""`.
    if (prop == "sprite") {
        auto* img = o.GetComponent<engine::Image>();
        return Text(img ? img->sprite : std::string{});
    }
    if (prop == "fill") {
        auto* img = o.GetComponent<engine::Image>();
        if (!img) return missing("image widget");
        return Number(img->FillAmount());
    }
    if (prop == "interactable") {
        auto* b = o.GetComponent<engine::Button>();
        if (!b) return missing("button");
        return Flag(b->interactable);
    }
    if (prop == "alpha") {
        auto* g = o.GetComponent<engine::AlphaGroup>();
        if (!g) return missing("alpha group");
        return Number(g->alpha);
    }
    if (prop == "state") {
        auto* a = o.GetComponent<engine::Animator>();
        if (!a) return missing("animation state machine");
        return Text(a->CurrentStateName());
    }
    // Every property from here on is read from the rectangle, so its absence is reported once for
    // all of them.
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) return missing("rectangle");
    if (prop == "scale") return Vector(rt->localScale.x, rt->localScale.y, rt->localScale.z);
    if (prop == "rotation") return Number(rt->localRotation.z);
    if (prop == "anchorMin") return Vector(rt->anchorMin.x, rt->anchorMin.y);
    if (prop == "anchorMax") return Vector(rt->anchorMax.x, rt->anchorMax.y);
    if (prop == "anchoredPosition") return Vector(rt->anchoredPosition.x, rt->anchoredPosition.y);
    if (prop == "rect") {
        // As drawn on the screen, in pixels to the hundredth, so that objects of different
        // canvases (the game's, the adverts') compare.
        engine::Canvas* canvas = rt->RootCanvas();
        // Without a root canvas the corners are taken as pixels already.
        float scale = canvas ? canvas->ScaleFactor() : 1.f;
        auto corners = rt->WorldCorners();
        // Starts from one corner and widens over all of them, which gives the upright bounding box
        // even when the rectangle is rotated or mirrored. The smaller y counts as the top.
        float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
        for (const engine::Vec2& c : corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        // Scales first and rounds after: 10.123 at scale 2 is 20.246, which becomes 20.25. Width
        // and height are rounded from the exact difference, not from the rounded edges, so they
        // can differ by a hundredth from what the printed edges suggest.
        auto pixels = [scale](float v) { return std::round(v * scale * 100) / 100; };
        return Vector(pixels(left), pixels(top), pixels(right - left), pixels(bottom - top));
    }
    if (prop == "size") {
        engine::Vec2 s = rt->Size();
        return Vector(s.x, s.y);
    }
    why = "unknown property " + prop;
    return std::nullopt;
}

}  // namespace spellframe::driver
