// The language picker: builds its rows once, from the offered languages.
#include "game/localization/SelectLanguage.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LanguageButton.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/AudioController.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIExtentions.h"

void SelectLanguage::OnStart() {
    // On start, so the rows are built the first time the picker is shown and never again for
    // the life of this screen.
    CreateLanguageList();
}

void SelectLanguage::CreateLanguageList() {
    LocalizationManager* manager = LocalizationManager::Instance();
    // A scene that did not hand the manager its languages gets the pack's own list.
    if (manager && !manager->localizationInfo) manager->localizationInfo = LocalizationInfo::Load();
    if (!manager || !manager->localizationInfo) {
        engine::LogWarning("SelectLanguage: no offered languages; the picker stays empty");
        return;
    }
    // Held while the rows are built, in case the manager's reference is replaced meanwhile.
    std::shared_ptr<const LocalizationInfo> info = manager->localizationInfo;
    for (const Langauge& lang : info->LanguageList)
        if (lang.isAvailable) CreateLanguageButton(lang);
}

void SelectLanguage::CreateLanguageButton(Langauge languauge) {
    if (!LanguageButtonTemplate || !languageSelectionContent) {
        engine::LogError("SelectLanguage: row template or row container not set; no row made");
        return;
    }
    // Made straight under the container (as its last child), so the rows follow in the order
    // they were added.
    engine::SceneObject* row =
        engine::SceneObject::Instantiate(*LanguageButtonTemplate, languageSelectionContent.get());
    row->SetName("btn-" + languauge.LanguageName);
    if (LanguageButton* button = row->GetComponent<LanguageButton>())
        button->SetLangugaeDetail(languauge);
    else
        engine::LogError("SelectLanguage: the row template carries no LanguageButton");
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetLocalScale({1, 1, 1});
    row->SetActive(true);
}

void SelectLanguage::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    AudioController::Instance()->PlayButtonClickSound();
    UIExtentions::Deactivate(&Owner());
}
