#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

/// Reads serialised field values from template JSON. Each Read leaves `out`
/// untouched and sets `error` ("expected float, found string") when the value
/// has the wrong kind, so the field keeps its default.
class FieldCodec {
public:
    /// An integer in 32-bit range, or a number with no fraction (3.0).
    static bool Read(const nlohmann::json& value, int& out, std::string& error);
    static bool Read(const nlohmann::json& value, float& out, std::string& error);
    static bool Read(const nlohmann::json& value, bool& out, std::string& error);
    static bool Read(const nlohmann::json& value, std::string& out, std::string& error);
    /// Arrays of 2, 3 or 4 numbers.
    static bool Read(const nlohmann::json& value, Vec2& out, std::string& error);
    static bool Read(const nlohmann::json& value, Vec3& out, std::string& error);
    static bool Read(const nlohmann::json& value, Vec4& out, std::string& error);
    /// [r, g, b] or [r, g, b, a] in 0..1, or a hex text "#RRGGBB" / "#RRGGBBAA".
    static bool Read(const nlohmann::json& value, Color& out, std::string& error);

    template <class V>
    static bool Read(const nlohmann::json& value, std::vector<V>& out, std::string& error) {
        if (!value.is_array()) return Expected("array", value, error);
        std::vector<V> items(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            std::string itemError;
            if (!Read(value[i], items[i], itemError)) {
                error = "item " + std::to_string(i) + ": " + itemError;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }

    /// "string", "integer", "number", "object"... for messages.
    static const char* KindOf(const nlohmann::json& value);
    static bool Expected(const char* what, const nlohmann::json& value, std::string& error);

private:
    static bool ReadFloats(const nlohmann::json& value, float* out, size_t count, std::string& error);
};
