// Pure helpers: the letterbox, the language of a locale, the screen options' text forms.
#include "engine/platform/sdl/SdlMapping.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <charconv>
#include <utility>

namespace engine {

// Converts between the game's screen and the window, and reads locale codes and screen options
// from text. The functions keep no state and work from their arguments alone. Sizes that are not
// positive get a fallback before any division, and text that does not parse gives nullopt. Fit
// takes the smaller of the two ratios so both sides fit: 1080x1920 in 1000x1000 gets scale 0.5208,
// a width of 562.5 and an offset of 218.75 on the left.
Letterbox Letterbox::Fit(Vec2 screen, Vec2 output) {
    Letterbox box;
    if (screen.x <= 0 || screen.y <= 0 || output.x <= 0 || output.y <= 0) {
        // Scale 0 marks a box with no area; ToScreen checks for it before dividing.
        box.scale = 0;
        return box;
    }
    box.scale = std::min(output.x / screen.x, output.y / screen.y);
    box.offset = {(output.x - screen.x * box.scale) / 2, (output.y - screen.y * box.scale) / 2};
    return box;
}

Vec2 ScreenForWindow(Vec2 screen, Vec2 output) {
    if (screen.x <= 0 || screen.y <= 0 || output.x <= 0 || output.y <= 0) return screen;
    constexpr float kWidestAspect = 4.f / 3;  // height / width of a 3:4 tablet
    // For a screen 1080 wide, a 500x1000 window gives height 2160, while a 1000x1000 window is
    // held at 4/3 and gives 1440.
    float height = std::round(screen.x * std::max(output.y / output.x, kWidestAspect));
    // The difference is compared in window pixels. At 450x801 a 1080x1920 screen would become 1922
    // high, but 2 * 450 / 1080 is 0.83, so it stays.
    if (std::fabs(height - screen.y) * output.x / screen.x < 1) return screen;
    return {screen.x, height};
}

Rect SafeAreaForScreen(Rect safeArea, Vec2 oldScreen, Vec2 newScreen) {
    // The origin is at the bottom left, so the top inset is what remains above the area. An area
    // at y 60, 1760 high on 1920, has a top inset of 100; on a 2160 screen it becomes 2000 high.
    float top = oldScreen.y - (safeArea.y + safeArea.h);
    float right = oldScreen.x - (safeArea.x + safeArea.w);
    return {safeArea.x, safeArea.y, std::max(0.f, newScreen.x - safeArea.x - right),
            std::max(0.f, newScreen.y - safeArea.y - top)};
}

std::optional<std::string> LanguageNameOfLocale(std::string_view locale) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kNames{{
        {"en", "English"},    {"fr", "French"},     {"de", "German"},    {"it", "Italian"},  {"es", "Spanish"},
        {"sv", "Swedish"},    {"pt", "Portuguese"}, {"nl", "Dutch"},     {"da", "Danish"},   {"nb", "Norwegian"},
        {"nn", "Norwegian"},  {"no", "Norwegian"},  {"fi", "Finnish"},   {"pl", "Polish"},   {"ru", "Russian"},
        {"tr", "Turkish"},    {"ja", "Japanese"},   {"ko", "Korean"},    {"zh", "Chinese"},  {"ar", "Arabic"},
        {"cs", "Czech"},      {"el", "Greek"},      {"hu", "Hungarian"}, {"ro", "Romanian"}, {"uk", "Ukrainian"},
        {"id", "Indonesian"}, {"hi", "Hindi"},      {"he", "Hebrew"},    {"th", "Thai"},     {"vi", "Vietnamese"},
    }};
    // The language is the part before a region or script: "sv_SE", "pt-BR", "zh-Hant".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The whole code must match, so "fil" is not taken for "fi", and an empty locale finds
    // nothing.
    for (const auto& [key, name] : kNames)
        if (key == code) return std::string(name);
    return std::nullopt;
}

namespace {

std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the text: "12px" and " 12" fail, as does a number too large for int.
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Vec2> ParseScreenSize(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseWhole(text.substr(0, x));
    auto h = ParseWhole(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
    return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<Rect> ParseSafeArea(std::string_view text) {
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        // The last field takes all that is left, so a fifth number leaves a comma in it and fails
        // to parse.
        size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        auto n = ParseWhole(text.substr(0, comma));
        if (!n || *n < 0 || *n > 16384) return std::nullopt;
        v[static_cast<size_t>(i)] = *n;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    if (v[2] == 0 || v[3] == 0) return std::nullopt;
    return Rect{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3])};
}

Vec2 DefaultWindowSize(Vec2 screen, float maxWidth, float maxHeight) {
    if (screen.x <= 0 || screen.y <= 0) return {450, 800};
    // A limit of 0 or less means no limit.
    float h = std::min(800.f, maxHeight > 0 ? maxHeight : 800.f);
    float w = h * screen.x / screen.y;
    // A 1080x1920 screen starts at 450x800; with maxWidth 400 it becomes 400x711. This step only
    // lowers the height, so maxHeight still holds.
    if (maxWidth > 0 && w > maxWidth) {
        w = maxWidth;
        h = w * screen.y / screen.x;
    }
    return {std::max(1.f, std::round(w)), std::max(1.f, std::round(h))};
}

}  // namespace engine
