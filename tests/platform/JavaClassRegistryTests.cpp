/*
 * Exercises both directions of the Java bridge double. Calls to Java are recorded and answered
 * from a table keyed by class and method; messages from Java go to the receiver registered under
 * the target's name, until its token is removed.
 */
#include <gtest/gtest.h>

#include "platform/java/JavaClassRegistry.h"

TEST(JavaClassRegistry, RecordsStaticCallsAndAnswersFromItsTable) {
    JavaClassRegistry java;
    java.SetAnswer("com.qzsoft.UBridge", "GetChannel", std::string("android"));
    java.SetAnswer("com.qzsoft.UBridge", "IsNativeAdReady", true);
    EXPECT_EQ(java.CallStaticString("com.qzsoft.UBridge", "GetChannel"), "android");
    EXPECT_TRUE(java.CallStaticBool("com.qzsoft.UBridge", "IsNativeAdReady"));
    // An answer of the wrong type reads as false and does not throw.
    EXPECT_FALSE(java.CallStaticBool("com.qzsoft.UBridge", "GetChannel")) << "a string is not a boolean";
    java.CallStatic("com.qzsoft.UBridge", "ShowBanner", {true, std::string("Banner")});
    // Arguments are variants, so the types are spelled out: std::get<int64_t> below works only if
    // the score was stored as exactly that type.
    java.CallStatic("com.qzsoft.UBridge", "ReportScoreToLeaderboard", {int64_t(12), std::string("board")});

    // Lookups are recorded as well: the three answered calls take indices 0 to 2, ShowBanner 3 and
    // the score 4.
    ASSERT_EQ(java.calls().size(), 5u);
    const auto& banner = java.calls()[3];
    EXPECT_EQ(banner.method, "ShowBanner");
    EXPECT_EQ(std::get<bool>(banner.args[0]), true);
    EXPECT_EQ(std::get<int64_t>(java.calls()[4].args[0]), 12);
}

TEST(JavaClassRegistry, CallbackMessagesBecomeDirectCalls) {
    JavaClassRegistry java;
    std::vector<std::string> got;
    const int token =
        java.AddReceiver("__qzapplication__", [&](const std::string& method, const std::string& arg) {
            got.push_back(method + "(" + arg + ")");
        });
    EXPECT_TRUE(java.SendMessage("__qzapplication__", "callback_realNameVerified", "1"));
    EXPECT_FALSE(java.SendMessage("SomeoneElse", "callback_request_att"));
    java.RemoveReceiver(token);
    EXPECT_FALSE(java.SendMessage("__qzapplication__", "callback_request_att"));
    // Only the first message arrived; the wrong name and the removed receiver left no entry.
    EXPECT_EQ(got, std::vector<std::string>{"callback_realNameVerified(1)"});
}
