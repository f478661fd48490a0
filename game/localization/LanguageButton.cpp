// One row of the language picker.
#include "game/localization/LanguageButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/profile/AudioController.h"
#include "game/shell/InputManager.h"

void LanguageButton::OnCreate() { btnLanguage = GetComponent<engine::Button>(); }

void LanguageButton::OnStart() {
    LocalizationManager* manager = LocalizationManager::Instance();
    ShowCheckMark(manager && LanguageCode == manager->getCurrentLanguageCode());
}

void LanguageButton::OnShow() {
    // Bound (not plain) so that a row copied from a shown template calls its own copy.
    if (!tapBound_ && btnLanguage) {
        btnLanguage->onClick.AddBoundListener<LanguageButton>(
            this, [](LanguageButton& row) { row.OnLanguageButtonPressed(); });
        tapBound_ = true;
    }
    LocalizationManager::OnLanguageChangedEvent.Subscribe(this, &LanguageButton::OnLanguageChangedEvent);
}

void LanguageButton::OnHide() {
    LocalizationManager::OnLanguageChangedEvent.Unsubscribe(this, &LanguageButton::OnLanguageChangedEvent);
}

void LanguageButton::SetLangugaeDetail(Langauge lang) {
    if (FlagImage) FlagImage->SetSprite(lang.imgFlag);
    LanguageCode = lang.LangaugeCode;
    if (txtLanguageName) txtLanguageName->SetText(lang.LanguageName);
}

void LanguageButton::OnLanguageButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    AudioController::Instance()->PlayButtonClickSound();
    // The picker stays open; every shown row moves its check mark from the event.
    LocalizationManager::Instance()->SetLanguage(LanguageCode);
}

void LanguageButton::OnLanguageChangedEvent(std::string langCode) { ShowCheckMark(langCode == LanguageCode); }

void LanguageButton::ShowCheckMark(bool shown) {
    if (checkMarkImage) checkMarkImage->Owner().SetActive(shown);
}
