// The level loader: finds the current level in its episode asset and sets up the play screen.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/puzzle/LevelInfo.h"

class PuzzleGrid;

class LevelReader : public engine::ComponentOf<LevelReader> {
public:
    engine::Ref<PuzzleGrid> puzzleGrid;
    /// The episode asset loaded last (the cache); empty before the first read.
    std::shared_ptr<LevelInfo> currentEpisodeInfo;
    /// The first loader created.
    static inline engine::Ref<LevelReader> Instance;

    /// Reads the current level in the language of play, shows its pictures, deals the pool and
    /// builds the empty row. Null when it cannot be played (logged once). The level is shared
    /// with the cached episode and keeps that episode alive.
    std::shared_ptr<Level> ReadLevel();
    std::shared_ptr<Level> LoadLevel() { return ReadLevel(); }
    /// Makes `currentEpisodeInfo` hold the current episode (loaded only when the episode changed).
    void LoadLevelInfoData();
    /// Waits 0.05 s; releases nothing.
    engine::Routine UnloadLevel();

    /// Why the last ReadLevel gave no level ("" after a level was read).
    const std::string& LastError() const { return lastError_; }

protected:
    void OnCreate() override;

private:
    std::string lastError_;
    std::string loadError_;
};
