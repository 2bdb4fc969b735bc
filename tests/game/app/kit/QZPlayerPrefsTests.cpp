/*
 * Checks a static key-value store that is read and written as JSON. Values go in through typed
 * setters, come back only through the getter of the same JSON kind, and otherwise yield the
 * caller's default. The store is shared by the whole process, so the tests depend on a new host to
 * empty it.
 */
#include "game/app/kit/QZPlayerPrefs.h"

#include <gtest/gtest.h>

#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

class QZPlayerPrefsTest : public ::testing::Test {
protected:
    GameTestWorld host;  // a fresh host starts the store empty
};

TEST_F(QZPlayerPrefsTest, ReadsTakeOnlyTheirOwnJsonKind) {
    QZPlayerPrefs::SetInt("i", 7);
    QZPlayerPrefs::SetFloat("f", 2.0f);
    QZPlayerPrefs::SetString("s", "text");
    EXPECT_EQ(QZPlayerPrefs::GetInt("i"), 7);
    EXPECT_FLOAT_EQ(QZPlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(QZPlayerPrefs::GetString("s"), "text");
    EXPECT_FLOAT_EQ(QZPlayerPrefs::GetFloat("i", -1.0f), -1.0f)
        << "an integer is not a floating-point number";
    // The stored 2.0 is a whole number, yet it is still refused as an int.
    EXPECT_EQ(QZPlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(QZPlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(QZPlayerPrefs::GetInt("missing", 3), 3);
    // Serialize reads JSON text into the store; ToJson is the call that writes it out. 4294967296
    // is 2^32, beyond a 32-bit int.
    QZPlayerPrefs::Serialize(R"({"big": 4294967296})");
    EXPECT_EQ(QZPlayerPrefs::GetInt("big", -1), -1) << "too large for an int";
}

TEST_F(QZPlayerPrefsTest, DeleteKeepsTheKeyAsNullAndClearEmpties) {
    QZPlayerPrefs::SetInt("a", 1);
    QZPlayerPrefs::SetInt("b", 2);
    QZPlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set adds no null entry for it.
    QZPlayerPrefs::DeleteKey("never");
    EXPECT_EQ(QZPlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(QZPlayerPrefs::ToJson(), R"({"a":null,"b":2})");
    QZPlayerPrefs::Clear();
    EXPECT_EQ(QZPlayerPrefs::ToJson(), "{}");
}

TEST_F(QZPlayerPrefsTest, TextRoundTripsInInsertionOrderAndBadTextKeepsTheStore) {
    QZPlayerPrefs::SetString("z", "last");
    QZPlayerPrefs::SetFloat("a", 2.0f);
    const std::string saved = QZPlayerPrefs::ToJson();
    EXPECT_EQ(saved, R"({"z":"last","a":2.0})") << "keys in insertion order; a float stays a float";
    QZPlayerPrefs::Clear();
    QZPlayerPrefs::Serialize(saved);
    EXPECT_EQ(QZPlayerPrefs::ToJson(), saved);
    EXPECT_FLOAT_EQ(QZPlayerPrefs::GetFloat("a"), 2.0f);

    LogCapture log;
    QZPlayerPrefs::Serialize("{broken");
    // This text is valid JSON, but its root is an array and not an object, so it is refused too.
    QZPlayerPrefs::Serialize("[1, 2]");
    EXPECT_TRUE(log.Contains("[QZPlayerPrefs]"));
    EXPECT_EQ(QZPlayerPrefs::ToJson(), saved) << "nothing saved is lost";
}

TEST(QZPlayerPrefsHost, AFreshHostStartsEmpty) {
    {
        GameTestWorld first;
        QZPlayerPrefs::SetInt("kept", 1);
    }
    // The first host has left its scope by now, so the two never overlap; this is why the test
    // makes its own hosts and does not use the fixture.
    GameTestWorld second;
    EXPECT_EQ(QZPlayerPrefs::ToJson(), "{}");
}

}  // namespace
