// The episode screen: one entry per episode, built once behind a loading text, scrolled so that
// the episode the player has reached is at the top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/puzzle/LevelInfo.h"
#include "game/shell/Singleton.h"

class EpisodeScreen : public Singleton<EpisodeScreen> {
public:
    /// Carries an EpisodeContent; copied once per episode.
    engine::Ref<engine::SceneObject> episodeContentTemplate;
    /// The scrolled list (entries go in it); its parent is the viewport. Hidden until built.
    engine::Ref<engine::SceneObject> episodeScroll;
    engine::Ref<engine::SceneObject> episodePanel;
    /// Shown until the list is built.
    engine::Ref<engine::SceneObject> txtLoading;
    /// Sprite of a completed episode or level.
    std::string imgCheckMark;
    /// Sprite of the level the player is at.
    std::string imgRightArrow;
    /// The episode assets: index n - 1 is episode n. Kept for the level screen.
    std::vector<std::shared_ptr<LevelInfo>> allEpisodeInfo;
    bool isInitialized = false;
    /// Largest scroll offset of the list (layout units; negative for a list shorter than its
    /// viewport).
    int maxAllowedScroll = 0;
    int rowHeight = 220;

    /// Builds the list: waits 0.4 s, then one entry per fixed step.
    engine::Routine InitializeEpisodeScreen();
    /// Measures the list and scrolls it (target of the delayed call of the same name).
    void SetScrollPositionOnStartup();
    void SetScrollPosition();
    void OnCloseButtonPressed();
    /// Shows the level screen for the episode, over this one.
    void OpenLevelScreen(int episodeNumber);

    /// rowHeight × (progressEpisode − 1), kept within 0..maxAllowedScroll (the lower bound is
    /// tested first, so a negative maximum wins).
    static int ClampScroll(int offset, int maxAllowedScroll);

protected:
    void OnShow() override;
    void OnStart() override;

private:
    /// Entries made so far; a build stopped by hiding the screen goes on from here at the next show.
    int builtEntries_ = 0;
    engine::RoutineHandle build_;
    bool buildStarted_ = false;
    bool buildFailed_ = false;
};
