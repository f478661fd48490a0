// A button that opens the episode screen.
#pragma once

#include "engine/scene/Component.h"

class EpisodeButton : public engine::ComponentOf<EpisodeButton> {
public:
    void OnEpisodeButtonPressed();
};
