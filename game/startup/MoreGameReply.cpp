/*
 * Turns JSON reply fields into plain values and throws std::invalid_argument, naming the key, when
 * a field does not fit. Lookups go through At; Int64 and Int build on Text and then parse, while
 * Code checks the JSON number type itself.
 */
#include "game/startup/MoreGameReply.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Parse.h"

namespace {

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

// The result refers into object, so it is valid only as long as that document lives unchanged.
const nlohmann::ordered_json& MoreGameReply::At(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object())
        throw std::invalid_argument("not a JSON object where " + Quoted(key) + " was read");
    const auto it = object.find(std::string(key));
    if (it == object.end()) throw std::invalid_argument("no " + Quoted(key) + " in the reply");
    return *it;
}

int64_t MoreGameReply::Code(const nlohmann::ordered_json& reply) {
    const nlohmann::ordered_json& code = At(reply, "code");
    // The library counts unsigned numbers as integers too, and its parser stores 0 and above as
    // unsigned. So -1 returns here, while 0 goes on to the range check below, which rejects values
    // above the int64 maximum.
    if (code.is_number_integer() && !code.is_number_unsigned()) return code.get<int64_t>();
    if (code.is_number_unsigned() && code.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()))
        return int64_t(code.get<uint64_t>());
    throw std::invalid_argument("\"code\" is not an integer: " + code.dump());
}

int64_t MoreGameReply::Int64(const nlohmann::ordered_json& object, std::string_view key) {
    // Through the text form, as the server's numbers may come quoted.
    const std::string text = Text(object, key);
    const std::optional<int64_t> value = Parse::Int64(text);
    if (!value) throw std::invalid_argument(Quoted(key) + " is not an integer: " + text);
    return *value;
}

int32_t MoreGameReply::Int(const nlohmann::ordered_json& object, std::string_view key) {
    const std::string text = Text(object, key);
    const std::optional<int32_t> value = Parse::Int(text);
    if (!value) throw std::invalid_argument(Quoted(key) + " is not a 32-bit integer: " + text);
    return *value;
}

std::string MoreGameReply::Text(const nlohmann::ordered_json& object, std::string_view key) {
    const nlohmann::ordered_json& value = At(object, key);
    if (value.is_string()) return value.get<std::string>();
    // Null, objects and arrays are refused; the number 12 becomes "12" and true becomes "true".
    if (value.is_null() || value.is_structured()) throw std::invalid_argument(Quoted(key) + " is not a text");
    return value.dump();
}
