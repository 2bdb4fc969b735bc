#pragma once
#include "engine/core/Component.h"

/// Full-screen lens look towards the edges, drawn after the camera on its object renders: the
/// picture blurred by blur times blur spread and its colours split by the chromatic aberration,
/// then darkened by the intensity. The component's enabled flag switches it.
class Vignette final : public Component {
public:
    // Plain values, kept as set: 0 is none, and bullet time drives them past 1.
    float intensity = 0.0f;  // 1 and above: black corners
    float blur = 0.0f;
    float blurSpread = 0.0f;
    float chromaticAberration = 0.0f;
};
