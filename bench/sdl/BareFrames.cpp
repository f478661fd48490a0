// Frames the game recorded (SPELLFRAME_RECORD_FRAMES, engine/platform/sdl/FrameRecord.h) drawn
// again with nothing but plain SDL2 calls: every command of every frame, textures made once
// before the first frame. The yardstick for an animated screen of the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/sdl/BenchRun.h"

namespace {

// The values are those written in the recording, because ReadFrames reads them as plain integers
// into Command::kind. A value not listed here gets no texture from Textures::Make, so Drawer::Draw
// skips that command.
enum Kind { SPRITE = 0, RECT = 1, TEXT = 2, PUSH_CLIP = 3, POP_CLIP = 4 };
enum Fill { NONE = 0, HORIZONTAL = 1, RADIAL = 2 };

// One drawing command, with positions and sizes in the game's own screen units; Drawer multiplies
// them by the frame's scale. The texture is borrowed from Textures and shared by commands that
// show the same picture or text, so it must not be destroyed here. Null means there is nothing to
// draw.
struct Command {
    int kind = RECT;
    SDL_FRect rect{};
    SDL_FPoint pivot{};
    float rotation = 0;
    float color[4] = {};
    int fill = NONE;
    float amount = 1;
    float fontSize = 0;
    int hAlign = 1, vAlign = 1;
    bool wrap = false;
    std::string sprite, font, text;
    SDL_Texture* texture = nullptr;  // set before the first frame
    int texW = 0, texH = 0;
};

struct Frame {
    float screenW = 0, screenH = 0;
    float clear[4] = {}, bar[4] = {};
    std::vector<Command> commands;
};

// Undoes the escapes after the line has been split at its tabs, so an escaped tab inside a text
// cannot split a field. Backslash-t becomes a tab, backslash-n a line break, and before any other
// character the backslash is dropped. A lone backslash at the very end stays.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Each "frame " line opens a new frame, and the lines after it become that frame's commands in
// drawing order. Returns false for a file that cannot be opened, holds no frame, or has a command
// before the first frame, so on success frames[0] exists.
bool ReadFrames(const std::string& path, std::vector<Frame>& frames) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) == 0) {
            Frame& f = frames.emplace_back();
            std::istringstream s(line.substr(6));
            long long n = 0;
            float outW = 0, outH = 0;
            // The frame number and the recorded output size are read only to step past them; the
            // scale is worked out again from this window's output.
            s >> n >> f.screenW >> f.screenH >> outW >> outH;
            for (float& v : f.clear) s >> v;
            for (float& v : f.bar) s >> v;
            continue;
        }
        if (frames.empty()) return false;
        std::vector<std::string> fields;
        std::istringstream t(line);
        // Tabs separate four fields: the numbers, sprite, font and text. getline yields no field
        // after a final tab, so a command without text comes out short and is padded below before
        // fields[1] to fields[3] are used.
        for (std::string field; std::getline(t, field, '\t');) fields.push_back(field);
        while (fields.size() < 4) fields.emplace_back();
        Command& c = frames.back().commands.emplace_back();
        std::istringstream s(fields[0]);
        int wrap = 0;
        s >> c.kind >> c.rect.x >> c.rect.y >> c.rect.w >> c.rect.h >> c.pivot.x >> c.pivot.y >> c.rotation;
        for (float& v : c.color) s >> v;
        s >> c.fill >> c.amount >> c.fontSize >> c.hAlign >> c.vAlign >> wrap;
        c.wrap = wrap != 0;
        c.sprite = Unescape(fields[1]);
        c.font = Unescape(fields[2]);
        c.text = Unescape(fields[3]);
    }
    return !frames.empty();
}

// Clamps each channel to 0..1 before scaling, since a value outside would wrap around in a byte.
// For example 0.5 gives 127.5, which rounds to 128, and 1.2 gives 255.
SDL_Color Sdl(const float c[4]) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

// Maps game units to output pixels. With scale 2 and x 50, a game x of 10 lands at 50 + 10 * 2 =
// 70.
struct Screen {
    float scale = 1, x = 0, y = 0;
    SDL_FPoint Out(float px, float py) const { return {x + px * scale, y + py * scale}; }
};

