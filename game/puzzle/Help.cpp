// The first-play tutorial overlay: its three steps, and raising elements above it.
#include "game/puzzle/Help.h"

#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"

ENGINE_INVOCABLE(Help, DisableHelp);

namespace {

template <class T>
T* LiveComponent(const engine::SceneObject& object) {
    for (auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyed()) return t;
    return nullptr;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The answer row's object (the slots' parent).
engine::SceneObject* AnswerRowObject() {
    GamePlay* play = GamePlay::Instance();
    AnswerPanel* row = play ? play->answerPanel.get() : nullptr;
    if (!row) return nullptr;
    return row->answerPanel ? row->answerPanel.get() : &row->Owner();
}

/// Slot 0 of the row: its first child, skipping slots of the previous row that are still
/// waiting for the end of the frame to go.
engine::SceneObject* FirstLiveChild(engine::SceneObject* row) {
    if (!row) return nullptr;
    for (auto& child : row->Children())
        if (!child->IsDestroyed()) return child.get();
    return nullptr;
}

}  // namespace

void Help::RaiseElement(engine::SceneObject& element) {
    auto* layer = LiveComponent<engine::DrawingLayer>(element);
    if (!layer) layer = element.AddComponent<engine::DrawingLayer>();
    layer->overridePixelPerfect = false;
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(1);
    if (!LiveComponent<engine::LayerRaycaster>(element)) element.AddComponent<engine::LayerRaycaster>();
}

void Help::LowerElement(engine::SceneObject& element) {
    if (auto* receiver = LiveComponent<engine::LayerRaycaster>(element)) engine::SceneObject::Destroy(receiver);
    if (auto* layer = LiveComponent<engine::DrawingLayer>(element)) engine::SceneObject::Destroy(layer);
}

void Help::OnShow() { ShowHelp(1); }

void Help::ShowHelp(int helpStep) {
    switch (helpStep) {
        case 1:
            SetShown(helpContent_1, true);
            if (firstInputChar) RaiseElement(*firstInputChar);
            // Step 2 moves the hand beside the first slot; a tutorial begun again after the
            // player left it points at the first letter again.
            if (auto* handRect = hand ? hand->GetComponent<engine::RectTransform>() : nullptr) {
                if (handHome_)
                    handRect->SetAnchoredPosition(*handHome_);
                else
                    handHome_ = handRect->anchoredPosition;
            }
            break;
        case 2: {
            SetShown(helpContent_1, false);
            if (firstInputChar) LowerElement(*firstInputChar);
            SetShown(helpContent_2, true);
            engine::SceneObject* row = AnswerRowObject();
            firstAnswerChar = FirstLiveChild(row);
            if (firstAnswerChar && hand) {
                auto* handRect = hand->GetComponent<engine::RectTransform>();
                auto* slotRect = firstAnswerChar->GetComponent<engine::RectTransform>();
                if (handRect && slotRect) {
                    handRect->SetPosition(slotRect->Position());
                    handRect->SetAnchoredPosition(handRect->anchoredPosition + engine::Vec2{100, -100});
                }
            }
            if (firstAnswerChar) RaiseElement(*firstAnswerChar);
            break;
        }
        case 3: {
            SetShown(helpContent_2, false);
            if (firstAnswerChar) LowerElement(*firstAnswerChar);
            SetShown(helpContent_3, true);
            // Behind the answer row's parent and what follows it, so those are no longer covered.
            engine::SceneObject* row = AnswerRowObject();
            if (engine::SceneObject* rowParent = row ? row->Parent() : nullptr)
                Owner().SetSiblingIndex(rowParent->SiblingIndex());
            engine::Store().SetInt("HelpShown", 1);
            Invoke("DisableHelp", 3.f);
            break;
        }
        default:
            break;
    }
}

void Help::DisableHelp() { Owner().SetActive(false); }

void Help::AbortHelp() {
    if (firstInputChar) LowerElement(*firstInputChar);
    if (firstAnswerChar) LowerElement(*firstAnswerChar);
    SetShown(helpContent_1, false);
    SetShown(helpContent_2, false);
    SetShown(helpContent_3, false);
    CancelInvoke("DisableHelp");
    Owner().SetActive(false);
}
