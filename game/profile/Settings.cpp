// The settings screen.
#include "game/profile/Settings.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

#ifndef SPELLFRAME_BUILD_VERSION
#define SPELLFRAME_BUILD_VERSION "0.0.0"
#endif

namespace {
std::string& VersionOverride() {
    static std::string version;
    return version;
}
}  // namespace

std::string Settings::AppVersion() {
    const std::string& set = VersionOverride();
    return set.empty() ? std::string(SPELLFRAME_BUILD_VERSION) : set;
}

void Settings::SetAppVersion(std::string version) { VersionOverride() = std::move(version); }

void Settings::OnStart() {
    // Once, the first time the screen is shown.
    if (txtAppVersion) txtAppVersion->SetText("v " + AppVersion());
}

void Settings::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void Settings::OnSelectLanguageButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    // The picker goes on the stack before this screen's name leaves it; this screen plays its
    // closing animation while the picker opens.
    UIController* ui = UIController::Instance();
    UIExtentions::Activate(ui->selectLanguageScreen);
    UIExtentions::Deactivate(&Owner());
}

void Settings::OnPrivacyPolicyButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    engine::App().OpenURL(privacyPolicyURL);
}

void Settings::OnSupportButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    engine::App().OpenURL(supportURL);
}
