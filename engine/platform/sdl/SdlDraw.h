// Draws a DrawList with an SDL renderer: the game's screen letterboxed into the target,
// sprites and text from texture caches, clip rects, fills.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlMapping.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

/// Vertices of a quad `rect` turned by `degrees` about `pivot`; positive turns counter-clockwise
/// on screen (as a z rotation seen from the front), so +90 moves a point right of the pivot above it.
Vec2 RotateAbout(Vec2 point, Vec2 pivot, float degrees);

/// The part of the unit square a radial fill shows: a fan from the centre, starting at
/// 12 o'clock and going clockwise over `amount` of the full turn. Points are in 0..1, y down;
/// the first point is the centre, the rest run along the border (amount 0 gives none).
void RadialFillFan(float amount, std::vector<Vec2>& out);

class DrawListRenderer {
public:
    /// `fonts` and `resolver` must outlive the renderer; the resolver finds sprite files.
    DrawListRenderer(SDL_Renderer* renderer, FontCache& fonts, PathResolver resolver);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Draws `list` into the renderer's target of `output` pixels, the screen of `screen`
    /// pixels fitted inside it and the rest filled with `barColor`. Does not present.
    void Draw(const DrawList& list, Vec2 screen, Vec2 output, Color barColor);
    /// Frees textures that the last `frames` drawn frames did not use.
    void ReleaseUnused(int frames);
    /// Forgets the picture of the unchanged part of the screen (the renderer lost its targets).
    void DropLayerCache();
    /// Whether the unchanged part is kept as a picture (on by default).
    void SetKeepStillPart(bool keep) {
        keepStillPart_ = keep;
        DropLayerCache();
    }
    /// Vector pictures drawn over most of the output (backdrops) are rasterized at `scale` of
    /// their drawn size and stretched when drawn (1: pixel for pixel, like every other picture).
    void SetBackdropRasterScale(float scale) { backdropScale_ = std::clamp(scale, 0.1f, 1.f); }
    /// Commands the last Draw took from the picture of the unchanged part (0: drew them all).
    size_t CachedCommands() const { return cacheUsed_; }
    void SetResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

    size_t SpriteTextureCount() const;
    size_t TextTextureCount() const;
    /// Pixel size of a sprite's texture as it is cached now (zero when it is not).
    Vec2 SpriteTextureSize(const std::string& path) const;

private:
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        std::string file;
        bool svg = false;
        bool failed = false;  ///< missing or broken: reported once, drawn as nothing
        bool arriving = false;  ///< still downloading: drawn as nothing until it lands
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;  ///< white; tinted when drawn. Null for blank text
        int width = 0, height = 0;       ///< output pixels
        uint64_t lastFrame = 0;
    };

    void BeginFrame(const DrawList& list, const SDL_Rect& screenRect, bool bars, Color barColor);
    void DrawRange(const DrawList& list, size_t from, size_t to);
    size_t PrepareLayerCache(const DrawList& list, Vec2 output, Color barColor, const SDL_Rect& screenRect,
                             bool bars);
    void MarkUsed(const DrawCommand& cmd);
    void DrawSprite(const DrawCommand& cmd);
    void DrawRect(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    void PushClip(const Rect& rect);
    void PopClip();
    void ApplyClip();
    SpriteEntry* Sprite(const std::string& path, float outW, float outH);
    /// A picture that was still downloading has landed: the kept picture of the still part of
    /// the screen was made without it.
    void NoticeArrivals();
    void Rasterize(SpriteEntry& entry, const std::string& path, int width, int height);
    TextEntry* Text(const DrawCommand& cmd);
    /// key_ = the text cache's key of a text command.
    void TextKey(const DrawCommand& cmd);
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    /// Adds a vertex at a screen point, mapped into the output.
    void AddVertex(Vec2 screenPoint, Vec2 uv, SDL_Color color);
    void Submit(SDL_Texture* texture);
    void CopyWhole(SDL_Texture* texture, const Rect& out, SDL_Color color);
    void DropOldText(uint64_t olderThan);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    PathResolver resolver_;
    Letterbox box_;
    float backdropScale_ = 1;
    Vec2 screen_;
    SDL_Rect outputRect_{0, 0, 0, 0};  ///< the whole window, in output pixels
    std::vector<SDL_Rect> clips_;
    bool clipEmpty_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, SpriteEntry> sprites_;
    bool spritesArriving_ = false;
    std::unordered_map<std::string, TextEntry> texts_;
    std::string key_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> fan_;
    TextLayout layout_;
    bool reportedClipUnderflow_ = false;

    // The unchanged part of the screen, kept as a picture: while something animates over a still
    // background (a popup, the level complete screen), the commands below it that did not change
    // since the last frame are drawn once into `cache_` and copied from there (see PrepareLayerCache).
    SDL_Texture* cache_ = nullptr;
    int cacheW_ = 0, cacheH_ = 0;
    size_t cachedCount_ = 0;  ///< leading commands the picture holds (0: none)
    size_t cacheUsed_ = 0;
    size_t lastBoundary_ = 0;   ///< the unchanged leading commands found at the last frame
    bool cacheBroken_ = false;  ///< no render targets here: always draw everything
    bool keepStillPart_ = true;
    std::vector<DrawCommand> previous_;
    Color previousClear_, previousBar_;
    Vec2 previousScreen_, previousOutput_;
};

}  // namespace engine::sdl
