// The browser's loop: one callback per browser frame, which runs an engine frame when one is due,
// and the saves written through to IndexedDB.
#pragma once

#include <string>

namespace engine {

class Engine;
class WebPlatform;

namespace web {

/// Hands the game to the browser's frame callback; main's locals stay alive (nothing after the
/// call runs). `dataDir` is the folder mounted on IndexedDB.
[[noreturn]] void RunInBrowser(Engine& engine, WebPlatform& page, const std::string& dataDir);
/// Writes the data folder to IndexedDB (in the background; the page also does on `pagehide`).
void FlushSaves();
/// A scripted run ended: writes the saves out, then sets window.spellframeExitCode.
void FinishScript(int exitCode);

}  // namespace web
}  // namespace engine
