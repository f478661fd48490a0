// One entry of the episode list.
#include "game/progression/EpisodeContent.h"

#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/PictureFrames.h"
#include "game/puzzle/LevelInfo.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"

namespace {
EpisodeScreen* ScreenOf(const engine::SceneObject& entry) {
    // The entry sits in the list of its screen; the accessor is only the fallback.
    if (auto* screen = entry.GetComponentInParent<EpisodeScreen>()) return screen;
    return EpisodeScreen::Instance();
}
}  // namespace

void EpisodeContent::FindParts() {
    engine::SceneObject& root = Owner();
    FindPictureFrames(root, pictureFrames);
    if (!txtEpisodeName)
        if (auto* o = root.FindDescendant("txtEpisodeName")) txtEpisodeName = o->GetComponent<engine::Text>();
    if (!imgLock) imgLock = root.FindDescendant("imgLock");
    if (!imgSign) imgSign = root.FindDescendant("imgSign");
}

void EpisodeContent::OnCreate() {
    FindParts();
    if (auto* button = GetComponent<engine::Button>(); button && button->onClick.ListenerCount() == 0)
        button->onClick.AddBoundListener<EpisodeContent>(this,
                                                         [](EpisodeContent& c) { c.OnOpenEpisodeButtoPressed(); });
}

void EpisodeContent::SetEpisodeUI(int _episodeNumber, std::string episodeName, const Level* thisLevel) {
    // Filled inside the hidden list, before its own create hook.
    FindParts();
    ShowLevelPictures(pictureFrames, thisLevel);
    if (engine::Text* title = txtEpisodeName.get()) title->SetText(std::move(episodeName));
    episodeNumber = _episodeNumber;
    isInitialized = true;
}

void EpisodeContent::OnShow() {
    if (isInitialized) Refresh();
}

void EpisodeContent::Refresh() {
    FindParts();
    const int progressEpisode = UIController::Instance()->currentProgressEpisode;
    const bool locked = episodeNumber > progressEpisode;

    auto* group = GetComponent<engine::AlphaGroup>();
    if (group) group->SetAlpha(locked ? 0.5f : 1.0f);
    if (engine::SceneObject* lock = imgLock.get()) lock->SetActive(locked);
    if (engine::SceneObject* sign = imgSign.get()) {
        sign->SetActive(!locked);
        // The current episode keeps the sign it has: once set, the check mark stays, even if a
        // language with less progress makes this episode the current one again.
        if (!locked && episodeNumber < progressEpisode) {
            if (auto* image = sign->GetComponent<engine::Image>()) {
                if (EpisodeScreen* screen = ScreenOf(Owner())) image->SetSprite(screen->imgCheckMark);
            }
        }
    }
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(!locked);
    if (engine::Text* title = txtEpisodeName.get())
        title->SetText(engine::Phrases().GetTranslation("UI/episode") + " " + std::to_string(episodeNumber));
}

void EpisodeContent::OnOpenEpisodeButtoPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (EpisodeScreen* screen = ScreenOf(Owner())) screen->OpenLevelScreen(episodeNumber);
}
