// Pure helpers of the SDL platform: where the game's portrait screen sits inside the window,
// which language a locale names, and the text forms of the screen options.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// The game's screen drawn letterboxed into a window: screen pixel p lands on window pixel
/// offset + p * scale. Bars outside the screen area are left to the clear colour of the bars.
struct Letterbox {
    float scale = 1;
    Vec2 offset;

    /// Fits `screen` (game pixels) centred into `output` (window pixels), keeping its aspect.
    static Letterbox Fit(Vec2 screen, Vec2 output);

    Vec2 ToOutput(Vec2 screenPoint) const { return offset + screenPoint * scale; }
    Vec2 ToScreen(Vec2 outputPoint) const { return scale > 0 ? (outputPoint - offset) * (1 / scale) : Vec2{}; }
    /// The screen area in window pixels.
    Rect ScreenArea(Vec2 screen) const { return {offset.x, offset.y, screen.x * scale, screen.y * scale}; }
};

/// The screen the game sees once the player has resized its window to `output` pixels: the
/// screen's width at the window's shape, so that the window has no bars, but never wider than
/// 3:4, the widest portrait shape the game lays out (a wider window keeps bars at its sides).
/// A window within a pixel of the screen's shape keeps the screen as it is.
Vec2 ScreenForWindow(Vec2 screen, Vec2 output);
/// The safe area on `newScreen` that keeps the insets `safeArea` had on `oldScreen` (a notch
/// stays a notch when the screen grows); never less than nothing.
Rect SafeAreaForScreen(Rect safeArea, Vec2 oldScreen, Vec2 newScreen);

/// English name of the language of a locale code ("sv", "sv_SE", "pt-BR"); nullopt when unknown.
std::optional<std::string> LanguageNameOfLocale(std::string_view locale);

/// "1080x1920" → {1080, 1920}; nullopt unless both are whole numbers in 1..16384.
std::optional<Vec2> ParseScreenSize(std::string_view text);
/// "X,Y,W,H" (origin bottom-left) → rectangle; nullopt unless four non-negative whole numbers
/// with W and H above 0.
std::optional<Rect> ParseSafeArea(std::string_view text);

/// Default window size in window points for a screen of the given aspect: as tall as fits in
/// `maxHeight` (and `maxWidth`), 800 points tall at most.
Vec2 DefaultWindowSize(Vec2 screen, float maxWidth, float maxHeight);

}  // namespace engine
