// Floating-point from_chars/to_chars for every toolchain the game builds with: the standard
// library's where it has them, else the C library's strtod and shortest round-trip printf.
#pragma once

#include <charconv>

namespace engine {

/// As std::from_chars for a float or double in general format.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
/// As std::to_chars: the shortest text that reads back as the same float.
std::to_chars_result FloatToChars(char* first, char* last, float value);

/// The C library's versions, which the above are where the standard library has none.
namespace c_library {
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
}  // namespace c_library

}  // namespace engine
