// The staggered pop-in of a screen's items.
#include "game/shell/AnimateContent.h"

#include <algorithm>

#include "engine/ui/UITweens.h"
#include "engine/ui/RectTransform.h"

// Drops missing and hidden items, then scales the others up from nothing one after another, each
// overshooting to 1.1 before it settles at 1.
void AnimateContent::OnShow() {
    if (gameObjects.empty()) return;
    // Items hidden at one show stay out of every later show.
    std::erase_if(gameObjects, [](const engine::Ref<engine::SceneObject>& o) { return !o || !o->IsShown(); });
    if (gameObjects.empty()) return;
    // The extra share leaves time for the last item to settle: 3 items in 0.8 s give a gap of 0.2
    // s, so the last starts at 0.4 s and settles by 0.8 s, plus wait.
    float gap = totalTime / static_cast<float>(gameObjects.size() + 1);
    engine::Sequence popIn = engine::Sequence::Create();
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        auto* rect = gameObjects[i]->GetComponent<engine::RectTransform>();
        // An item without a rect is skipped but keeps its turn.
        if (!rect) continue;
        rect->SetLocalScale({0, 0, 0});
        engine::Ref<engine::RectTransform> item(rect);
        popIn.Insert(gap * static_cast<float>(i) + wait,
                     engine::TweenScale(*rect, {1.1f, 1.1f, 0}, gap).OnComplete([item, gap] {
                         if (item) engine::TweenScale(*item, {1, 1, 0}, gap);
                     }));
    }
    popIn.SetEase(engine::Ease::LINEAR);
}
