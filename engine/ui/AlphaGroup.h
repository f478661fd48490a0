// Opacity and tap rules for a whole subtree: alpha multiplies through children; a group that is
// not interactable disables the buttons beneath it (they still catch taps); a group that does
// not block taps lets them pass to whatever lies behind.
#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

class AlphaGroup : public UIComponentOf<AlphaGroup, UIKind::ALPHA_GROUP> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Ignores the groups above it (its subtree starts afresh).
    bool ignoreParentGroups = false;

    void SetAlpha(float a);
    void SetInteractable(bool on);
};

/// What the alpha groups above (and on) an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class SceneObject;
/// Combines the groups on `object` and its ancestors.
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
