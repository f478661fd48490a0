// Where the SDK simulators deliver the callbacks a real SDK makes from threads of its own.
//
// On the desktop that is a thread of the simulators' own (CallbackThread, in the library
// engine_callback_thread), so the game's hand-over to the main thread is exercised as a real
// SDK's callbacks need it. A program without threads (the browser) and tests that do not look
// at threads deliver on the main thread itself (MainThreadExecutor) and link no thread library.
#pragma once

#include <exception>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine::ads {

class CallbackExecutor {
public:
    virtual ~CallbackExecutor() = default;
    /// Delivers `task` (a throw is logged). The moment of delivery is decided by the main
    /// thread's frames, so scripted runs stay the same from run to run.
    virtual void Run(std::function<void()> task) = 0;
};

/// Delivers on the main thread itself, at once, as if from a thread of the SDK's own: while the
/// task runs IsMainThread() is false, so the receiver hands its work to the main thread as it must
/// for a real SDK, and that work runs in the same frame as with CallbackThread on every platform.
class MainThreadExecutor : public CallbackExecutor {
public:
    void Run(std::function<void()> task) override {
        try {
            RunAsIfOffMainThread(task);
        } catch (const std::exception& e) {
            LogError(Format("Ad simulator callback threw: {}", e.what()));
        } catch (...) {
            LogError("Ad simulator callback threw an unknown exception");
        }
    }
};

}  // namespace engine::ads
