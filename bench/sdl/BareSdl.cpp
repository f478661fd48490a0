// The puzzle screen drawn with nothing but plain SDL2 calls: the yardstick for our platform.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/sdl/BenchRun.h"
#include "bench/sdl/PuzzleScreen.h"

namespace {

// One thing to paint. `element` points into main's `screen` vector, which must stay alive and
// unresized meanwhile. `texture` stays null for rectangles and for pictures or labels that could
// not be made. `dst` is in 1080 x 1920 logical units.
struct Drawable {
    const bench::Element* element;
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
};

// Expects components in 0..1. The cast drops the fraction, so 0.5 gives 127.5 and ends as 127.
SDL_Color Sdl(engine::Color c) {
    return {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255),
            static_cast<Uint8>(c.a * 255)};
}

// Paints in list order, so later items cover earlier ones. With `present` false the picture stays
// in the back buffer, where main can still read it.
void DrawFrame(SDL_Renderer* r, const std::vector<Drawable>& items, bool present = true) {
    SDL_SetRenderDrawColor(r, 14, 14, 18, 255);
    SDL_RenderClear(r);
    for (const Drawable& d : items) {
        SDL_Color c = Sdl(d.element->color);
        if (d.element->kind == bench::Element::Kind::RECT) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &d.dst);
        } else if (d.texture) {
            // Modulation stays with the texture, and one texture may serve several items, so it is
            // set before the copy. White label pixels take on the element's colour; a white
            // element leaves a picture unchanged.
            SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(d.texture, c.a);
            SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
        }
    }
    if (present) SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
    bench::RunOptions o;
    if (!bench::ParseRunOptions(argc, argv, o)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench-bare-sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowW,
                                          o.windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r && window) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(r, static_cast<int>(bench::kScreenW), static_cast<int>(bench::kScreenH));
    // SDL reads this hint when a texture is created, so it must precede the loading below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // Output pixels per logical unit, the smaller ratio so the whole screen fits: 450 x 800 output
    // pixels give about 0.417.
    float scale = std::min(ow / bench::kScreenW, oh / bench::kScreenH);

    // Textures made once: pictures at the size they are drawn, labels rendered white and tinted.
    std::vector<bench::Element> screen = bench::PuzzleScreen(o.content);
    std::map<std::string, SDL_Texture*> images;
    std::map<int, TTF_Font*> fonts;
    std::vector<Drawable> items;
    const std::string fontFile = bench::LabelFont(o.content);
    for (const bench::Element& e : screen) {
        Drawable d{&e, nullptr, {e.rect.x, e.rect.y, e.rect.w, e.rect.h}};
        if (e.kind == bench::Element::Kind::IMAGE) {
            // Elements with the same file and width share a texture, as the twelve 140-wide tiles
            // do. A new key starts out null, and `t` refers into the map, so assigning it fills
            // the cache.
            SDL_Texture*& t = images[e.file + "@" + std::to_string(static_cast<int>(e.rect.w))];
            if (!t) {
                SDL_Surface* s = nullptr;
                if (e.file.ends_with(".svg")) {
                    SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb");
                    // Rasterised at its width in output pixels, rounded up: 140 * 0.417 = 58.3
                    // gives 59. Height 0 keeps the aspect ratio. The call leaves `rw` open, hence
                    // the close below.
                    s = rw ? IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::ceil(e.rect.w * scale)), 0) : nullptr;
                    if (rw) SDL_RWclose(rw);
                } else {
                    s = IMG_Load(e.file.c_str());
                }
                if (s) {
                    t = SDL_CreateTextureFromSurface(r, s);
                    SDL_FreeSurface(s);
                }
            }
            d.texture = t;
        } else if (e.kind == bench::Element::Kind::TEXT) {
            // Opened at output size so glyphs are not rescaled when drawn: 64 * 0.417 = 26.7 gives
            // 27. Sizes that round alike share a font.
            int px = std::max(1, static_cast<int>(std::lround(e.fontSize * scale)));
            TTF_Font*& f = fonts[px];
            if (!f) f = TTF_OpenFont(fontFile.c_str(), px);
            SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, e.text.c_str(), {255, 255, 255, 255}) : nullptr;
            if (s) {
                d.texture = SDL_CreateTextureFromSurface(r, s);
                // Back to logical units, then centred: a surface 100 pixels wide at scale 0.417 is
                // 240 units, so in a rect 400 wide it starts 80 in.
                float w = s->w / scale, h = s->h / scale;
                d.dst = {e.rect.x + (e.rect.w - w) / 2, e.rect.y + (e.rect.h - h) / 2, w, h};
                SDL_FreeSurface(s);
            }
        }
        items.push_back(d);
    }

    bench::RunReport report("bare", o);
    DrawFrame(r, items);
    report.FirstFramePresented();
    if (!o.shot.empty()) {
        // Presenting leaves the back buffer undefined, so the frame is drawn again and read before
        // it is presented.
        DrawFrame(r, items, false);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 24, SDL_PIXELFORMAT_RGB888);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch);
        IMG_SavePNG(shot, o.shot.c_str());
        SDL_FreeSurface(shot);
        SDL_RenderPresent(r);
    }
    SDL_Event ev;
    int frames = 0;
    if (o.idleSeconds > 0) {
        // A plain event loop that draws only when the window lost its pixels.
        int64_t settle = bench::MonotonicNs() + static_cast<int64_t>(bench::kIdleSettleSeconds * 1e9);
        int64_t end = settle + static_cast<int64_t>(o.idleSeconds * 1e9);
        bool counting = false;
        for (int64_t now = bench::MonotonicNs(); now < end; now = bench::MonotonicNs()) {
            if (!counting && now >= settle) {
                report.IdleStart();
                counting = true;
            }
            int64_t until = counting ? end : settle;
            // The remaining nanoseconds become milliseconds plus one, so a remainder below 1 ms
            // still sleeps instead of spinning with a zero timeout.
            if (SDL_WaitEventTimeout(&ev, static_cast<int>((until - now) / 1000000) + 1) &&
                ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED)
                DrawFrame(r, items);
        }
    } else {
        int64_t paceStart = bench::MonotonicNs();
        for (; frames < o.frames; ++frames) {
            // Frame 0 is due one period after `paceStart`: at 50 fps the due times are 20 ms, 40
            // ms and so on. With fps 0 this returns at once.
            bench::PaceFrame(o.fps, paceStart, frames + 1);
            while (SDL_PollEvent(&ev)) {
            }
            DrawFrame(r, items);
        }
    }
    report.Finish(frames);

    // Picture textures are shared, so they are freed through the map; label textures belong to one
    // item and are freed from the list. Both go before their renderer does.
    for (auto& [k, t] : images)
        if (t) SDL_DestroyTexture(t);
    for (const Drawable& d : items)
        if (d.element->kind == bench::Element::Kind::TEXT && d.texture) SDL_DestroyTexture(d.texture);
    for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(f);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
