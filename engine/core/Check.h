// Engine invariants: a failed one goes to a handler that tests may replace. Bad data is not an
// invariant: it gets one log line where it is found and the caller goes on with a harmless value.
#pragma once

#include "engine/core/Log.h"

namespace engine {
/// What a failed engine invariant does; tests may replace it (default: log an error and abort
/// in debug builds, log only in release builds).
using AssertHandler = void (*)(const char* expr, const char* file, int line);
void SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expr, const char* file, int line);
}  // namespace engine

/// For engine invariants only (programmer errors), never for data.
#define ENGINE_ASSERT(cond)                                             \
    do {                                                                \
        if (!(cond)) ::engine::AssertFailed(#cond, __FILE__, __LINE__); \
    } while (0)
