// Drawing a DrawList with the SDL renderer: letterbox, texture caches, clip rects, fills.
#include "engine/platform/sdl/SdlDraw.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/io/ArrivingContent.h"
#include "engine/io/PictureCheck.h"
#include "engine/platform/sdl/SdlLog.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Text textures unused this many frames go, checked every kTextSweepFrames.
constexpr uint64_t kTextKeepFrames = 600;
// Both numbers together decide when an idle text goes: its texture is destroyed 601 to 720 frames
// after it was last drawn. The first sweep that can drop anything runs at frame 720 and takes
// texts last used before frame 120.
constexpr uint64_t kTextSweepFrames = 120;

// Clamping comes before the cast, so a channel outside 0 to 1 saturates instead of wrapping in
// Uint8. Values round to the nearest step: 0.5 gives 127.5, stored as 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// A vector sprite is first rasterized at the size it is drawn, so it copies pixel for pixel.
int RasterSize(float pixels) { return std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, 4096); }

/// Rasterized again when drawn larger: in whole steps of 64 pixels, so a growing sprite
/// (a popup scaling in) rasterizes a few times, not every frame.
int RasterBucket(float pixels) {
    // A width of 130 pixels gives 130 / 64 = 2.03, rounded up to 3 steps, so 192. Sizes of 64 or
    // less all give 64, and the result is held to 4096.
    int v = static_cast<int>(std::ceil(std::max(pixels, 16.f) / 64.f)) * 64;
    return std::min(v, 4096);
}

/// A picture drawn over this share of the screen or more is a backdrop (SetBackdropRasterScale).
constexpr float kBackdropShare = 0.75f;

/// Fewer unchanged leading commands than this are drawn as they are, not kept as a picture.
constexpr size_t kMinCachedCommands = 4;

bool EndsWith(const std::string& s, const char* suffix) {
    // The length test must come first: for a string shorter than the suffix, the unsigned
    // subtraction would wrap to a huge start position.
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

// With y growing downwards, positive degrees turn counterclockwise on the screen: a point one unit
// right of the pivot lands one unit above it at 90 degrees.
Vec2 RotateAbout(Vec2 point, Vec2 pivot, float degrees) {
    if (degrees == 0) return point;
    float rad = degrees * kPi / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    Vec2 d = point - pivot;
    return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

// Builds a triangle fan in the unit square, clockwise from the top middle: the centre, the start
// point, each corner passed, then the end point. An amount of 0.3 ends at 108 degrees, passes one
// corner at 45, and gives (0.5, 0.5), (0.5, 0), (1, 0) and about (1, 0.66). An amount of zero or
// less leaves the list empty.
void RadialFillFan(float amount, std::vector<Vec2>& out) {
    out.clear();
    amount = Clamp01(amount);
    if (amount <= 0) return;
    auto border = [](float degrees) {
        float rad = degrees * kPi / 180.f;
        Vec2 d{std::sin(rad), -std::cos(rad)};
        // Stretches the unit direction until its longer component reaches 0.5, which puts the
        // point on the square's edge. At 45 degrees both components are 0.707, so t is 0.707 and
        // the point is the corner (1, 0).
        float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
    };
    float end = amount * 360.f;
    out.push_back({0.5f, 0.5f});
    out.push_back({0.5f, 0});
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < end) out.push_back(border(corner));
    // A full turn closes exactly on the start point instead of going through sine and cosine,
    // whose rounding could leave a sliver open.
    out.push_back(amount >= 1 ? Vec2{0.5f, 0} : border(end));
}

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontCache& fonts, PathResolver resolver)
    : renderer_(renderer), fonts_(fonts), resolver_(std::move(resolver)) {}

