// One tile of the level screen: the level's pictures, its label and its state.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct Level;

/// Its root carries an alpha group (0.5 while locked) and the button that picks the level.
/// Unset parts are found by their names ("frame-0".."frame-3", "txtLevel", "imgLock", "imgSign"),
/// and a button without listeners is bound to the level screen above it.
class LevelContent : public engine::ComponentOf<LevelContent> {
public:
    std::vector<engine::Ref<engine::Image>> pictureFrames;
    /// Shown while the level is locked.
    engine::Ref<engine::SceneObject> imgLock;
    /// Carries an image: the check mark, or the right arrow on the level the player is at.
    engine::Ref<engine::SceneObject> imgSign;
    /// The tile's level number, for its label (set in the scene).
    int levelNumber = 0;
    engine::Ref<engine::Text> txtLevel;

    /// Shows the level's pictures; null changes nothing.
    void SetLevelUI(const Level* thisLevel);
    void InitializeLevel(bool isLocked, bool isLastUnlockedLevel);

protected:
    void OnCreate() override;

private:
    void FindParts();
};
