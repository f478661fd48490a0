// The SDL platform's log lines, with SDL's own error text where it has one.
#include "engine/platform/sdl/SdlLog.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::sdl {

void LogInfo(const std::string& text) { engine::LogInfo(text); }
void LogWarning(const std::string& text) { engine::LogWarning(text); }
void LogError(const std::string& text) { engine::LogError(text); }
void LogSdlError(const std::string& what) { engine::LogError(what + ": " + SDL_GetError()); }

}  // namespace engine::sdl
