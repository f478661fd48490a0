// The level screen: fills the episode's tiles, scrolls to the reached level, replays a level.
#include "game/progression/LevelScreen.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/LevelContent.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

ENGINE_INVOCABLE(LevelScreen, SetScrollPosition);

void LevelScreen::OnCreate() {
    if (!allLevels.empty() || !levelContentScroll) return;
    for (LevelContent* tile : levelContentScroll->GetComponentsInChildren<LevelContent>(true))
        allLevels.emplace_back(tile);
}

void LevelScreen::PrepareLevelScreen(int _episodeNumber, std::shared_ptr<LevelInfo> episodeInfo) {
    UIController* ui = UIController::Instance();
    const int progressEpisode = ui->currentProgressEpisode;
    const int progressLevel = ui->currentProgressLevel;

    episodeNumber = _episodeNumber;
    int k = 1;
    for (const auto& tileRef : allLevels) {
        if (LevelContent* tile = tileRef.get()) {
            // A level the asset lacks leaves the tile's pictures as they were.
            tile->SetLevelUI(episodeInfo ? episodeInfo->FindLevel(std::to_string(k)) : nullptr);
            if (_episodeNumber < progressEpisode)
                tile->InitializeLevel(false, false);
            else if (k > progressLevel)
                tile->InitializeLevel(true, false);
            else
                tile->InitializeLevel(false, k == progressLevel);
        }
        ++k;
    }

    if (engine::SceneObject* root = levelContentRoot.get()) root->SetActive(true);
    Invoke("SetScrollPosition", 0.1f);
}

std::optional<int> LevelScreen::LevelNumberFromName(const std::string& name) {
    std::string rest = name;
    static const std::string kPrefix = "Level-";
    for (size_t at = rest.find(kPrefix); at != std::string::npos; at = rest.find(kPrefix, at))
        rest.erase(at, kPrefix.size());
    int value = 0;
    const char* first = rest.data();
    const char* last = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last || value < 1) return std::nullopt;
    return value;
}

void LevelScreen::OnLevelSelected(engine::SceneObject* levelContent) {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    // The number comes from the tile's name; a name without one is a scene fault, and picking it
    // must not load a level 0.
    std::optional<int> level = levelContent ? LevelNumberFromName(levelContent->Name()) : std::nullopt;
    if (!level) {
        engine::LogError(engine::Format("LevelScreen: tile \"{}\" carries no level number; selection ignored",
                                        levelContent ? levelContent->Name() : std::string("(none)")));
        return;
    }
    UIController* ui = UIController::Instance();
    UIExtentions::Deactivate(ui->episodeScreen);
    // Makes it the current level and loads it into the play controller; the saved progress stays.
    ui->LoadSelectedLevel(episodeNumber, *level);
    UIExtentions::Deactivate(&Owner());
}

void LevelScreen::SetScrollPosition() {
    auto* column = levelContentScroll ? levelContentScroll->GetComponent<engine::RectTransform>() : nullptr;
    if (!column) return;
    UIController* ui = UIController::Instance();
    if (episodeNumber < ui->currentProgressEpisode) {
        column->SetAnchoredPosition({0, static_cast<float>(maxAllowedScroll)});
        return;
    }
    long long wanted = static_cast<long long>(rowHeight) * (ui->currentProgressLevel - 1) + 20;
    int offset = static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX));
    if (offset < 0)
        offset = 0;
    else if (offset > maxAllowedScroll)
        offset = maxAllowedScroll;
    column->SetAnchoredPosition({0, static_cast<float>(offset)});
}

void LevelScreen::OnStart() {
    // The first opening: the preparation has run, the delayed scroll has not. The screen has just
    // been shown and not laid out yet, so the column is laid out before it is measured.
    auto* column = levelContentScroll ? levelContentScroll->GetComponent<engine::RectTransform>() : nullptr;
    auto* viewport = levelContentRoot ? levelContentRoot->GetComponent<engine::RectTransform>() : nullptr;
    if (column) engine::ForceRebuildLayoutImmediate(*column);
    if (column && viewport)
        maxAllowedScroll = static_cast<int>(column->Size().y) - static_cast<int>(viewport->Size().y);
    else
        engine::LogError("LevelScreen: the tile column or its viewport has no rectangle to measure");
}

void LevelScreen::OnHide() {
    if (engine::SceneObject* root = levelContentRoot.get()) root->SetActive(false);
}

void LevelScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}
