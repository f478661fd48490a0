// Puts a tag's localized text or sprite on a widget.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/SpecialTagReplacer.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class LocalizationExtention {
public:
    /// When the widget's object carries a LocalizedText: sets its tag and refreshes it at once.
    static void SetTag(engine::Text* text, const std::string& localizedTag);
    static void SetTag(engine::SceneObject* object, const std::string& localizedTag);
    /// The tag's text (no text shows as an empty text).
    static void SetLocalizedTextForTag(engine::Text* text, const std::string& tag);
    static void SetLocalizedTextForTag(engine::SceneObject* object, const std::string& tag);
    /// The tag's text with the replacers applied in order.
    static void SetLocalizedTextForTag(engine::Text* text, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);
    static void SetLocalizedTextForTag(engine::SceneObject* object, const std::string& tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);
    /// The tag's sprite for the current code; the widget is left as it is when there is none.
    static void SetLocalizedImageForTag(engine::Image* image, const std::string& tag);
    static void SetText(engine::Text* text, const std::string& thisText);

    /// Applies each replacer in list order to the output of the previous ones; no text stays
    /// no text.
    static std::optional<std::string> ApplyReplacers(std::optional<std::string> text,
                                                     const std::vector<SpecialTagReplacer>& specialTagsToReplace);
};
