#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

/// Moves its own transform along straight segments through waypoints, a template's way of
/// laying out a flight path. The path starts where the transform stands when played.
class PathTween final : public Component {
public:
    std::vector<Vec3> waypoints;  // local positions (the parent's space)
    float duration = 1.0f;        // seconds for the whole path, per loop
    Ease ease = Ease::Linear;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool autoPlay = false;
    std::string id;  // empty: no id

    /// Starts over from where the transform stands; nothing without waypoints.
    void Play();
    /// Kills the motion where it stands.
    void Stop();
    bool IsPlaying() const { return mTween.IsPlaying(); }
    const TweenHandle& tween() const { return mTween; }

    /// The local position at `progress` (0..1) of the path's length.
    Vec3 PointAt(float progress) const;

    void OnStart() override;
    void OnDestroy() override;

private:
    TweenHandle mTween;
    std::vector<Vec3> mPath;      // the start, then the waypoints
    std::vector<float> mLengths;  // running length at each point, in local units
    float mProgress = 0.0f;
};
