// Forward declarations of the engine widgets the puzzle components hold by weak handle.
#pragma once

namespace engine {
class SceneObject;
class RectTransform;
class Text;
class Image;
class Button;
class AlphaGroup;
class Animator;
}  // namespace engine
