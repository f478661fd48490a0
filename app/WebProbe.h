// What the browser tests ask a game played by taps: where an object is, and what it shows.
#pragma once

namespace engine {
class Engine;
}

namespace spellframe {

/// The engine the page's probe functions read (the browser build's play mode).
void SetWebProbeEngine(engine::Engine* engine);

}  // namespace spellframe
