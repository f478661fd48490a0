// Reading the offered languages from their data asset.
#include "game/localization/LocalizationInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/scene/Engine.h"

// Turns the language asset's JSON into the list of offered languages, in the asset's order. Load
// fetches the asset and hands its content and path to FromJson, which uses the path only in
// warnings. A wrong top-level shape gives an empty list, whereas an asset that did not load gives
// null.
LocalizationInfo LocalizationInfo::FromJson(const nlohmann::json& json, std::string_view source) {
    LocalizationInfo info;
    auto list = json.is_object() ? json.find("LanguageList") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        engine::LogWarning(engine::Format("{}: no \"LanguageList\" array; no languages offered", source));
        return info;
    }
    size_t index = 0;
    for (const nlohmann::json& row : *list) {
        Langauge lang;
        bool ok = row.is_object();
        // The first failed required field clears ok, and later calls then return at once. An
        // optional field that is absent or not a string keeps its empty default.
        auto text = [&](const char* field, std::string& out, bool required) {
            if (!ok) return;
            auto it = row.find(field);
            if (it != row.end() && it->is_string()) {
                out = it->get<std::string>();
            } else if (required) {
                ok = false;
            }
        };
        text("LanguageName", lang.LanguageName, true);
        text("LangaugeCode", lang.LangaugeCode, true);
        text("imgFlag", lang.imgFlag, false);
        if (ok) {
            auto it = row.find("isAvailable");
            lang.isAvailable = it != row.end() && it->is_boolean() && it->get<bool>();
        }
        if (!ok) {
            engine::LogWarning(engine::Format(
                "{}: LanguageList[{}] needs the strings \"LanguageName\" and \"LangaugeCode\"; skipped", source,
                index));
        } else {
            info.LanguageList.push_back(std::move(lang));
        }
        // Skipped rows count too, so the index in a warning is the row's position in the array,
        // from 0.
        ++index;
    }
    return info;
}

std::shared_ptr<const LocalizationInfo> LocalizationInfo::Load(std::string_view path) {
    engine::JsonRef asset = engine::Resources().LoadJson(path);
    if (!asset) return nullptr;
    return std::make_shared<const LocalizationInfo>(FromJson(asset->json, asset->path));
}
