// Holds a text widget on the text of a tag in the current string table.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

/// Refreshes 0.01 s after it is shown and at once on every language change.
class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    std::string txtTag;

    /// Target of the delayed call "SetLocalizedText".
    void SetLocalizedText();
    void OnLanguageChangedEvent(std::string langCode);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::Text> thisText;
};