// Turns counter-clockwise as seen on screen, where y grows downwards: at 90 degrees a point 10 to
// the right of the pivot ends up 10 above it.
SDL_FPoint Turn(SDL_FPoint p, SDL_FPoint pivot, float degrees) {
    if (degrees == 0) return p;
    float rad = degrees * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
    float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
}

/// A pie of `amount` of the rectangle from 12 o'clock clockwise, as triangles from the centre.
void Radial(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& out, SDL_FPoint pivot, float rotation, float amount,
            SDL_Color color) {
    // Points are kept in the unit square, so each one serves both as texture coordinate and,
    // scaled by `out`, as position. The first two are the centre and the middle of the top edge.
    std::vector<SDL_FPoint> uv{{0.5f, 0.5f}, {0.5f, 0}};
    auto border = [](float degrees) {
        float rad = degrees * 3.14159265f / 180.f, dx = std::sin(rad), dy = -std::cos(rad);
        // Stretches the direction until its longer component is 0.5, which puts the point on the
        // square's edge rather than on a circle: 90 degrees gives (1, 0.5) and 45 degrees the
        // corner (1, 0).
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return SDL_FPoint{0.5f + dx * k, 0.5f + dy * k};
    };
    float end = amount * 360.f;
    // Corners the sweep has passed must be points of their own, or the pie would cut across them.
    // An amount of 0.25 ends at 90 degrees, so the corner at 45 is added and then the end point,
    // giving two triangles. The strict comparison avoids adding a corner twice when the sweep ends
    // exactly on it.
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < end) uv.push_back(border(corner));
    uv.push_back(border(end));
    std::vector<SDL_Vertex> v;
    for (SDL_FPoint p : uv)
        v.push_back({Turn({out.x + p.x * out.w, out.y + p.y * out.h}, pivot, rotation), color, p});
    std::vector<int> idx;
    // A fan: every triangle starts at the centre, point 0, and joins two neighbouring border
    // points.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Draws frames on a borrowed renderer. The placement, the clip stack and the hidden flag are set
// anew at the start of each frame, so frames can be drawn in any order.
class Drawer {
public:
    Drawer(SDL_Renderer* r, int outW, int outH) : r_(r), outW_(outW), outH_(outH) {}

    void Draw(const Frame& f) {
        // The smaller ratio fits the whole game screen, and the rest is split evenly into bars. A
        // 900x1600 screen in a 1000x1600 output gets scale 1 and a bar of 50 pixels on each side.
        sc_.scale = std::min(outW_ / f.screenW, outH_ / f.screenH);
        sc_.x = (outW_ - f.screenW * sc_.scale) / 2;
        sc_.y = (outH_ - f.screenH * sc_.scale) / 2;
        SDL_Rect screen{static_cast<int>(std::lround(sc_.x)), static_cast<int>(std::lround(sc_.y)),
                        static_cast<int>(std::lround(f.screenW * sc_.scale)),
                        static_cast<int>(std::lround(f.screenH * sc_.scale))};
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_Color clear = Sdl(f.clear);
        if (screen.x > 0 || screen.y > 0 || screen.w < outW_ || screen.h < outH_) {
            SDL_Color bar = Sdl(f.bar);
            SDL_SetRenderDrawColor(r_, bar.r, bar.g, bar.b, 255);
            SDL_RenderClear(r_);
            SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(r_, &screen);
        } else {
            SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
            SDL_RenderClear(r_);
        }
        // The bottom of the stack is the game's area, so commands cannot paint over the bars.
        // POP_CLIP never removes it, which keeps clips_.back() valid.
        clips_.assign(1, screen);
        Clip();
        for (const Command& c : f.commands) Draw(c);
        SDL_RenderSetClipRect(r_, nullptr);
    }

