// One entry of the episode list: the first level's pictures, the title and the state sign.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct Level;

/// Its root carries an alpha group (0.5 while locked) and the button that opens the episode.
/// Unset parts are found by their names ("frame-0".."frame-3", "txtEpisodeName", "imgLock",
/// "imgSign"), and a button without listeners is bound to OnOpenEpisodeButtoPressed, so copies of
/// the entry template wire themselves.
class EpisodeContent : public engine::ComponentOf<EpisodeContent> {
public:
    std::vector<engine::Ref<engine::Image>> pictureFrames;
    engine::Ref<engine::Text> txtEpisodeName;
    engine::Ref<engine::SceneObject> imgLock;
    /// Carries an image; it becomes the check mark once the episode is completed.
    engine::Ref<engine::SceneObject> imgSign;
    bool isInitialized = false;
    int episodeNumber = -1;

    /// Fills the entry; `thisLevel` may be null (the frames then keep the template's pictures).
    void SetEpisodeUI(int _episodeNumber, std::string episodeName, const Level* thisLevel);
    void OnOpenEpisodeButtoPressed();

    /// The refresh each show runs once the entry is filled: lock, sign, button, title.
    void Refresh();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void FindParts();
};
