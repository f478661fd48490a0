// The screen both bench programs draw: a puzzle as the game shows it, in 1080 × 1920 pixels.
// Plain data, so the bare SDL program and ours draw exactly the same things.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

constexpr float kScreenW = 1080, kScreenH = 1920;

struct Element {
    enum class Kind { IMAGE, RECT, TEXT };
    Kind kind = Kind::RECT;
    engine::Rect rect;
    engine::Color color;
    std::string sprite;  ///< IMAGE: resource path ("UI/tile_letter")
    std::string file;    ///< IMAGE: its file
    std::string text;    ///< TEXT: UTF-8, centred in rect
    float fontSize = 0;
};

/// Background, four pictures (the first four of content/Pictures, or coloured squares when
/// there are none), eight answer slots, twelve letter tiles with their letters, a few labels.
std::vector<Element> PuzzleScreen(const std::string& contentDir);

/// The font file the labels use.
std::string LabelFont(const std::string& contentDir);

}  // namespace bench
