// A picture of the grid that enlarges on a tap and comes back on the next.
#include "game/puzzle/PictureZoom.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/puzzle/PuzzleAnimator.h"
#include "game/shell/InputManager.h"

void PictureZoom::OnStart() {
    // A copy of a started picture has the copied listener already, pointed at the copy.
    if (auto* button = GetComponent<engine::Button>(); button && !tapBound_) {
        button->onClick.AddBoundListener<PictureZoom>(this, [](PictureZoom& self) { self.OnZoomButtonPressed(); });
        tapBound_ = true;
    }
}

void PictureZoom::OnZoomButtonPressed() {
    InputManager* lock = InputManager::Instance();
    if (!lock || !lock->canInput(0.25f, true)) return;
    if (isZoomed)
        ZoomOut();
    else
        ZoomIn();
}

void PictureZoom::ZoomIn() {
    if (frameParent) frameParent->SetAsLastSibling();
    PuzzleAnimator::SetTrigger(PuzzleAnimator::Find(Owner()), "ZoomIn");
    isZoomed = true;
}

void PictureZoom::ZoomOut() {
    // The frame stays last among its siblings; only ResetSiblingOrder moves it back.
    PuzzleAnimator::SetTrigger(PuzzleAnimator::Find(Owner()), "ZoomOut");
    isZoomed = false;
}

void PictureZoom::ResetSiblingOrder() {
    if (frameParent) frameParent->SetAsFirstSibling();
}
