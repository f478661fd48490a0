// std::source_location where the standard library has it; a stand-in that names nothing where
// it does not (clang 14 on libstdc++ 12, which the fuzz build uses).
#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
namespace engine {
using SourceLocation = std::source_location;
}
#else
namespace engine {
struct SourceLocation {
    static constexpr SourceLocation current() noexcept { return {}; }
    constexpr const char* file_name() const noexcept { return "?"; }
    constexpr const char* function_name() const noexcept { return "routine"; }
    constexpr unsigned line() const noexcept { return 0; }
    constexpr unsigned column() const noexcept { return 0; }
};
}  // namespace engine
#endif
