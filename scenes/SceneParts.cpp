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
    // A size of zero or less, such as a parent that has no layout yet, gives scale 1 and avoids
    // dividing by zero.
    if (designSize.x <= 0 || designSize.y <= 0 || room.x <= 0 || room.y <= 0) return 1;
    // The tighter direction decides, and the 1 prevents enlarging. A 900 x 1600 design in a 450 x
    // 1200 room gives min(1, 0.5, 0.75) = 0.5.
    return std::min({1.0f, room.x / designSize.x, room.y / designSize.y});
}

void FitToParent::OnShow() { Fit(); }

// Checked every frame, so a change in the parent's size is picked up without any notification.
void FitToParent::Update(float) { Fit(); }

void FitToParent::Fit() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    if (!rt || !parent) return;
    float s = FitScale(designSize, parent->Size());
    // The tolerance keeps the per-frame check from writing the same scale again and again.
    if (std::fabs(rt->localScale.x - s) > 1e-4f || std::fabs(rt->localScale.y - s) > 1e-4f)
        rt->SetLocalScale({s, s, 1});
}

// ---- SpanPageWidth ----

float SpanPageWidth::SpanWidth(float pageWidth, float parentDrawnWidth, float localWidth) {
    // Written as negated comparisons so that a NaN drawn width also takes this exit.
    if (!(parentDrawnWidth > 0) || !(localWidth > 0)) return localWidth;
    // Converts the page's drawn width into the parent's local units. With a page drawn 1000 wide
    // and a parent drawn 500 wide but 800 locally, the result is 1600. It never falls below the
    // parent's own width.
    return std::max(localWidth, pageWidth * localWidth / parentDrawnWidth);
}

void SpanPageWidth::OnShow() { Span(); }

void SpanPageWidth::Update(float) { Span(); }

void SpanPageWidth::Span() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    engine::RectTransform* pageRect = page.get();
    if (!rt || !parent || !pageRect) return;
    // World corners include the scale of all ancestors, which Size() leaves out; the ratio in
    // SpanWidth depends on that.
    auto drawnWidth = [](const engine::RectTransform& r) {
        auto c = r.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        return c[2].x - c[1].x;
    };
    float localWidth = parent->Size().x;
    float extra = SpanWidth(drawnWidth(*pageRect), drawnWidth(*parent), localWidth) - localWidth;
    // Stretched horizontally, sizeDelta.x is exactly the surplus over the parent's width, which is
    // what extra holds. The vertical anchors and position are kept.
    if (rt->anchorMin.x != 0 || rt->anchorMax.x != 1) {
        rt->SetAnchors({0, rt->anchorMin.y}, {1, rt->anchorMax.y});
        rt->SetAnchoredPosition({0, rt->anchoredPosition.y});
    }
    if (std::fabs(rt->sizeDelta.x - extra) > 1e-3f) rt->SetSizeDelta({extra, rt->sizeDelta.y});
}

// ---- SlotLook ----

SlotLook::Face SlotLook::FaceFor(bool hasLetter, bool interactable) {
    // A missing letter wins over the button's state, so an empty slot never looks locked.
    if (!hasLetter) return Face::EMPTY;
    return interactable ? Face::FILLED : Face::LOCKED;
}

void SlotLook::OnCreate() {
    face_ = GetComponent<engine::Image>();
    letter_ = Owner().GetComponentInChildren<engine::Text>(true);
    button_ = GetComponent<engine::Button>();
}

void SlotLook::OnShow() {
    // FaceFor never returns UNKNOWN, so this forces a repaint on every show.
    shown_ = Face::UNKNOWN;
    Refresh();
}

void SlotLook::Update(float) { Refresh(); }

void SlotLook::Refresh() {
    engine::Text* letter = letter_.get();
    engine::Button* button = button_.get();
    // A slot without a button counts as interactable, and one without a text as empty.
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
    // Local values are copied, so the two objects line up only if their parents and anchors match.
    if (!(rt->localScale == from->localScale)) rt->SetLocalScale(from->localScale);
    if (!(rt->anchoredPosition == from->anchoredPosition)) rt->SetAnchoredPosition(from->anchoredPosition);
}

// ---- FormattedText ----

void FormattedText::OnShow() {
    // Subscribed only while shown. Language changes missed while hidden are made up for by the
    // Refresh that follows.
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
    // The values are computed anew on each refresh; without a replacers function the tag is set
    // with none.
    if (replacers) values = replacers();
    LocalizationExtention::SetLocalizedTextForTag(text, txtTag, values);
}

// ---- PhraseLanguageMarks ----

void PhraseLanguageMarks::OnShow() {
    // The marks are set at each show by exact comparison of language names, so several marks may
    // match or none.
    const std::string& current = engine::Phrases().CurrentLanguage();
    for (Mark& m : marks)
        if (m.mark) m.mark->SetActive(m.language == current);
}

// ---- HideAfterCreate ----

void HideAfterCreate::OnCreate() {
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

bool InputAllowed() {
    InputManager* lock = InputManager::Instance();
    // Without an InputManager the answer is no.
    return lock && lock->canInput(0.25f, true);
}

}  // namespace scenes
