#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// The 32 named object layers shared by rendering, physics and input.
class Layers {
public:
    static constexpr int sCount = 32;

    /// Empty for an unnamed layer or a number outside 0..31.
    static const std::string& Name(int layer);
    /// -1 when no layer has that name.
    static int FromName(std::string_view name);
    static void SetName(int layer, std::string name);
    /// Bit mask of the named layers; unknown names add nothing.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names ("Default" at 0, "UI" at 5).
    static void Reset();

private:
    static std::array<std::string, sCount>& Table();

    static const bool
        sResetRegistered;  // names are one host's settings: a fresh world starts from the built-in ones
};
