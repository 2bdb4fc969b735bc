/*
 * Turns JSON values into typed fields, with one Read overload per target type and no conversion
 * from strings or bools to numbers. A value is checked in full before the target is written, so a
 * failed Read leaves the caller's default in place and gives the reason in the error text. Vectors
 * and colour arrays go through ReadFloats, which hands each item to the float overload.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/core/JsonRecord.h"

#include <cmath>
#include <limits>

const char* FieldCodec::KindOf(const nlohmann::json& value) {
    return JsonRecord::KindName(value.type());
}

// Returns false in every case, so a caller can fill in the message and fail in a single return
// statement.
bool FieldCodec::Expected(const char* what, const nlohmann::json& value, std::string& error) {
    error = std::string("expected ") + what + ", found " + KindOf(value);
    return false;
}

bool FieldCodec::Read(const nlohmann::json& value, int& out, std::string& error) {
    // The JSON parser stores numbers without a minus sign as unsigned, and is_number_integer() is
    // true for both kinds. This branch therefore takes -5 and leaves 5 to the next one.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            error = "integer " + std::to_string(v) + " is out of 32-bit range";
            return false;
        }
        out = int(v);
        return true;
    }
    // Compared as uint64_t because 18446744073709551615 read as int64_t would turn into -1 and
    // pass the range test.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) {
            error = "integer " + std::to_string(v) + " is out of 32-bit range";
            return false;
        }
        out = int(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The range has to be settled before the cast, as converting an out-of-range double to int
        // is undefined. 3.0 gives 3 and 3.5 is refused; NaN fails the first test because it never
        // equals itself.
        if (std::trunc(v) != v || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
            error = "expected integer, found a number with a fraction or out of range";
            return false;
        }
        out = int(v);
        return true;
    }
    return Expected("integer", value, error);
}

bool FieldCodec::Read(const nlohmann::json& value, float& out, std::string& error) {
    if (!value.is_number()) return Expected("number", value, error);
    const double v = value.get<double>();
    // Tested on the double, before narrowing: 1e39 is refused, being above the float maximum of
    // about 3.4e38, while 0.1 passes and is rounded to a float.
    if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max())) {
        error = "number is out of float range";
        return false;
    }
    out = float(v);
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, bool& out, std::string& error) {
    if (!value.is_boolean()) return Expected("bool", value, error);
    out = value.get<bool>();
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, std::string& out, std::string& error) {
    if (!value.is_string()) return Expected("string", value, error);
    out = value.get<std::string>();
    return true;
}

// The count must be at most 4, the size of the scratch array, and the target must have room for
// that many floats.
bool FieldCodec::ReadFloats(const nlohmann::json& value, float* out, size_t count, std::string& error) {
    if (!value.is_array() || value.size() != count) {
        error = "expected an array of " + std::to_string(count) + " numbers, found " + KindOf(value);
        if (value.is_array()) error += " of " + std::to_string(value.size());
        return false;
    }
    float tmp[4] = {};
    for (size_t i = 0; i < count; ++i) {
        std::string itemError;
        if (!Read(value[i], tmp[i], itemError)) {
            // The index counts from zero: [1, true, 2] fails with a message that starts "item 1:
            // expected number".
            error = "item " + std::to_string(i) + ": " + itemError;
            return false;
        }
    }
    // Copied only once every item has passed, so a bad last item can't leave the target half
    // written.
    for (size_t i = 0; i < count; ++i)
        out[i] = tmp[i];
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, Vec2& out, std::string& error) {
    float v[2];
    if (!ReadFloats(value, v, 2, error)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, Vec3& out, std::string& error) {
    float v[3];
    if (!ReadFloats(value, v, 3, error)) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, Vec4& out, std::string& error) {
    float v[4];
    if (!ReadFloats(value, v, 4, error)) return false;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
}

bool FieldCodec::Read(const nlohmann::json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const auto color = Color::FromHex(value.get_ref<const std::string&>());
        if (!color) {
            // Built by appending to a cleared string: assigning or prefixing a literal trips a
            // false -Wrestrict in GCC 12's optimised string code.
            error.clear();
            error.push_back('"');
            error += value.get_ref<const std::string&>();
            error += "\" is not a hex colour";
            return false;
        }
        out = *color;
        return true;
    }
    // Alpha starts at 1, so a three-item array such as [0.2, 0.4, 0.6] gives an opaque colour.
    float v[4] = {0, 0, 0, 1};
    if (value.is_array() && value.size() == 3) {
        if (!ReadFloats(value, v, 3, error)) return false;
    } else if (!ReadFloats(value, v, 4, error)) {
        // Replaces the message from ReadFloats, which speaks only of four numbers, with one that
        // names the other accepted forms too.
        error = "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\", found " + std::string(KindOf(value));
        return false;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}
