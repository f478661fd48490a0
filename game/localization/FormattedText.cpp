// A string-table text with placeholders, kept in the interface language.
#include "game/localization/FormattedText.h"

#include "engine/ui/Text.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"

// Keeps the text widget on its own object filled with the tag's text while shown: showing
// subscribes to language changes and fills at once, each change runs the same Refresh, and hiding
// unsubscribes.
void FormattedText::OnShow() {
    LocalizationManager::OnLanguageChangedEvent.Subscribe(this, &FormattedText::OnLanguageChanged);
    Refresh();
}

void FormattedText::OnHide() {
    LocalizationManager::OnLanguageChangedEvent.Unsubscribe(this, &FormattedText::OnLanguageChanged);
}

void FormattedText::OnLanguageChanged(std::string) { Refresh(); }

void FormattedText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (!text || txtTag.empty()) return;
    std::vector<SpecialTagReplacer> values;
    // Without a callback the list stays empty, and the text appears with its placeholders as
    // written.
    if (replacers) values = replacers();
    LocalizationExtention::SetLocalizedTextForTag(text, txtTag, values);
}
