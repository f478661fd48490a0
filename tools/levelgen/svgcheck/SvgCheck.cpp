// spellframe-svgcheck: loads SVG pictures with SDL2_image, as the game does, and reports every
// file that fails to load, holds <use> (which SDL2_image's rasterizer drops) or draws too
// little. Usage: spellframe-svgcheck [--size PX] FILE_OR_FOLDER...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kMinOpaqueShare = 0.05;

// Share of pixels that are not fully transparent.
double OpaqueShare(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return 0.0;
    long opaque = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] > 16;
    }
    SDL_UnlockSurface(rgba);
    double share = static_cast<double>(opaque) / (static_cast<double>(rgba->w) * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

bool Check(const fs::path& file, int size) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().find("<use") != std::string::npos) {
        std::printf("%s: uses <use>, which is not drawn\n", file.string().c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        std::printf("%s: cannot open: %s\n", file.string().c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (surface == nullptr) {
        std::printf("%s: does not load: %s\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    double share = OpaqueShare(surface);
    SDL_FreeSurface(surface);
    if (share < kMinOpaqueShare) {
        std::printf("%s: nearly blank (%.1f%% drawn)\n", file.string().c_str(), share * 100.0);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 128;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            size = std::max(8, std::atoi(argv[++i]));
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg)) {
                if (entry.path().extension() == ".svg") files.push_back(entry.path());
            }
        } else {
            files.emplace_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "usage: spellframe-svgcheck [--size PX] FILE_OR_FOLDER...\n");
        return 2;
    }
    int bad = 0;
    for (const fs::path& file : files) bad += !Check(file, size);
    std::printf("%zu pictures checked, %d bad\n", files.size(), bad);
    return bad == 0 ? 0 : 1;
}