// Textures belong to this object but the renderer does not. The renderer has to be alive here,
// because destroying an SDL renderer also frees its textures.
DrawListRenderer::~DrawListRenderer() {
    if (cache_) SDL_DestroyTexture(cache_);
    for (auto& [path, e] : sprites_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Entries without a texture are left out: sprites that failed or are still arriving stay in the
// map too.
size_t DrawListRenderer::SpriteTextureCount() const {
    return static_cast<size_t>(
        std::count_if(sprites_.begin(), sprites_.end(), [](const auto& kv) { return kv.second.texture != nullptr; }));
}

size_t DrawListRenderer::TextTextureCount() const {
    return static_cast<size_t>(
        std::count_if(texts_.begin(), texts_.end(), [](const auto& kv) { return kv.second.texture != nullptr; }));
}

// For a vector sprite this is the size of its current raster, which can differ from the size it is
// drawn at. Unknown or unloaded sprites give a zero size.
Vec2 DrawListRenderer::SpriteTextureSize(const std::string& path) const {
    auto it = sprites_.find(path);
    if (it == sprites_.end() || !it->second.texture) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

// Draws one frame to the window. The frame number, screen_, box_ and outputRect_ are set first
// because the layer cache, the clip code and every draw method read them.
void DrawListRenderer::Draw(const DrawList& list, Vec2 screen, Vec2 output, Color barColor) {
    ++frame_;
    // This runs before the cache is prepared, so a sprite that has just landed shows in this frame
    // instead of being hidden by an older picture.
    if (spritesArriving_) NoticeArrivals();
    screen_ = screen;
    box_ = Letterbox::Fit(screen, output);

    Rect area = box_.ScreenArea(screen);
    // Edges are rounded, not the width. An area from x 10.4 that is 100.4 wide ends at 110.8, so
    // it covers 10 to 111, which is 101 pixels; rounding the width alone would give 100 and miss
    // the last column.
    int x0 = static_cast<int>(std::lround(area.x)), y0 = static_cast<int>(std::lround(area.y));
    int x1 = static_cast<int>(std::lround(area.x + area.w)), y1 = static_cast<int>(std::lround(area.y + area.h));
    SDL_Rect screenRect{x0, y0, x1 - x0, y1 - y0};
    outputRect_ = {0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
    bool bars = x0 > 0 || y0 > 0 || x1 < static_cast<int>(output.x) || y1 < static_cast<int>(output.y);

    // The result is how many leading commands the picture already shows; zero means the frame
    // starts from a clear.
    size_t from = PrepareLayerCache(list, output, barColor, screenRect, bars);
    if (from > 0) {
        // The unchanged part as one opaque copy, then the rest over it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        // The picture has the size of the output and includes the bars and the clear colour, so
        // this branch needs no BeginFrame.
        SDL_RenderCopy(renderer_, cache_, nullptr, nullptr);
        clips_.clear();
        // The cached part ends where every clip it pushed has been popped again, so the remaining
        // commands start with just the screen's own rect on the stack.
        clips_.push_back(screenRect);
        ApplyClip();
        for (size_t i = 0; i < from; ++i) MarkUsed(list.commands[i]);
    } else {
        BeginFrame(list, screenRect, bars, barColor);
    }
    DrawRange(list, from, list.commands.size());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kTextSweepFrames == 0 && frame_ > kTextKeepFrames) DropOldText(frame_ - kTextKeepFrames);
}

// Prepares whichever render target is current, the window or the cache texture. Blending is off so
// that the fill replaces the bar colour, and the screen rect becomes the bottom of the clip stack
// that PushClip and PopClip rely on.
void DrawListRenderer::BeginFrame(const DrawList& list, const SDL_Rect& screenRect, bool bars, Color barColor) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color clear = ToSdl(list.clearColor);
    if (bars) {
        SDL_Color bar = ToSdl(barColor);
        SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
        // SDL_RenderClear covers the whole target, so the bars are painted first and the screen
        // area is then filled over them.
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &screenRect);
    } else {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
    }
    clips_.clear();
    clips_.push_back(screenRect);
    ApplyClip();
}

// Runs the commands from `from` up to but not including `to`. The caller must have set up the clip
// stack as it stands at `from`; pushes and pops in the range change it for what follows.
void DrawListRenderer::DrawRange(const DrawList& list, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
            case DrawCommand::Kind::SPRITE:
                DrawSprite(cmd);
                break;
            case DrawCommand::Kind::RECT:
                DrawRect(cmd);
                break;
            case DrawCommand::Kind::TEXT:
                DrawText(cmd);
                break;
            case DrawCommand::Kind::PUSH_CLIP:
                PushClip(cmd.rect);
                break;
            case DrawCommand::Kind::POP_CLIP:
                PopClip();
                break;
        }
    }
}

