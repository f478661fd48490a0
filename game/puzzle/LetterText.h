// Letters of the puzzle: UTF-8 text cut into code points, and the upper-casing of both the
// deal and the check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LetterText {

/// Each code point of `text` as its own UTF-8 string. A byte that does not start a valid
/// sequence becomes U+FFFD, so every letter is valid UTF-8.
std::vector<std::string> Split(std::string_view text);
/// Number of letters `Split` gives.
size_t Count(std::string_view text);
/// The letter at `index` (code points), or "" past the end.
std::string At(std::string_view text, size_t index);
/// Upper case through utf8proc's simple case mapping, one code point at a time (utf8proc maps
/// ß to ẞ, the form the content stores).
std::string ToUpper(std::string_view text);

}  // namespace LetterText
