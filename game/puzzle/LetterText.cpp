// Letters of the puzzle: UTF-8 cut into grapheme clusters, upper-cased and composed with utf8proc.
#include "game/puzzle/LetterText.h"

#include <utf8proc.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace LetterText {
namespace {

// Text is decoded one code point at a time by Next, and ForEachLetter joins those code points into
// grapheme clusters and hands each cluster to a callback. Split, Count and At differ only in what
// their callback does, so they agree on where a letter starts and ends. ToUpper and AnswerProblem
// work on code points and need no clusters, while Nfc gives the whole text to utf8proc. Nothing is
// kept between calls.
constexpr utf8proc_int32_t kReplacement = 0xFFFD;

/// Decodes the code point at `pos`, moving `pos` past it; an invalid byte is skipped alone and
/// read as U+FFFD.
utf8proc_int32_t Next(std::string_view text, size_t& pos) {
    utf8proc_int32_t cp = -1;
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    utf8proc_ssize_t n = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    // The callers' loops end only when `pos` reaches the text's size, so a failed decode must
    // still move forward. The bytes 41 FF 42 come out as A, U+FFFD, B.
    if (n <= 0 || cp < 0) {
        pos += 1;
        return kReplacement;
    }
    pos += static_cast<size_t>(n);
    return cp;
}

void Append(std::string& out, utf8proc_int32_t cp) {
    // Four bytes is the longest UTF-8 form of a code point.
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

/// Calls `letter` with each grapheme cluster of `text`, in order, until it returns false.
template <typename F>
void ForEachLetter(std::string_view text, F&& letter) {
    std::string current;
    // -1 means no code point has been read yet, so the first one is never tested for a break and
    // no empty letter is emitted.
    utf8proc_int32_t previous = -1;
    // Some breaks depend on more than two neighbours, so the state must last for the whole text:
    // four regional indicators in a row make two flags, not one or three letters.
    utf8proc_int32_t state = 0;
    for (size_t pos = 0; pos < text.size();) {
        utf8proc_int32_t cp = Next(text, pos);
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, cp, &state)) {
            if (!letter(std::move(current))) return;
            // A moved-from string has no guaranteed content, and Count's callback does not take
            // the string at all, so the next letter needs an explicit clear.
            current.clear();
        }
        Append(current, cp);
        previous = cp;
    }
    // The last letter has no break after it and would be lost without this call; empty text emits
    // nothing.
    if (!current.empty()) letter(std::move(current));
}

}  // namespace

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> out;
    ForEachLetter(text, [&](std::string letter) {
        out.push_back(std::move(letter));
        return true;
    });
    return out;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    ForEachLetter(text, [&](const std::string&) {
        ++n;
        return true;
    });
    return n;
}

std::string At(std::string_view text, size_t index) {
    std::string found;
    size_t i = 0;
    ForEachLetter(text, [&](std::string letter) {
        // Returning false ends the walk early: for index 1 of "ABC" the callback passes over A,
        // keeps B and never sees C.
        if (i++ != index) return true;
        found = std::move(letter);
        return false;
    });
    return found;
}

std::string ToUpper(std::string_view text) {
    std::string out;
    // This is only a starting size, since upper-casing can change the byte length: ß takes two
    // bytes and ẞ three.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) Append(out, utf8proc_toupper(Next(text, pos)));
    return out;
}

std::string Nfc(std::string_view text) {
    utf8proc_uint8_t* composed = nullptr;
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                      static_cast<utf8proc_ssize_t>(text.size()), &composed,
                                      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return std::string(text);  // not valid UTF-8: the letters read it as U+FFFD
    std::string out(reinterpret_cast<const char*>(composed), static_cast<size_t>(n));
    // utf8proc_map allocates its result with malloc and leaves it to the caller to free.
    std::free(composed);
    return out;
}

std::optional<std::string> AnswerProblem(std::string_view answer) {
    // Stays true for empty text, which therefore reaches the check after the loop.
    bool onlySpaces = true;
    for (size_t pos = 0; pos < answer.size();) {
        utf8proc_int32_t cp = Next(answer, pos);
        utf8proc_category_t category = utf8proc_category(cp);
        // One such character rejects the answer even when all the others are visible.
        if (category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF)
            return engine::Format("the answer holds the {} character U+{:04X}",
                                  category == UTF8PROC_CATEGORY_CC ? "control" : "format", cp);
        if (category != UTF8PROC_CATEGORY_ZS && category != UTF8PROC_CATEGORY_ZL && category != UTF8PROC_CATEGORY_ZP)
            onlySpaces = false;
    }
    if (onlySpaces) return std::string(answer.empty() ? "the answer is empty" : "the answer is only spaces");
    return std::nullopt;
}

}  // namespace LetterText
