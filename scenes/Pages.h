// The screens and popups of "Main", one builder each, and the ad pieces that join them.
#pragma once

#include <string>

#include "scenes/Builder.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class InputPanel;
class UIController;

namespace scenes {

/// A built screen or popup: the object the screen manager shows and hides.
struct Page {
    engine::SceneObject* root = nullptr;
};

/// A coin counter ("CoinBalance" with "txtCoinBalance") whose pill is centred on `center`.
engine::SceneObject* BuildCoinCounter(Builder& b, engine::SceneObject* parent, engine::Vec2 center);

Page BuildHomeScreen(Builder& b, engine::SceneObject* parent);
Page BuildGameScreen(Builder& b, engine::SceneObject* parent);
Page BuildEpisodeScreen(Builder& b, engine::SceneObject* parent);
/// One tile for each of the pack's `levelsPerEpisode` levels.
Page BuildLevelScreen(Builder& b, engine::SceneObject* parent, int levelsPerEpisode);
Page BuildLevelComplete(Builder& b, engine::SceneObject* parent);
/// `changeLanguage` is the word-language popup its button opens.
Page BuildSettings(Builder& b, engine::SceneObject* parent, engine::SceneObject* changeLanguage,
                   const std::string& appVersion);
Page BuildSelectLanguage(Builder& b, engine::SceneObject* parent);
Page BuildChangeLanguage(Builder& b, engine::SceneObject* parent);
Page BuildRevealLetterPopup(Builder& b, engine::SceneObject* parent);
Page BuildRemoveLettersPopup(Builder& b, engine::SceneObject* parent);
Page BuildGetMoreCoins(Builder& b, engine::SceneObject* parent);
Page BuildCommonPopup(Builder& b, engine::SceneObject* parent);
Page BuildQuitGame(Builder& b, engine::SceneObject* parent);
Page BuildRatePopup(Builder& b, engine::SceneObject* parent);

/// Every screen and popup of "Main", built hidden into `parent` and handed to the screen manager
/// (its `levelsPerEpisode` sizes the level screen).
void BuildScreens(Builder& b, engine::SceneObject* parent, UIController& ui, const std::string& appVersion);

// ---- the advertising pieces (one function per place they take in the scenes) ----

/// The ad managers among the managers of "Main".
void AddAdManagers(Builder& b, engine::SceneObject* managers);
/// The rewarded video behind the get-more-coins popup's video button.
struct RewardedButtonParts {
    engine::SceneObject* btnVideo = nullptr;
    engine::SceneObject* btnContent = nullptr;
    engine::SceneObject* spinWheel = nullptr;
    engine::Text* errorText = nullptr;
};
void AttachRewardedVideo(const RewardedButtonParts& parts);
/// The consent step of "Start" (its form, then "Main").
void AddConsent(Builder& b, engine::SceneObject* root);

}  // namespace scenes
