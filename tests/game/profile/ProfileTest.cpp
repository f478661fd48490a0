// The three switches: stored inverted, announced at load when off, flipped by their buttons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MusicButton.h"
#include "game/profile/NotificationButton.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/SoundButton.h"
#include "game/shell/InputManager.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

/// Every switch event raised, as "sound:false".
struct EventLog {
    // The events are reached through the class, so a log can subscribe before any manager exists
    // and catch what one announces while loading. The lambdas hold this log's address, so it has
    // to stay where it was made while it is subscribed.
    EventLog() {
        a = ProfileManager::OnSoundStatusChangedEvent.Subscribe(nullptr, [this](bool v) { Add("sound", v); });
        b = ProfileManager::OnMusicStatusChangedEvent.Subscribe(nullptr, [this](bool v) { Add("music", v); });
        c = ProfileManager::OnNotificationStatusChangedEvent.Subscribe(nullptr,
                                                                       [this](bool v) { Add("notification", v); });
    }
    void Add(const char* what, bool v) { lines.push_back(std::string(what) + ":" + (v ? "true" : "false")); }
    // The log keeps its three subscriptions as members, so they last as long as it does. In the
    // tests it is a local, and a new one starts with no lines.
    engine::ScopedConnection a, b, c;
    std::vector<std::string> lines;
};

}  // namespace

// A stored 0 or a missing key loads as on, and the other values tried here load as off. With
// isMusicEnabled stored as 1, music loads as off and "music:false" is the sole event; sound and
// notification have no key, load as on and stay silent.
TEST(ProfileManager, LoadsTheInverseOfTheStoredValuesAndAnnouncesOnlyTheOffSwitches) {
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, int>> stored;
        bool sound, music, notification;
        // Expected lines in the order they are raised: sound comes before notification in the last
        // row, and the vectors are compared element by element.
        std::vector<std::string> events;
    } rows[] = {
        {"first start", {}, true, true, true, {}},
        {"music off", {{"isMusicEnabled", 1}}, true, false, true, {"music:false"}},
        {"all stored on",
         {{"isSoundEnabled", 0}, {"isMusicEnabled", 0}, {"isNotificationEnabled", 0}},
         true,
         true,
         true,
         {}},
        {"odd values read as off",
         {{"isSoundEnabled", 7}, {"isNotificationEnabled", -1}},
         false,
         true,
         false,
         {"sound:false", "notification:false"}},
    };
    for (const Row& r : rows) {
        // A world per row, so that keys stored for one row can't reach the next.
        LocaleWorld w;
        // Stored before the manager is created, because its fields are checked straight after
        // creation with no frame in between.
        for (auto& [key, value] : r.stored) w.Store().SetInt(key, value);
        // Subscribed ahead of the manager: the announcements come during its creation, and a log
        // made afterwards would miss them.
        EventLog log;
        ProfileManager* p = w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
        EXPECT_EQ(p->isSoundEnabled, r.sound) << r.what;
        EXPECT_EQ(p->isMusicEnabled, r.music) << r.what;
        EXPECT_EQ(p->isNotificationEnabled, r.notification) << r.what;
        EXPECT_EQ(log.lines, r.events) << r.what;
    }
}

// Each toggle flips the state, stores 0 for on or 1 for off, and raises the event with the new
// state. Unlike loading, a toggle also announces the change to on.
TEST(ProfileManager, TogglesStoreTheInverseOfTheNewStateAndAnnounceIt) {
    LocaleWorld w;
    w.Store().SetInt("isSoundEnabled", 7);
    ProfileManager* p = w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
    // Made after the manager, so the "sound:false" raised at load for the stored 7 isn't among the
    // expected lines.
    EventLog log;
    p->ToggleSoundStatus();  // 7 read as off: now on, stored 0
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(w.Store().GetInt("isSoundEnabled", -1), 0);
    // Going back to off stores 1, not the 7 that was there at the start: the old value isn't kept.
    p->ToggleSoundStatus();
    EXPECT_EQ(w.Store().GetInt("isSoundEnabled", -1), 1);
    // Music has no stored key and so begins as on; a single toggle turns it off and stores 1.
    p->ToggleMusicStatus();
    EXPECT_EQ(w.Store().GetInt("isMusicEnabled", -1), 1);
    // Two flips end where they began, yet both are announced, and the key now holds 0 where there
    // was none.
    p->ToggleNotificationStatus();
    p->ToggleNotificationStatus();
    EXPECT_EQ(w.Store().GetInt("isNotificationEnabled", -1), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sound:true", "sound:false", "music:false", "notification:false",
                                                   "notification:true"}));
}

