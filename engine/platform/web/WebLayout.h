// The screen the game sees on a browser page: pure arithmetic, so the desktop tests check it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The screen on a canvas of `canvas` pixels: the whole canvas when it is portrait, else the
/// largest 9:16 screen that fits (the page shows bars beside it).
Vec2 PortraitScreenOf(Vec2 canvas);
/// The safe area (origin bottom-left, as the game takes it) of a screen from the page's insets
/// in screen pixels; insets larger than the screen leave an empty area, never a negative one.
Rect SafeAreaFromInsets(Vec2 screen, float top, float right, float bottom, float left);

}  // namespace engine
