// The UI components of an object, found once and kept with the object until its components
// change: the per-frame passes (layout, the tree) read these instead of scanning the list.
#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

class AlphaGroup;
class Button;
class Canvas;
class ContentSizeFitter;
class DrawingLayer;
class Image;
class LayerRaycaster;
class LayoutElement;
class LayoutGroup;
class ParticleBurst;
class RectMask;
class RectTransform;
class Text;

/// The first live component of each kind (components marked for destruction do not count).
struct UIParts : SceneObject::ComponentView {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    bool severalTexts = false;
    Button* button = nullptr;
    AlphaGroup* alphaGroup = nullptr;
    RectMask* mask = nullptr;
    DrawingLayer* layer = nullptr;
    LayerRaycaster* raycaster = nullptr;
    ParticleBurst* particles = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

const UIParts& PartsOf(const SceneObject& o);

}  // namespace engine
