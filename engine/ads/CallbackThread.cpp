// The simulators' callback thread.
#include "engine/ads/CallbackThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::ads {

// Passes each task from the calling thread to one worker and blocks the caller until that task has
// finished. Run numbers its task from queued_; Loop runs tasks in order and raises finished_ after
// each, which releases the waiting caller. The destructor sets stopping_ and joins, and Loop
// leaves only once the queue is empty.
CallbackThread::CallbackThread() : thread_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::Run(std::function<void()> task) {
    // The worker waiting for itself would never return, as finished_ rises only in Loop.
    if (std::this_thread::get_id() == thread_.get_id()) {
        task();
        return;
    }
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    uint64_t mine = ++queued_;
    wake_.notify_all();
    done_.wait(lock, [&] { return finished_ >= mine; });
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, with nothing left to deliver
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            LogError(Format("Ad simulator callback threw: {}", e.what()));
        } catch (...) {
            LogError("Ad simulator callback threw an unknown exception");
        }
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace engine::ads
