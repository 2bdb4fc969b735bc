/*
 * Keeps one table of 32 layer names, built on first use and shared by the lookups, SetName and
 * Mask; Reset is registered with HostStatics, so ResetAll restores the built-in names.
 */
#include "engine/core/Layers.h"

#include "engine/core/HostStatics.h"

const bool Layers::sResetRegistered = HostStatics::Add(Reset);

std::array<std::string, Layers::sCount>& Layers::Table() {
    (void)sResetRegistered;
    static std::array<std::string, sCount> table = [] {
        std::array<std::string, sCount> t;
        t[0] = "Default";
        t[5] = "UI";
        return t;
    }();
    return table;
}

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= sCount) return empty;
    return Table()[layer];
}

int Layers::FromName(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < sCount; ++i)
        if (t[i] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= sCount) return;
    Table()[layer] = std::move(name);
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        const int layer = FromName(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::Reset() {
    auto& t = Table();
    t = {};
    t[0] = "Default";
    t[5] = "UI";
}
