/*
 * Reads typed fields from JSON records and checks the three ways a read can end: a value, a
 * missing field, or an error text naming the field, the expected kind and the kind found. ValueOr
 * supplies the fallback for both of the last two. The closing tests cover the order-keeping JSON
 * type and parsing from text.
 */
#include "engine/core/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class JsonRecordTest : public ::testing::Test {
protected:
    // The fields include edge values: 5000000000 fits 64 bits but not 32, 1e300 is too large for
    // float and int64, and the last one is the largest unsigned 64-bit number.
    const nlohmann::json mRecord = nlohmann::json::parse(R"({
        "level": 12, "big": 5000000000, "whole": 3.0, "half": 2.5, "name": "Rex",
        "ok": true, "speed": 1.5, "parts": [1, 2], "nothing": null, "count": "7", "huge": 1e300,
        "unsigned": 18446744073709551615
    })");
};

}  // namespace

TEST_F(JsonRecordTest, ReadsMatchingKinds) {
    EXPECT_EQ(JsonRecord::Int(mRecord, "level").value, 12);
    EXPECT_EQ(JsonRecord::Int64(mRecord, "big").value, 5000000000);
    // A float with no fraction is accepted as an int; 2.5 is refused in the table below.
    EXPECT_EQ(JsonRecord::Int(mRecord, "whole").value, 3);
    EXPECT_EQ(JsonRecord::Float(mRecord, "speed").value, 1.5f);
    // Integers widen to float without complaint.
    EXPECT_EQ(JsonRecord::Float(mRecord, "level").value, 12.0f);
    EXPECT_EQ(JsonRecord::Bool(mRecord, "ok").value, true);
    EXPECT_EQ(JsonRecord::String(mRecord, "name").value, "Rex");
    const auto parts = JsonRecord::Array(mRecord, "parts");
    ASSERT_TRUE(parts.HasValue());
    // The value holds a pointer to the array, not the array itself, hence the two dereferences.
    EXPECT_EQ((*parts.value)->size(), 2u);
}

TEST_F(JsonRecordTest, WrongKindsNameKeyExpectedAndFound) {
    struct Case {
        const char* why;
        std::string error;
        const char* expected;
    };
    // A number of an acceptable kind that does not fit is reported as out of range, not as a wrong
    // kind: "big" is an integer, yet Int refuses it. Bool takes neither numbers nor text, and
    // Float does not take a bool.
    const Case cases[] = {
        {"string for int64", JsonRecord::Int64(mRecord, "count").error,
         R"(field "count": expected int64, found string)"},
        {"fraction for int", JsonRecord::Int(mRecord, "half").error,
         R"(field "half": expected int, found float)"},
        {"int out of range", JsonRecord::Int(mRecord, "big").error,
         R"(field "big": expected int, found number out of range)"},
        {"unsigned beyond int64", JsonRecord::Int64(mRecord, "unsigned").error,
         R"(field "unsigned": expected int64, found number out of range)"},
        {"float out of int64 range", JsonRecord::Int64(mRecord, "huge").error,
         R"(field "huge": expected int64, found number out of range)"},
        {"number for bool", JsonRecord::Bool(mRecord, "level").error,
         R"(field "level": expected bool, found integer)"},
        {"string for bool", JsonRecord::Bool(mRecord, "name").error,
         R"(field "name": expected bool, found string)"},
        {"bool for float", JsonRecord::Float(mRecord, "ok").error,
         R"(field "ok": expected float, found bool)"},
        {"double beyond float", JsonRecord::Float(mRecord, "huge").error,
         R"(field "huge": expected float, found number out of range)"},
        {"number for string", JsonRecord::String(mRecord, "level").error,
         R"(field "level": expected string, found integer)"},
        {"object for array", JsonRecord::Array(nlohmann::json{{"a", {{"b", 1}}}}, "a").error,
         R"(field "a": expected array, found object)"},
        {"null for int", JsonRecord::Int(mRecord, "nothing").error,
         R"(field "nothing": expected int, found null)"},
        {"record not an object", JsonRecord::Int(nlohmann::json::array(), "level").error,
         R"(field "level": record is array, not an object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.error, c.expected);
    }
    const auto wrong = JsonRecord::Int(mRecord, "name");
    EXPECT_FALSE(wrong.HasValue());
    // A field of the wrong kind is present, so it counts as an error and not as missing.
    EXPECT_FALSE(wrong.missing);
    EXPECT_EQ(wrong.ValueOr(-1), -1);
}

TEST_F(JsonRecordTest, MissingIsNotAnError) {
    const auto absent = JsonRecord::Int(mRecord, "nope");
    EXPECT_TRUE(absent.missing);
    EXPECT_TRUE(absent.error.empty());
    EXPECT_EQ(absent.ValueOr(4), 4);
    // Null text and arrays are "not set" in the game's data.
    EXPECT_TRUE(JsonRecord::String(mRecord, "nothing").missing);
    // Int treats the same null as an error, as the table above shows, so null means "not set" just
    // for some kinds.
    EXPECT_TRUE(JsonRecord::Array(mRecord, "nothing").missing);
}

TEST(JsonRecord, OrderedJsonWorksTheSame) {
    const auto record = nlohmann::ordered_json::parse(R"({"z": 1, "a": "x"})");
    EXPECT_EQ(JsonRecord::Int(record, "z").value, 1);
    EXPECT_EQ(JsonRecord::Int(record, "a").error, R"(field "a": expected int, found string)");
}

TEST(JsonRecord, ParseOrNullReportsTheOffset) {
    // Starts non-empty to prove that a successful parse clears it.
    std::string error = "stale";
    const auto good = JsonRecord::ParseOrNull(R"({"a": 1})", &error);
    EXPECT_EQ(good["a"], 1);
    EXPECT_TRUE(error.empty());

    const auto bad = JsonRecord::ParseOrNull(R"({"a": 1,})", &error);
    EXPECT_TRUE(bad.is_null());
    // The offset counts from one: in this text the ninth byte is the closing brace after the stray
    // comma. Searching backwards from position 0 makes this a starts-with test.
    EXPECT_EQ(error.rfind("byte 9: ", 0), 0u) << error;

    EXPECT_TRUE(JsonRecord::ParseOrNull("", &error).is_null());
    EXPECT_FALSE(error.empty());
    // The error pointer is optional.
    EXPECT_TRUE(JsonRecord::ParseOrNull("[1, 2", nullptr).is_null());

    // Member order survives with ordered_json.
    const auto ordered = JsonRecord::ParseOrNull<nlohmann::ordered_json>(R"({"z": 1, "a": 2})", nullptr);
    // The default JSON type would sort the keys and put "a" first.
    EXPECT_EQ(ordered.dump(), R"({"z":1,"a":2})");
}
