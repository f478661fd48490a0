// Play at a keyboard: a typed letter, Backspace and Enter become taps on the button a finger
// would tap for them, so they pass the same touch lock, overlays and handlers as that tap.
#pragma once

#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class KeyboardPlay : public engine::ComponentOf<KeyboardPlay> {
public:
    /// On the game screen: each typed letter taps the first available pool letter that matches it.
    void OnTextInput(std::string text);
    /// Backspace takes back the last placed letter; Enter presses the confirming button of the
    /// screen on top (Continue, or the question popup's yes).
    void OnKey(engine::PlatformEvent::Key key);

    /// Whether a typed letter is the pool letter `poolLetter`: both composed and upper-cased as
    /// the answers are, so "ß" is "ẞ" and "e" followed by a combining acute is "É".
    static bool SameLetter(std::string_view typed, std::string_view poolLetter);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void TypeLetter(const std::string& letter);
    void TakeBackLastLetter();
    void PressConfirmButton();
    /// A tap at the centre of `object`, through the input dispatcher as a finger's.
    static void TapOn(engine::SceneObject& object);

    engine::ScopedConnection text_, key_;
};
