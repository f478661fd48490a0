// Holds an image widget on the localized sprite of a tag.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

/// Refreshes 0.01 s after it is shown and at once on every language change.
class LocalizedImage : public engine::ComponentOf<LocalizedImage> {
public:
    std::string txtTag;

    /// Target of the delayed call "SetLocalizedImage".
    void SetLocalizedImage();
    void OnLanguageChangedEvent(std::string langCode);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Ref<engine::Image> thisImage;
};
