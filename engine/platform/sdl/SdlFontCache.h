// Open fonts by file and pixel size, and the line breaking shared by measuring and drawing.
#pragma once

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/SdlFonts.h"

namespace engine::sdl {

struct TextLine {
    size_t begin = 0;   ///< byte offset in the text
    size_t length = 0;  ///< bytes
    int width = 0;      ///< pixels
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    int lineSkip = 0;
    int fontHeight = 0;
};

/// Pixel size a font is opened at for a requested size.
int FontPixelSize(float fontSize);
/// Wrap width in whole pixels (line widths are whole pixels, so nothing is lost).
inline int WrapPixels(float wrapWidth) {
    return wrapWidth > 0 ? static_cast<int>(std::max(1.f, std::floor(wrapWidth))) : 0;
}

/// Next code point of UTF-8 text at `pos` (advanced); U+FFFD for a broken sequence.
uint32_t NextCodePoint(std::string_view text, size_t& pos);

class FontCache {
public:
    explicit FontCache(PathResolver resolver);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool IsAvailable() const { return ttfReady_; }
    /// The font at a pixel size, opened on first use; null (logged once per font) on failure.
    TTF_Font* Get(const std::string& fontPath, int pixelSize);
    /// Breaks `text` into lines as it is drawn in `font`; wrapWidth <= 0 breaks at '\n' only.
    void Layout(TTF_Font* font, std::string_view text, float wrapWidth, TextLayout& out);
    /// Width in pixels of a piece of text on one line.
    int LineWidth(TTF_Font* font, std::string_view text);
    /// Closes every open font.
    void CloseAll();
    /// Size of laid-out text, remembered by font, size, wrap width and text.
    Vec2 Measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth);

private:
    PathResolver resolver_;
    bool ttfReady_ = false;
    std::unordered_map<std::string, std::string> files_;  // font path -> file ("" = missing)
    // file -> its bytes: fonts read from memory, so loading a glyph is no seek and read
    std::unordered_map<std::string, std::string> bytes_;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // "path\x1fsize"
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, Vec2> measured_;
    std::string key_, scratch_;
    TextLayout layout_;
};

}  // namespace engine::sdl
