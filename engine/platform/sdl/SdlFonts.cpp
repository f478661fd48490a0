// Text measurement and glyph checks with SDL2_ttf, shared by the window and headless runs.
#include "engine/platform/sdl/SdlFonts.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <algorithm>
#include <filesystem>

#include "engine/io/ArrivingContent.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlLog.h"

namespace engine {

// Finds resource files, opens fonts and breaks text into measured lines. A font path goes through
// the resolver to a file, whose bytes Get loads once and then opens at each pixel size asked for.
// Measure rounds its inputs, takes the font from Get and lets Layout do the line breaking, with
// LineWidth supplying the widths. Get and Measure both build their lookup key in key_, so its
// contents do not survive a call from one to the other. SdlTextMeasurer puts the engine's
// interface in front of one FontCache.
PathResolver ContentDirResolver(std::string root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The base is resolved the same way as the files below, or the component comparison further
    // down would not match when the root goes through a link.
    fs::path base = fs::weakly_canonical(fs::path(root), ec);
    if (ec) base = fs::path(root);
    return [root = std::move(root), base](const std::string& path,
                                          const std::vector<std::string>& extensions) -> std::optional<std::string> {
        bool unsafe = path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
                      path.find('\\') != std::string::npos || path.find('\0') != std::string::npos;
        if (unsafe) {
            sdl::LogError("Resource path refused: \"" + path + "\"");
            return std::nullopt;
        }
        std::error_code err;
        std::string tried;
        for (const auto& ext : extensions) {
            // Links are resolved even when the tail of the path does not exist yet, which a file
            // still downloading needs.
            fs::path file = fs::weakly_canonical(base / (path + ext), err);
            // A file still downloading counts as here: it is drawn once it lands.
            bool found = !err && (fs::is_regular_file(file, err) || arriving::IsOnTheWay(file.string()));
            if (!found) {
                tried += tried.empty() ? ext : " " + ext;
                continue;
            }
            // A link that leads out of the content folder is not followed.
            auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
            // The comparison goes component by component, so with base /data/game the file
            // /data/game2/a.ttf is refused although its text starts the same.
            if (b != base.end()) {
                sdl::LogError("Resource path refused: \"" + path + "\" leads outside " + root);
                return std::nullopt;
            }
            return file.string();
        }
        sdl::LogError("Resource \"" + path + "\" not found (" + tried + ") in " + root);
        return std::nullopt;
    };
}

namespace sdl {

int FontPixelSize(float fontSize) {
    // Written as a negation so that NaN also ends up here, as every comparison with NaN is false.
    if (!(fontSize > 0)) return 1;
    // The cap comes before the conversion to int, so a huge or infinite size gives 2000. A size of
    // 0.3 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(std::min(fontSize, 2000.f))));
}

// Needs pos < text.size(). Every path moves pos on by at least one byte, so loops over broken text
// still end.
uint32_t NextCodePoint(std::string_view text, size_t& pos) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; then (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cc = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if ((cc & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence, so it is decoded as a start of its own
            // next time.
            pos += static_cast<size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

FontCache::FontCache(PathResolver resolver) : resolver_(std::move(resolver)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) LogSdlError("SDL_ttf could not start; text will not show");
}

// Fonts must be closed while SDL_ttf is still running, and TTF_Quit may only answer a TTF_Init
// that succeeded.
FontCache::~FontCache() {
    CloseAll();
    if (ttfReady_) TTF_Quit();
}

// Pointers handed out by Get are invalid after this. Resolved files and their bytes stay, so a
// later Get reopens a font without reading the disk again.
void FontCache::CloseAll() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::Get(const std::string& fontPath, int pixelSize) {
    if (!ttfReady_) return nullptr;
    char num[16];
    key_.assign(fontPath);
    key_ += '\x1f';
    key_.append(num, std::to_chars(num, num + sizeof num, pixelSize).ptr);
    // A stored null is returned as well: a font that failed at this size is not tried again until
    // CloseAll.
    if (auto it = fonts_.find(key_); it != fonts_.end()) return it->second;
    std::string key = key_;

    auto fileIt = files_.find(fontPath);
    if (fileIt == files_.end()) {
        std::optional<std::string> file;
        if (resolver_) file = resolver_(fontPath, {".ttf", ".otf"});
        // A missing file is remembered as "", so the resolver is asked, and logs, once per font
        // path.
        fileIt = files_.emplace(fontPath, file.value_or("")).first;
    }
    TTF_Font* font = nullptr;
    if (!fileIt->second.empty()) {
        auto bytesIt = bytes_.find(fileIt->second);
        if (bytesIt == bytes_.end()) {
            std::string bytes;
            size_t size = 0;
            if (void* data = SDL_LoadFile(fileIt->second.c_str(), &size)) {
                bytes.assign(static_cast<const char*>(data), size);
                SDL_free(data);
            }
            bytesIt = bytes_.emplace(fileIt->second, std::move(bytes)).first;
        }
        // SDL_RWFromConstMem does not copy, and SDL_ttf keeps reading glyphs from these bytes
        // while the font is open. The string must therefore stay unchanged in bytes_; a rehash of
        // the map does not move it.
        const std::string& bytes = bytesIt->second;
        if (!bytes.empty())
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
        // Keyed by path without the size, so a broken font asked for at ten sizes logs one line.
        if (!font && reported_.insert(fontPath).second)
            LogSdlError("Font \"" + fontPath + "\" (" + fileIt->second + ") could not be opened");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(std::move(key), font);
    return font;
}

Vec2 FontCache::Measure(const std::string& fontPath, float fontSize, const std::string& text, float wrapWidth) {
    // Rounding first lets nearly equal requests share an entry: sizes 31.6 and 32.4 both become
    // 32.
    int px = FontPixelSize(fontSize), wrap = WrapPixels(wrapWidth);
    TTF_Font* font = Get(fontPath, px);
    if (!font) return {};
    char num[16];
    // The key is built only now because Get has just overwritten key_. Text goes last, after the
    // numbers, so whatever it contains cannot be taken for another field.
    key_.assign(fontPath);
    key_ += '\x1f';
    key_.append(num, std::to_chars(num, num + sizeof num, px).ptr);
    key_ += '\x1f';
    key_.append(num, std::to_chars(num, num + sizeof num, wrap).ptr);
    key_ += '\x1f';
    key_ += text;
    if (auto it = measured_.find(key_); it != measured_.end()) return it->second;
    Layout(font, text, static_cast<float>(wrap), layout_);
    Vec2 size{static_cast<float>(layout_.width), static_cast<float>(layout_.height)};
    if (measured_.size() >= 4096) measured_.clear();  // texts come and go; keep it bounded
    measured_.emplace(key_, size);
    return size;
}

int FontCache::LineWidth(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    // A string_view need not end in NUL, which TTF_SizeUTF8 requires; the member buffer saves an
    // allocation for each measured piece.
    scratch_.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Takes one paragraph at a time and fills each line greedily with words. Lines are byte offsets
// into `text`, so they only mean something together with that same text. Empty text still gives
// one empty line.
void FontCache::Layout(TTF_Font* font, std::string_view text, float wrapWidth, TextLayout& out) {
    out.lines.clear();
    out.width = out.height = 0;
    out.lineSkip = font ? TTF_FontLineSkip(font) : 0;
    out.fontHeight = font ? TTF_FontHeight(font) : 0;
    if (!font) return;

    auto emit = [&](size_t begin, size_t end) {
        // Spaces at the end of a wrapped line take no room.
        while (end > begin && text[end - 1] == ' ') --end;
        TextLine line{begin, end - begin, LineWidth(font, text.substr(begin, end - begin))};
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    };
    auto fits = [&](size_t begin, size_t end) {
        return LineWidth(font, text.substr(begin, end - begin)) <= wrapWidth;
    };

    size_t paragraph = 0;
    while (true) {
        size_t stop = text.find('\n', paragraph);
        size_t end = stop == std::string_view::npos ? text.size() : stop;
        if (wrapWidth <= 0) {
            emit(paragraph, end);
        } else {
            size_t lineStart = paragraph, lineEnd = paragraph;
            size_t pos = paragraph;
            while (pos < end) {
                // The next word, with the spaces before it.
                size_t wordEnd = pos;
                while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
                while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
                if (fits(lineStart, wordEnd)) {
                    lineEnd = pos = wordEnd;
                    continue;
                }
                if (lineEnd > lineStart) {
                    emit(lineStart, lineEnd);
                    lineStart = lineEnd;
                    while (lineStart < end && text[lineStart] == ' ') ++lineStart;
                    // An empty current line sends a word that still does not fit to the cutting
                    // below instead of emitting nothing forever.
                    lineEnd = pos = lineStart;
                    continue;
                }
                // One word wider than the line: cut it between code points, one at least.
                size_t cut = lineStart;
                // The first code point is taken without measuring, so even a wrap width of 1 pixel
                // makes progress.
                NextCodePoint(text, cut);
                for (size_t next = cut; next < wordEnd;) {
                    NextCodePoint(text, next);
                    if (!fits(lineStart, next)) break;
                    cut = next;
                }
                emit(lineStart, cut);
                lineStart = lineEnd = pos = cut;
            }
            // The second condition keeps blank lines: an empty paragraph emits an empty line.
            // Nothing is added when wrapping or cutting already used up the paragraph.
            if (lineStart < end || lineStart == paragraph) emit(lineStart, end);
        }
        if (stop == std::string_view::npos) break;
        // A '\n' at the very end leads to one more, empty paragraph, so "a\n" has two lines.
        paragraph = stop + 1;
    }
    int n = static_cast<int>(out.lines.size());
    // The last line counts with its full font height instead of the skip: three lines with skip 40
    // and height 38 give 2 * 40 + 38 = 118.
    out.height = n > 0 ? (n - 1) * out.lineSkip + out.fontHeight : out.fontHeight;
}

}  // namespace sdl

SdlTextMeasurer::SdlTextMeasurer(PathResolver resolver)
    : fonts_(std::make_unique<sdl::FontCache>(std::move(resolver))) {}

// Defined here because unique_ptr needs the complete FontCache to delete it, and the header only
// declares that class.
SdlTextMeasurer::~SdlTextMeasurer() = default;

bool SdlTextMeasurer::IsAvailable() const { return fonts_->IsAvailable(); }

Vec2 SdlTextMeasurer::Measure(const std::string& font, float fontSize, const std::string& text, float wrapWidth) {
    return fonts_->Measure(font, fontSize, text, wrapWidth);
}

bool SdlTextMeasurer::HasGlyphs(const std::string& font, const std::string& text) {
    // One fixed size serves for the check, since the question is which characters the font has,
    // not how large they are.
    TTF_Font* f = fonts_->Get(font, 32);
    if (!f) return false;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = sdl::NextCodePoint(text, pos);
        if (cp < 0x20) continue;
        if (!TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

}  // namespace engine