// Compares this list with the previous one, redraws the kept picture if a longer still part has
// settled, and returns how many leading commands the picture covers. It can switch the render
// target for a while, but the window is the target again when a picture has been drawn.
size_t DrawListRenderer::PrepareLayerCache(const DrawList& list, Vec2 output, Color barColor,
                                           const SDL_Rect& screenRect, bool bars) {
    // The leading commands unchanged since the last frame, up to a point outside every clip.
    size_t common = 0;
    // The picture depends on these values as well as on the commands. A change in any of them
    // leaves `common` at zero, which discards the picture below.
    bool sameSetting = output == previousOutput_ && screen_ == previousScreen_ && barColor == previousBar_ &&
                       list.clearColor == previousClear_;
    if (sameSetting) {
        size_t n = std::min(list.commands.size(), previous_.size());
        while (common < n && list.commands[common] == previous_[common]) ++common;
    }
    // The boundary moves forward just where no clip is open. For SPRITE, PUSH_CLIP, RECT, POP_CLIP
    // with three unchanged commands it stays at 1; with all four unchanged it is 4. A pop without
    // a push makes the depth negative and ends the scan.
    size_t boundary = 0;
    int depth = 0;
    for (size_t i = 0; i < common && depth >= 0; ++i) {
        if (list.commands[i].kind == DrawCommand::Kind::PUSH_CLIP) ++depth;
        if (list.commands[i].kind == DrawCommand::Kind::POP_CLIP) --depth;
        if (depth == 0) boundary = i + 1;
    }
    // Element by element, so the strings keep their buffers from frame to frame.
    previous_.resize(list.commands.size());
    // Commands before `common` are already equal to their stored copies, so just the changed tail
    // is copied.
    for (size_t i = common; i < list.commands.size(); ++i) previous_[i] = list.commands[i];
    previousOutput_ = output;
    previousScreen_ = screen_;
    previousBar_ = barColor;
    previousClear_ = list.clearColor;

    if (cachedCount_ > boundary) cachedCount_ = 0;  // some of what the picture holds changed
    // The first picture is drawn as soon as a part stayed unchanged from one frame to the next:
    // an animation of a few frames then already draws over it, and a part that stays still for
    // one frame more repays it. Growing a picture waits until the larger part held for a frame.
    bool steady = boundary == lastBoundary_ || cachedCount_ == 0;
    lastBoundary_ = boundary;
    if (!keepStillPart_) cachedCount_ = 0;
    // If the picture holds 10 commands and the boundary grows to 14, this frame still copies the
    // 10; the next frame with a boundary of 14 redraws the picture with all 14. A first picture
    // does not wait like that.
    if (steady && boundary > cachedCount_ && boundary >= kMinCachedCommands && !cacheBroken_ && keepStillPart_) {
        int w = static_cast<int>(output.x), h = static_cast<int>(output.y);
        if (cache_ && (cacheW_ != w || cacheH_ != h)) {
            SDL_DestroyTexture(cache_);
            cache_ = nullptr;
        }
        // Without render target support cache_ stays null, so the failure branch below runs and
        // cacheBroken_ stops further attempts.
        if (!cache_ && SDL_RenderTargetSupported(renderer_)) {
            cache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (cache_) {
                cacheW_ = w;
                cacheH_ = h;
                // The copy overwrites the window and maps pixel to pixel, so neither blending nor
                // filtering is wanted.
                SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(cache_, SDL_ScaleModeNearest);
            }
        }
        if (cache_ && SDL_SetRenderTarget(renderer_, cache_) == 0) {
            // The picture is drawn with the same code as a normal frame. This changes the clip
            // stack, which Draw resets before it goes on to the remaining commands.
            BeginFrame(list, screenRect, bars, barColor);
            DrawRange(list, 0, boundary);
            SDL_RenderSetClipRect(renderer_, nullptr);
            // The target has to go back to the window before Draw copies the picture to it.
            SDL_SetRenderTarget(renderer_, nullptr);
            cachedCount_ = boundary;
        } else {
            // Drawn in full every frame, as before; said once.
            LogSdlError("The screen's unchanged part cannot be kept as a picture; drawing it all each frame");
            cacheBroken_ = true;
            cachedCount_ = 0;
        }
    }
    cacheUsed_ = cachedCount_;
    return cachedCount_;
}

