/*
 * Checks when queued answers reach their callbacks: at once, after some frames, after real time,
 * from another thread, or not until released. The tests drive the world's frames and clock by hand
 * and record the calls, and the last one destroys the delivery while answers are still pending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"
#include "platform/common/AnswerDelivery.h"

namespace {
constexpr double sFrame = 1.0 / 60;
}

TEST(AnswerDelivery, EachTimingArrivesWhenItSays) {
    World world;
    AnswerDelivery delivery;
    std::vector<std::string> got;
    delivery.Deliver(AnswerTiming::Inline(), [&] { got.push_back("inline"); });
    delivery.Deliver(AnswerTiming::NextFrame(), [&] { got.push_back("next"); });
    delivery.Deliver(AnswerTiming::AfterFrames(3), [&] { got.push_back("third"); });
    delivery.Deliver(AnswerTiming::AfterRealSeconds(20), [&] { got.push_back("20s"); });
    delivery.Deliver(AnswerTiming::NextFrame().Twice(), [&] { got.push_back("twice"); });
    delivery.Deliver(AnswerTiming::Never(), [&] { got.push_back("late"); });
    EXPECT_EQ(got, std::vector<std::string>{"inline"});

    world.RunFrame(sFrame);
    // Answers due in the same frame arrive in the order they were queued, and Twice calls its
    // callback two times within that frame.
    EXPECT_EQ(got, (std::vector<std::string>{"inline", "next", "twice", "twice"}));
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    EXPECT_EQ(got.back(), "third");

    world.clock().AdvanceRealTime(20);  // an injected clock: no waiting for the 20 s
    world.RunFrame(sFrame);
    EXPECT_EQ(got.back(), "20s");
    // An answer that never comes is held, not dropped, so a test can still let it arrive late.
    EXPECT_EQ(delivery.heldCount(), 1u);
    EXPECT_EQ(delivery.ReleaseHeld(), 1u);
    EXPECT_EQ(got.back(), "late");
}

TEST(AnswerDelivery, ThreadAnswersComeFromAnotherThread) {
    World world;
    AnswerDelivery delivery;
    std::atomic<bool> otherThread{false};
    const auto main = std::this_thread::get_id();
    delivery.Deliver(AnswerTiming::FromThread(), [&] { otherThread = std::this_thread::get_id() != main; });
    // Joining first guarantees that the callback has run before the flag is read.
    delivery.JoinThreads();
    EXPECT_TRUE(otherThread);
}

TEST(AnswerDelivery, AnswersQueuedForADestroyedOwnerAreDropped) {
    World world;
    int calls = 0;
    {
        // The inner scope ends the delivery's life before its answers are due, while the counter
        // outside outlives them.
        AnswerDelivery delivery;
        delivery.Deliver(AnswerTiming::AfterFrames(2), [&] { ++calls; });
        delivery.Deliver(AnswerTiming::AfterRealSeconds(0.5), [&] { ++calls; });
        world.RunFrame(sFrame);  // first hop of the two-frame answer is already on its way
    }
    // Goes past the half second, and the two frames after it would complete the frame count, so
    // both answers would have arrived had they survived.
    world.clock().AdvanceRealTime(1);
    world.RunFrame(sFrame);
    world.RunFrame(sFrame);
    EXPECT_EQ(calls, 0);
}
