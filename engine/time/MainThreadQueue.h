#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/// Work posted from any thread, run on the main thread once per frame in the
/// order it was posted. Work posted while draining runs next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    /// Runs what was posted before this call. Returns how many ran.
    size_t Drain();
    size_t pending() const;

private:
    mutable std::mutex mMutex;
    std::vector<std::function<void()>> mWork;
};

/// The current world's queue; empty when no world runs.
std::shared_ptr<MainThreadQueue> CurrentMainQueue();
