// The settings button of the other screens: opens the settings screen.
#pragma once

#include "engine/scene/Component.h"

class SettingsButton : public engine::ComponentOf<SettingsButton> {
public:
    void OnSettingsButttonPressed();
};
