// Small components of the scene's own look and wiring, which no game class provides: fitting
// a page into the safe area, the answer slots' faces, the zoomed picture's card, texts with
// placeholders, and the hiding of the screens once every manager on them has been created.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/localization/SpecialTagReplacer.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace scenes {

/// Scales its rectangle (a page of `designSize`) uniformly so that it fits inside its parent,
/// never above its design size, hung from the parent's top edge or centred in it.
class FitToParent : public engine::ComponentOf<FitToParent> {
public:
    engine::Vec2 designSize{900, 1600};
    bool alignTop = true;

    /// The scale that fits `designSize` into `room` (at most 1).
    static float FitScale(engine::Vec2 designSize, engine::Vec2 room);

protected:
    void OnShow() override;
    void Update(float dt) override;

private:
    void Fit();
};

/// Widens its rectangle about its centre to the drawn width of `page`, whatever the scale of
/// the fitted body it sits in: a page's header bar reaches both edges of a wide or a short
/// screen, while the buttons on it stay where the body puts them.
class SpanPageWidth : public engine::ComponentOf<SpanPageWidth> {
public:
    engine::Ref<engine::RectTransform> page;

    /// The local width that is drawn `pageWidth` wide when the parent of `localWidth` units is
    /// drawn `parentDrawnWidth` wide (never narrower than the parent).
    static float SpanWidth(float pageWidth, float parentDrawnWidth, float localWidth);

protected:
    void OnShow() override;
    void Update(float dt) override;

private:
    void Span();
};

/// The face of an answer slot, from what its widgets hold: empty recess, filled tile, or the
/// locked green tile of a revealed letter (with a white letter).
class SlotLook : public engine::ComponentOf<SlotLook> {
public:
    std::string emptySprite = "UI/slot_empty";
    std::string filledSprite = "UI/slot_filled";
    std::string lockedSprite = "UI/slot_locked";
    engine::Color letterColor;
    engine::Color lockedLetterColor = engine::Color::White();

    enum class Face { UNKNOWN, EMPTY, FILLED, LOCKED };
    /// The face the widgets call for.
    static Face FaceFor(bool hasLetter, bool interactable);

protected:
    void OnCreate() override;
    void OnShow() override;
    void Update(float dt) override;

private:
    void Refresh();
    engine::Ref<engine::Image> face_;
    engine::Ref<engine::Text> letter_;
    engine::Ref<engine::Button> button_;
    Face shown_ = Face::UNKNOWN;
};

/// Follows another rectangle's scale and position: the white card behind a picture of the grid
/// grows with the picture when it is enlarged.
class FollowTransform : public engine::ComponentOf<FollowTransform> {
public:
    engine::Ref<engine::RectTransform> target;

protected:
    void Update(float dt) override;
};

/// A text from the string table with placeholders filled in ("#coins#"), refreshed on show and
/// on every change of the interface language.
class FormattedText : public engine::ComponentOf<FormattedText> {
public:
    std::string txtTag;
    /// The replacements, asked afresh at each refresh.
    std::function<std::vector<SpecialTagReplacer>()> replacers;

    void Refresh();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLanguageChanged(std::string code);
};

/// Marks the phrase table's current language among the word-language popup's buttons.
class PhraseLanguageMarks : public engine::ComponentOf<PhraseLanguageMarks> {
public:
    struct Mark {
        std::string language;
        engine::Ref<engine::SceneObject> mark;
    };
    std::vector<Mark> marks;

protected:
    void OnShow() override;
};

/// Placed last in "Main": when the load's create phase reaches it, every screen before it has
/// been created (its singletons registered, its parts found); it then hides the screens and
/// popups that start hidden, before any of them is shown.
class HideAfterCreate : public engine::ComponentOf<HideAfterCreate> {
public:
    std::vector<engine::Ref<engine::SceneObject>> objects;

protected:
    void OnCreate() override;
};

/// The touch lock's usual question, for handlers the scene binds itself.
bool InputAllowed();

}  // namespace scenes
