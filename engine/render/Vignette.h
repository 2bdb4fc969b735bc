#pragma once
#include "engine/core/Component.h"

/// Full-screen darkening towards the edges, drawn after the camera on its object renders.
/// The component's enabled flag switches it.
class Vignette final : public Component {
public:
    float intensity = 0.0f;            // 0 none .. 1 black corners
    float blur = 0.0f;                 // 0..1
    float blurSpread = 0.0f;           // 0..1
    float chromaticAberration = 0.0f;  // 0..1
};
