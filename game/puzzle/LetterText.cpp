// Letters of the puzzle: UTF-8 cut into code points, upper-cased with utf8proc.
#include "game/puzzle/LetterText.h"

#include <utf8proc.h>

namespace LetterText {
namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

/// Decodes the code point at `pos`, moving `pos` past it; an invalid byte is skipped alone and
/// read as U+FFFD.
utf8proc_int32_t Next(std::string_view text, size_t& pos) {
    utf8proc_int32_t cp = -1;
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    utf8proc_ssize_t n = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    if (n <= 0 || cp < 0) {
        pos += 1;
        return kReplacement;
    }
    pos += static_cast<size_t>(n);
    return cp;
}

void Append(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

}  // namespace

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        std::string letter;
        Append(letter, Next(text, pos));
        out.push_back(std::move(letter));
    }
    return out;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

std::string At(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; pos < text.size(); ++i) {
        utf8proc_int32_t cp = Next(text, pos);
        if (i == index) {
            std::string letter;
            Append(letter, cp);
            return letter;
        }
    }
    return {};
}

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) Append(out, utf8proc_toupper(Next(text, pos)));
    return out;
}

}  // namespace LetterText
