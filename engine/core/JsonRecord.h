#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// What reading one record field gave: the value, nothing (missing), or a wrong kind (error).
template <class T> struct FieldResult {
    std::optional<T> value;
    std::string error;  // e.g. `field "level": expected int64, found string`; empty otherwise
    bool missing = false;

    bool HasValue() const { return value.has_value(); }
    T ValueOr(T fallback) const { return value.value_or(std::move(fallback)); }
};

/// Typed reads of plain record fields from nlohmann::json or nlohmann::ordered_json (use the
/// ordered one for data that is written back, so member order survives).
///
/// Kinds accepted: Int/Int64 take a JSON integer in range, or a float with no fraction (3.0);
/// Float takes any JSON number within float range; Bool only true/false; String only a string;
/// Array only an array. A JSON null counts as missing for String and Array (they are
/// optional references in the game's data) and as a wrong kind for the value fields.
/// A record that isn't an object gives an error for every field.
// The members are defined in JsonRecord.cpp for nlohmann::json and nlohmann::ordered_json.
class JsonRecord {
public:
    /// The kind of a JSON value as error messages name it: "null", "bool", "integer", "float", ...
    static const char* KindName(nlohmann::json::value_t type);

    template <class Json> static FieldResult<int32_t> Int(const Json& obj, std::string_view key);
    template <class Json> static FieldResult<int64_t> Int64(const Json& obj, std::string_view key);
    template <class Json> static FieldResult<bool> Bool(const Json& obj, std::string_view key);
    template <class Json> static FieldResult<float> Float(const Json& obj, std::string_view key);
    template <class Json> static FieldResult<std::string> String(const Json& obj, std::string_view key);
    /// Points into `obj`; valid while `obj` is alive and unchanged.
    template <class Json> static FieldResult<const Json*> Array(const Json& obj, std::string_view key);

    /// Parses without throwing. On bad text returns null and, when `error` is given, sets it
    /// to a message with the byte offset of the problem; on success clears it.
    template <class Json = nlohmann::json> static Json ParseOrNull(std::string_view text, std::string* error);
};
