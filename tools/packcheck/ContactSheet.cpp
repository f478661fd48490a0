// Draws contact sheets with SDL's software renderer: no window needed.
#include "tools/packcheck/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "game/puzzle/LevelInfo.h"

namespace packcheck {
namespace fs = std::filesystem;
namespace {

constexpr int kPicture = 120, kGap = 10, kRowHeight = kPicture + 2 * kGap, kWidth = 4 * (kPicture + kGap) + 900;
constexpr const char* kCodes[] = {"EN", "FR", "DE", "IT", "ES", "SV"};

void DrawText(SDL_Renderer* r, TTF_Font* font, const std::string& text, int x, int y, SDL_Color color) {
    if (!font || text.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_Rect dst{x, y, s->w, s->h};
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

void DrawPicture(SDL_Renderer* r, const fs::path& file, int x, int y) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return;
    SDL_Surface* s = file.extension() == ".svg" ? IMG_LoadSizedSVG_RW(rw, kPicture, kPicture) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_Rect dst{x, y, kPicture, kPicture};
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

}  // namespace

bool WriteContactSheets(const fs::path& root, const PackRules& rules, const fs::path& outDir, std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    fs::path fontFile = root / (rules.font + ".ttf");
    TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), 30);
    TTF_Font* small = TTF_OpenFont(fontFile.string().c_str(), 22);
    if (!font || !small) {
        error = fmt::format("cannot open the font {}", fontFile.string());
        return false;
    }
    bool ok = true;
    for (int ep = 1; ep <= rules.episodes && ok; ++ep) {
        std::ifstream in(root / (LevelInfo::PathFor(ep) + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string parseError;
        auto info = LevelInfo::Parse(text.str(), LevelInfo::PathFor(ep), &parseError);
        if (!info) continue;  // the check itself reports it
        int height = 60 + kRowHeight * static_cast<int>(info->allLevels.size());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) {
            error = SDL_GetError();
            ok = false;
            break;
        }
        SDL_SetRenderDrawColor(r, 250, 249, 255, 255);
        SDL_RenderClear(r);
        DrawText(r, font, fmt::format("Episode {}: {}", ep, info->episodeName), kGap, 12, {59, 47, 107, 255});
        int y = 60;
        for (const Level& level : info->allLevels) {
            SDL_SetRenderDrawColor(r, y / kRowHeight % 2 ? 241 : 255, y / kRowHeight % 2 ? 238 : 255, 255, 255);
            SDL_Rect band{0, y, kWidth, kRowHeight};
            SDL_RenderFillRect(r, &band);
            for (size_t i = 0; i < level.allPictures.size() && i < 4; ++i) {
                fs::path file = root / (level.allPictures[i] + ".svg");
                if (!fs::exists(file)) file = root / (level.allPictures[i] + ".png");
                DrawPicture(r, file, kGap + static_cast<int>(i) * (kPicture + kGap), y + kGap);
            }
            int x = 4 * (kPicture + kGap) + 20;
            DrawText(r, small, "#" + level.levelNumber, x, y + kGap, {138, 130, 184, 255});
            for (int c = 0; c < 6; ++c) {
                std::string answer;
                for (const auto& a : level.localizedAnswers)
                    if (a.languageCode == kCodes[c]) answer = a.answer;
                int col = x + 60 + (c % 3) * 270, row = y + kGap + (c / 3) * 60;
                DrawText(r, small, kCodes[c], col, row + 6, {138, 130, 184, 255});
                DrawText(r, font, answer.empty() ? "—" : answer, col + 40, row, {59, 47, 107, 255});
            }
            y += kRowHeight;
        }
        SDL_RenderPresent(r);
        fs::path out = outDir / fmt::format("Episode-{}.png", ep);
        if (IMG_SavePNG(surface, out.string().c_str()) != 0) {
            error = fmt::format("cannot write {}: {}", out.string(), IMG_GetError());
            ok = false;
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
    TTF_CloseFont(small);
    return ok;
}

}  // namespace packcheck
