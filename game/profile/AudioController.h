// Plays the game's short sound effects, each only while the sound switch is on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/io/ResourceLoader.h"
#include "game/shell/Singleton.h"

/// Where the effects play: the platform's effect channels, at this volume. A one-shot overlaps
/// whatever is still sounding.
struct EffectSource {
    float volume = 1.0f;

    void PlayOneShot(const engine::AudioClipRef& clip) const;
};

/// One operation per effect. Every effect is a one-shot on `source`: it overlaps whatever is
/// still sounding instead of cutting it off. With the sound switch off nothing plays.
///
/// For scripted play and tests the controller keeps a run-wide list of the effects that really
/// played, named by the field that holds each clip ("inputSound", "btnPress"): take a mark with
/// PlayedCount() and read PlayedSince(mark). The clips of the default pack live at
/// "Sounds/<field name>" (ClipPath).
class AudioController : public Singleton<AudioController> {
public:
    /// Plays every effect.
    EffectSource source;
    engine::AudioClipRef btnPress;
    engine::AudioClipRef levelupSound;
    engine::AudioClipRef wrongSound;
    engine::AudioClipRef inputSound;
    engine::AudioClipRef inputRevertSound;
    engine::AudioClipRef levelCompleteSound;
    engine::AudioClipRef coinRewardSound;
    engine::AudioClipRef revealLetterSound;
    engine::AudioClipRef removeLetterSound;

    void PlayButtonClickSound();
    void PlayLevelUpSound();
    void PlayWrongAnswerSound();
    void PlayInputSound();
    void PlayInputRevertSound();
    void PlayLevelCompleteSound();
    void PlayCoinRewardSound();
    void PlayReveaLetterSound();
    void PlayRemoveLetterSound();

    /// The nine clip field names, in declaration order.
    static const std::vector<std::string>& ClipFieldNames();
    /// "Sounds/" + field name: where the default pack keeps each clip.
    static std::string ClipPath(const std::string& fieldName);
    /// Loads every clip field that is still empty from ClipPath(field name).
    void LoadDefaultClips();

    /// How many effects have played in this run (a mark for PlayedSince).
    static size_t PlayedCount();
    /// The field names of the effects played since `mark`, in order (of the last 512 at most).
    static std::vector<std::string> PlayedSince(size_t mark);
    /// Forgets the record (tests).
    static void ClearPlayed();

private:
    void PlayOneShot(const engine::AudioClipRef& clip, const char* fieldName);
};
