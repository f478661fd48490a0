// The phrase table: JSON content, the start language, language changes.
#include "engine/io/PhraseTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"

namespace engine {

// The store is kept by reference, so it must outlive the table.
PhraseTable::PhraseTable(SettingsStore& store, std::string deviceLanguage)
    : store_(store), deviceLanguage_(std::move(deviceLanguage)) {}

bool PhraseTable::Load(ResourceLoader& resources, std::string_view path) {
    TextRef text = resources.LoadText(path);
    if (!text) {
        // A failed load empties the table instead of leaving the previous phrases in use.
        languages_.clear();
        terms_.clear();
        current_.clear();
        return false;
    }
    return LoadFromText(text->text, path);
}

bool PhraseTable::LoadFromText(std::string_view text, std::string_view source) {
    languages_.clear();
    terms_.clear();
    current_.clear();
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("languages") || !json["languages"].is_array()) {
        LogError(Format("Phrase table {}: not a phrase table (needs \"languages\" and \"terms\")", source));
        return false;
    }
    // Entries that are not strings are skipped and a repeated name keeps its first place, so the
    // offered order holds no duplicates.
    for (auto& l : json["languages"])
        if (l.is_string() && !HasLanguage(l.get<std::string>())) languages_.push_back(l.get<std::string>());
    // Terms are optional here: without them the load still succeeds and every translation is
    // empty.
    if (json.contains("terms") && json["terms"].is_object()) {
        for (auto& [term, byLanguage] : json["terms"].items()) {
            if (!byLanguage.is_object()) {
                LogWarning(Format("Phrase table {}: term \"{}\" is not an object; skipped", source, term));
                continue;
            }
            auto& phrases = terms_[term];
            // Phrases in a language missing from the list are stored but never looked up, since
            // the current language is always a listed one.
            for (auto& [language, phrase] : byLanguage.items())
                if (phrase.is_string()) phrases[language] = phrase.get<std::string>();
        }
    }
    PickStartLanguage();
    return true;
}

// Tries the stored language, then the device's, then the first listed. With "French" stored, a
// German device and a table of English and German, it picks German and warns. The choice is
// neither written to the store nor announced by the event, so the stored name stays as it was.
void PhraseTable::PickStartLanguage() {
    if (languages_.empty()) return;
    std::string stored = store_.GetString(kLanguageKey);
    if (HasLanguage(stored))
        current_ = stored;
    else if (HasLanguage(deviceLanguage_))
        current_ = deviceLanguage_;
    else
        current_ = languages_.front();
    if (!stored.empty() && stored != current_)
        LogWarning(
            Format("Phrase table: stored language \"{}\" is not one of the table's; using \"{}\"", stored, current_));
}

// An unknown term and a term without a phrase in the current language both give an empty string,
// so callers cannot tell them apart.
std::string PhraseTable::GetTranslation(std::string_view term) const {
    auto t = terms_.find(term);
    if (t == terms_.end()) return {};
    auto p = t->second.find(current_);
    return p == t->second.end() ? std::string() : p->second;
}

bool PhraseTable::HasLanguage(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

void PhraseTable::SetCurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        LogWarning(Format("Phrase table: no language \"{}\"; staying with \"{}\"", language, current_));
        return;
    }
    // Returning here avoids a needless store write, and a handler that sets the same language
    // again does not raise the event anew.
    if (language == current_) return;
    current_ = std::string(language);
    store_.SetString(kLanguageKey, current_);
    // Raised last, so handlers that call GetTranslation already read the new language and the
    // store already holds it.
    OnLocalizeEvent.Raise();
}

}  // namespace engine
