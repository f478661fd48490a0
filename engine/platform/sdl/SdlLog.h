// Logging of the SDL platform, one place so the backend reports through the engine's log.
#pragma once

#include <string>

namespace engine::sdl {

void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
/// Logs `what` with SDL_GetError() appended (only after a call reported failure).
void LogSdlError(const std::string& what);

}  // namespace engine::sdl
