// spellframe-packcheck: checks a content pack (exit 1 on any problem) and draws contact sheets.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <iostream>

#include "tools/packcheck/ContactSheet.h"
#include "tools/packcheck/PackCheck.h"

namespace {

bool PictureDraws(const std::filesystem::path& file, std::string& why) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        why = IMG_GetError();
        return false;
    }
    // RGBA32 fixes the byte order in memory to R, G, B, A, so the alpha byte can be read at offset
    // 3 whatever format the file was stored in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        why = SDL_GetError();
        return false;
    }
    int visible = 0;
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[y * rgba->pitch + x * 4 + 3] > 16) ++visible;
    // More than a fiftieth of the pixels must have alpha above 16. A 100 x 100 picture needs at
    // least 201 such pixels, since 200 is not enough.
    bool ok = visible > rgba->w * rgba->h / 50;
    if (!ok) why = "almost nothing visible";
    SDL_FreeSurface(rgba);
    return ok;
}

// Keeps the last font open between calls, because many texts are checked against the same file.
// The path is remembered even when opening fails, so repeated calls for that file return false
// without another try.
bool FontHasGlyphs(const std::filesystem::path& fontFile, const std::string& text) {
    static std::string openFile;
    static TTF_Font* font = nullptr;
    if (openFile != fontFile.string()) {
        if (font) TTF_CloseFont(font);
        font = TTF_OpenFont(fontFile.string().c_str(), 32);
        openFile = fontFile.string();
    }
    if (!font) return false;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and 0x7F >> n strips its length bits. For the
        // bytes C3 A9, n is 2, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives U+00E9.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        // Control characters such as a line break are not drawn, so they need no glyph.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::cerr << "usage: spellframe-packcheck DIR [--contact-sheets OUTDIR]\n"
                     "  Checks the content pack in DIR and prints one line per problem; exits 1 on any.\n"
                     "  With --contact-sheets, also writes one PNG per episode into OUTDIR.\n";
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::string sheets;
    if (argc >= 4 && std::strcmp(argv[2], "--contact-sheets") == 0) sheets = argv[3];

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // IMG_Init returns the set of formats it has ready, so the PNG bit is tested instead of
    // comparing with 0.
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::cerr << "spellframe-packcheck: SDL could not start: " << SDL_GetError() << "\n";
        return 2;
    }
    // The default rules leave both counts at 0 to be filled from the pack. The check and the
    // contact sheets then share the same numbers.
    packcheck::PackRules rules = packcheck::WithPackShape(root, {});
    packcheck::PackCheckers checkers{PictureDraws, FontHasGlyphs};
    auto problems = packcheck::CheckPack(root, rules, checkers);
    for (const auto& p : problems) std::cout << p << "\n";
    int status = problems.empty() ? 0 : 1;
    if (!sheets.empty()) {
        std::string error;
        if (!packcheck::WriteContactSheets(root, rules, sheets, error)) {
            std::cerr << "spellframe-packcheck: " << error << "\n";
            // A failed sheet turns a 0 into 1 but leaves an earlier failure as it is.
            status = status ? status : 1;
        }
    }
    if (problems.empty()) std::cout << "pack ok: " << root.string() << "\n";
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
