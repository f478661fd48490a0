// The background music and the music switch.
#include "game/profile/BGMusic.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/profile/ProfileManager.h"

// ---- the source ----

void MusicSource::Play() const {
    engine::AudioDevice& audio = engine::App().Audio();
    if (audio.IsMusicPaused()) {
        audio.ResumeMusic();
        return;
    }
    if (!clip || !clip->data) {
        engine::LogWarning("BGMusic: no music clip set; nothing plays");
        return;
    }
    audio.PlayMusic(clip->data, loop, volume);
}

void MusicSource::Stop() const { engine::App().Audio().StopMusic(); }

void MusicSource::Pause() const {
    engine::AudioDevice& audio = engine::App().Audio();
    if (!audio.IsMusicPlaying()) return;
    audio.PauseMusic();
}

bool MusicSource::isPlaying() const { return engine::App().Audio().IsMusicPlaying(); }
bool MusicSource::isPaused() const { return engine::App().Audio().IsMusicPaused(); }

// ---- the component ----

void BGMusic::OnStart() { InitBgMusic(); }

void BGMusic::OnShow() { ProfileManager::OnMusicStatusChangedEvent.Subscribe(this, &BGMusic::OnMusicStatusChanged); }

void BGMusic::OnHide() {
    ProfileManager::OnMusicStatusChangedEvent.Unsubscribe(this, &BGMusic::OnMusicStatusChanged);
}

void BGMusic::InitBgMusic() {
    // Straight from the store, so it does not matter whether the switches are loaded yet.
    if (engine::Store().GetInt(ProfileManager::kMusicKey, 0) == 0) bgAudio.Play();
}

void BGMusic::OnMusicStatusChanged(bool status) {
    // After a toggle the store already holds the new state: switching on starts the track
    // from its beginning, switching off stops it.
    InitBgMusic();
    if (status)
        bgAudio.Play();
    else
        bgAudio.Stop();
}

void BGMusic::PauseBgMusic() {
    if (bgAudio.isPlaying()) bgAudio.Pause();
}

void BGMusic::ResumeBgMusic() {
    ProfileManager* profile = ProfileManager::Instance();
    if (!bgAudio.isPlaying() && profile && profile->isMusicEnabled) bgAudio.Play();
}
