#pragma once
#include <vector>

#include "engine/math/Vec4.h"

/// How a key shapes the curve next to it: Smooth eases through the key (flat at the ends of the
/// curve), Linear makes the neighbouring segment a straight line.
enum class TangentMode { Smooth, Linear };

struct Keyframe {
    float time = 0.0f;  // seconds
    Vec4 value;         // up to four components; unused ones stay 0
    TangentMode tangent = TangentMode::Smooth;
};

/// A curve of up to four components through keyframes, cubic between keys. Before the first key
/// and after the last it holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; of keys at the same time the last one wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    Vec4 Evaluate(float seconds) const;
    const std::vector<Keyframe>& keys() const { return mKeys; }
    bool empty() const { return mKeys.empty(); }
    /// Time of the last key, 0 for an empty curve.
    float endTime() const { return mKeys.empty() ? 0.0f : mKeys.back().time; }

private:
    std::vector<Keyframe> mKeys;
    std::vector<Vec4> mSlopes;  // smooth slope at each key, per second
};
