// A sprite (or a plain rectangle) filling its RectTransform, tinted by a colour.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class Image : public UIComponentOf<Image, UIKind::IMAGE> {
public:
    /// Resource path of the sprite ("UI/tile_letter"); empty draws a plain rectangle.
    std::string sprite;
    Color color = Color::White();
    /// A disabled image is neither drawn nor tapped.
    bool enabled = true;
    /// Takes taps (and so stops them from reaching what lies beneath).
    bool raycastTarget = true;
    /// How the fill amount cuts the sprite: horizontally from the left, or radially from 12
    /// o'clock clockwise.
    FillMethod fillMethod = FillMethod::NONE;

    void SetSprite(std::string path);
    void SetColor(Color c);
    void SetEnabled(bool on);
    /// The fill amount, always within 0..1.
    float FillAmount() const { return fillAmount_; }
    /// Keeps the value within 0..1 (a NaN reads as 0).
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
