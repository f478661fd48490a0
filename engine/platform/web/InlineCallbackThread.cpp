// The simulators' callback "thread" in the browser, which has none to spare: each task runs at
// once on the main thread, at the moment the main thread hands it over (as on the desktop).
#include <exception>

#include "engine/ads/CallbackThread.h"
#include "engine/core/Log.h"

namespace engine::ads {

CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() = default;

void CallbackThread::Run(std::function<void()> task) {
    try {
        task();
    } catch (const std::exception& e) {
        LogError(Format("Ad simulator callback threw: {}", e.what()));
    } catch (...) {
        LogError("Ad simulator callback threw an unknown exception");
    }
}

void CallbackThread::Loop() {}

}  // namespace engine::ads
