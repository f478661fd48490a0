// The settings screen: the version text and the ways to the language picker, the privacy
// policy and the support page.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/profile/GameLinks.h"

namespace engine {
class Text;
}

class Settings : public engine::ComponentOf<Settings> {
public:
    /// Shows "v " + the application's version; may be absent.
    engine::Ref<engine::Text> txtAppVersion;
    std::string privacyPolicyURL = GameLinks::kPrivacyPolicyURL;
    std::string supportURL = GameLinks::kSupportURL;

    void OnCloseButtonPressed();
    void OnSelectLanguageButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnSupportButtonPressed();

    /// The application's version: the one set by SetAppVersion (the command line), else the
    /// build's.
    static std::string AppVersion();
    static void SetAppVersion(std::string version);

protected:
    void OnStart() override;
};
