// The first-play tutorial overlay: three steps that teach the two taps.
#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

class Help : public engine::ComponentOf<Help> {
public:
    engine::Ref<engine::SceneObject> firstInputChar;
    engine::Ref<engine::SceneObject> helpContent_1;
    engine::Ref<engine::SceneObject> helpContent_2;
    engine::Ref<engine::SceneObject> helpContent_3;
    /// The pointing hand (has a RectTransform).
    engine::Ref<engine::SceneObject> hand;
    /// The first answer slot; taken at step 2.
    engine::Ref<engine::SceneObject> firstAnswerChar;

    void ShowHelp(int helpStep);
    /// Hides the overlay (delayed call "DisableHelp").
    void DisableHelp();
    /// Ends a tutorial cut short by leaving the game screen: lowers what was raised, hides the
    /// instructions and the overlay.
    void AbortHelp();

    /// Draws `element` above the overlay and lets it take taps (sort order 1).
    static void RaiseElement(engine::SceneObject& element);
    /// Undoes RaiseElement: the tap receiver goes, then the drawing layer.
    static void LowerElement(engine::SceneObject& element);
    static bool IsRaised(const engine::SceneObject& element);

protected:
    void OnShow() override;

private:
    /// Where the scene put the hand, pointing at the first pool letter.
    std::optional<engine::Vec2> handHome_;
};
