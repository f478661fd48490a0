// Sound effects gated by the sound switch.
#include "game/profile/AudioController.h"

void AudioController::PlayButtonClickSound() {}
void AudioController::PlayLevelUpSound() {}
void AudioController::PlayWrongAnswerSound() {}
void AudioController::PlayInputSound() {}
void AudioController::PlayInputRevertSound() {}
void AudioController::PlayLevelCompleteSound() {}
void AudioController::PlayCoinRewardSound() {}
void AudioController::PlayReveaLetterSound() {}
void AudioController::PlayRemoveLetterSound() {}

const std::vector<std::string>& AudioController::ClipFieldNames() {
    static const std::vector<std::string> names;
    return names;
}
std::string AudioController::ClipPath(const std::string& fieldName) { return "Sounds/" + fieldName; }
void AudioController::LoadDefaultClips() {}
size_t AudioController::PlayedCount() { return 0; }
std::vector<std::string> AudioController::PlayedSince(size_t) { return {}; }
void AudioController::ClearPlayed() {}
void AudioController::PlayOneShot(const engine::AudioClipRef&, const char*) {}
