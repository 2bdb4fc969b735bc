/*
 * Exercises a hook whose handlers can answer the caller: Invoke gives the answer of the handler
 * added last, and something false when there is none. Handlers come off by token, or all at once
 * by assignment.
 */
#include "engine/core/Hook.h"

#include <gtest/gtest.h>

#include <string>

TEST(Hook, TheLastAnswerWinsAndTokensTakeHandlersOff) {
    Hook<std::string(const std::string&)> hook;
    EXPECT_FALSE(hook.Invoke("english")) << "nobody answers";
    const EventToken first = hook.Add([](const std::string& s) { return s + "!"; });
    const EventToken second = hook.Add([](const std::string&) { return std::string("chinese"); });
    EXPECT_EQ(hook.Invoke("english"), "chinese");
    hook.Remove(second);
    // With the later handler gone, the earlier one's answer shows again.
    EXPECT_EQ(hook.Invoke("english"), "english!");
    hook.Remove(first);
    EXPECT_FALSE(hook.HasListeners());
}

TEST(Hook, AssigningReplacesAndAVoidHookSaysWhetherAnybodyRan) {
    Hook<void(const std::string&, std::string&)> resolve;
    std::string clip;
    EXPECT_FALSE(resolve.Invoke("1001", clip));
    resolve.Add([](const std::string&, std::string& out) { out = "old"; });
    resolve = [](const std::string& key, std::string& out) { out = "Sounds/" + key; };
    EXPECT_TRUE(resolve.Invoke("1001", clip));
    EXPECT_EQ(clip, "Sounds/1001");
    // Assigning nullptr empties the hook, which then tests as false.
    resolve = nullptr;
    EXPECT_FALSE(resolve);
}
