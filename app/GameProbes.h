// The services the program wires around the game: the offline ad and consent simulators, and
// what the script driver reads from the game.
#pragma once

#include <memory>
#include <string>

#include "app/driver/Driver.h"

namespace engine {
class Engine;
namespace ads {
class AdsSimulator;
class CallbackExecutor;
class ConsentSimulator;
}  // namespace ads
}  // namespace engine

namespace spellframe {

class GameServices {
public:
    /// `ads`: the simulator's K=V settings from the command line; `consent`: its outcome;
    /// `callbacks`: where the simulators deliver what a real SDK reports from its threads (it
    /// must outlive the services); null: the main thread.
    GameServices(engine::Engine& engine, const std::string& ads, const std::string& consent,
                 engine::ads::CallbackExecutor* callbacks = nullptr);
    ~GameServices();

    /// The driver's view of the game: screen stack, sounds played, music state, ad settings.
    driver::GameProbe Probe();

private:
    engine::Engine& engine_;
    size_t soundMark_ = 0;
    std::unique_ptr<engine::ads::AdsSimulator> ads_;
    std::unique_ptr<engine::ads::ConsentSimulator> consent_;
};

}  // namespace spellframe
