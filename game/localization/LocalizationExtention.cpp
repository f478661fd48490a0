// Putting localized texts and sprites on widgets.
#include "game/localization/LocalizationExtention.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"

namespace {

// Carries a tag's text or sprite from LocalizationManager to a widget; a null widget or object is
// ignored. The text setters share this lookup, which yields nothing for a missing manager just as
// for a missing tag, so both end as an empty text. Overloads taking a scene object find its Text
// and pass it on, and the null check there also covers an object that has none.
std::optional<std::string> Lookup(const std::string& tag) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return std::nullopt;
    return manager->GetLocalizedTextForTag(tag);
}

}  // namespace

void LocalizationExtention::SetTag(engine::Text* text, const std::string& localizedTag) {
    if (!text) return;
    LocalizedText* localized = text->GetComponent<LocalizedText>();
    if (!localized) return;
    // The tag is written first because SetLocalizedText reads it; it also stays in place for later
    // language changes.
    localized->txtTag = localizedTag;
    localized->SetLocalizedText();
}

void LocalizationExtention::SetTag(engine::SceneObject* object, const std::string& localizedTag) {
    if (!object) return;
    SetTag(object->GetComponent<engine::Text>(), localizedTag);
}

void LocalizationExtention::SetLocalizedTextForTag(engine::Text* text, const std::string& tag) {
    if (!text) return;
    text->SetText(Lookup(tag).value_or(std::string()));
}

void LocalizationExtention::SetLocalizedTextForTag(engine::SceneObject* object, const std::string& tag) {
    if (!object) return;
    SetLocalizedTextForTag(object->GetComponent<engine::Text>(), tag);
}

void LocalizationExtention::SetLocalizedTextForTag(engine::Text* text, const std::string& tag,
                                                   const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (!text) return;
    text->SetText(ApplyReplacers(Lookup(tag), specialTagsToReplace).value_or(std::string()));
}

void LocalizationExtention::SetLocalizedTextForTag(engine::SceneObject* object, const std::string& tag,
                                                   const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (!object) return;
    SetLocalizedTextForTag(object->GetComponent<engine::Text>(), tag, specialTagsToReplace);
}

void LocalizationExtention::SetLocalizedImageForTag(engine::Image* image, const std::string& tag) {
    if (!image) return;
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    std::string sprite = manager->GetLocalizedImageForTag(tag);
    if (!sprite.empty()) image->SetSprite(std::move(sprite));
}

void LocalizationExtention::SetText(engine::Text* text, const std::string& thisText) {
    if (text) text->SetText(thisText);
}

// Rebuilds the string once per replacer, so a later one also sees what an earlier one put in:
// "#a#" to "#b#" followed by "#b#" to "7" turns "#a#" into "7".
std::optional<std::string> LocalizationExtention::ApplyReplacers(
    std::optional<std::string> text, const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (!text) return std::nullopt;
    std::string& s = *text;
    for (const SpecialTagReplacer& r : specialTagsToReplace) {
        if (r.specialTag.empty()) continue;  // would match everywhere and never end
        std::string out;
        size_t from = 0;
        // The search resumes behind the match in the old string, so a value that contains its own
        // placeholder is not expanded again. With "x#n#y" and "#n#" to "5", at is 1, from becomes
        // 4 and out is "x5"; the append after the loop adds "y".
        for (size_t at; (at = s.find(r.specialTag, from)) != std::string::npos; from = at + r.specialTag.size()) {
            out.append(s, from, at - from);
            out += r.replaceValue;
        }
        out.append(s, from, std::string::npos);
        s = std::move(out);
    }
    return text;
}