void DrawListRenderer::MarkUsed(const DrawCommand& cmd) {
    // What the picture shows counts as drawn, so the unused-texture sweeps keep it.
    if (cmd.kind == DrawCommand::Kind::SPRITE) {
        if (auto it = sprites_.find(cmd.sprite); it != sprites_.end()) it->second.lastFrame = frame_;
    } else if (cmd.kind == DrawCommand::Kind::TEXT && !cmd.text.empty()) {
        // Leaves its result in key_, which the lookup on the next line uses.
        TextKey(cmd);
        if (auto it = texts_.find(key_); it != texts_.end()) it->second.lastFrame = frame_;
    }
}

// Forgets the picture's contents but keeps its texture for reuse. With previous_ empty the next
// frame matches nothing and is drawn in full; a new picture can follow one frame later.
void DrawListRenderer::DropLayerCache() {
    cachedCount_ = 0;
    lastBoundary_ = 0;
    previous_.clear();
}

// The rect is widened to whole pixels, so edges at 10.3 and 20.6 become 10 and 21 and partly
// covered pixels stay visible. Cutting it with the current top keeps a nested clip inside its
// parent. An empty result is pushed as well, so the matching pop stays balanced.
void DrawListRenderer::PushClip(const Rect& rect) {
    Vec2 a = box_.ToOutput({rect.x, rect.y});
    Vec2 b = box_.ToOutput({rect.x + rect.w, rect.y + rect.h});
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clips_.back(), &r, &cut)) cut = {0, 0, 0, 0};
    clips_.push_back(cut);
    ApplyClip();
}

