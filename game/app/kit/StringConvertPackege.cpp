/*
 * Turns text fields into typed values for package subclasses, throwing instead of returning a
 * default. Each conversion hands the optional result of a Parse call to Require, which unwraps it
 * or reports the text.
 */
#include "game/app/kit/StringConvertPackege.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Parse.h"

namespace {

// `kind` carries its own article because it completes the message: text "x" read as an int gives:
// not an int: "x".
template <class T> T Require(std::optional<T> parsed, std::string_view text, const char* kind) {
    if (!parsed) throw std::invalid_argument(std::string("not ") + kind + ": \"" + std::string(text) + "\"");
    return *parsed;
}

}  // namespace

double StringConvertPackege::To_double(std::string_view text) {
    return Require(Parse::Double(text), text, "a double");
}

float StringConvertPackege::To_float(std::string_view text) {
    return Require(Parse::Float(text), text, "a float");
}

bool StringConvertPackege::To_bool(std::string_view text) {
    return Require(Parse::Bool(text), text, "a bool");
}

uint8_t StringConvertPackege::To_byte(std::string_view text) {
    // Parsed as 16 bits and then range-checked, so the cast cannot wrap: "255" passes, while "300"
    // parses, is turned into nullopt and throws.
    const std::optional<uint16_t> wide = Parse::UInt16(text);
    return uint8_t(Require(wide && *wide <= 255 ? wide : std::nullopt, text, "a byte"));
}

int64_t StringConvertPackege::To_long(std::string_view text) {
    return Require(Parse::Int64(text), text, "a long");
}

int32_t StringConvertPackege::To_int(std::string_view text) {
    return Require(Parse::Int(text), text, "an int");
}
