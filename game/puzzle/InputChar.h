// One letter button of the pool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

/// Available (shows its letter), in use (empty text, still tappable) or switched off (text
/// emptied and disabled, not tappable); the widgets hold the state.
class InputChar : public engine::ComponentOf<InputChar> {
public:
    /// Unique within the pool; a slot records it as the link to its source button.
    int32_t characterId = 0;
    engine::Ref<engine::Text> txtChar;
    engine::Ref<engine::SceneObject> highlightParticle;
    /// Sprite paths of the face while available, and while in use or switched off.
    std::string spriteActive;
    std::string spriteInactive;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    /// The letter dealt for the current level (one UTF-8 code point).
    std::optional<std::string> defaultChar;

    void SetChacter(std::string c);
    std::optional<std::string> GetCharacter() const { return defaultChar; }
    void ResetCharacter();
    bool isEmpty() const;
    void SetEmpty();
    void Deactivate();
    void Activate();
    void Init() {}
    void Remove() {}

    /// The button's tap: hands this button to the play controller.
    void OnButtonPressed();

protected:
    /// Finds unset widgets on its own object and binds its button's tap to OnButtonPressed (the
    /// scene does not bind it again).
    void OnCreate() override;

private:
    bool tapBound_ = false;
};
