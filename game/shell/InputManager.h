// The touch lock: one flag that every user action asks first; a granted ask closes it (and
// switches the input dispatcher off, so no widget takes taps) until it reopens by itself.
#pragma once

#include "engine/time/Routine.h"
#include "game/shell/Singleton.h"

namespace engine {
class InputDispatcher;
}

class InputManager : public Singleton<InputManager> {
public:
    /// True while input is accepted.
    static inline bool isTouchAvailable = true;
    /// The dispatcher switched off while the lock is closed; when empty, the UI system's own.
    engine::InputDispatcher* eventSystem = nullptr;

    /// Whether input is accepted now; when it is and `disableOnAvailable`, closes the lock and
    /// reopens it after `delay` seconds of game time.
    bool canInput(float delay, bool disableOnAvailable);
    /// Closes the lock with no timed reopening of its own.
    void DisableTouch();
    /// Closes the lock and restarts the timed reopening with `delay`.
    void DisableTouchForDelay(float delay);
    void EnableTouch();
    engine::Routine EnableTouchAfterDelay(float delay);

    static constexpr const char* kReopenRoutine = "EnableTouchAfterDelay";

protected:
    void OnCreate() override;

private:
    void SetDispatcherEnabled(bool on);
    void RestartReopening(float delay);
};
