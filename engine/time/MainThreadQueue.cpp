/*
 * Passes work from the posting threads to the draining one through a vector guarded by mMutex,
 * which isn't held while work runs.
 */
#include "engine/time/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mMutex);
    mWork.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mMutex);
        // Swapping leaves mWork empty, so work that calls Post neither deadlocks nor changes the
        // batch being run.
        batch.swap(mWork);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& ex) {
            Log::Error("[MainThread] posted work threw: {}", ex.what());
        } catch (...) {
            Log::Error("[MainThread] posted work threw a non-standard exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mMutex);
    return mWork.size();
}
