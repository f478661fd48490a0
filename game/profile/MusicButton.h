// The music switch's button: shows the switch's state and flips it when tapped.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class MusicButton : public engine::ComponentOf<MusicButton> {
public:
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Image> btnMusicImage;
    std::string musicOnSprite;
    std::string musicOffSprite;
    engine::Ref<engine::Text> txtOnText;
    engine::Ref<engine::Text> txtOffText;

    /// Refreshes from ProfileManager's flag.
    void initMusicStatus();
    void OnMusicStatusChanged(bool isMusicEnabled);

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
};
