// What the UI layer asks a platform to draw in one frame, in drawing order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Text alignment inside its rectangle.
enum class HAlign : uint8_t { LEFT, CENTER, RIGHT };
enum class VAlign : uint8_t { TOP, MIDDLE, BOTTOM };

/// How an image's fill amount cuts it.
enum class FillMethod : uint8_t { NONE, HORIZONTAL, RADIAL_360 };

/// One draw command. Coordinates are in screen pixels (the UI layer has already applied the
/// canvas scale), origin top-left. `rotation` is in degrees about `pivot` (pixels, absolute).
struct DrawCommand {
    enum class Kind : uint8_t { SPRITE, RECT, TEXT, PUSH_CLIP, POP_CLIP };
    Kind kind = Kind::RECT;
    Rect rect;
    Vec2 pivot;
    float rotation = 0;
    Color color;
    /// SPRITE: resource path of the sprite ("UI/tile", "Pictures/1F436"); the platform
    /// rasterizes it at the drawn size and caches the texture.
    std::string sprite;
    /// SPRITE: fill amount in 0..1 with its method; radial fill starts at 12 o'clock, clockwise.
    FillMethod fill = FillMethod::NONE;
    float fillAmount = 1;
    /// TEXT: UTF-8 text, font resource path ("Fonts/Comfortaa-Bold"), size in pixels.
    std::string text;
    std::string font;
    float fontSize = 0;
    HAlign hAlign = HAlign::CENTER;
    VAlign vAlign = VAlign::MIDDLE;
    bool wrap = false;

    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace engine
