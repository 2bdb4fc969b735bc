/*
 * Checks how the shell's typed getters read remote parameters from a JSON document. googletest
 * builds a new fixture, and so a new world and shell, for each test, which keeps a document from
 * carrying over. One test covers a shell with no usable document, the other runs a table of keys
 * through the int, float, bool and string getters, with defaults that reveal a rejected value.
 */
#include "game/app/shell/QZApplication.h"

#include <gtest/gtest.h>

#include <string>

#include "game/app/shell/QZApplicationImp.h"
#include "support/GameTestWorld.h"

namespace {

class RemoteParams : public ::testing::Test {
protected:
    GameTestWorld t;
    QZApplicationImp* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
};

TEST_F(RemoteParams, WithoutADocumentEveryGetterGivesItsDefault) {
    EXPECT_FALSE(shell->GetRemoteOriginalJsonData());
    EXPECT_EQ(shell->GetRemoteInt("challengeCost", 3), 3);
    EXPECT_FALSE(shell->GetRemoteBool("redeem", false));
    EXPECT_FLOAT_EQ(shell->GetRemoteFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(shell->GetRemoteString("facebookFansUrl", "u"), "u");
    // All three texts parse, but none has a member named "0". The array does hold 1 at index 0,
    // and the int getter must still answer 3.
    for (const char* text : {"{}", "[1, 2]", "7"}) {
        SCOPED_TRACE(text);
        shell->SetRemoteJsonDataForTests(nlohmann::json::parse(text));
        EXPECT_EQ(shell->GetRemoteInt("0", 3), 3);
        EXPECT_TRUE(shell->GetRemoteBool("0", true));
    }
}

TEST_F(RemoteParams, OnlyTheExactJsonTypeCounts) {
    shell->SetRemoteJsonDataForTests(nlohmann::json::parse(R"({
        "int": 2, "neg": -7, "big": 5000000000, "small": -5000000000, "float": 1.25, "whole": 2.0,
        "bool": true, "text": "hello", "intText": "4", "null": null, "Key": 9
    })"));
    // A row lists what the four getters give for one key, and at most one differs from its
    // default. 5000000000 exceeds the int limit of 2147483647, so "big" gives -1 instead of a
    // cut-off number; 2.0 counts only as a float and 2 only as an int.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        const char* asString;
    };
    // Defaults: -1, -1.0, false, "d".
    const Case cases[] = {
        {"int", 2, -1.0f, false, "d"},      {"neg", -7, -1.0f, false, "d"},
        {"big", -1, -1.0f, false, "d"},     {"small", -1, -1.0f, false, "d"},
        {"float", -1, 1.25f, false, "d"},   {"whole", -1, 2.0f, false, "d"},
        {"bool", -1, -1.0f, true, "d"},     {"text", -1, -1.0f, false, "hello"},
        {"intText", -1, -1.0f, false, "4"}, {"null", -1, -1.0f, false, "d"},
        {"key", -1, -1.0f, false, "d"},  // keys are case-sensitive
        {"absent", -1, -1.0f, false, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shell->GetRemoteInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(shell->GetRemoteFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(shell->GetRemoteBool(c.key, false), c.asBool);
        EXPECT_EQ(shell->GetRemoteString(c.key, "d"), c.asString);
    }
    // Ends the test if there is no document, since the next line dereferences the result.
    ASSERT_TRUE(shell->GetRemoteOriginalJsonData());
    EXPECT_EQ(shell->GetRemoteOriginalJsonData()->at("int"), 2);
}

}  // namespace
