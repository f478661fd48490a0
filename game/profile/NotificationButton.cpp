// The notification switch's button.
#include "game/profile/NotificationButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/SwitchButtonView.h"
#include "game/shell/InputManager.h"

// Shows the notification switch and passes taps on to ProfileManager. The tap handler never
// touches the image or labels: ToggleNotificationStatus raises the event, and the subscribed
// handler redraws from the value it carries. Without a button set, nothing is bound, but the state
// is still displayed.
void NotificationButton::OnStart() {
    if (!btnNotification) return;
    btnNotification->onClick.AddBoundListener<NotificationButton>(this, [](NotificationButton&) {
        if (!InputManager::Instance()->canInput(0.25f, true)) return;
        ProfileManager::Instance()->ToggleNotificationStatus();
    });
}

void NotificationButton::OnShow() {
    ProfileManager::OnNotificationStatusChangedEvent.Subscribe(this,
                                                               &NotificationButton::OnNotificationStatusChanged);
    initNotificationStatus();
}

void NotificationButton::OnHide() {
    ProfileManager::OnNotificationStatusChangedEvent.Unsubscribe(this,
                                                                 &NotificationButton::OnNotificationStatusChanged);
}

// Feeds the stored flag through the event's own handler, so the first drawing and later flips
// share one path.
void NotificationButton::initNotificationStatus() {
    OnNotificationStatusChanged(ProfileManager::Instance()->isNotificationEnabled);
}

void NotificationButton::OnNotificationStatusChanged(bool isNotificationEnabled) {
    // The image and labels may each be unset; ShowSwitchState skips the null ones.
    ShowSwitchState(isNotificationEnabled, btnNotificationImage.get(), notificationOnSprite, notificationOffSprite,
                    txtOnText.get(), txtOffText.get());
}
