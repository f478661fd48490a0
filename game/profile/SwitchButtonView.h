// How the three switch buttons show a state: the state's sprite and only its own label.
#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

inline void ShowSwitchState(bool on, engine::Image* image, const std::string& onSprite, const std::string& offSprite,
                            engine::Text* onLabel, engine::Text* offLabel) {
    if (image) image->SetSprite(on ? onSprite : offSprite);
    engine::Text* hide = on ? offLabel : onLabel;
    engine::Text* show = on ? onLabel : offLabel;
    if (hide) hide->Owner().SetActive(false);
    if (show) show->Owner().SetActive(true);
}
