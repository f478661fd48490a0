// The touch lock.
#include "game/shell/InputManager.h"

#include "engine/core/Log.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/UISystem.h"

ENGINE_INVOCABLE(InputManager, EnableTouch);

void InputManager::OnCreate() {
    Singleton<InputManager>::OnCreate();
    // A lock left closed by a manager that is gone (a scene loaded again) has nobody left to
    // reopen it: the registered lock starts open.
    if (instance.get() == this && !isTouchAvailable) EnableTouch();
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    bool available = isTouchAvailable;
    if (available && disableOnAvailable) {
        isTouchAvailable = false;
        SetDispatcherEnabled(false);
        RestartReopening(delay);
    }
    return available;
}

void InputManager::DisableTouch() {
    // A reopening already pending still fires.
    isTouchAvailable = false;
    SetDispatcherEnabled(false);
}

void InputManager::DisableTouchForDelay(float delay) {
    isTouchAvailable = false;
    SetDispatcherEnabled(false);
    RestartReopening(delay);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    SetDispatcherEnabled(true);
}

engine::Routine InputManager::EnableTouchAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    EnableTouch();
}

void InputManager::RestartReopening(float delay) {
    StopRoutine(kReopenRoutine);
    CancelInvoke("EnableTouch");
    if (StartRoutine(kReopenRoutine, EnableTouchAfterDelay(delay))) return;
    // A hidden lock cannot host its routine; a delayed call keeps it from staying shut.
    engine::LogWarning("InputManager: hidden, so the touch lock reopens through a delayed call");
    Invoke("EnableTouch", delay);
}

void InputManager::SetDispatcherEnabled(bool on) {
    engine::InputDispatcher* dispatcher = eventSystem;
    if (!dispatcher) {
        if (engine::UISystem* ui = engine::UISystem::Current()) dispatcher = &ui->Input();
    }
    if (dispatcher) dispatcher->SetEnabled(on);
}
