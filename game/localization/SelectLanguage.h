// The language picker screen: one row per available language, built once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/localization/LocalizationInfo.h"

namespace engine {
class SceneObject;
}

class SelectLanguage : public engine::ComponentOf<SelectLanguage> {
public:
    /// Set in the scene: the template of one row, carrying a LanguageButton.
    engine::Ref<engine::SceneObject> LanguageButtonTemplate;
    /// Set in the scene: receives the rows and lays them out.
    engine::Ref<engine::SceneObject> languageSelectionContent;

    void CreateLanguageList();
    void CreateLanguageButton(Langauge languauge);
    void OnCloseButtonPressed();

protected:
    void OnStart() override;
};
