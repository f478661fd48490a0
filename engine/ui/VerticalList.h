// Builds the usual scrolled column: a scroll view with a clipping viewport and a content
// rectangle that grows with its rows (a vertical layout group and a content size fitter).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class SceneObject;
class ScrollView;
class RectTransform;
class VerticalLayoutGroup;

struct VerticalListParts {
    ScrollView* scroll = nullptr;
    RectTransform* viewport = nullptr;
    /// Put the rows here, as children.
    RectTransform* content = nullptr;
    VerticalLayoutGroup* layout = nullptr;
};

/// A list at `rect` (relative to the parent's top-left corner, y down). The viewport carries a
/// clear image so drags between rows still reach the list. Rows keep their heights and take the
/// list's width.
VerticalListParts MakeVerticalList(Scene& scene, SceneObject* parent, std::string name, Rect rect);

}  // namespace engine
