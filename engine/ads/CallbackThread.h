// A thread of the simulators' own that delivers the callbacks a real SDK makes from its threads
// (the desktop's CallbackExecutor; library engine_callback_thread, which links the threads).
// Run() hands a task to it and waits until the task has run, so the moment of delivery is still
// decided by the main thread's frames (scripted runs stay deterministic) while the callback itself
// runs off the main thread, as a real SDK's does.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/ads/CallbackExecutor.h"

namespace engine::ads {

class CallbackThread : public CallbackExecutor {
public:
    CallbackThread();
    /// Runs what was handed over, then joins the thread.
    ~CallbackThread() override;
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Runs `task` on the thread and returns once it has run (a throw is logged). From the
    /// thread itself it runs at once.
    void Run(std::function<void()> task) override;
    std::thread::id Id() const { return thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> tasks_;
    uint64_t queued_ = 0;
    uint64_t finished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::ads
