// The three switches: load, flip, store, announce.
#include "game/profile/ProfileManager.h"

void ProfileManager::OnShow() { initProfileStatus(); }
void ProfileManager::initProfileStatus() {}
void ProfileManager::ToggleSoundStatus() {}
void ProfileManager::ToggleMusicStatus() {}
void ProfileManager::ToggleNotificationStatus() {}
