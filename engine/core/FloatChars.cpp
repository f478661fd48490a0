/*
 * Converts floating-point numbers to and from text by one of two routes, picked at compile time.
 * With a libc++ older than 14000 the engine's functions forward to the `c_library` ones, otherwise
 * to the standard library. The `c_library` versions are built either way, and their two readers
 * share one template that makes strtod and strtof report results as from_chars does.
 */
#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

// from_chars takes no leading space or '+', which strtod would skip.
template <typename T, typename Strto>
std::from_chars_result Parse(const char* first, const char* last, T& value, Strto parse) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    // The C functions need a terminating zero, which the caller's range may lack; without the copy
    // they could read past `last`.
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T v = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod reports ERANGE for a subnormal result too, which from_chars reads.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {stop, std::errc::result_out_of_range};
    // Written only on success, so a failed parse leaves the caller's value as it was.
    value = v;
    return {stop, std::errc{}};
}

}  // namespace

namespace c_library {

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    char buf[32];
    int n = 0;
    // Nine significant digits are enough to read back any float, so the loop ends with a faithful
    // text at the latest there; 0.1f stops at one digit. NaN equals nothing, itself included, and
    // needs its own way out.
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::isnan(value) || std::strtof(buf, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, std::errc{}};
}

}  // namespace c_library

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return c_library::FloatFromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return c_library::FloatFromChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return c_library::FloatToChars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

#endif

}  // namespace engine
