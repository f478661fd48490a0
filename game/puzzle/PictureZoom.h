// A tappable picture of the grid that enlarges and comes back.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

class PictureZoom : public engine::ComponentOf<PictureZoom> {
public:
    /// Brought to the front of its siblings while the picture is enlarged.
    engine::Ref<engine::SceneObject> frameParent;
    bool isZoomed = false;

    void OnZoomButtonPressed();
    void ZoomIn();
    void ZoomOut();
    void ResetSiblingOrder();

protected:
    /// Registers OnZoomButtonPressed on its own button (the scene does not bind it again).
    void OnStart() override;

private:
    bool tapBound_ = false;
};
