// Image: its setters ask for a redraw; the fill amount stays within 0 and 1.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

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
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : Clamp01(amount);
    RequestUIRedraw();
}

}  // namespace engine
