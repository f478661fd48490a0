// The picture frames of the game screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

class PuzzleGrid : public engine::ComponentOf<PuzzleGrid> {
public:
    /// The frames in display order.
    std::vector<engine::Ref<engine::Image>> pictureFrames;

    /// Frame i shows picture i for the first four pictures; the other frames keep theirs. Then
    /// the grid's scale goes back to 1.
    void PreparePuzzleGrid(const std::vector<std::string>& allPictures);
};
