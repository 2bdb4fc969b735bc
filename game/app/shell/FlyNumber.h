#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Vec3.h"

class SceneObject;

/// Floating damage and currency numbers over the interface at a world position. They rise
/// and fade on unscaled time and are gone after 1.2 s at the latest. Nothing shows without
/// the template or the root canvas.
class FlyNumber {
public:
    FlyNumber() = delete;

    static constexpr const char* DamagePath = "UI/Prefabs_1/Game/DamageFlyNumber";
    static constexpr const char* CurrencyPath = "UI/Prefabs_1/Game/CurrencyFlyNumber";

    /// "-" and the short form of the amount's size, 48 units above the point.
    static SceneObject* ShowDamage(int32_t amount, const Vec3& worldPosition);
    /// "+" and the short amount with the gem or coin icon.
    static SceneObject* ShowCurrency(int32_t amount, const Vec3& worldPosition, bool isGem);

private:
    static constexpr float sRise = 96.0f;  // canvas units
    static constexpr float sRiseSeconds = 0.9f;
    static constexpr float sFadeDelay = 0.7f;
    static constexpr float sFadeSeconds = 0.2f;
    static constexpr float sLifetime = 1.2f;  // seconds
    static constexpr float sJitter = 16.0f;   // canvas units either way

    static SceneObject* Spawn(std::string_view path, const Vec3& worldPosition);
    static void Animate(SceneObject& node, float extraHeight);
};
