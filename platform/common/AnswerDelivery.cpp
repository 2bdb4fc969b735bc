/*
 * Runs answers inline, some frames later, after real time, on a worker thread, or only when
 * released. Queued frame and timer work holds a weak reference to mAlive and drops its answer once
 * the owner is gone. Held answers and threads are shared between threads and guarded by mMutex,
 * which is never kept locked while an answer runs or a thread is joined.
 */
#include "platform/common/AnswerDelivery.h"

#include "engine/core/World.h"

AnswerDelivery::AnswerDelivery() : mAlive(std::make_shared<bool>(true)) {}

AnswerDelivery::~AnswerDelivery() {
    // Worker answers carry no alive check, so they must finish while the owner's other members
    // still exist. Destroying a std::thread that is still joinable would also end the program.
    JoinThreads();
    *mAlive = false;
}

void AnswerDelivery::Deliver(const AnswerTiming& timing, std::function<void()> answer) {
    if (!answer) return;
    // A count below 1 still delivers once; 2 schedules two separate copies of the answer.
    for (int i = 0; i < (timing.times < 1 ? 1 : timing.times); ++i)
        DeliverOnce(timing, answer);
}

void AnswerDelivery::DeliverOnce(const AnswerTiming& timing, std::function<void()> answer) {
    switch (timing.mode) {
    case AnswerTiming::Mode::Inline:
        answer();
        return;
    case AnswerTiming::Mode::Frames:
        PostAfterFrames(timing.frames < 1 ? 1 : timing.frames, std::move(answer));
        return;
    case AnswerTiming::Mode::RealSeconds: {
        World& world = World::Current();
        std::weak_ptr<bool> alive = mAlive;
        world.loop().AddRealTimer(world.clock().realtimeSinceStartup() + timing.seconds,
                                  [alive, answer = std::move(answer)] {
                                      // Runs from the world's timers, possibly after this object
                                      // is gone, so it touches only the captured flag and answer.
                                      if (auto a = alive.lock(); a && *a) answer();
                                  });
        return;
    }
    case AnswerTiming::Mode::Never: {
        std::lock_guard lock(mMutex);
        mHeld.push_back(std::move(answer));
        return;
    }
    case AnswerTiming::Mode::Thread: {
        std::lock_guard lock(mMutex);
        mThreads.emplace_back(std::move(answer));
        return;
    }
    }
}

void AnswerDelivery::PostAfterFrames(int frames, std::function<void()> answer) {
    // Work posted while the queue drains runs in the next frame, so re-posting
    // from inside the drain counts one frame per hop.
    std::weak_ptr<bool> alive = mAlive;
    World::Current().mainQueue().Post([this, alive, frames, answer = std::move(answer)]() mutable {
        auto a = alive.lock();
        // Must come before PostAfterFrames below, which uses this. With frames 3, the work is
        // posted again twice and the answer runs on the third hop.
        if (!a || !*a) return;
        if (frames <= 1)
            answer();
        else
            PostAfterFrames(frames - 1, std::move(answer));
    });
}

size_t AnswerDelivery::ReleaseHeld() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(mMutex);
        // Taken out under the lock but run outside it, since an answer may call Deliver and need
        // mMutex again. Anything newly held meanwhile waits for the next release.
        held.swap(mHeld);
    }
    for (auto& answer : held)
        answer();
    return held.size();
}

size_t AnswerDelivery::heldCount() const {
    std::lock_guard lock(mMutex);
    return mHeld.size();
}

void AnswerDelivery::JoinThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mMutex);
        // Joining happens without the lock; a worker waiting for mMutex could otherwise never
        // finish.
        threads.swap(mThreads);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}
