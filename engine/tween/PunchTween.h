#pragma once
#include <functional>

#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

/// Kicks a vector value towards start + punch and lets it swing back to the start, the swings
/// dying away over the tween; it ends exactly on the start value.
class PunchTween final : public Tween {
public:
    /// vibrato: full swings per second; elasticity 0..1: how far a swing passes back beyond the
    /// start (0 never, 1 as far as the punch).
    PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
               float durationSeconds, int vibrato, float elasticity);

    /// The offset from the start at eased progress u (0..1).
    Vec3 OffsetAt(float u) const;

protected:
    void Startup() override { mStart = mGetter(); }
    void Apply(double t, int loop) override { mSetter(mStart + OffsetAt(EasedTime(t, loop))); }

private:
    std::function<Vec3()> mGetter;
    std::function<void(Vec3)> mSetter;
    Vec3 mPunch;
    Vec3 mStart;
    float mSwings;  // over the whole tween, at least one
    float mElasticity;
};
