// Logging of the SDL platform: the engine log, with SDL's own error text where it has one.
#pragma once

#include <string>

namespace engine::sdl {

void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
/// Logs `what` with SDL_GetError() appended (only after a call reported failure).
void LogSdlError(const std::string& what);

}  // namespace engine::sdl
