// The episode screen: the list built once, its scroll, and the way to the level screen.
#include "game/progression/EpisodeScreen.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/EpisodeContent.h"
#include "game/progression/LevelScreen.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// Builds the episode list over several steps in a routine, then reveals it and scrolls to the
// player's current episode. The build can be interrupted by hiding the screen, so builtEntries_
// and allEpisodeInfo record how far it got and the next show continues from there. Once built, a
// show only sets the scroll again. Tapped entries come back through OpenLevelScreen, which hands
// the already loaded episode info to the level screen.
ENGINE_INVOCABLE(EpisodeScreen, SetScrollPositionOnStartup);

void EpisodeScreen::OnStart() {
    buildStarted_ = true;
    build_ = StartRoutine(InitializeEpisodeScreen());
}

// Before OnStart has run, buildStarted_ keeps this from launching a second build. A failed build
// is not retried on later shows, because buildFailed_ stays set.
void EpisodeScreen::OnShow() {
    if (isInitialized) {
        // The entries refresh themselves as they are shown with the screen.
        SetScrollPosition();
        return;
    }
    // Hiding the screen stops the build; it goes on behind the loading text at the next show.
    if (buildStarted_ && !buildFailed_ && !IsRoutineRunning(build_)) build_ = StartRoutine(InitializeEpisodeScreen());
}

engine::Routine EpisodeScreen::InitializeEpisodeScreen() {
    co_await engine::WaitForSeconds(0.4f);

    UIController* ui = UIController::Instance();
    engine::SceneObject* list = episodeScroll.get();
    engine::SceneObject* entryTemplate = episodeContentTemplate.get();
    if (!list || !entryTemplate) {
        engine::LogError("EpisodeScreen: the episode list or its entry template is not set");
        buildFailed_ = true;
        co_return;
    }

    // Resumes after the last finished entry: with builtEntries_ at 3, the next one built is
    // episode 4.
    for (int index = builtEntries_ + 1; index <= ui->totalEpisodes; ++index) {
        engine::SceneObject* entry = engine::SceneObject::Instantiate(*entryTemplate, list);
        if (auto* rect = entry->GetComponent<engine::RectTransform>()) {
            rect->SetLocalRotation({0, 0, 0});
            rect->SetAnchoredPosition({0, 0});  // the list's layout places the entries
        }
        entry->SetActive(true);  // inside the hidden list: its refresh waits for the list
        entry->SetName("episode-" + std::to_string(index));

        std::string phrase = engine::Phrases().GetTranslation("UI/episode");
        std::shared_ptr<LevelInfo> info = LevelInfo::Load(index);
        if (!info) {
            // Logged by the loader; the list stays hidden behind the loading text.
            buildFailed_ = true;
            co_return;
        }
        allEpisodeInfo.push_back(info);
        const Level* first = info->FindLevel("1");
        if (auto* content = entry->GetComponent<EpisodeContent>())
            content->SetEpisodeUI(index, phrase + " " + std::to_string(index), first);
        else
            engine::LogError("EpisodeScreen: the entry template carries no EpisodeContent");
        // Advanced only after the info is stored, with no suspension in between, so an interrupted
        // build neither repeats nor skips an episode.
        builtEntries_ = index;

        // Spreads the work out at one entry per fixed step; this is also a point where hiding the
        // screen can stop the build.
        co_await engine::NextFixedStep();
    }

    if (engine::SceneObject* loading = txtLoading.get()) loading->SetActive(false);
    list->SetActive(true);
    isInitialized = true;
    Invoke("SetScrollPositionOnStartup", 0.1f);
}

// Measures how far the list can move, once it is active: a list 2000 high in a viewport 800 high
// gives 1200. Later shows reuse this limit.
void EpisodeScreen::SetScrollPositionOnStartup() {
    auto* listRect = episodeScroll ? episodeScroll->GetComponent<engine::RectTransform>() : nullptr;
    auto* viewport = listRect ? listRect->ParentRectTransform() : nullptr;
    if (listRect && viewport)
        maxAllowedScroll = static_cast<int>(listRect->Size().y) - static_cast<int>(viewport->Size().y);
    else
        engine::LogError("EpisodeScreen: the episode list has no rectangle to measure");
    SetScrollPosition();
}

int EpisodeScreen::ClampScroll(int offset, int maxAllowed) {
    if (offset < 0) return 0;
    if (offset > maxAllowed) return maxAllowed;
    return offset;
}

void EpisodeScreen::SetScrollPosition() {
    auto* listRect = episodeScroll ? episodeScroll->GetComponent<engine::RectTransform>() : nullptr;
    if (!listRect) return;
    // Episode 1 sits at offset 0 and episode 4 three row heights down. The product is formed in
    // long long and clamped to the int range, so a large episode number cannot overflow.
    long long wanted = static_cast<long long>(rowHeight) * (UIController::Instance()->currentProgressEpisode - 1);
    int offset = ClampScroll(static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX)), maxAllowedScroll);
    listRect->SetAnchoredPosition({0, static_cast<float>(offset)});
}

void EpisodeScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void EpisodeScreen::OpenLevelScreen(int episodeNumber) {
    // Numbers start at 1 while the vector starts at 0, so episode 1 is element 0. The upper bound
    // is the count of episodes loaded so far.
    if (episodeNumber < 1 || episodeNumber > static_cast<int>(allEpisodeInfo.size())) {
        engine::LogError(engine::Format("EpisodeScreen: episode {} is not in the list", episodeNumber));
        return;
    }
    UIController* ui = UIController::Instance();
    UIExtentions::Activate(ui->levelScreen);
    LevelScreen* levels = ui->levelScreen ? ui->levelScreen->GetComponent<LevelScreen>() : nullptr;
    if (!levels) {
        engine::LogError("EpisodeScreen: the level screen carries no LevelScreen");
        return;
    }
    levels->PrepareLevelScreen(episodeNumber, allEpisodeInfo[episodeNumber - 1]);
}
