// The typed tween builders on UI components: scale, rotation, position, alpha, colour.
#pragma once

#include "engine/core/Math.h"
#include "engine/time/Tween.h"

namespace engine {

class AlphaGroup;
class Image;
class RectTransform;
class Text;

/// Local scale to `to`.
Tween TweenScale(RectTransform& target, Vec3 to, float duration);
/// Local rotation (degrees per axis) to `to`, each axis turning the shorter way.
Tween TweenRotation(RectTransform& target, Vec3 to, float duration);
Tween TweenAnchoredPosition(RectTransform& target, Vec2 to, float duration);
Tween TweenAlpha(AlphaGroup& target, float to, float duration);
Tween TweenColor(Image& target, Color to, float duration);
Tween TweenColor(Text& target, Color to, float duration);

}  // namespace engine
