// The scrolled column builder.
#include "engine/ui/VerticalList.h"

#include "engine/scene/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// Builds three nested objects, a root at the given rectangle, a viewport that clips and a content
// that holds the rows, and wires them to a scroll view on the root. The returned pointers refer to
// components owned by those objects, so they must not outlive them.
VerticalListParts MakeVerticalList(Scene& scene, SceneObject* parent, std::string name, Rect rect) {
    VerticalListParts parts;
    SceneObject* root = scene.CreateObject(std::move(name), parent);
    auto* rrt = root->AddComponent<RectTransform>();
    rrt->Edit().anchorMin = rrt->Edit().anchorMax = {0, 1};
    rrt->Edit().pivot = {0, 1};
    // Anchored positions run upwards while the given rectangle runs downwards, hence the sign: y =
    // 40 becomes -40.
    rrt->Edit().anchoredPosition = {rect.x, -rect.y};
    rrt->Edit().sizeDelta = {rect.w, rect.h};

    SceneObject* viewport = scene.CreateObject("Viewport", root);
    parts.viewport = viewport->AddComponent<RectTransform>();
    parts.viewport->Stretch();
    viewport->AddComponent<RectMask>();
    viewport->AddComponent<Image>()->color = Color::Clear();

    SceneObject* content = scene.CreateObject("Content", viewport);
    parts.content = content->AddComponent<RectTransform>();
    parts.content->Edit().anchorMin = {0, 1};
    // Anchored to both sides of the viewport's top edge, so with a zero size delta the width
    // follows the viewport and the height starts at 0.
    parts.content->Edit().anchorMax = {1, 1};
    parts.content->Edit().pivot = {0.5f, 1};
    parts.content->Edit().sizeDelta = {0, 0};
    parts.layout = content->AddComponent<VerticalLayoutGroup>();
    parts.layout->childControlWidth = true;
    parts.layout->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;

    parts.scroll = root->AddComponent<ScrollView>();
    parts.scroll->viewport = parts.viewport;
    parts.scroll->content = parts.content;
    return parts;
}

}  // namespace engine
