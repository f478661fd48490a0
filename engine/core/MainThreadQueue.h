// Hands work to the main thread: the one thread-safe entry into the engine.
#pragma once

#include <functional>

namespace engine {

/// Queues `fn` to run on the main thread in the next frame's queue step, in queue order.
/// Safe from any thread; a throwing fn is logged.
void RunOnMainThread(std::function<void()> fn);
/// Runs what was queued so far (the frame loop's step 2). Returns how many ran.
int DrainMainThreadQueue();
bool MainThreadQueueEmpty();
/// The main thread is the one that made the first Engine (or called MarkMainThread); it is not
/// while it runs a RunAsIfOffMainThread call.
bool IsMainThread();
void MarkMainThread();
/// Runs `fn` at once on this thread as if on another one: IsMainThread() is false while it runs,
/// so what it hands to the main thread waits for the next frame's queue step, as from a thread
/// of an SDK's own.
void RunAsIfOffMainThread(const std::function<void()>& fn);

}  // namespace engine