// The bottom entry, the screen rect, is not popped, because ApplyClip and PushClip read the top
// without checking for an empty stack. An extra pop is ignored and logged once per renderer
// object.
void DrawListRenderer::PopClip() {
    if (clips_.size() <= 1) {
        if (!reportedClipUnderflow_) LogError("Draw list pops a clip rect it never pushed");
        reportedClipUnderflow_ = true;
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void DrawListRenderer::ApplyClip() {
    const SDL_Rect& top = clips_.back();
    // SDL reads an empty clip rect as "no clipping"; an empty clip here hides everything.
    clipEmpty_ = top.w <= 0 || top.h <= 0;
    // SDL keeps its former clip in this case, so each draw method has to test clipEmpty_ itself.
    if (clipEmpty_) return;
    // A clip that holds the whole window cuts nothing: drawing without one spares the GPU
    // driver the scissor (OpenGL on llvmpipe compiles its shaders about twice as slowly with it).
    SDL_Rect cut{0, 0, 0, 0};
    // The clip is first cut to the window because it may reach beyond it; such a clip counts as
    // whole too.
    bool whole = SDL_IntersectRect(&top, &outputRect_, &cut) && SDL_RectEquals(&cut, &outputRect_);
    SDL_RenderSetClipRect(renderer_, whole ? nullptr : &top);
}

void DrawListRenderer::AddVertex(Vec2 outputPoint, Vec2 uv, SDL_Color color) {
    vertices_.push_back(SDL_Vertex{{outputPoint.x, outputPoint.y}, color, {uv.x, uv.y}});
}

// Draws the queued triangles in one call; a null texture gives plain vertex colours. Both lists
// are emptied even when drawing fails, so the next shape starts clean. The failure is logged once
// for the whole process, since the flag is static.
void DrawListRenderer::Submit(SDL_Texture* texture) {
    if (!vertices_.empty() &&
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        static bool reported = false;
        if (!reported) LogSdlError("Drawing failed");
        reported = true;
    }
    vertices_.clear();
    indices_.clear();
}

namespace {

struct Quad {
    Rect rect;  ///< output pixels
    Vec2 pivot;
    float rotation;
};

}  // namespace

// Appends a rotated rectangle as two triangles. Corners run clockwise from the top left, and the
// uv corners follow the same order.
static void AddQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Quad& q, Vec2 uv0, Vec2 uv1,
                    SDL_Color color) {
    int base = static_cast<int>(v.size());
    const Rect& r = q.rect;
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = RotateAbout(corners[i], q.pivot, q.rotation);
        v.push_back(SDL_Vertex{{p.x, p.y}, color, {uvs[i].x, uvs[i].y}});
    }
    // Indices count from the vertices already queued: with four present, this adds 4, 5, 6 and 4,
    // 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

void DrawListRenderer::DrawRect(const DrawCommand& cmd) {
    if (clipEmpty_ || cmd.color.a <= 0 || cmd.rect.w <= 0 || cmd.rect.h <= 0) return;
    Vec2 o = box_.ToOutput({cmd.rect.x, cmd.rect.y});
    Quad q{{o.x, o.y, cmd.rect.w * box_.scale, cmd.rect.h * box_.scale}, box_.ToOutput(cmd.pivot), cmd.rotation};
    SDL_Color color = ToSdl(cmd.color);
    if (cmd.rotation == 0) {
        // BeginFrame leaves blending off, so it is set again here for translucent fills.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_FRect r{q.rect.x, q.rect.y, q.rect.w, q.rect.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    AddQuad(vertices_, indices_, q, {0, 0}, {1, 1}, color);
    Submit(nullptr);
}

void DrawListRenderer::DrawSprite(const DrawCommand& cmd) {
    if (clipEmpty_ || cmd.color.a <= 0 || cmd.rect.w <= 0 || cmd.rect.h <= 0) return;
    // Without a fill method the command's fillAmount is ignored and the whole picture is drawn.
    float amount = cmd.fill == FillMethod::NONE ? 1.f : Clamp01(cmd.fillAmount);
    if (amount <= 0) return;
    float rasterW = cmd.rect.w * box_.scale, rasterH = cmd.rect.h * box_.scale;
    // Just the raster size shrinks; the sprite still covers its full rect. On a 1000 by 2000
    // screen the limit is 1,500,000 square units, so a 1000 by 1600 sprite counts. Only vector
    // sprites feel this, as Sprite ignores the wanted size for other pictures.
    if (backdropScale_ < 1 && cmd.rect.w * cmd.rect.h >= kBackdropShare * screen_.x * screen_.y) {
        rasterW *= backdropScale_;
        rasterH *= backdropScale_;
    }
    // Null covers both a sprite that failed and one still arriving; either way this command draws
    // nothing.
    SpriteEntry* sprite = Sprite(cmd.sprite, rasterW, rasterH);
    if (!sprite || !sprite->texture) return;

    SDL_Color color = ToSdl(cmd.color);
    Vec2 o = box_.ToOutput({cmd.rect.x, cmd.rect.y});
    Rect out{o.x, o.y, cmd.rect.w * box_.scale, cmd.rect.h * box_.scale};
    Vec2 pivot = box_.ToOutput(cmd.pivot);
    if (cmd.fill == FillMethod::RADIAL_360 && amount < 1) {
        RadialFillFan(amount, fan_);
        // Fan points serve twice: scaled by the rect they are positions, and unchanged they are
        // texture coordinates, so the picture is cut and not squeezed.
        for (Vec2 p : fan_) {
            Vec2 at = RotateAbout({out.x + p.x * out.w, out.y + p.y * out.h}, pivot, cmd.rotation);
            AddVertex(at, p, color);
        }
        // Each triangle joins the centre to two neighbouring edge points: five points give 0 1 2,
        // 0 2 3 and 0 3 4.
        for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
    } else if (cmd.fill == FillMethod::HORIZONTAL && amount < 1) {
        // Width and right texture edge shrink by the same share: a 200 pixel sprite at 0.25 draws
        // 50 pixels from the left quarter of its texture. The pivot stays that of the full rect.
        AddQuad(vertices_, indices_, {{out.x, out.y, out.w * amount, out.h}, pivot, cmd.rotation}, {0, 0},
                {amount, 1}, color);
    } else if (cmd.rotation == 0) {
        CopyWhole(sprite->texture, out, color);
        return;
    } else {
        AddQuad(vertices_, indices_, {out, pivot, cmd.rotation}, {0, 0}, {1, 1}, color);
    }
    Submit(sprite->texture);
}

void DrawListRenderer::DrawText(const DrawCommand& cmd) {
    if (clipEmpty_ || cmd.color.a <= 0 || cmd.text.empty()) return;
    TextEntry* text = Text(cmd);
    if (!text || !text->texture) return;
    Vec2 o = box_.ToOutput({cmd.rect.x, cmd.rect.y});
    float w = cmd.rect.w * box_.scale, h = cmd.rect.h * box_.scale;
    float bw = static_cast<float>(text->width), bh = static_cast<float>(text->height);
    // The rect places the text but does not cut it. With a 200 pixel rect and a 120 pixel text,
    // centring shifts it by 40; a 240 pixel text gets -20 and spills over both sides.
    float x = cmd.hAlign == HAlign::LEFT ? o.x : cmd.hAlign == HAlign::RIGHT ? o.x + w - bw : o.x + (w - bw) / 2;
    float y = cmd.vAlign == VAlign::TOP ? o.y : cmd.vAlign == VAlign::BOTTOM ? o.y + h - bh : o.y + (h - bh) / 2;
    if (cmd.rotation == 0) {
        // Whole pixels keep glyph edges sharp.
        CopyWhole(text->texture, {std::round(x), std::round(y), bw, bh}, ToSdl(cmd.color));
        return;
    }
    AddQuad(vertices_, indices_, {{x, y, bw, bh}, box_.ToOutput(cmd.pivot), cmd.rotation}, {0, 0}, {1, 1},
            ToSdl(cmd.color));
    Submit(text->texture);
}

void DrawListRenderer::CopyWhole(SDL_Texture* texture, const Rect& out, SDL_Color color) {
    // Unturned and uncut: a plain copy, which every renderer does fastest.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_FRect dst{out.x, out.y, out.w, out.h};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    // Geometry carries its colour in the vertices.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Takes ownership of the surface and frees it on success and on failure, so callers must not touch
// it afterwards. Null passes straight through, which lets a failed load be handed in directly.
SDL_Texture* DrawListRenderer::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        LogSdlError("Texture could not be made");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Finds or creates the entry for a path and moves it from arriving to loaded or failed. A null
// result means nothing to draw now. The wanted size matters for vector files alone.
DrawListRenderer::SpriteEntry* DrawListRenderer::Sprite(const std::string& path, float outW, float outH) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        SpriteEntry e;
        std::optional<std::string> file;
        if (resolver_ && !path.empty()) file = resolver_(path, {".png", ".svg"});
        if (file) {
            e.file = *file;
            e.svg = EndsWith(e.file, ".svg") || EndsWith(e.file, ".SVG");
            e.arriving = true;  // checked below, once it is here
        } else {
            // The failed entry stays in the map, so the resolver is not asked again on each draw.
            // An empty path ends here as well.
            e.failed = true;  // the resolver said why
        }
        it = sprites_.emplace(path, std::move(e)).first;
    }
    SpriteEntry& e = it->second;
    e.lastFrame = frame_;
    if (e.failed) return nullptr;
    if (e.arriving) {
        if (arriving::IsOnTheWay(e.file)) {
            // Makes Draw look for landed files at the start of the next frame.
            spritesArriving_ = true;
            arriving::Want(e.file);
            return nullptr;
        }
        e.arriving = false;
        // The check runs once per entry, after the file has landed and before it is decoded.
        if (auto refusal = PictureRefusal(e.file)) {
            LogError("Sprite \"" + path + "\" (" + e.file + ") refused: " + *refusal);
            e.failed = true;
            return nullptr;
        }
    }
    if (!e.texture) {
        if (e.svg) {
            Rasterize(e, path, RasterSize(outW), RasterSize(outH));
        } else {
            e.texture = MakeTexture(IMG_Load(e.file.c_str()));
            if (e.texture) SDL_QueryTexture(e.texture, nullptr, nullptr, &e.width, &e.height);
        }
        if (!e.texture) {
            e.failed = true;
            LogError("Sprite \"" + path + "\" (" + e.file + ") could not be loaded: " + SDL_GetError());
        }
    } else if (e.svg && (outW > e.width * 1.25f || outH > e.height * 1.25f)) {
        // Drawn clearly larger than rasterized: raster it again at the new size.
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        // A raster 100 pixels wide is kept up to a drawn width of 125; at 126 it is replaced by
        // one made for 128, which leaves some room for further growth.
        Rasterize(e, path, RasterBucket(outW), RasterBucket(outH));
        if (!e.texture) e.failed = true;
    }
    return e.texture ? &e : nullptr;
}

// Entries keep their arriving flag here; Sprite clears it when the sprite is next drawn. The scan
// recomputes spritesArriving_, so Draw stops calling this once nothing is waiting.
void DrawListRenderer::NoticeArrivals() {
    bool landed = false;
    spritesArriving_ = false;
    for (auto& [path, e] : sprites_) {
        if (!e.arriving) continue;
        if (arriving::IsOnTheWay(e.file))
            spritesArriving_ = true;
        else
            landed = true;
    }
    // The commands are the same as before the file landed, so comparing them would not show that
    // the picture lacks this sprite.
    if (landed) DropLayerCache();
}

void DrawListRenderer::Rasterize(SpriteEntry& e, const std::string& path, int width, int height) {
    auto load = [&](int w, int h) -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        // IMG_LoadSizedSVG_RW does not close the stream, so it is closed here whether or not
        // loading worked.
        SDL_RWclose(rw);
        return s;
    };
    // Fit the width, keeping the picture's own shape; when it is drawn taller than that, fit the
    // height. The other side is held to the largest raster too: a picture a pixel wide and 4096
    // tall, fitted to a frame's width alone, would be a raster of over a gigabyte.
    constexpr int kLargest = 4096;
    // A picture twice as tall as wide, wanted at 100 by 400, first becomes 100 by 200. As 200 *
    // 1.25 is below 400, it is loaded again to fit the height and becomes 200 by 400.
    SDL_Surface* surface = load(width, kLargest);
    if (surface && surface->h * 1.25f < static_cast<float>(height)) {
        SDL_FreeSurface(surface);
        surface = load(kLargest, height);
    }
    e.texture = MakeTexture(surface);
    if (e.texture) {
        SDL_QueryTexture(e.texture, nullptr, nullptr, &e.width, &e.height);
    } else {
        LogError("Sprite \"" + path + "\" (" + e.file + ") could not be rasterized: " + SDL_GetError());
    }
}

