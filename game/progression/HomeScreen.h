// The home screen: the level the player has reached, its pictures, and the play button.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// Every show refreshes it 0.2 s later and sets the current level back to the saved progress,
/// which ends a replay picked on the level screen.
class HomeScreen : public engine::ComponentOf<HomeScreen> {
public:
    engine::Ref<engine::SceneObject> titleImage;
    /// The level number and pictures; hidden with the screen, shown after each refresh.
    engine::Ref<engine::SceneObject> progressContent;
    engine::Ref<engine::Text> txtLevel;
    /// The first four show the reached level's pictures.
    std::vector<engine::Ref<engine::Image>> pictureFrames;

    void OnPlayButtonPressed();
    /// Switches to the play screen on a later frame (delayed call "ActivateGamePlay", delay 0).
    void DisableHomeScreen();
    void ActivateGamePlay();
    /// The refresh (target of the delayed call "SetCurrentLevelUIOnHomeScreen").
    void SetCurrentLevelUIOnHomeScreen();
    /// The phrase table's language changed: refresh one second later.
    void OnLanguageChanged();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Connection languageChanged_;
};
