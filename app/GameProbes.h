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
class ConsentSimulator;
}  // namespace ads
}  // namespace engine

namespace spellframe {

class GameServices {
public:
    /// `ads`: the simulator's K=V settings from the command line; `consent`: its outcome.
    GameServices(engine::Engine& engine, const std::string& ads, const std::string& consent);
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
