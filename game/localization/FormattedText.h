// A text from the string table with its placeholders filled in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/localization/SpecialTagReplacer.h"

/// A text from the string table with placeholders filled in ("#coins#"), refreshed on show and
/// on every change of the interface language.
class FormattedText : public engine::ComponentOf<FormattedText> {
public:
    std::string txtTag;
    /// The replacements, asked afresh at each refresh.
    std::function<std::vector<SpecialTagReplacer>()> replacers;

    void Refresh();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLanguageChanged(std::string code);
};
