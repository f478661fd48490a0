// Letters of the puzzle: UTF-8 text cut into letters as the player sees them (grapheme
// clusters: "é" written as e and a combining accent is one letter), the upper-casing of both the
// deal and the check, and what makes a stored answer unplayable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LetterText {

/// Each letter (grapheme cluster) of `text` as its own UTF-8 string. A byte that does not start
/// a valid sequence becomes U+FFFD, so every letter is valid UTF-8.
std::vector<std::string> Split(std::string_view text);
/// Number of letters `Split` gives.
size_t Count(std::string_view text);
/// The letter at `index`, or "" past the end.
std::string At(std::string_view text, size_t index);
/// Upper case through utf8proc's simple case mapping, one code point at a time (utf8proc maps
/// ß to ẞ, the form the content stores).
std::string ToUpper(std::string_view text);
/// The composed form (NFC) of `text`, so an accent written as a combining mark joins its letter.
std::string Nfc(std::string_view text);
/// Why `answer` cannot be played: nothing but spaces, or a control or format character (NUL,
/// BEL, a direction mark, a joiner) that would make a tile that shows nothing. Nothing when it
/// can be played.
std::optional<std::string> AnswerProblem(std::string_view answer);

}  // namespace LetterText
