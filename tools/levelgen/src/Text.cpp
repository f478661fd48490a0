#include "Text.h"

#include <utf8proc.h>

#include <cstdlib>

namespace levelgen {

namespace {

constexpr char32_t kSharpS = 0x00DF;
constexpr char32_t kCapitalSharpS = 0x1E9E;

}  // namespace

std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        if (used <= 0) {  // invalid byte: skip it rather than loop forever
            used = 1;
            cp = 0xFFFD;
        }
        out.push_back(static_cast<char32_t>(cp));
        bytes += used;
        left -= used;
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        utf8proc_uint8_t buf[4];
        utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    return out;
}

std::string Nfc(std::string_view utf8) {
    std::string copy(utf8);
    utf8proc_uint8_t* composed = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(copy.c_str()));
    if (composed == nullptr) return copy;
    std::string out(reinterpret_cast<const char*>(composed));
    std::free(composed);
    return out;
}

std::string Lower(std::string_view utf8) {
    std::u32string text = Decode(Nfc(utf8));
    for (char32_t& cp : text) {
        cp = (cp == kCapitalSharpS) ? kSharpS
                                    : static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
    }
    return Encode(text);
}

std::string Display(std::string_view utf8) {
    std::u32string text = Decode(Nfc(Trim(utf8)));
    for (char32_t& cp : text) {
        cp = (cp == kSharpS) ? kCapitalSharpS
                             : static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
    }
    return Nfc(Encode(text));
}

std::size_t Length(std::string_view utf8) { return Decode(utf8).size(); }

bool IsLettersOnly(std::string_view utf8) {
    std::u32string text = Decode(utf8);
    if (text.empty()) return false;
    for (char32_t cp : text) {
        switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
            case UTF8PROC_CATEGORY_LU:
            case UTF8PROC_CATEGORY_LL:
            case UTF8PROC_CATEGORY_LT:
            case UTF8PROC_CATEGORY_LO:
                break;
            default:
                return false;
        }
    }
    return true;
}

bool IsNfc(std::string_view utf8) { return Nfc(utf8) == utf8; }

std::vector<std::string> Words(std::string_view utf8) {
    std::vector<std::string> words;
    std::u32string current;
    for (char32_t cp : Decode(utf8)) {
        auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
        bool letter = category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LL ||
                      category == UTF8PROC_CATEGORY_LT || category == UTF8PROC_CATEGORY_LO ||
                      category == UTF8PROC_CATEGORY_MN;
        if (letter) {
            current.push_back(cp);
        } else if (!current.empty()) {
            words.push_back(Encode(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(Encode(current));
    return words;
}

std::string Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

}  // namespace levelgen
