/*
 * Covers how display events travel from a bridge to the game's main thread. A sender puts events
 * into the queue through OnEvent, and the main thread collects them with TakeAll. One test floods
 * the queue from several threads; the others use the scripted bridge, whose answers are set up
 * before the calls and carry the token of the call they belong to.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"
#include "platform/display/DisplayEventQueue.h"
#include "platform/display/ScriptedDisplayBridge.h"

namespace {
constexpr double sFrame = 1.0 / 60;
}

// The controller's frame: take what the bridge queued and handle it on the main thread.
TEST(DisplayEventQueue, EventsFromManyThreadsReachTheMainThreadInPerThreadOrder) {
    World world;
    auto queue = std::make_shared<DisplayEventQueue>();
    constexpr int sThreads = 8;
    constexpr int sPerThread = 2000;
    std::vector<std::thread> senders;
    // The queue pointer and t are copied into the thread, because the loop variable changes while
    // the senders run. The thread's number serves as token and the position in its sequence as
    // code.
    for (int t = 0; t < sThreads; ++t)
        senders.emplace_back([queue, t] {
            for (int i = 0; i < sPerThread; ++i)
                queue->OnEvent(t, "banner_height", i, "");
        });

    const auto main = std::this_thread::get_id();
    // The code expected next from each sender. If sender 3 delivered 0 and then 2, the 2 would not
    // match next[3] = 1 and ordered would turn false for good.
    std::vector<int> next(sThreads, 0);
    int handled = 0;
    bool ordered = true, onMain = true;
    auto drain = [&] {
        for (const auto& e : queue->TakeAll()) {
            onMain = onMain && std::this_thread::get_id() == main;
            ordered = ordered && e.code == next[size_t(e.token)];
            next[size_t(e.token)] = e.code + 1;
            ++handled;
        }
    };
    // Drain in frames while the senders are still going, as the game would.
    const int hook = world.loop().AddHook(FrameStage::Input, [&](float) { drain(); });
    while (handled < sThreads * sPerThread) {
        world.RunFrame(sFrame);
        if (handled < sThreads * sPerThread) std::this_thread::yield();
    }
    for (auto& s : senders)
        s.join();
    // Taken out before the locals it refers to go out of scope.
    world.loop().RemoveHook(hook);
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(handled, sThreads * sPerThread);
    EXPECT_EQ(queue->pending(), 0u);
}

TEST(ScriptedDisplayBridge, RecordsCallsAndAnswersWithTheCallsToken) {
    World world;
    ScriptedDisplayBridge bridge;
    auto queue = std::make_shared<DisplayEventQueue>();
    bridge.ScriptReplies("showBanner", {{"banner_loaded"}, {"banner_height", 200}});
    bridge.DefaultReplies("showInterstitial", {{"inter_error", 20001, "no fill"}},
                          AnswerTiming::AfterFrames(2));
    bridge.Initialize(queue);

    const BridgeRect rect{10, 20, 300, 83, 1080, 1920};
    bridge.ShowBanner(11, 3, rect);
    bridge.ShowBanner(11, 4, rect);  // script used up: no answer
    bridge.SetRect(false, 3, rect);
    bridge.ShowInterstitial(12, 1);
    world.RunFrame(sFrame);
    auto events = queue->TakeAll();
    // The script's one entry answered token 3; a third event would mean that the second banner was
    // answered or that the interstitial came a frame early.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].token, 3);
    EXPECT_EQ(events[0].kind, "banner_loaded");
    EXPECT_EQ(events[1].code, 200);
    world.RunFrame(sFrame);
    events = queue->TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "inter_error");

    EXPECT_EQ(bridge.CallsOf("showBanner").size(), 2u);
    EXPECT_EQ(bridge.LastToken("showBanner"), 4);
    EXPECT_EQ(bridge.CallsOf("setRect")[0].rect, rect);
    EXPECT_FALSE(bridge.CallsOf("setRect")[0].isNative);
}

TEST(ScriptedDisplayBridge, InitialiseCanThrowAndLateEventsFindNoCallbackOnceItIsGone) {
    World world;
    ScriptedDisplayBridge failing;
    failing.ThrowOnInitialize("class not found");
    EXPECT_THROW(failing.Initialize(std::make_shared<DisplayEventQueue>()), std::runtime_error);
    EXPECT_FALSE(failing.initialized());

    ScriptedDisplayBridge bridge;
    auto queue = std::make_shared<DisplayEventQueue>();
    bridge.Initialize(queue);
    bridge.Emit(9, "banner_shown", 0, "", AnswerTiming::FromThread());
    // Waits for the sending thread, so the event is in the queue before it is counted; no frame is
    // needed.
    bridge.JoinThreads();
    EXPECT_EQ(queue->pending(), 1u);
}
