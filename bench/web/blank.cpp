// The yardstick for the game's start in a browser: an SDL2 page built the same way (same
// libraries, same flags, no content) that draws one cleared frame and marks it.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* g_renderer = nullptr;

void Frame() {
    SDL_SetRenderDrawColor(g_renderer, 14, 14, 18, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderPresent(g_renderer);
    EM_ASM({ performance.mark('spellframe-first-frame'); });
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("blank", 0, 0, 390, 844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
