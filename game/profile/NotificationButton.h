// The notification switch's button: shows the switch's state and flips it when tapped.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class NotificationButton : public engine::ComponentOf<NotificationButton> {
public:
    engine::Ref<engine::Button> btnNotification;
    engine::Ref<engine::Image> btnNotificationImage;
    std::string notificationOnSprite;
    std::string notificationOffSprite;
    engine::Ref<engine::Text> txtOnText;
    engine::Ref<engine::Text> txtOffText;

    /// Refreshes from ProfileManager's flag.
    void initNotificationStatus();
    void OnNotificationStatusChanged(bool isNotificationEnabled);

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
};
