// The widget gallery's one scene: every widget, each layout kind, a running tween and an
// animation, a button that counts its clicks.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Scene;
class Text;
class Image;
class ParticleBurst;
class RectTransform;
class Animator;
}  // namespace engine

namespace gallery {

/// Counts clicks, keeps the progress ring and the star turning.
class GalleryController : public engine::ComponentOf<GalleryController> {
public:
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::ParticleBurst> burst;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::RectTransform> star;
    engine::Ref<engine::Animator> coin;
    int clicks = 0;

    void OnButtonClicked();

protected:
    void OnStart() override;

private:
    void FillRing();
    void TurnStar();
};

/// Builds the gallery under a new canvas in `scene`.
void BuildGallery(engine::Scene& scene);

}  // namespace gallery
