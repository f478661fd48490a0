// One level tile: pictures, label and state.
#include "game/progression/LevelContent.h"

#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/LevelScreen.h"
#include "game/progression/PictureFrames.h"
#include "game/puzzle/LevelInfo.h"

// Dresses one level tile in two steps, its pictures from the level data and then its lock, sign,
// opacity and label from the player's progress. The level screen runs both steps on a tile each
// time it prepares an episode. Creation and both steps begin by looking up parts the scene left
// unset, so neither step depends on the other having run first. The sign sprites are borrowed from
// the episode screen.
void LevelContent::FindParts() {
    engine::SceneObject& root = Owner();
    FindPictureFrames(root, pictureFrames);
    if (!txtLevel)
        if (auto* o = root.FindDescendant("txtLevel")) txtLevel = o->GetComponent<engine::Text>();
    if (!imgLock) imgLock = root.FindDescendant("imgLock");
    if (!imgSign) imgSign = root.FindDescendant("imgSign");
}

void LevelContent::OnCreate() {
    FindParts();
    auto* button = GetComponent<engine::Button>();
    auto* screen = Owner().GetComponentInParent<LevelScreen>();
    // A button that already has a listener is left alone, since another one would add a second
    // call to each tap.
    if (button && screen && button->onClick.ListenerCount() == 0) {
        // The level screen reads the level from this object's name; levelNumber only feeds the
        // label.
        engine::Ref<engine::SceneObject> tile(&Owner());
        button->onClick.AddBoundListener<LevelScreen>(screen,
                                                      [tile](LevelScreen& s) { s.OnLevelSelected(tile.get()); });
    }
}

void LevelContent::SetLevelUI(const Level* thisLevel) {
    FindParts();
    ShowLevelPictures(pictureFrames, thisLevel);
}

void LevelContent::InitializeLevel(bool isLocked, bool isLastUnlockedLevel) {
    FindParts();
    // With level 5 reached in the current episode, tile 4 gets the check mark, tile 5 the arrow,
    // and tile 6 the lock at half opacity.
    if (auto* group = GetComponent<engine::AlphaGroup>()) group->SetAlpha(isLocked ? 0.5f : 1.0f);
    if (engine::SceneObject* lock = imgLock.get()) lock->SetActive(isLocked);
    if (engine::SceneObject* sign = imgSign.get()) {
        sign->SetActive(!isLocked);
        if (!isLocked) {
            auto* image = sign->GetComponent<engine::Image>();
            EpisodeScreen* episodes = EpisodeScreen::Instance();
            if (image && episodes)
                image->SetSprite(isLastUnlockedLevel ? episodes->imgRightArrow : episodes->imgCheckMark);
        }
    }
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!isLocked);
    if (engine::Text* label = txtLevel.get())
        label->SetText(engine::Phrases().GetTranslation("UI/level") + " " + std::to_string(levelNumber));
}
