// Check macros: a failed check logs an error with its message and returns; never silent.
#pragma once

#include "engine/core/Log.h"

/// Logs `msg` as an error and returns from the (void) function when `cond` is false.
#define CHECK_OR_RETURN(cond, msg)                                                   \
    do {                                                                             \
        if (!(cond)) {                                                               \
            ::engine::LogError(std::string(msg));                                    \
            return;                                                                  \
        }                                                                            \
    } while (0)

/// Logs `msg` as an error and returns `value` when `cond` is false.
#define CHECK_OR_RETURN_V(cond, value, msg)                                          \
    do {                                                                             \
        if (!(cond)) {                                                               \
            ::engine::LogError(std::string(msg));                                    \
            return value;                                                            \
        }                                                                            \
    } while (0)

namespace engine {
/// What a failed engine invariant does; tests may replace it (default: log an error and abort
/// in debug builds, log only in release builds).
using AssertHandler = void (*)(const char* expr, const char* file, int line);
void SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expr, const char* file, int line);
}  // namespace engine

/// For engine invariants only (programmer errors), never for data.
#define ENGINE_ASSERT(cond)                                                          \
    do {                                                                             \
        if (!(cond)) ::engine::AssertFailed(#cond, __FILE__, __LINE__);              \
    } while (0)
