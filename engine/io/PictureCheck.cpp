// Picture headers: the PNG IHDR chunk and the SVG root element, read without decoding.
#include "engine/io/PictureCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only the file's extension is lowercased, so `ext` must be passed in lower case with its dot.
bool HasExtension(const fs::path& file, std::string_view ext) {
    std::string e = file.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e == ext;
}

// Returns the reason to refuse the file, or nothing when the header passes.
std::optional<std::string> CheckPng(std::ifstream& in) {
    // The signature, then the IHDR chunk: length, type, width and height as big-endian words.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file shorter than 24 bytes is refused here too, before any size is read from the
    // zero-filled rest.
    if (in.gcount() < static_cast<std::streamsize>(sizeof head) || !std::equal(kSignature, kSignature + 8, head) ||
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return "not a PNG file";  // the decoder would guess another format and trust its header
    // Bytes are widened before shifting because a byte of 0x80 or more, shifted by 24, would not
    // fit a signed int. The bytes 00 00 04 00 give 1024.
    auto word = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    // Width starts at 16, after 8 bytes of signature, 4 of length and 4 of type; height follows
    // it.
    uint32_t w = word(16), h = word(20);
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return Format("claims {}x{} pixels, more than {}x{}", w, h, kMaxPictureSide, kMaxPictureSide);
    return std::nullopt;
}

/// The value of attribute `name` inside the start tag `tag`, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // The name can also turn up inside a longer one, so the search goes on until a hit has a space
    // before it and an equals sign after it. In `stroke-width="2" width="40"` the first hit for
    // "width" follows a hyphen and is passed over.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!starts || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        // The result is a view into the caller's text and is valid only as long as that text.
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

/// Reads a number at the front of `s` and moves past it and the spaces or comma after it.
std::optional<double> TakeNumber(std::string_view& s) {
    // Separators are skipped ahead of the number, so repeated calls can walk a list such as "0 0
    // 24 24" or "0,0,24,24".
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == ','))
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{}) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return v;
}

/// A width or height attribute in pixels at 96 per inch; nothing for a share of the viewport.
std::optional<double> Length(std::string_view value) {
    // This strips the number from `value`, leaving just the unit to compare below.
    std::optional<double> v = TakeNumber(value);
    if (!v) return std::nullopt;
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    if (value.empty() || value == "px") return *v;
    if (value == "in") return *v * 96;
    if (value == "cm") return *v * 96 / 2.54;
    if (value == "mm") return *v * 96 / 25.4;
    // A point is 1/72 inch, so 72pt gives 96 pixels.
    if (value == "pt") return *v * 96 / 72;
    if (value == "pc") return *v * 16;
    // Units such as % or em have no fixed pixel size, so the caller keeps what it had from the
    // viewBox.
    return std::nullopt;
}

std::optional<std::string> CheckSvg(std::ifstream& in) {
    // The whole file goes into memory; PictureRefusal has already bounded its size.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t open = 0;
    while ((open = text.find("<svg", open)) != std::string::npos) {
        // The character after "<svg" must end the name, so an element whose name merely begins
        // with those letters is passed over.
        char after = open + 4 < text.size() ? text[open + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/') break;
        open += 4;
    }
    if (open == std::string::npos) return std::nullopt;  // nothing to draw: the decoder says so
    // Cutting at the tag's end keeps the attributes of inner elements out of the search.
    size_t close = text.find('>', open);
    std::string_view tag = std::string_view(text).substr(open, close == std::string::npos ? text.npos : close - open);

    std::optional<double> w, h;
    if (auto box = Attribute(tag, "viewBox")) {
        std::string_view rest = *box;
        // The first two viewBox numbers are its origin and are read only to get past them.
        TakeNumber(rest);
        TakeNumber(rest);
        w = TakeNumber(rest);
        h = TakeNumber(rest);
    }
    // A usable width or height replaces the viewBox figure, each on its own: viewBox "0 0 24 24"
    // with width "100%" and height "48" claims 24x48.
    if (auto a = Attribute(tag, "width"))
        if (auto v = Length(*a)) w = v;
    if (auto a = Attribute(tag, "height"))
        if (auto v = Length(*a)) h = v;
    // A side given nowhere counts as 0 and passes the limit.
    double claimedW = w.value_or(0), claimedH = h.value_or(0);
    if (claimedW > kMaxPictureSide || claimedH > kMaxPictureSide)
        return Format("claims {}x{} pixels, more than {}x{}", claimedW, claimedH, kMaxPictureSide, kMaxPictureSide);
    return std::nullopt;
}

}  // namespace

// Returns why the picture must not be loaded, or nothing. The size is checked before the file is
// opened, which bounds what CheckSvg reads. Files with other extensions are checked only for size
// and for being readable.
std::optional<std::string> PictureRefusal(const fs::path& file) {
    std::error_code ec;
    std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return "cannot be read";
    if (bytes > kMaxPictureFileBytes)
        return Format("the file is {} bytes, more than the {} a picture may have", bytes, kMaxPictureFileBytes);
    // Binary mode matters: newline translation on some platforms would alter the "\r\n" in the PNG
    // signature.
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    if (HasExtension(file, ".png")) return CheckPng(in);
    if (HasExtension(file, ".svg")) return CheckSvg(in);
    return std::nullopt;
}

}  // namespace engine
