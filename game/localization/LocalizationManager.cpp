// String tables: loading, the start language, language changes and lookups.
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void LocalizationManager::OnCreate() {
    // Takes the place of the singleton's registration: the accessor's scene search finds us.
    engine::SettingsStore& store = engine::Store();
    currentLangCode =
        store.HasKey(kLangCodeKey) ? store.GetString(kLangCodeKey, defaultLangCode) : GetSystemLanguageCode();
    if (IsSafeLanguageCode(currentLangCode)) {
        InitLanguageXML(currentLangCode, xDocLocalizedText);
    } else {
        // A code that cannot name a file ("pt_BR") stays the current code, as a code without a
        // table does: English texts, no localized sprites, no picker row marked as current.
        engine::LogWarning(
            engine::Format("LocalizationManager: stored language code \"{}\" is not a language code; "
                           "showing the English texts under it",
                           currentLangCode));
        InitLanguageXML("EN", xDocLocalizedText);
    }
    TakeRoot();
}

bool LocalizationManager::InitLanguageXML(const std::string& langCode, std::shared_ptr<pugi::xml_document>& xDoc) {
    if (langCode.empty()) {
        engine::LogError("LocalizationManager: no language code given; string table unchanged");
        return false;
    }
    engine::ResourceLoader& resources = engine::Resources();
    std::string path = kFallbackTable;
    if (!IsSafeLanguageCode(langCode)) {
        engine::LogWarning(engine::Format(
            "LocalizationManager: \"{}\" is not a language code; loading the English texts", langCode));
    } else {
        std::string own = kTablePrefix + Lower(langCode);
        // A language without a table runs on the English texts under its own code, silently.
        if (resources.Exists(own, engine::ResourceLoader::kTextExtensions)) path = own;
    }
    if (path == kFallbackTable && !resources.Exists(path, engine::ResourceLoader::kTextExtensions)) {
        engine::LogError(
            engine::Format("LocalizationManager: no string table for \"{}\" and no {}; string table unchanged",
                           langCode, kFallbackTable));
        return false;
    }
    engine::TextRef asset = resources.LoadText(path);
    if (!asset) return false;  // the loader has said why
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(asset->text.data(), asset->text.size());
    if (!result) {
        engine::LogError(
            engine::Format("LocalizationManager: {}: not well-formed XML at offset {}: {}; string table unchanged",
                           path, static_cast<long long>(result.offset), result.description()));
        return false;
    }
    if (std::string_view root = doc->document_element().name(); root != "Resources")
        engine::LogError(engine::Format(
            "LocalizationManager: {}: {}, not <Resources>; none of its texts are used", path,
            root.empty() ? std::string("no root element") : "the root is <" + std::string(root) + ">"));
    xDoc = std::move(doc);
    return true;
}

void LocalizationManager::TakeRoot() {
    xEleRoot = pugi::xml_node();
    if (!xDocLocalizedText) return;
    pugi::xml_node root = xDocLocalizedText->document_element();
    if (std::string_view(root.name()) == "Resources") xEleRoot = root;
}

void LocalizationManager::SetLanguage(std::string langCode) {
    if (!InitLanguageXML(langCode, xDocLocalizedText)) return;
    TakeRoot();
    engine::Store().SetString(kLangCodeKey, langCode);
    currentLangCode = langCode;
    if (OnLanguageChangedEvent.HasHandlers()) OnLanguageChangedEvent.Raise(langCode);
}

std::optional<std::string> LocalizationManager::GetLocalizedTextForTag(std::string_view tag) const {
    if (!xEleRoot) return std::nullopt;
    // No index and no cache: the table is walked in document order on every lookup, so the
    // first of two entries with one name wins and nested entries are found.
    struct Finder : pugi::xml_tree_walker {
        std::string_view tag;
        pugi::xml_node found;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element || std::string_view(node.name()) != "string") return true;
            pugi::xml_attribute name = node.attribute("name");
            if (!name || std::string_view(name.value()) != tag) return true;
            found = node;
            return false;
        }
    } finder;
    finder.tag = tag;
    pugi::xml_node root = xEleRoot;  // a handle; walking does not change the table
    root.traverse(finder);
    if (!finder.found) return std::nullopt;
    pugi::xml_attribute text = finder.found.attribute("text");
    if (!text) return std::nullopt;
    return std::string(text.value());
}

std::string LocalizationManager::GetLocalizedImageForTag(std::string_view tag) const {
    if (tag.empty() || !IsSafeLanguageCode(currentLangCode)) return {};
    std::string path = kImagePrefix + Upper(currentLangCode) + "/" + std::string(tag);
    // A missing sprite is an ordinary outcome here (no fallback folder), so it is not logged.
    if (!engine::Resources().Exists(path, engine::ResourceLoader::kSpriteExtensions)) return {};
    return path;
}

std::string LocalizationManager::GetSystemLanguageCode() const {
    return CodeForLanguageName(engine::App().DeviceLanguage());
}

std::string LocalizationManager::CodeForLanguageName(std::string_view languageName) {
    static constexpr std::pair<std::string_view, const char*> kRows[] = {
        {"English", "EN"}, {"French", "FR"},  {"German", "DE"},
        {"Italian", "IT"}, {"Spanish", "ES"}, {"Swedish", "SV"},
    };
    for (auto& [word, code] : kRows)
        if (languageName.find(word) != std::string_view::npos) return code;
    return "EN";
}

bool LocalizationManager::IsSafeLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 8) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}
