// AlphaGroup, and what the groups above an object add up to.
#include "engine/ui/AlphaGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AlphaGroup::SetAlpha(float a) {
    alpha = a;
    RequestUIRedraw();
}
void AlphaGroup::SetInteractable(bool on) {
    interactable = on;
    RequestUIRedraw();
}

GroupState GroupStateOf(const SceneObject& object) {
    GroupState s;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const AlphaGroup* g = o->GetComponent<AlphaGroup>();
        if (!g) continue;
        // The object's own group counts too. Alphas of 0.5 here and 0.5 on an ancestor give 0.25.
        // The clamp is needed because SetAlpha stores its value as given.
        s.alpha *= Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Tested after combining, so a group that ignores its parents still applies its own
        // values.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine
