// A text widget that follows the string table's language.
#include "game/localization/LocalizedText.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Text.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"

ENGINE_INVOCABLE(LocalizedText, SetLocalizedText);

namespace {
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void LocalizedText::OnCreate() { thisText = GetComponent<engine::Text>(); }

void LocalizedText::OnShow() {
    LocalizationManager::OnLanguageChangedEvent.Subscribe(this, &LocalizedText::OnLanguageChangedEvent);
    Invoke("SetLocalizedText", 0.01f);
}

void LocalizedText::OnHide() {
    LocalizationManager::OnLanguageChangedEvent.Unsubscribe(this, &LocalizedText::OnLanguageChangedEvent);
}

void LocalizedText::OnLanguageChangedEvent(std::string) { SetLocalizedText(); }

void LocalizedText::SetLocalizedText() {
    // A blank tag leaves whatever the scene put on the widget; any other tag is looked up as
    // it stands, trailing spaces included.
    if (IsBlank(txtTag)) return;
    LocalizationExtention::SetLocalizedTextForTag(thisText.get(), txtTag);
}
