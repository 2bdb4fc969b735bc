#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class Transform;

/// A coin or gem gain shown where it happened: the gain sound and a rising "+N" with its icon.
/// A component so templates may carry it; its operations are static and keep no state.
// The template children the type once cached ("root", "icon", "count") have no reader, so
// nothing looks them up.
class CurrencyTips final : public Component {
public:
    /// At the target's world position; at the world origin when the target is none or gone.
    static void Show(int32_t count, const Ref<Transform>& target, bool isGem);
    /// Nothing at all for a count of 0.
    static void Show(int32_t count, const Vec3& worldPos, bool isGem);
};
