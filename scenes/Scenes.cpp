// The two scenes: "Start" (the consent step) and "Main" (the managers, then the canvas with every
// screen and popup inside the safe-area panel).
#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/coins/CurrencyManager.h"
#include "game/localization/LocalizationInfo.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/AudioController.h"
#include "game/profile/BGMusic.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/Settings.h"
#include "game/puzzle/LevelInfo.h"
#include "game/sessions/SessionManager.h"
#include "game/shell/CanvasScaleSetter.h"
#include "game/shell/InputManager.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/RefitOnScreenChange.h"
#include "game/shell/SafeArea.h"
#include "game/shell/UIController.h"
#include "scenes/Builder.h"
#include "scenes/Config.h"
#include "scenes/Pages.h"
#include "scenes/ScreenSlots.h"

namespace scenes {

using engine::SceneObject;

namespace {

// Builds the object trees of the two scenes in code and gives the engine a builder for each under
// its name. "Start" gets the consent object and a canvas with the splash. "Main" is built in a
// fixed order: managers, canvas with its scaler, safe-area panel, then the pages inside that
// panel. The UIController made with the managers ties the steps together: the pack's level counts
// are written to it before the level screen is built from them, and its screen slots are filled by
// name once the pages exist.
void BuildStart(engine::Scene& scene) {
    Builder b(scene);
    SceneObject* root = b.Plain(nullptr, "Start");
    AddConsent(b, root);
    // What shows behind the consent form, and while "Main" is on its way: the game's splash.
    SceneObject* canvasObj = b.Plain(nullptr, "Canvas");
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = theme::kCanvas;
    // A match of 1 scales by height alone: on a 1080 x 2400 screen the scale is 2400 / 1600 = 1.5,
    // which leaves 1080 / 1.5 = 720 units of width, still enough for the 700 wide splash.
    scaler->matchWidthOrHeight = 1;
    b.Image(b.Fill(canvasObj, "Background"), "UI/background");
    SceneObject* splash = b.Centered(canvasObj, "splash", {700, 420});
    b.Panel(splash, "emblem", {230, 0, 240, 240}, "UI/title_emblem");
    // The name is literal text, not a string-table tag: BuildManagers, which adds the
    // LocalizationManager, runs for "Main" and not for this scene.
    b.Label(splash, "txtGameName", {0, 260, 700, 120}, styles::OnDark(92), "Spellframe");
}

/// The managers, first in the tree so that their hooks run before the widgets that read them.
UIController* BuildManagers(Builder& b) {
    SceneObject* managers = b.Plain(nullptr, "Managers");
    auto* ui = b.Plain(managers, "UIController")->AddComponent<UIController>();
    // The controller's own counts go in, episodes first, and the shape that comes back replaces
    // both. This has to happen before BuildScreens, which passes levelsPerEpisode on to the level
    // screen.
    PackShape pack = LevelInfo::ReadPackShape({ui->totalEpisodes, ui->levelsPerEpisode});
    ui->levelsPerEpisode = pack.levelsPerEpisode;
    ui->totalEpisodes = pack.totalEpisodes;
    b.Plain(managers, "InputManager")->AddComponent<InputManager>();
    b.Plain(managers, "KeyboardPlay")->AddComponent<KeyboardPlay>();

    auto* wallet = b.Plain(managers, "CurrencyManager")->AddComponent<CurrencyManager>();
    // Balance, prices and reward are taken from the constants in scenes/Config.h and overwrite the
    // component's own values, so a change belongs there.
    wallet->InitialCoinBalance = config::kInitialCoinBalance;
    wallet->revealLetterCoinPrice = config::kRevealLetterPrice;
    wallet->removeExtraLetterCoinPrice = config::kRemoveLettersPrice;
    wallet->watchVideoRewardCoins = config::kVideoRewardCoins;

    auto* locale = b.Plain(managers, "LocalizationManager")->AddComponent<LocalizationManager>();
    // Loaded while the managers are built, so the manager holds its table before BuildScreens
    // creates the first localized text of "Main".
    locale->localizationInfo = LocalizationInfo::Load();

    b.Plain(managers, "ProfileManager")->AddComponent<ProfileManager>();
    b.Plain(managers, "AudioController")->AddComponent<AudioController>()->LoadDefaultClips();
    auto* music = b.Plain(managers, "BGMusic")->AddComponent<BGMusic>();
    music->bgAudio.clip = engine::Resources().LoadAudioClip(BGMusic::kDefaultTrack);
    music->bgAudio.loop = true;
    b.Plain(managers, "SessionManager")->AddComponent<SessionManager>();
    AddAdManagers(b, managers);
    return ui;
}

}  // namespace

void BuildMain(engine::Scene& scene, const SceneConfig& config) {
    Builder b(scene);
    UIController* ui = BuildManagers(b);

    SceneObject* canvasObj = b.Plain(nullptr, "Canvas");
    canvasObj->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = theme::kCanvas;
    // Ordinary phones keep the whole height; very tall ones scale by width (CanvasScaleSetter).
    scaler->matchWidthOrHeight = 1;
    canvasObj->AddComponent<CanvasScaleSetter>();
    // The background also fills what the safe area leaves out (notch, banner).
    b.Image(b.Fill(canvasObj, "Background"), "UI/background");

    SceneObject* safe = b.Fill(canvasObj, "SafeArea");
    auto* fit = safe->AddComponent<SafeArea>();
    fit->rectTransform = safe->GetComponent<engine::RectTransform>();
    auto* refit = canvasObj->AddComponent<RefitOnScreenChange>();
    refit->scaler = scaler;
    refit->safeArea = fit;
    // Read back from the scaler, so it must stay below the line that sets the match to 1. It keeps
    // the scene's own value apart from the scaler's, which may differ on very tall screens.
    refit->sceneMatch = scaler->matchWidthOrHeight;

    ui->UICanvas = canvas;
    BuildScreens(b, safe, *ui, config.appVersion);
}

// Builds fourteen pages under `parent`, fills the controller's slots, then hides the pages.
// `ui.levelsPerEpisode` must already hold the pack's count.
void BuildScreens(Builder& b, SceneObject* parent, UIController& ui, const std::string& appVersion) {
    Page home = BuildHomeScreen(b, parent);
    Page game = BuildGameScreen(b, parent);
    Page episodes = BuildEpisodeScreen(b, parent);
    Page levels = BuildLevelScreen(b, parent, ui.levelsPerEpisode);
    Page complete = BuildLevelComplete(b, parent);
    // Comes before the settings because their puzzle-language button opens this popup and needs
    // its root.
    Page changeLanguage = BuildChangeLanguage(b, parent);
    Page settings = BuildSettings(b, parent, changeLanguage.root, appVersion);
    Page language = BuildSelectLanguage(b, parent);
    Page reveal = BuildRevealLetterPopup(b, parent);
    Page remove = BuildRemoveLettersPopup(b, parent);
    Page coins = BuildGetMoreCoins(b, parent);
    Page common = BuildCommonPopup(b, parent);
    Page quit = BuildQuitGame(b, parent);
    Page rate = BuildRatePopup(b, parent);

    // `slot.screen` is a pointer to a member, applied to `ui`: the first entry sets
    // `ui.homeScreen` to the child named "HomeScreen". A name in the table must therefore equal
    // the one its page builder gives the root. ChangeLanguage has no slot; the settings screen
    // reaches it directly.
    for (const ScreenSlot& slot : kScreenSlots) ui.*slot.screen = parent->Find(slot.name);

    // Screens and popups start hidden; UIExtentions.Activate shows them. The managers on them
    // (the play controller, the episode screen) are found from the moment they are attached.
    for (const Page* p : {&home, &game, &episodes, &levels, &complete, &changeLanguage, &settings, &language, &reveal,
                          &remove, &coins, &common, &quit, &rate})
        p->root->SetActive(false);
}

void RegisterScenes(engine::Engine& engine, const SceneConfig& config) {
    // The version goes two ways: to Settings as a static value here, and through BuildMain to the
    // label on the settings screen.
    Settings::SetAppVersion(config.appVersion);
    engine.RegisterScene("Start", BuildStart);
    // The config is captured by value because the engine calls the builder later, when the
    // caller's object may be gone.
    engine.RegisterScene("Main", [config](engine::Scene& scene) { BuildMain(scene, config); });
}

}  // namespace scenes
