// Per-child layout wishes: sizes that override what the child's widgets ask for, or leave the
// child out of its parent's layout altogether.
#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

class LayoutElement : public UIComponentOf<LayoutElement, UIKind::LAYOUT_ELEMENT> {
public:
    /// The parent's layout group does not place or size this child.
    bool ignoreLayout = false;
    // A negative value leaves the size to the child's widgets.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
