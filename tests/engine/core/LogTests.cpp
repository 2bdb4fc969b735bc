/*
 * Sends awkward bytes through the log and compares the captured text. Valid UTF-8 passes
 * unchanged, while control bytes and malformed sequences become visible escapes, so one message
 * stays one line.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"

TEST(Log, EscapesControlAndStrayBytesAndKeepsUtf8) {
    struct Case {
        const char* why;
        std::string text;
        std::string logged;
    };
    // Only the offending bytes are escaped: \xC3 needs a continuation byte, so it is escaped alone
    // and the "(" after it survives. The NUL case passes its length, 7, because a plain literal
    // would end at the NUL.
    const Case cases[] = {
        {"plain text passes", "[T] key \"a b\"", "[T] key \"a b\""},
        {"Chinese and emoji pass", "[T] 认证未完成 \xF0\x9F\x98\x80", "[T] 认证未完成 \xF0\x9F\x98\x80"},
        {"a NUL no longer cuts the line", std::string("[T] a\0b", 7), "[T] a\\x00b"},
        {"breaks and tabs", "[T] \n@2\t\r", "[T] \\n@2\\t\\r"},
        {"a byte-order mark is UTF-8", "[T] \xEF\xBB\xBFkey", "[T] \xEF\xBB\xBFkey"},
        {"stray and cut sequences", "[T] \xFF\xC3(\xE4\xB8", "[T] \\xFF\\xC3(\\xE4\\xB8"},
        {"overlong and surrogate forms", "[T] \xC0\xAF\xED\xA0\x80", "[T] \\xC0\\xAF\\xED\\xA0\\x80"},
        {"delete", "[T] \x7F", "[T] \\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LogCapture capture;
        Log::Message(LogLevel::Debug, c.text);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, c.logged);
    }
}
