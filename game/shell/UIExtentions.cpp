// Show, hide and clear helpers for screens, and the seeds of the list shuffle.
#include "game/shell/UIExtentions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/shell/UIController.h"

void UIExtentions::Activate(engine::SceneObject* target) {
    if (!target) {
        engine::LogWarning("UIExtentions.Activate: no screen to show");
        return;
    }
    target->SetActive(true);
    target->SetAsLastSibling();
    UIController::Instance()->Push(target->Name());
}

void UIExtentions::Deactivate(engine::SceneObject* target) {
    if (!target) {
        engine::LogWarning("UIExtentions.Deactivate: no screen to hide");
        return;
    }
    UIController* controller = UIController::Instance();
    if (auto* animator = target->GetComponent<engine::Animator>()) {
        animator->Play("Close");
        // Hosted by the screen manager, so the wait goes on while the screen itself is hidden.
        controller->StartRoutine(DisableWindow(target));
        return;
    }
    target->SetActive(false);
    controller->Pop(target->Name());
}

engine::Routine UIExtentions::DisableWindow(engine::Ref<engine::SceneObject> target) {
    co_await engine::WaitForSeconds(kCloseDelay);
    if (!target) co_return;
    target->SetActive(false);
    UIController::Instance()->Pop(target->Name());
}

void UIExtentions::ClearAllChild(engine::SceneObject* obj) {
    if (!obj || obj->ChildCount() == 0) return;
    for (auto& child : obj->Children()) engine::SceneObject::Destroy(child.get());
}

uint64_t UIExtentions::NextShuffleSeed() {
    // Drawn from the engine's shared generator: with --seed the whole run replays.
    return engine::SharedRng()();
}
