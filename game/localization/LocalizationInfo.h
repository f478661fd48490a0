// The languages the language picker offers, in the order it shows them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// One offered language.
struct Langauge {
    /// Shown on the language's row; also names the row ("btn-" + name).
    std::string LanguageName;
    /// Passed to LocalizationManager::SetLanguage.
    std::string LangaugeCode;
    /// Sprite resource path of the flag ("Flags/GB").
    std::string imgFlag;
    /// Only available languages get a row.
    bool isAvailable = false;
};

struct LocalizationInfo {
    static constexpr const char* kDefaultPath = "Localization/Languages";

    std::vector<Langauge> LanguageList;

    /// `{ "LanguageList": [ { "LanguageName", "LangaugeCode", "imgFlag", "isAvailable" } ] }`.
    /// A record that is not an object, or whose name or code is not a string, is skipped with a
    /// warning; a missing "isAvailable" reads as false.
    static LocalizationInfo FromJson(const nlohmann::json& json, std::string_view source);
    /// Loads the data asset through the resource loader; null when it cannot be read (logged).
    static std::shared_ptr<const LocalizationInfo> Load(std::string_view path = kDefaultPath);
};
