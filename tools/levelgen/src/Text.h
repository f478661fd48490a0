// UTF-8 helpers for answers and keywords: normalisation, case and letter tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);

// Canonical composition (NFC).
std::string Nfc(std::string_view utf8);

// Lower case, code point by code point, after NFC. Capital sharp s becomes "ß".
std::string Lower(std::string_view utf8);

// The form an answer is shown and stored in: NFC, upper case, "ß" as capital "ẞ" so the
// word keeps its length (one button per letter).
std::string Display(std::string_view utf8);

// Number of code points.
std::size_t Length(std::string_view utf8);

// True when every code point is a letter (no spaces, hyphens, digits or marks).
bool IsLettersOnly(std::string_view utf8);

// True when the text is already in NFC.
bool IsNfc(std::string_view utf8);

// Splits a keyword phrase into its words (at spaces and punctuation).
std::vector<std::string> Words(std::string_view utf8);

std::string Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace levelgen
