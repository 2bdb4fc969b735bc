#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/common/AnswerTiming.h"

/// Carries a stand-in's answers to their callers at the chosen time. Answers
/// still queued when the owner is destroyed are dropped; worker threads are
/// joined first. Declare it as the owner's last member so it goes first.
class AnswerDelivery {
public:
    AnswerDelivery();
    ~AnswerDelivery();
    AnswerDelivery(const AnswerDelivery&) = delete;
    AnswerDelivery& operator=(const AnswerDelivery&) = delete;

    /// Frames and RealSeconds need a current World (its main queue and real-time timers).
    void Deliver(const AnswerTiming& timing, std::function<void()> answer);

    /// Runs the answers held back by Never, now, in the order they were held.
    size_t ReleaseHeld();
    size_t heldCount() const;
    /// Waits for every worker thread started so far.
    void JoinThreads();

private:
    void DeliverOnce(const AnswerTiming& timing, std::function<void()> answer);
    void PostAfterFrames(int frames, std::function<void()> answer);

    std::shared_ptr<bool> mAlive;  // posted work checks it, so a dead owner is never called
    mutable std::mutex mMutex;
    std::vector<std::function<void()>> mHeld;
    std::vector<std::thread> mThreads;
};
