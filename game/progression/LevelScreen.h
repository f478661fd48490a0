// The level screen: the levels of one episode as a column of tiles placed in the scene; an open
// tile replays its level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/puzzle/LevelInfo.h"

class LevelContent;

class LevelScreen : public engine::ComponentOf<LevelScreen> {
public:
    /// The tiles in order: the k-th (from 1) shows level k. Each tile's object is named
    /// "Level-<k>" and its button calls OnLevelSelected with that object. Left empty, it is
    /// filled on create with the tiles under levelContentScroll, in tree order.
    std::vector<engine::Ref<LevelContent>> allLevels;
    /// The viewport; hidden with the screen, shown after each preparation.
    engine::Ref<engine::SceneObject> levelContentRoot;
    /// The scrolled column of tiles.
    engine::Ref<engine::SceneObject> levelContentScroll;
    int episodeNumber = 0;
    /// Largest scroll offset of the column, measured at the first opening.
    int maxAllowedScroll = 0;
    int rowHeight = 175;

    /// Fills every tile for the episode; `episodeInfo` may be null (the tiles keep their pictures).
    void PrepareLevelScreen(int _episodeNumber, std::shared_ptr<LevelInfo> episodeInfo);
    /// A tile's tap, given the tile's object.
    void OnLevelSelected(engine::SceneObject* levelContent);
    /// Target of the delayed call "SetScrollPosition".
    void SetScrollPosition();
    void OnCloseButtonPressed();

    /// The level number in a tile's name ("Level-7" gives 7); none when the rest is not a number.
    static std::optional<int> LevelNumberFromName(const std::string& name);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnHide() override;
};
