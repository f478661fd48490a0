// The typed tween builders on UI components.
#include "engine/ui/UITweens.h"

#include <cmath>

#include "engine/time/TweenProperty.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
/// The end angle that is reached from `from` by turning at most half a turn.
float ShorterWay(float from, float to) {
    // The remainder keeps its sign and lies between -360 and 360, so one correction is enough.
    // From 350 to 10 the difference is -340, which becomes 20 and ends at 370; the end angle is
    // deliberately not wrapped, or the tween would run backwards through the circle.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}
}  // namespace

Tween TweenScale(RectTransform& target, Vec3 to, float duration) {
    RectTransform* t = &target;
    return detail::MakePropertyTween<Vec3>(
        t, to, duration, [t] { return t->localScale; },
        [t](const Vec3& v) {
            // Writes go through Edit(), and NotifyMoved follows once the new scale is in place.
            t->Edit().localScale = v;
            t->NotifyMoved();
        });
}

Tween TweenRotation(RectTransform& target, Vec3 to, float duration) {
    RectTransform* t = &target;
    Tween tw = detail::MakePropertyTween<Vec3>(
        t, to, duration, [t] { return t->localRotation; }, [t](const Vec3& v) { t->Edit().localRotation = v; });
    // The builder keeps the state behind the handle; give it the shorter-way rule.
    if (auto* s = static_cast<detail::PropertyTween<Vec3>*>(tw.State()))
        s->adjust = [](const Vec3& from, Vec3& end) {
            // Each axis is decided by itself, and the end value is replaced in place before it is
            // used.
            end = {ShorterWay(from.x, end.x), ShorterWay(from.y, end.y), ShorterWay(from.z, end.z)};
        };
    return tw;
}

Tween TweenAnchoredPosition(RectTransform& target, Vec2 to, float duration) {
    RectTransform* t = &target;
    return detail::MakePropertyTween<Vec2>(
        t, to, duration, [t] { return t->anchoredPosition; },
        [t](const Vec2& v) {
            t->Edit().anchoredPosition = v;
            t->NotifyMoved();
        });
}

Tween TweenAlpha(AlphaGroup& target, float to, float duration) {
    AlphaGroup* g = &target;
    // The field is written directly, without SetAlpha and its redraw request: a running tween
    // already asks for drawn frames. Values outside 0 to 1 are clamped where the group is read.
    return detail::MakePropertyTween<float>(
        g, to, duration, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; });
}

Tween TweenColor(Image& target, Color to, float duration) {
    Image* i = &target;
    return detail::MakePropertyTween<Color>(
        i, to, duration, [i] { return i->color; }, [i](const Color& v) { i->color = v; });
}

Tween TweenColor(Text& target, Color to, float duration) {
    Text* x = &target;
    return detail::MakePropertyTween<Color>(
        x, to, duration, [x] { return x->color; }, [x](const Color& v) { x->color = v; });
}

}  // namespace engine
