#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

/// Jolts a vector value between random offsets around its start and ends on the start.
class ShakeTween final : public Tween {
public:
    struct Settings {
        Vec3 strength{1.0f, 1.0f, 1.0f};  // largest offset per axis
        int vibrato = 10;                 // jolts per second
        float randomness = 90.0f;         // degrees a jolt may turn away from straight back
        bool snapping = false;            // offsets rounded to whole units
        bool fadeOut = true;              // jolts shrink to nothing by the end
    };

    ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float durationSeconds,
               const Settings& settings);

    /// The offset from the start at eased progress u (0..1).
    Vec3 OffsetAt(float u) const;

protected:
    /// Draws the jolts from the global random source, so a seeded run repeats.
    void Startup() override;
    void Apply(double t, int loop) override { mSetter(mStart + OffsetAt(EasedTime(t, loop))); }

private:
    std::function<Vec3()> mGetter;
    std::function<void(Vec3)> mSetter;
    Settings mSettings;
    Vec3 mStart;
    std::vector<Vec3> mPoints;  // offsets, first and last zero
};
