// The phrase table: phrases by term in its current language, and its language-changed event.
//
// Content: one JSON file ("Localization/Phrases") listing the languages by name in the order
// offered and, per term, the phrase in each language. Start language: the one it stored last
// (settings key "phraseTable.language"), else the device language, else the first offered.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

class ResourceLoader;
class SettingsStore;

class PhraseTable {
public:
    static constexpr const char* kDefaultPath = "Localization/Phrases";
    static constexpr const char* kLanguageKey = "phraseTable.language";

    /// An empty table (no languages) until Load.
    PhraseTable(SettingsStore& store, std::string deviceLanguage);

    /// Reads the table and picks the start language. False on a missing or bad file (logged);
    /// the table is then empty.
    bool Load(ResourceLoader& resources, std::string_view path = kDefaultPath);
    /// From JSON text (tests); `source` names it in logs.
    bool LoadFromText(std::string_view text, std::string_view source);

    /// The phrase of `term` in the current language; empty when it has none (no fallback text).
    std::string GetTranslation(std::string_view term) const;
    const std::string& CurrentLanguage() const { return current_; }
    /// Switches language, stores it and raises OnLocalizeEvent. An unknown name is a warning and
    /// changes nothing; the current language again changes nothing.
    void SetCurrentLanguage(std::string_view language);
    const std::vector<std::string>& Languages() const { return languages_; }
    bool HasLanguage(std::string_view language) const;

    /// Raised after the current language changed.
    Event<> OnLocalizeEvent;

private:
    void PickStartLanguage();

    SettingsStore& store_;
    std::string deviceLanguage_;
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
    std::string current_;
};

}  // namespace engine
