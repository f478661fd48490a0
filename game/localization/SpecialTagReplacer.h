// One placeholder substitution applied to a looked-up interface text.
#pragma once

#include <string>

struct SpecialTagReplacer {
    /// The placeholder to look for ("#price#"); never empty.
    std::string specialTag;
    /// Replaces every occurrence; empty removes the placeholder.
    std::string replaceValue;

    SpecialTagReplacer() = default;
    SpecialTagReplacer(std::string tag, std::string value)
        : specialTag(std::move(tag)), replaceValue(std::move(value)) {}
};
