#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/app/kit/INetPackage.h"

/// A package whose fields arrive as texts: the strict invariant parses its subclasses read them
/// with. Each throws std::invalid_argument naming the text when it is malformed or out of range.
class StringConvertPackege : public INetPackage {
protected:
    static std::string To_string(std::string_view text) { return std::string(text); }
    static double To_double(std::string_view text);
    static float To_float(std::string_view text);
    static bool To_bool(std::string_view text);
    static uint8_t To_byte(std::string_view text);
    static int64_t To_long(std::string_view text);
    static int32_t To_int(std::string_view text);
};