// Builds the cache key in key_, reusing one string. Colour is left out because glyphs are white
// and tinted when drawn, so one texture serves many colours. Vertical alignment and rotation are
// also left out, as they affect just the placement.
void DrawListRenderer::TextKey(const DrawCommand& cmd) {
    int pxOut = FontPixelSize(cmd.fontSize * box_.scale);
    int wrap = cmd.wrap ? WrapPixels(std::max(cmd.rect.w, 1.f)) : 0;
    char num[32];
    key_.clear();
    key_ += cmd.font;
    key_ += '\x1f';
    key_.append(num, std::to_chars(num, num + sizeof num, pxOut).ptr);
    key_ += '\x1f';
    // The alignment is one digit, so it needs no separator before the wrap width: alignment 1 with
    // wrap 300 reads 1300. It belongs in the key because the lines are aligned inside the texture.
    key_ += static_cast<char>('0' + static_cast<int>(cmd.hAlign));
    key_.append(num, std::to_chars(num, num + sizeof num, wrap).ptr);
    key_ += '\x1f';
    key_ += cmd.text;
}

// Returns the cached texture for a text, rendering it on first use. A text that gives no texture
// is stored too, so it is not tried again on every frame.
DrawListRenderer::TextEntry* DrawListRenderer::Text(const DrawCommand& cmd) {
    TextKey(cmd);
    int pxOut = FontPixelSize(cmd.fontSize * box_.scale);
    int wrap = cmd.wrap ? WrapPixels(std::max(cmd.rect.w, 1.f)) : 0;
    if (auto it = texts_.find(key_); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }

    TextEntry entry;
    entry.lastFrame = frame_;
    TTF_Font* layoutFont = fonts_.Get(cmd.font, FontPixelSize(cmd.fontSize));
    TTF_Font* drawFont = fonts_.Get(cmd.font, pxOut);
    if (layoutFont && drawFont) {
        // Lines break as the measurer breaks them at the game's size, then draw at the window's.
        fonts_.Layout(layoutFont, cmd.text, static_cast<float>(wrap), layout_);
        std::vector<SDL_Surface*> lines;
        int width = 0;
        const SDL_Color white{255, 255, 255, 255};
        std::string piece;
        for (const TextLine& line : layout_.lines) {
            piece.assign(cmd.text, line.begin, line.length);
            // An empty line gets a null surface but keeps its place in the list, so the lines
            // after it stay at their proper height.
            SDL_Surface* s = piece.empty() ? nullptr : TTF_RenderUTF8_Blended(drawFont, piece.c_str(), white);
            if (s) width = std::max(width, s->w);
            lines.push_back(s);
        }
        int skip = TTF_FontLineSkip(drawFont), lineHeight = TTF_FontHeight(drawFont);
        // The last line adds its own height, not a full skip: three lines with a skip of 30 and a
        // height of 28 take 2 * 30 + 28 = 88 pixels.
        int height = (static_cast<int>(lines.size()) - 1) * skip + lineHeight;
        SDL_Surface* block = nullptr;
        if (width > 0 && lines.size() == 1) {
            block = lines[0];
            // The surface now belongs to `block`, which MakeTexture frees; clearing the slot keeps
            // the loop below from freeing it a second time.
            lines[0] = nullptr;
        } else if (width > 0) {
            block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (block) {
                // Transparent white under the glyphs keeps their edges white when blended.
                SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (!lines[i]) continue;
                    int lw = lines[i]->w;
                    int x = cmd.hAlign == HAlign::LEFT    ? 0
                            : cmd.hAlign == HAlign::RIGHT ? width - lw
                                                          : (width - lw) / 2;
                    SDL_Rect dst{x, static_cast<int>(i) * skip, lw, lines[i]->h};
                    SDL_SetSurfaceBlendMode(lines[i], SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(lines[i], nullptr, block, &dst);
                }
            }
        }
        for (SDL_Surface* s : lines)
            if (s) SDL_FreeSurface(s);
        if (block) {
            // The size is read first because MakeTexture frees the surface.
            entry.width = block->w;
            entry.height = block->h;
            entry.texture = MakeTexture(block);
        }
    }
    return &texts_.emplace(key_, entry).first->second;
}

void DrawListRenderer::DropOldText(uint64_t olderThan) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastFrame < olderThan) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps what was drawn in the last `frames` frames, counting the current one: at frame 100 with 10
// frames, keepFrom is 91. Values below 1 count as 1, and a span longer than the frames drawn so
// far gives 0, which keeps everything and avoids unsigned wrap.
void DrawListRenderer::ReleaseUnused(int frames) {
    uint64_t keepFrom = frame_ >= static_cast<uint64_t>(std::max(frames, 1))
                            ? frame_ - static_cast<uint64_t>(std::max(frames, 1)) + 1
                            : 0;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        SpriteEntry& e = it->second;
        // Failed sprites are kept, since erasing one would repeat the failed lookup or load, and
        // its log message, at the next draw.
        if (e.lastFrame < keepFrom && !e.failed) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    DropOldText(keepFrom);
}

}  // namespace engine::sdl
