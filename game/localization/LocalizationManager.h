// The interface texts of the current language: one XML string table per language, the
// language's choice and storage, and localized sprites.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/events/Event.h"
#include "game/localization/LocalizationInfo.h"
#include "game/shell/Singleton.h"

/// String tables are "Localization/Xmls/strings-" + code lower-cased (English as fallback),
/// `<Resources>` with `<string name="tag" text="..."/>` entries at any depth. This language is
/// independent of the phrase table's, which decides the answers (see ChangeLanguage).
///
/// Not registered on create (the accessor's scene search finds it): on create it only picks
/// the start language and loads its table.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    static constexpr const char* kLangCodeKey = "currentLangCode";
    static constexpr const char* kTablePrefix = "Localization/Xmls/strings-";
    static constexpr const char* kFallbackTable = "Localization/Xmls/strings-en";
    static constexpr const char* kImagePrefix = "LocalizedImages/";

    /// Raised with the new code by SetLanguage.
    static inline engine::Event<std::string> OnLanguageChangedEvent;

    /// The store's fallback value when the stored code is read.
    std::string defaultLangCode = "EN";
    /// The offered languages, read by the language picker.
    std::shared_ptr<const LocalizationInfo> localizationInfo;

    /// Loads the code's table, stores the code under "currentLangCode", makes it current and
    /// raises OnLanguageChangedEvent. A failed load changes nothing.
    void SetLanguage(std::string langCode);
    std::string getCurrentLanguageCode() const { return currentLangCode; }
    /// The tag's text in the current table; nothing when absent.
    std::optional<std::string> GetLocalizedTextForTag(std::string_view tag) const;
    /// Sprite path "LocalizedImages/" + CODE + "/" + tag when that sprite exists; empty otherwise.
    std::string GetLocalizedImageForTag(std::string_view tag) const;
    /// The code of the device's language (EN FR DE IT ES SV; EN for any other).
    std::string GetSystemLanguageCode() const;
    /// Loads and parses the code's table (English when it has none) into `xDoc`. On failure
    /// `xDoc` keeps what it held and false is returned (logged).
    bool InitLanguageXML(const std::string& langCode, std::shared_ptr<pugi::xml_document>& xDoc);

    /// Code from the device language's English name, by the fixed table.
    static std::string CodeForLanguageName(std::string_view languageName);
    /// Whether a code may name a resource: 1 to 8 ASCII letters, digits or '-'.
    static bool IsSafeLanguageCode(std::string_view code);

protected:
    void OnCreate() override;

private:
    void TakeRoot();

    std::shared_ptr<pugi::xml_document> xDocLocalizedText;
    pugi::xml_node xEleRoot;
    std::string currentLangCode = "EN";
};
