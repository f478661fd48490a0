// The settings screen's version text and links, and the settings button.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/profile/AudioController.h"
#include "game/profile/GameLinks.h"
#include "game/profile/Settings.h"
#include "game/profile/SettingsButton.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

// Builds the input manager, the UI controller, a hidden settings screen and a hidden language
// picker in the given world. The pointers refer to objects of that world's scene and nothing is
// released here, so the world has to outlive this struct; the tests declare it first.
struct SettingsScreen {
    explicit SettingsScreen(LocaleWorld& w) {
        w.Scene().CreateObjectWith<InputManager>("InputManager");
        ui = w.Scene().CreateObjectWith<UIController>("UIController");
        screen = w.Object("Settings");
        // Hidden before the component is added, so the settings are first shown with their version
        // text assigned.
        screen->SetActive(false);
        settings = screen->AddComponent<Settings>();
        settings->txtAppVersion = w.Object("txtAppVersion", screen)->AddComponent<engine::Text>();
        picker = w.Object("SelectLanguage");
        picker->SetActive(false);
        ui->settingScreen = screen;
        ui->selectLanguageScreen = picker;
        // One frame lets the new objects start before a test shows a screen or presses a button.
        w.Frame();
    }
    UIController* ui;
    engine::SceneObject* screen;
    engine::SceneObject* picker;
    Settings* settings;
};

}  // namespace

TEST(Settings, VersionTextIsTheLetterVASpaceAndTheVersion) {
    for (const char* version : {"2.0.1", "1.4", "0.1.0-beta+7"}) {
        LocaleWorld w;
        // The version is set on the class, not on a screen, and before the screen is built and
        // shown. It is printed as given, suffix included: "0.1.0-beta+7" becomes "v 0.1.0-beta+7".
        Settings::SetAppVersion(version);
        SettingsScreen s(w);
        s.screen->SetActive(true);
        w.Frame();
        EXPECT_EQ(s.settings->txtAppVersion->text, std::string("v ") + version);
    }
    // An empty version brings back the build's own, which also keeps the last test value from
    // staying set for later tests.
    Settings::SetAppVersion("");
    EXPECT_FALSE(Settings::AppVersion().empty()) << "the build's version";
}

TEST(Settings, LinksOpenTheirAddressesAndLeaveTheScreenShown) {
    LocaleWorld w;
    SettingsScreen s(w);
    UIExtentions::Activate(s.screen);
    s.settings->OnPrivacyPolicyButtonPressed();
    s.settings->OnSupportButtonPressed();  // within the touch lock: refused
    // Long enough for the touch lock to end. The same press that was refused a moment ago now
    // opens its page, so the list holds two addresses and not three.
    w.Step(0.3);
    s.settings->OnSupportButtonPressed();
    EXPECT_EQ(w.platform.OpenedUrls(),
              (std::vector<std::string>{"https://spellframe.example/privacy", "https://spellframe.example/support"}));
    EXPECT_TRUE(s.screen->IsShown());
    // The store address is a C string; this compares its characters, not the pointers.
    EXPECT_STREQ(GameLinks::kStorePageURL, "market://details?id=com.spellframe.game");
}

TEST(Settings, LanguageButtonPushesThePickerBeforeTheSettingsLeaveTheStack) {
    LocaleWorld w;
    SettingsScreen s(w);
    UIExtentions::Activate(s.screen);
    // The picker is opened and the settings closed within this one call; no frame runs before the
    // checks.
    s.settings->OnSelectLanguageButtonPressed();
    EXPECT_TRUE(s.picker->IsShown());
    EXPECT_FALSE(s.screen->IsShown());
    // Stops the test here, since back() on an empty container is undefined.
    ASSERT_FALSE(s.ui->screenStack.empty());
    EXPECT_EQ(s.ui->screenStack.back(), "SelectLanguage");
    // The picker on top isn't enough: a "Settings" entry left below it would name a screen that is
    // no longer shown.
    EXPECT_EQ(std::count(s.ui->screenStack.begin(), s.ui->screenStack.end(), "Settings"), 0);
}

TEST(SettingsButton, TwoQuickTapsOpenTheScreenOnceWithOneClick) {
    LocaleWorld w;
    SettingsScreen s(w);
    // The clip file has to exist before the default clips are loaded. Four bytes will do, because
    // the test looks at the name of the played clip and not at its sound.
    w.Write("Sounds/btnPress.wav", "RIFF");
    w.Scene().CreateObjectWith<AudioController>("AudioController")->LoadDefaultClips();
    SettingsButton* button = w.Object("btnSettings")->AddComponent<SettingsButton>();
    // The played sounds are counted for the whole class, so the test compares just what was added
    // after this mark.
    size_t mark = AudioController::PlayedCount();
    button->OnSettingsButttonPressed();
    // The refused tap must leave no trace: no second click sound and no second "Settings" on the
    // stack.
    button->OnSettingsButttonPressed();
    EXPECT_EQ(AudioController::PlayedSince(mark), (std::vector<std::string>{"btnPress"}));
    EXPECT_TRUE(s.screen->IsShown());
    EXPECT_EQ(std::count(s.ui->screenStack.begin(), s.ui->screenStack.end(), "Settings"), 1);
}
