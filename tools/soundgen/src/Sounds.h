// The game's sounds, one function each, named after the clip they fill.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 44100;

struct Sound {
    std::string name;  // file name without extension: the clip field it is made for
    Buffer (*make)();
};

// The sound effects, in the order of the audio controller's clips.
const std::vector<Sound>& Effects();

// The background music: a calm loop that repeats without a seam.
Buffer MakeMusic();

}  // namespace soundgen
