/*
 * Plays the gain sound and passes the gain on to FlyNumber; a target is turned into a position
 * once, at the call, so its later movement is not read.
 */
#include "game/race/CurrencyTips.h"

#include "engine/core/Transform.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/shell/FlyNumber.h"

namespace {
constexpr const char* sGainSound = "1009";
}  // namespace

void CurrencyTips::Show(int32_t count, const Ref<Transform>& target, bool isGem) {
    if (count == 0) return;
    const Transform* at = target.Get();
    Show(count, at ? at->position() : Vec3::Zero(), isGem);
}

void CurrencyTips::Show(int32_t count, const Vec3& worldPos, bool isGem) {
    if (count == 0) return;
    SampleSound2D::PlayEffect(sGainSound);
    FlyNumber::ShowCurrency(count, worldPos, isGem);
}
