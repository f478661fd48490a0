// Sound effects gated by the sound switch.
#include "game/profile/AudioController.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/profile/ProfileManager.h"

namespace {

/// Field names of the effects played lately, in a ring: a long session plays effects without
/// end, and a reader only ever asks for the last few. The names are the literals of the Play
/// methods, so recording one allocates nothing.
struct PlayedRecord {
    static constexpr size_t kKept = 512;
    std::array<const char*, kKept> names{};
    size_t count = 0;  ///< played in this run (or since the last clear)
};

PlayedRecord& Played() {
    static PlayedRecord played;
    return played;
}

}  // namespace

void EffectSource::PlayOneShot(const engine::AudioClipRef& clip) const {
    if (clip && clip->data) engine::App().Audio().PlayOneShot(clip->data, volume);
}

void AudioController::PlayButtonClickSound() { PlayOneShot(btnPress, "btnPress"); }
void AudioController::PlayLevelUpSound() { PlayOneShot(levelupSound, "levelupSound"); }
void AudioController::PlayWrongAnswerSound() { PlayOneShot(wrongSound, "wrongSound"); }
void AudioController::PlayInputSound() { PlayOneShot(inputSound, "inputSound"); }
void AudioController::PlayInputRevertSound() { PlayOneShot(inputRevertSound, "inputRevertSound"); }
void AudioController::PlayLevelCompleteSound() { PlayOneShot(levelCompleteSound, "levelCompleteSound"); }
void AudioController::PlayCoinRewardSound() { PlayOneShot(coinRewardSound, "coinRewardSound"); }
void AudioController::PlayReveaLetterSound() { PlayOneShot(revealLetterSound, "revealLetterSound"); }
void AudioController::PlayRemoveLetterSound() { PlayOneShot(removeLetterSound, "removeLetterSound"); }

void AudioController::PlayOneShot(const engine::AudioClipRef& clip, const char* fieldName) {
    ProfileManager* profile = ProfileManager::Instance();
    if (!profile || !profile->isSoundEnabled) return;
    if (!clip || !clip->data) {
        // Said once per field: the coin counter asks for its sound on every step of a count.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(fieldName).second)
            engine::LogWarning(engine::Format("AudioController: no clip in {}; nothing played", fieldName));
        return;
    }
    source.PlayOneShot(clip);
    PlayedRecord& played = Played();
    played.names[played.count % PlayedRecord::kKept] = fieldName;
    ++played.count;
}

const std::vector<std::string>& AudioController::ClipFieldNames() {
    static const std::vector<std::string> names = {
        "btnPress",           "levelupSound",    "wrongSound",        "inputSound",        "inputRevertSound",
        "levelCompleteSound", "coinRewardSound", "revealLetterSound", "removeLetterSound",
    };
    return names;
}

std::string AudioController::ClipPath(const std::string& fieldName) { return "Sounds/" + fieldName; }

void AudioController::LoadDefaultClips() {
    engine::AudioClipRef* fields[] = {&btnPress,        &levelupSound,      &wrongSound,
                                      &inputSound,      &inputRevertSound,  &levelCompleteSound,
                                      &coinRewardSound, &revealLetterSound, &removeLetterSound};
    const std::vector<std::string>& names = ClipFieldNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (!*fields[i]) *fields[i] = engine::Resources().LoadAudioClip(ClipPath(names[i]));
}

size_t AudioController::PlayedCount() { return Played().count; }

std::vector<std::string> AudioController::PlayedSince(size_t mark) {
    const PlayedRecord& played = Played();
    size_t from = played.count > PlayedRecord::kKept ? std::max(mark, played.count - PlayedRecord::kKept) : mark;
    std::vector<std::string> out;
    for (size_t i = from; i < played.count; ++i) out.emplace_back(played.names[i % PlayedRecord::kKept]);
    return out;
}

void AudioController::ClearPlayed() { Played().count = 0; }
