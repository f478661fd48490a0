// The main-thread queue: a locked list swapped out once per frame.
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Guards the queue and the main thread's id and flag. The depth counter belongs to each thread and
// needs no lock.
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_mainThread;
bool g_mainMarked = false;
thread_local int t_offMainDepth = 0;
}  // namespace

void RunOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

int DrainMainThreadQueue() {
    std::vector<std::function<void()>> batch;
    {
        // Held for the swap only: a task that calls RunOnMainThread would otherwise lock the same
        // mutex twice on one thread.
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    // Work queued by these calls waits for the next frame.
    for (auto& fn : batch) {
        // Caught per task, so one that throws does not keep the rest of the batch from running. It
        // still counts in the returned number.
        try {
            fn();
        } catch (const std::exception& e) {
            LogError(Format("Main-thread task threw: {}", e.what()));
        } catch (...) {
            LogError("Main-thread task threw an unknown exception");
        }
    }
    return static_cast<int>(batch.size());
}

bool MainThreadQueueEmpty() {
    std::lock_guard lock(g_mutex);
    return g_queue.empty();
}

void MarkMainThread() {
    std::lock_guard lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
    g_mainMarked = true;
}

bool IsMainThread() {
    if (t_offMainDepth > 0) return false;
    std::lock_guard lock(g_mutex);
    // Until MarkMainThread has been called, any thread passes as the main one.
    return !g_mainMarked || g_mainThread == std::this_thread::get_id();
}

void RunAsIfOffMainThread(const std::function<void()>& fn) {
    struct Depth {
        Depth() { ++t_offMainDepth; }
        // Runs even when `fn` throws, so the thread does not stay marked as off-main; counting
        // lets calls nest.
        ~Depth() { --t_offMainDepth; }
    } depth;
    fn();
}

}  // namespace engine
