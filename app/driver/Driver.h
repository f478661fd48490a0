// Plays a script against the running game, as a person would, and checks what shows.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver/InjectingPlatform.h"
#include "app/driver/Script.h"
#include "engine/scene/Engine.h"

namespace spellframe::driver {

/// What the driver asks of the game that the engine alone cannot tell.
struct GameProbe {
    std::function<std::vector<std::string>()> screenStack;
    /// One-shot clips played since the last call, by the audio controller's field names.
    std::function<std::vector<std::string>()> takeSounds;
    /// "playing", "paused" or "stopped".
    std::function<std::string()> musicState;
    /// Applies ad simulator keys ("fill=0,show=fail"); returns an error text or "".
    std::function<std::string(const std::string&)> setAds;
};

/// Resolves a selector against the whole scene, the persistent root included: each step matches
/// a descendant at any depth of the previous match, the first in tree order, or the N-th.
engine::SceneObject* Resolve(engine::Scene& scene, const Selector& selector);
/// Every object the selector's last step can match (for expect-count).
std::vector<engine::SceneObject*> ResolveAll(engine::Scene& scene, const Selector& selector);

class Driver {
public:
    Driver(engine::Engine& engine, InjectingPlatform& platform, GameProbe probe, bool windowed);

    /// Runs the script; 0 when every expectation held, 1 at the first that failed (reported on
    /// `err` with its line), 2 for a command that cannot be carried out as written.
    int Run(const Script& script, std::ostream& out, std::ostream& err);

    static constexpr double kFrameSeconds = engine::Platform::kFrameSeconds;

private:
    struct Outcome {
        int status = 0;  // 0 ok, 1 expectation failed, 2 unusable
        std::string expected, found;
    };
    Outcome Execute(const Command& cmd, std::ostream& out);
    void RunFrames(int count);
    void RunFor(double seconds);
    Outcome TapObject(engine::SceneObject* object, const std::string& what);
    void TapAtScreen(engine::Vec2 screenPoint);

    engine::Engine& engine_;
    InjectingPlatform& platform_;
    GameProbe probe_;
    bool windowed_;
    uint64_t logMark_ = 0;
    size_t openedMark_ = 0;
};

}  // namespace spellframe::driver
