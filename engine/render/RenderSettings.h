#pragma once
#include <memory>

#include "engine/math/Color.h"

class Material;

enum class FogMode { Linear, Exponential };
enum class AmbientMode { Flat, Trilight };

/// The scene-wide look: fog, ambient light and the skybox. Themes switch these at run time.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::Gray();
    float fogStartDistance = 0.0f;  // metres from the camera (linear)
    float fogEndDistance = 300.0f;  // metres from the camera (linear)
    float fogDensity = 0.01f;       // per metre (exponential)

    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};  // flat; also the trilight's equator
    Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color ambientEquatorColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color ambientGroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;  // a skybox ambient's scale; kept for the writers, not applied

    /// Drawn by cameras that clear to the skybox; null clears to the camera's background colour.
    std::shared_ptr<Material> skybox;
};
