#include "game/data/Theme.h"

#include <cstdint>

#include "game/data/tables/ThemeTemplate.h"

namespace {
float LowByte(int value) {
    // The tables hold plain ints; authors rely on wrap-around (511 is full red).
    return float(static_cast<uint32_t>(value) & 0xFFu) / 255.0f;
}
}  // namespace

Color Theme::fogColor() const {
    if (!mTemplate) return Color::Black();
    return {LowByte(mTemplate->fogR), LowByte(mTemplate->fogG), LowByte(mTemplate->fogB), 1.0f};
}