    float Scale() const { return sc_.scale; }

private:
    void Clip() {
        const SDL_Rect& top = clips_.back();
        // With an empty clip the renderer's old clip stays in place, and it is hidden_ that stops
        // the drawing until a pop brings back a visible area.
        hidden_ = top.w <= 0 || top.h <= 0;
        bool whole = top.x <= 0 && top.y <= 0 && top.x + top.w >= outW_ && top.y + top.h >= outH_;
        if (!hidden_) SDL_RenderSetClipRect(r_, whole ? nullptr : &top);
    }

    void Draw(const Command& c) {
        if (c.kind == PUSH_CLIP) {
            SDL_FPoint a = sc_.Out(c.rect.x, c.rect.y), b = sc_.Out(c.rect.x + c.rect.w, c.rect.y + c.rect.h);
            // Rounds outwards so that partly covered pixels stay visible: edges at 10.4 and 20.2
            // give x 10 and width 21 - 10 = 11.
            SDL_Rect want{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
            want.w = std::max(0, static_cast<int>(std::ceil(b.x)) - want.x);
            want.h = std::max(0, static_cast<int>(std::ceil(b.y)) - want.y);
            SDL_Rect cut{0, 0, 0, 0};
            // Cutting with the current top means a nested clip can only shrink. An empty result is
            // pushed as well, so that the matching POP_CLIP removes this entry and not its parent.
            if (!SDL_IntersectRect(&clips_.back(), &want, &cut)) cut = {0, 0, 0, 0};
            clips_.push_back(cut);
            Clip();
            return;
        }
        if (c.kind == POP_CLIP) {
            if (clips_.size() > 1) clips_.pop_back();
            Clip();
            return;
        }
        // This test comes after the clip commands because pushes and pops have to be counted even
        // while nothing is visible.
        if (hidden_ || c.color[3] <= 0) return;
        SDL_Color color = Sdl(c.color);
        SDL_FPoint o = sc_.Out(c.rect.x, c.rect.y);
        SDL_FRect out{o.x, o.y, c.rect.w * sc_.scale, c.rect.h * sc_.scale};
        SDL_FPoint pivot = sc_.Out(c.pivot.x, c.pivot.y);
        if (c.kind == RECT) {
            if (out.w <= 0 || out.h <= 0) return;
            if (c.rotation == 0) {
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(r_, &out);
                return;
            }
            SDL_FPoint p[4] = {{out.x, out.y}, {out.x + out.w, out.y}, {out.x + out.w, out.y + out.h},
                               {out.x, out.y + out.h}};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {Turn(p[i], pivot, c.rotation), color, {0, 0}};
            int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
            return;
        }
        if (!c.texture) return;
        if (c.kind == TEXT) {
            // The text was rasterized at output size, so its texture is placed without scaling and
            // only aligned in the rectangle. In one 100 wide at x 10, a text 40 wide starts at 10,
            // 40 or 70 for left, centre or right. Whole pixels keep the glyphs sharp.
            float w = static_cast<float>(c.texW), h = static_cast<float>(c.texH);
            float x = c.hAlign == 0 ? out.x : c.hAlign == 2 ? out.x + out.w - w : out.x + (out.w - w) / 2;
            float y = c.vAlign == 0 ? out.y : c.vAlign == 2 ? out.y + out.h - h : out.y + (out.h - h) / 2;
            out = {std::round(x), std::round(y), w, h};
        }
        if (out.w <= 0 || out.h <= 0) return;
        // Textures are shared between commands, so tint and alpha are set before every draw;
        // otherwise the last user's colour would remain. Radial gets the colour as an argument
        // because SDL_RenderGeometry takes it from the vertices.
        SDL_SetTextureColorMod(c.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(c.texture, color.a);
        float amount = c.kind == SPRITE && c.fill != NONE ? std::clamp(c.amount, 0.f, 1.f) : 1.f;
        if (amount <= 0) return;
        if (c.fill == RADIAL && amount < 1) {
            Radial(r_, c.texture, out, pivot, c.rotation, amount, color);
            return;
        }
        SDL_Rect src{0, 0, c.texW, c.texH};
        if (c.fill == HORIZONTAL && amount < 1) {
            // Source and target are cut by the same share, so the picture is cropped and not
            // squashed: at 0.25 a texture 100 wide shows its left 25 pixels in a quarter of the
            // width. At least one source column is kept.
            src.w = std::max(1, static_cast<int>(std::lround(c.texW * amount)));
            out.w *= amount;
        }
        if (c.rotation == 0) {
            SDL_RenderCopyF(r_, c.texture, &src, &out);
        } else {
            // SDL wants the centre relative to the target's top-left corner and turns clockwise,
            // so the angle is negated to agree with Turn.
            SDL_FPoint centre{pivot.x - out.x, pivot.y - out.y};
            SDL_RenderCopyExF(r_, c.texture, &src, &out, -c.rotation, &centre, SDL_FLIP_NONE);
        }
    }

    SDL_Renderer* r_;
    int outW_, outH_;
    Screen sc_;
    std::vector<SDL_Rect> clips_;
    bool hidden_ = false;
};

/// Textures for every sprite and text of every frame: each picture once, rasterized at the
/// largest size any frame draws it; each text once per size.
class Textures {
public:
    Textures(SDL_Renderer* r, std::string content) : r_(r), content_(std::move(content)) {}
    ~Textures() {
        for (auto& [k, t] : sprites_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : texts_)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
    }

    // Must run before the first Draw, with the scale the frames are drawn at. The first pass finds
    // the largest size of each sprite, so that each picture is rasterized once; the second hands
    // every command its texture and size.
    void Make(std::vector<Frame>& frames, float scale) {
        std::map<std::string, std::pair<float, float>> largest;
        for (const Frame& f : frames)
            for (const Command& c : f.commands)
                if (c.kind == SPRITE) {
                    auto& [w, h] = largest[c.sprite];
                    w = std::max(w, c.rect.w * scale);
                    h = std::max(h, c.rect.h * scale);
                }
        for (auto& [path, size] : largest) sprites_[path] = Sprite(path, size.first, size.second);
        for (Frame& f : frames)
            for (Command& c : f.commands) {
                const Made* m = nullptr;
                if (c.kind == SPRITE) m = &sprites_[c.sprite];
                if (c.kind == TEXT && !c.text.empty()) m = &Text(c, scale);
                if (m) {
                    c.texture = m->texture;
                    c.texW = m->w;
                    c.texH = m->h;
                }
            }
    }

private:
    struct Made {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    // Takes over the surface and frees it. A null surface gives an empty Made, which Draw later
    // skips, so a failed load needs no handling of its own in the callers.
    Made FromSurface(SDL_Surface* s) {
        Made m;
        if (!s) return m;
        m.texture = SDL_CreateTextureFromSurface(r_, s);
        m.w = s->w;
        m.h = s->h;
        SDL_FreeSurface(s);
        if (m.texture) SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
        return m;
    }

    // A PNG is preferred and keeps its own pixel size; `w` and `h` matter only for an SVG. The PNG
    // loader closes its stream itself, while the SVG stream stays open for a possible second pass
    // and is closed here.
    Made Sprite(const std::string& path, float w, float h) {
        std::string base = content_ + "/" + path;
        if (SDL_RWops* rw = SDL_RWFromFile((base + ".png").c_str(), "rb")) return FromSurface(IMG_Load_RW(rw, 1));
        SDL_RWops* rw = SDL_RWFromFile((base + ".svg").c_str(), "rb");
        if (!rw) {
            std::fprintf(stderr, "no picture for %s\n", path.c_str());
            return {};
        }
        // Height 0 lets the picture's proportions decide it. The 0.01 absorbs float noise, so
        // 100.004 asks for 100 pixels and not 101.
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::ceil(w - 0.01f))), 0);
        // When the picture comes out much too low for its rectangle, it is made again by height. A
        // square picture for 100x200 first gives 100x100, and 125 < 200 triggers the second pass;
        // for 100x120 it is kept and stretched. The stream has to be rewound because the first
        // pass has read it.
        if (s && s->h * 1.25f < h) {
            SDL_FreeSurface(s);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, 0, static_cast<int>(std::ceil(h - 0.01f)));
        }
        SDL_RWclose(rw);
        return FromSurface(s);
    }

    // Looks the text up by font, pixel size, wrap width, alignment and wording. Colour is not part
    // of the key because texts are rendered white and tinted when drawn. The returned reference
    // stays valid as more texts are added, since map entries do not move.
    const Made& Text(const Command& c, float scale) {
        int px = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
        int wrap = c.wrap ? std::max(1, static_cast<int>(std::floor(c.rect.w * scale))) : 0;
        std::string key = c.font + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(wrap) + "\x1f" +
                          std::to_string(c.hAlign) + c.text;
        auto it = texts_.find(key);
        if (it != texts_.end()) return it->second;
        TTF_Font* font = Font(c.font, px);
        SDL_Surface* s = nullptr;
        const SDL_Color white{255, 255, 255, 255};
        // Lines break where the game breaks them: measured at its own size, not the window's.
        std::vector<std::string> lines = Lines(Font(c.font, std::max(1, static_cast<int>(std::lround(c.fontSize)))),
                                               c.text, c.wrap ? std::max(1, static_cast<int>(std::floor(c.rect.w))) : 0);
        if (font && lines.size() == 1) {
            s = TTF_RenderUTF8_Blended(font, lines[0].c_str(), white);
        } else if (font && !lines.empty()) {
            std::vector<SDL_Surface*> rendered;
            int width = 0;
            for (const std::string& line : lines) {
                // An empty line has nothing to render, so it is held as null; it still counts in
                // the index and so leaves its gap.
                rendered.push_back(line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white));
                if (rendered.back()) width = std::max(width, rendered.back()->w);
            }
            int skip = TTF_FontLineSkip(font);
            // The last line needs its full height and the others one line skip each: three lines
            // with skip 30 and height 28 make 2 * 30 + 28 = 88.
            int height = (static_cast<int>(lines.size()) - 1) * skip + TTF_FontHeight(font);
            if (width > 0) s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            // Transparent white rather than transparent black: blending the soft glyph edges onto
            // black would darken them.
            if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                int lw = rendered[i]->w;
                int x = c.hAlign == 0 ? 0 : c.hAlign == 2 ? width - lw : (width - lw) / 2;
                SDL_Rect dst{x, static_cast<int>(i) * skip, lw, rendered[i]->h};
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_BLEND);
                if (s) SDL_BlitSurface(rendered[i], nullptr, s, &dst);
                SDL_FreeSurface(rendered[i]);
            }
        }
        return texts_[key] = FromSurface(s);
    }

    // Opens each font once per size and keeps it until the destructor. A font that fails to open
    // stays null, which Text and Lines both allow for.
    TTF_Font* Font(const std::string& name, int px) {
        TTF_Font*& font = fonts_[name + "@" + std::to_string(px)];
        if (!font) font = TTF_OpenFont((content_ + "/" + name + ".ttf").c_str(), px);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as the game sets its fonts
        return font;
    }

    /// The text's lines: paragraphs at line breaks, words moved on while a line is wider than
    /// `wrap` pixels (0: no wrapping).
    static std::vector<std::string> Lines(TTF_Font* font, const std::string& text, int wrap) {
        std::vector<std::string> out;
        auto width = [font](const std::string& t) {
            // Without a font every width is 0, so no line is ever broken for being too wide.
            int w = 0, h = 0;
            return font && !t.empty() && TTF_SizeUTF8(font, t.c_str(), &w, &h) == 0 ? w : 0;
        };
        std::istringstream paragraphs(text);
        for (std::string paragraph; std::getline(paragraphs, paragraph);) {
            if (wrap <= 0) {
                out.push_back(paragraph);
                continue;
            }
            std::string line;
            std::istringstream words(paragraph);
            for (std::string word; words >> word;) {
                std::string longer = line.empty() ? word : line + " " + word;
                // The first word of a line is accepted whatever its width, so a word wider than
                // `wrap` stands alone and is not split. At 10 pixels a character and wrap 70, "one
                // two three" keeps "one two" (exactly 70) and moves "three" to the next line.
                if (!line.empty() && width(longer) > wrap) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            out.push_back(line);
        }
        // The result has at least one line, even for an empty text.
        if (out.empty()) out.emplace_back();
        return out;
    }

    SDL_Renderer* r_;
    std::string content_;
    std::map<std::string, Made> sprites_, texts_;
    std::map<std::string, TTF_Font*> fonts_;
};

