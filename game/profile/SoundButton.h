// The sound switch's button: shows the switch's state and flips it when tapped.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SoundButton : public engine::ComponentOf<SoundButton> {
public:
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Image> btnSoundImage;
    std::string soundOnSprite;
    std::string soundOffSprite;
    engine::Ref<engine::Text> txtOnText;
    engine::Ref<engine::Text> txtOffText;

    /// Refreshes from ProfileManager's flag.
    void initSoundStatus();
    void OnSoundStatusChanged(bool isSoundEnabled);

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
};