TEST(SoundButton, ShowsTheStateAndFlipsOnceForTwoQuickTaps) {
    LocaleWorld w;
    w.Store().SetInt("isSoundEnabled", 1);
    w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
    w.Scene().CreateObjectWith<InputManager>("InputManager");
    engine::SceneObject* settings = w.Object("Settings");
    // Hidden while the button is put together, so that it is first shown with its image, sprites
    // and texts already set.
    settings->SetActive(false);
    engine::SceneObject* root = w.Object("btnSound", settings);
    SoundButton* b = root->AddComponent<SoundButton>();
    b->btnSound = root->AddComponent<engine::Button>();
    b->btnSoundImage = root->AddComponent<engine::Image>();
    b->soundOnSprite = "UI/sound_on";
    b->soundOffSprite = "UI/sound_off";
    b->txtOnText = w.Object("txtOnText", root)->AddComponent<engine::Text>();
    b->txtOffText = w.Object("txtOffText", root)->AddComponent<engine::Text>();
    // Sprite name plus the texts that are shown, for example "UI/sound_off off". If both texts
    // were shown the result would end in " on off" and match no expectation.
    auto state = [&] {
        return b->btnSoundImage->sprite + (b->txtOnText->Owner().IsShown() ? " on" : "") +
               (b->txtOffText->Owner().IsShown() ? " off" : "");
    };

    // The right picture is expected at once, before a frame has run, so it can't depend on the
    // start step that adds the tap handler.
    settings->SetActive(true);
    EXPECT_EQ(state(), "UI/sound_off off");
    w.Frame();  // start: the tap handler is added
    // No time passes between the two taps, so the second is refused. Stored 1 means off; one flip
    // gives on and stores 0, while two would have ended at off again.
    b->btnSound->onClick.Invoke();
    b->btnSound->onClick.Invoke();
    EXPECT_EQ(state(), "UI/sound_on on");
    EXPECT_EQ(w.Store().GetInt("isSoundEnabled", -1), 0);
    EXPECT_TRUE(ProfileManager::Instance()->isSoundEnabled);

    settings->SetActive(false);
    // Switched off behind the hidden button. The old picture stays until the next show, which
    // reads the state afresh.
    ProfileManager::Instance()->ToggleSoundStatus();
    EXPECT_EQ(state(), "UI/sound_on on") << "hidden: not following";
    settings->SetActive(true);
    EXPECT_EQ(state(), "UI/sound_off off") << "refreshed when shown";
}

// Both buttons use the same sprite names on separate images, so a button that listened to the
// wrong event would show the wrong word here.
TEST(MusicAndNotificationButtons, FollowTheirOwnSwitchOnly) {
    LocaleWorld w;
    ProfileManager* p = w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
    engine::SceneObject* root = w.Object("switches");
    // Both components get their fields while the parent is hidden, and are shown complete.
    root->SetActive(false);
    MusicButton* music = root->AddComponent<MusicButton>();
    music->btnMusicImage = w.Object("music", root)->AddComponent<engine::Image>();
    music->musicOnSprite = "on";
    music->musicOffSprite = "off";
    NotificationButton* note = root->AddComponent<NotificationButton>();
    note->btnNotificationImage = w.Object("note", root)->AddComponent<engine::Image>();
    note->notificationOnSprite = "on";
    note->notificationOffSprite = "off";
    root->SetActive(true);
    p->ToggleMusicStatus();
    EXPECT_EQ(music->btnMusicImage->sprite, "off");
    EXPECT_EQ(note->btnNotificationImage->sprite, "on");
    p->ToggleNotificationStatus();
    // The sound switch has no button here; flipping it must leave both images as they are.
    p->ToggleSoundStatus();
    EXPECT_EQ(music->btnMusicImage->sprite, "off");
    EXPECT_EQ(note->btnNotificationImage->sprite, "off");
}
