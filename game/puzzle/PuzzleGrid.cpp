// The picture frames: the first four pictures of a level, and the grid's scale put back.
#include "game/puzzle/PuzzleGrid.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PuzzleGrid::PreparePuzzleGrid(const std::vector<std::string>& allPictures) {
    // Frames past the number of pictures keep what they showed before.
    for (size_t i = 0; i < 4 && i < allPictures.size(); ++i) {
        if (i >= pictureFrames.size()) break;
        if (engine::Image* frame = pictureFrames[i].get()) frame->SetSprite(allPictures[i]);
    }
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetLocalScale({1, 1, 1});
}