/// What the window shows, as 24-bit RGB.
SDL_Surface* ReadWindow(SDL_Renderer* r, int w, int h) {
    // This format uses four bytes per pixel, one of them unused, which is why ComparePixels steps
    // by four. The caller frees the surface.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB888);
    if (shot) SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch);
    return shot;
}

/// Prints how many pixels of `drawn` differ from the picture in `png` by more than a rounding.
bool ComparePixels(SDL_Surface* drawn, const std::string& png) {
    // The PNG is converted to the format of the drawn surface so that bytes can be compared
    // directly. The result is false only when no comparison is possible; the number of differing
    // pixels is printed and does not fail the run.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* want = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!want || want->w != drawn->w || want->h != drawn->h) {
        std::fprintf(stderr, "%s cannot be compared with the frame drawn\n", png.c_str());
        if (want) SDL_FreeSurface(want);
        return false;
    }
    long differing = 0;
    for (int y = 0; y < drawn->h; ++y) {
        auto* a = static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch;
        auto* b = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
        for (int x = 0; x < drawn->w * 4; x += 4) {
            int most = 0;
            // A pixel is judged by its worst colour channel: a difference of 8 still passes, 9
            // counts.
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a[x + k] - b[x + k]));
            if (most > 8) ++differing;
        }
    }
    std::printf("{\"differing_pixels\":%ld,\"pixels\":%d}\n", differing, drawn->w * drawn->h);
    SDL_FreeSurface(want);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bench::RunOptions o;
    if (!bench::ParseRunOptions(argc, argv, o)) return 2;
    std::vector<Frame> frames;
    if (o.replay.empty() || !ReadFrames(o.replay, frames)) {
        std::fprintf(stderr, "no frames read from \"%s\" (--replay FILE)\n", o.replay.c_str());
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench-bare-frames", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.windowW, o.windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Falls back to whatever renderer SDL offers when there is no accelerated one.
    if (!r && window) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads this hint when a texture is created, so it has to be set before Textures::Make.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // On a high-DPI display the output has more pixels than the window's nominal size, so all
    // scaling starts from this size.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    Drawer drawer(r, ow, oh);
    float scale = std::min(ow / frames[0].screenW, oh / frames[0].screenH);
    {
        // The enclosing block makes the textures and fonts go before the renderer is destroyed and
        // TTF_Quit runs.
        Textures textures(r, o.content);
        textures.Make(frames, scale);

        bench::RunReport report("bare-frames", o);
        drawer.Draw(frames[0]);
        SDL_RenderPresent(r);
        report.FirstFramePresented();
        if (!o.shot.empty() || !o.expect.empty()) {
            // The last frame, as the game's last screenshot marker shows it.
            drawer.Draw(frames.back());
            // Read before presenting, because the back buffer's content is undefined after
            // SDL_RenderPresent.
            SDL_Surface* shot = ReadWindow(r, ow, oh);
            if (!o.shot.empty()) IMG_SavePNG(shot, o.shot.c_str());
            bool compared = o.expect.empty() || ComparePixels(shot, o.expect);
            SDL_FreeSurface(shot);
            SDL_RenderPresent(r);
            if (!compared) return 1;
        }
        SDL_Event ev;
        int drawn = 0;
        int64_t paceStart = bench::MonotonicNs();
        for (; drawn < o.frames; ++drawn) {
            bench::PaceFrame(o.fps, paceStart, drawn + 1);
            // Events are taken off the queue and dropped, so input or a close request does not cut
            // the measured run short.
            while (SDL_PollEvent(&ev)) {
            }
            // Starts over when the recording is shorter than the run: with 3 frames, drawn = 7
            // shows frame 1.
            drawer.Draw(frames[static_cast<size_t>(drawn) % frames.size()]);
            SDL_RenderPresent(r);
        }
        report.Finish(drawn);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
