// Sets the phrase table's language: the language in which the words are guessed.
#include "game/localization/ChangeLanguage.h"

#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "game/shell/AnimatePopup.h"

void ChangeLanguage::SetLanguage(std::string lang) {
    // The phrase table raises its own language-changed event, which the screen manager and the
    // home screen follow. The interface texts' language is not touched.
    engine::Phrases().SetCurrentLanguage(lang);
    if (AnimatePopup* popup = GetComponent<AnimatePopup>()) popup->Hide();
}
