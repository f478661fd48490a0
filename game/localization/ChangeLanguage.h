// The popup that sets the phrase table's language: the language of the answers and progress.
#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Leaves the interface texts' language (LocalizationManager) untouched.
class ChangeLanguage : public engine::ComponentOf<ChangeLanguage> {
public:
    /// `lang` is a language name of the phrase table ("English").
    void SetLanguage(std::string lang);
};
