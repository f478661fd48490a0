// The scene's own small components.
#include "scenes/SceneParts.h"

#include <algorithm>
#include <cmath>

#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"
#include "game/shell/InputManager.h"

namespace scenes {

// ---- FitToParent ----

float FitToParent::FitScale(engine::Vec2 designSize, engine::Vec2 room) {
    if (designSize.x <= 0 || designSize.y <= 0 || room.x <= 0 || room.y <= 0) return 1;
    return std::min({1.0f, room.x / designSize.x, room.y / designSize.y});
}

void FitToParent::OnShow() { Fit(); }

void FitToParent::Update(float) { Fit(); }

void FitToParent::Fit() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    if (!rt || !parent) return;
    float s = FitScale(designSize, parent->Size());
    if (std::fabs(rt->localScale.x - s) > 1e-4f || std::fabs(rt->localScale.y - s) > 1e-4f)
        rt->SetLocalScale({s, s, 1});
}

// ---- SlotLook ----

SlotLook::Face SlotLook::FaceFor(bool hasLetter, bool interactable) {
    if (!hasLetter) return Face::EMPTY;
    return interactable ? Face::FILLED : Face::LOCKED;
}

void SlotLook::OnCreate() {
    face_ = GetComponent<engine::Image>();
    letter_ = Owner().GetComponentInChildren<engine::Text>(true);
    button_ = GetComponent<engine::Button>();
}

void SlotLook::OnShow() {
    shown_ = Face::UNKNOWN;
    Refresh();
}

void SlotLook::Update(float) { Refresh(); }

void SlotLook::Refresh() {
    engine::Text* letter = letter_.get();
    engine::Button* button = button_.get();
    Face face = FaceFor(letter && !letter->text.empty(), !button || button->interactable);
    if (face == shown_) return;
    shown_ = face;
    if (engine::Image* image = face_.get())
        image->SetSprite(face == Face::EMPTY ? emptySprite : face == Face::FILLED ? filledSprite : lockedSprite);
    if (letter) letter->SetColor(face == Face::LOCKED ? lockedLetterColor : letterColor);
}

// ---- FollowTransform ----

void FollowTransform::Update(float) {
    engine::RectTransform* from = target.get();
    auto* rt = GetComponent<engine::RectTransform>();
    if (!from || !rt) return;
    if (!(rt->localScale == from->localScale)) rt->SetLocalScale(from->localScale);
    if (!(rt->anchoredPosition == from->anchoredPosition)) rt->SetAnchoredPosition(from->anchoredPosition);
}

// ---- FormattedText ----

void FormattedText::OnShow() {
    LocalizationManager::OnLanguageChangedEvent.Subscribe(this, &FormattedText::OnLanguageChanged);
    Refresh();
}

void FormattedText::OnHide() {
    LocalizationManager::OnLanguageChangedEvent.Unsubscribe(this, &FormattedText::OnLanguageChanged);
}

void FormattedText::OnLanguageChanged(std::string) { Refresh(); }

void FormattedText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (!text || txtTag.empty()) return;
    std::vector<SpecialTagReplacer> values;
    if (replacers) values = replacers();
    LocalizationExtention::SetLocalizedTextForTag(text, txtTag, values);
}

// ---- PhraseLanguageMarks ----

void PhraseLanguageMarks::OnShow() {
    const std::string& current = engine::Phrases().CurrentLanguage();
    for (Mark& m : marks)
        if (m.mark) m.mark->SetActive(m.language == current);
}

bool InputAllowed() {
    InputManager* lock = InputManager::Instance();
    return lock && lock->canInput(0.25f, true);
}

}  // namespace scenes
