// Text measurement with SDL2_ttf, the same code that draws text in the window. Needs no window:
// the headless platform links it so both backends lay text out alike.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

/// Finds the file of a resource path ("Fonts/Quicksand-Bold", "UI/tile") trying the given
/// extensions in order; nullopt when there is none (the resolver logs why).
using PathResolver =
    std::function<std::optional<std::string>(const std::string& path, const std::vector<std::string>& extensions)>;

/// A resolver over one content folder, for programs without the engine's resource loader
/// (tests, the bench). Refuses absolute paths, "..", backslashes and NUL; logs one error for a
/// refused or missing path (callers log nothing more).
PathResolver ContentDirResolver(std::string root);

namespace sdl {
class FontCache;
}

class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(PathResolver resolver);
    ~SdlTextMeasurer() override;
    SdlTextMeasurer(const SdlTextMeasurer&) = delete;
    SdlTextMeasurer& operator=(const SdlTextMeasurer&) = delete;

    /// False when SDL2_ttf could not start; Measure then returns zero sizes.
    bool IsAvailable() const;

    /// Font size is in pixels (rounded to whole pixels). Lines break at '\n' and, with
    /// wrapWidth > 0, between words (inside a word only when it alone is too wide).
    /// Height is (lines - 1) × line skip + font height.
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth) override;
    /// Control characters (below U+0020) are not asked for.
    bool HasGlyphs(const std::string& font, const std::string& text) override;

    /// The fonts behind it, shared with the window's text drawing.
    sdl::FontCache& Fonts() { return *fonts_; }

private:
    std::unique_ptr<sdl::FontCache> fonts_;
};

}  // namespace engine
