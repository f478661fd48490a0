// The touch lock's usual question.
#include "scenes/SceneParts.h"

#include "game/shell/InputManager.h"

namespace scenes {

bool InputAllowed() {
    InputManager* lock = InputManager::Instance();
    return lock && lock->canInput(0.25f, true);
}

}  // namespace scenes
