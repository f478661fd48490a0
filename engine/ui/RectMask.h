// Clips its subtree to its own rectangle, for drawing and for taps (a scroll view's viewport).
#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

class RectMask : public UIComponentOf<RectMask, UIKind::RECT_MASK> {
public:
    bool enabled = true;
};

}  // namespace engine
