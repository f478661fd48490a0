#include "engine/platform/sdl/SdlLog.h"

#include <SDL.h>

namespace engine::sdl {

void LogInfo(const std::string& text) { SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str()); }
void LogWarning(const std::string& text) { SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str()); }
void LogError(const std::string& text) { SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str()); }
void LogSdlError(const std::string& what) { LogError(what + ": " + SDL_GetError()); }

}  // namespace engine::sdl
